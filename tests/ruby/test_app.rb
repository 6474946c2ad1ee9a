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

  def test_host_window_methods
    assert_nil @lv.dll_call_set_sketchup_window(:ignored)
    assert_nil @lv.dll_call_set_sketchup_window_from_hwnd(123_456)
    assert_equal true, @lv.dll_call_set_sketchup_focus
  end

  def test_error_dialog_seen_through_a_script_shows_the_details_after_more
    script = File.join(SCRATCH_HOME, "more.script")
    File.write(script, "click More...\n")
    _, err, status = run_fresh_ruby(<<~RUBY)
      ENV["LUMIVANE_USER_SCRIPT"] = #{script.inspect}
      require "BWS_Lumivane_20_2010"
      exit(Lumivane.new.dll_call_do_error("disk full", "C:/a/b.rb:12:in `save'") == true ? 0 : 1)
    RUBY
    assert status.success?, err
    # The script ends with More..., so the large dialog takes the default answer and is written out.
    assert_match(/dialog "Lumivane - Error" \[1: OK\] \[12051: Copy to Clipboard\] \[12052: Send Email\] -> Cancel/, err)
    assert_match(/\[disk full\n.*\n        \(VER: .*\n {13}\(Error occurred in C:\\a\\b\.rb line: 12\)\]/, err)
    assert_match(/\[ \] Do not show this error message again/, err)
  end

  def test_fatal_error_raises_after_its_dialog
    _, err, status = run_fresh_ruby(<<~RUBY)
      $LOAD_PATH.unshift(#{PROBE_DIR.inspect})
      require "guard_probe"
      GuardProbe.start
      begin
        GuardProbe.raise_fatal
      rescue Exception => e
        $stderr.puts "raised " + e.class.name + ": " + e.message.lines.first
      end
    RUBY
    assert status.success?, err
    dialog = err.index('dialog "Lumivane - Error"')
    raised = err.index("raised Exception: Fatal Error encountered")
    refute_nil dialog, err
    refute_nil raised, err
    assert_operator dialog, :<, raised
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
    refute_match(/user agent: dialog/, err, "a dialog was shown after the end proc")
  end
end
