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

  # A script is a regular file of at most 1 MiB: a device, a FIFO without a writer, a folder
  # or a larger file is refused before anything is read, and the default agent answers.
  def test_what_is_no_small_regular_file_is_refused_at_once
    limit = 1_048_576
    fifo = File.join(SCRATCH_HOME, "agent.fifo")
    File.mkfifo(fifo)
    beyond = File.join(SCRATCH_HOME, "beyond.txt")
    File.write(beyond, "choose /beyond\n# #{"x" * limit}\n")
    at_limit = File.join(SCRATCH_HOME, "at-limit.txt")
    text = "choose /at/limit\n"
    File.write(at_limit, text + "# #{"x" * (limit - text.size - 3)}\n")
    assert_equal limit, File.size(at_limit)
    {
      "/dev/zero" => "/dev/zero: the user script is not a regular file (a character device)",
      fifo => "#{fifo}: the user script is not a regular file (a FIFO)",
      SCRATCH_HOME => "#{SCRATCH_HOME}: the user script is not a regular file (a folder)",
      beyond => "#{beyond}: the user script is larger than #{limit} bytes (#{File.size(beyond)} bytes)"
    }.each do |path, message|
      ENV["LUMIVANE_USER_SCRIPT"] = path
      out, err, status = run_fresh_ruby(PICK_FOLDER)
      assert status.success?, err
      assert_equal "\"\"", out.strip, path
      assert_includes err, "lumivane user agent: #{message}; the default agent answers instead"
    end
    ENV["LUMIVANE_USER_SCRIPT"] = at_limit
    out, err, status = run_fresh_ruby(PICK_FOLDER)
    assert status.success?, err
    assert_equal "\"/at/limit\"", out.strip
  ensure
    ENV.delete("LUMIVANE_USER_SCRIPT")
  end
end
