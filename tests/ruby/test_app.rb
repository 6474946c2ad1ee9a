require_relative "support/helper"

class AppTest < Minitest::Test
  def setup
    @lv = Lumivane.new
  end

  def test_start_up_methods_answer_as_documented
    assert_equal true, @lv.dll_call_init("TestPlugin.", nil, "Lumivane", 3, "17.2.2555")
    assert_equal true, @lv.dll_call_set_unit(7)
    assert_equal true, @lv.dll_call_set_application_folder(FIXTURES, :unused)
  end

  def test_init_selects_the_product_row
    out, err, status = run_fresh_ruby(<<~RUBY)
      require "BWS_Lumivane_20_2010"
      lv = Lumivane.new
      puts lv.dll_call_get_application_string("application_name")
      lv.dll_call_init("P.", nil, "Draftmoor", 2, "16.1")
      puts lv.dll_call_get_application_string("application_name")
      puts lv.dll_call_get_application_string("version_version")
    RUBY
    assert status.success?, err
    assert_equal "Lumivane\nDraftmoor\n11\n", out
  end

  def test_init_with_an_unknown_product_reports_it_and_still_answers_true
    _, err = capture_subprocess_io do
      assert_equal true, @lv.dll_call_init("TestPlugin.", nil, "No Such Product", 0, "17")
    end
    assert_match(/Cannot find application_data for: No Such Product/, err)
  end

  # The library marks itself exiting in an end proc; an end proc that runs after it (one
  # registered before the library was loaded) still reaches the library.
  def test_after_the_end_proc_errors_show_no_dialog_and_raise_nothing
    out, err, status = run_fresh_ruby(<<~RUBY)
      ENV["LUMIVANE_DEBUG_OUTPUT"] = "stderr"
      at_exit do
        $stdout.puts "answered " + $lv.dll_call_do_error("late error", "late.rb:7:in `m'").inspect
        GuardProbe.raise_fatal
        $stdout.puts "fatal did not raise"
      end
      $LOAD_PATH.unshift(#{PROBE_DIR.inspect})
      require "BWS_Lumivane_20_2010"
      require "guard_probe"
      GuardProbe.start
      $lv = Lumivane.new
    RUBY
    assert status.success?, err
    assert_equal "answered true\nfatal did not raise\n", out
    assert_match(/late\.rb\(7\):: \*\*\* ERROR: late error/, err, "the trace line is still written")
    refute_match(/Error occurred in/, err, "a report was shown after the end proc")
  end
end
