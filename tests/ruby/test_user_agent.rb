require_relative "support/helper"

# The user agent as a Ruby process meets it: LUMIVANE_USER_SCRIPT names the script that
# answers modal windows; without one each window ends as Escape would and is reported.
class TestUserAgent < Minitest::Test
  def with_script(text)
    path = File.join(SCRATCH_HOME, "agent-#{rand(1_000_000)}.txt")
    File.write(path, text)
    ENV["LUMIVANE_USER_SCRIPT"] = path
    yield path
  ensure
    ENV.delete("LUMIVANE_USER_SCRIPT")
  end

  PICK_FOLDER = <<~RUBY
    require "BWS_Lumivane_20_2010"
    puts Lumivane.new.dll_call_browse_for_folder("Pick a folder", "/start").inspect
  RUBY

  def test_script_answers_the_chooser
    with_script("# pick one\nchoose \"/data/My Pictures\"\n") do
      out, err, status = run_fresh_ruby(PICK_FOLDER)
      assert status.success?, err
      assert_equal "\"/data/My Pictures\"", out.strip
      assert_equal "", err
    end
  end

  def test_without_a_script_the_chooser_is_cancelled_and_reported
    out, err, status = run_fresh_ruby(PICK_FOLDER)
    assert status.success?, err
    assert_equal "\"\"", out.strip
    assert_includes err, "lumivane user agent: folder \"Pick a folder\" [OK] [Cancel] -> Cancel (default answer)"
  end

  def test_a_broken_script_names_its_line_and_is_not_used
    with_script("choose /a\nclik OK\n") do |path|
      out, err, status = run_fresh_ruby(PICK_FOLDER)
      assert status.success?, err
      assert_equal "\"\"", out.strip
      assert_includes err, "#{path} line 2: unknown step 'clik'"
    end
  end
end
