require_relative "support/helper"
require "socket"

# Processes, downloads, the scrambler, UUIDs, texts and choosers as the plug-in calls them.
class ServicesTest < Minitest::Test
  def setup
    @lv = Lumivane.new
  end

  def test_small_methods_in_one_table
    [
      [:dll_call_is_debug, [], false],
      [:dll_call_load_default_settings, [], false],
      [:dll_call_start_memory_check, [], nil],
      [:dll_call_end_memory_check, [], nil],
      [:dll_call_to_csv, ["a,b", ","], "\"a,b\""],
      [:dll_call_to_csv, ["say \"hi\"", ";"], "\"say \"\"hi\"\"\""],
      [:dll_call_to_csv, ["", ","], ""],
      [:dll_call_to_csv, ["plain", ""], "\"plain\""],
      [:dll_call_to_csv, ["line\nbreak", ","], "\"line\nbreak\""],
      [:dll_call_to_csv, [" lead", ","], "\" lead\""],
      [:dll_call_to_csv, ["a::b", "::"], "\"a::b\""],
      [:dll_call_to_csv, ["a:b", "::"], "a:b"],
      [:dll_call_escape_bad_chars, ["a b"], "a%20b"],
      [:dll_call_escape_bad_chars, ["ab%41"], "ab%41"],
      [:dll_call_unescape_bad_chars, ["a%20b"], "a b"],
      [:dll_call_unescape_bad_chars, ["end%"], "end"],
      [:dll_call_encrypt, [""], "#EN1#"],
      [:dll_call_encrypt, ["#EN1#"], ""],
      [:dll_call_scan_currency, ["($1.5)"], -1.5],
      [:dll_call_scan_currency, ["12"], 12.0],
      # The tests run in the C locale: "." and no grouping, no currency symbol.
      [:dll_call_format_value, [2, 3.14159], "3.14"],
      [:dll_call_format_value, [-1, 1234.5], "1234.500000"],
      [:dll_call_format_value, [-3, 0.25], "0.250000"],
      [:dll_call_format_currency, [2.5], "2.50"],
      [:dll_call_format_currency, [-1234.567], "-1234.57"],
      [:dll_call_get_keystate, ["shift"], false],
      [:dll_call_get_keystate, ["Shift"], false],
    ].each do |method, args, expected|
      actual = @lv.send(method, *args)
      if expected.nil?
        assert_nil actual, "#{method} #{args.inspect}"
      else
        assert_equal expected, actual, "#{method} #{args.inspect}"
      end
    end
  end

  def test_scrambler_round_trip_keeps_odd_bytes
    text = "pass word\n\t~(".b + "\xC3\xA9".b
    scrambled = @lv.dll_call_encrypt(text)
    assert scrambled.start_with?("#EN1#")
    assert_equal text.bytesize + 5, scrambled.bytesize
    refute_includes scrambled, "pass"
    assert_equal text, @lv.dll_call_encrypt(scrambled).b
  end

  def test_uuid_form_and_uniqueness
    ids = Array.new(20) { @lv.dll_call_get_uuid }
    ids.each { |id| assert_match(/\A\h{8}-\h{4}-\h{4}-\h{4}-\h{12}\z/, id) }
    assert_equal ids, ids.map(&:downcase)
    assert_equal 20, ids.uniq.size
  end

  def test_execute_command_runs_writes_the_batch_file_and_answers_zero
    Dir.mktmpdir do |dir|
      out = File.join(dir, "out.txt")
      command = %(sh -c "pwd > '#{out}'; exit 4")
      assert_equal 0, @lv.dll_call_execute_command(dir, command, 1, 2)
      assert_equal File.realpath(dir), File.realpath(File.read(out).chomp)
      batch = File.join(ENV["TMPDIR"], "lumivane-#{Process.uid}", "Lumivane_debug.bat")
      assert_equal "rem - run this batch file if requested by customer support\n#{command}\n", File.read(batch)
      # A program that cannot start still answers 0; the error goes to the error output.
      assert_equal 0, @lv.dll_call_execute_command(dir, "/no/such/program", 0, 0)
      assert_equal "rem - run this batch file if requested by customer support\n/no/such/program\n", File.read(batch)
    end
  end

  def test_download_file_against_a_local_server
    with_local_server("/file.txt" => [200, "content"], "/gone" => [404, "missing"]) do |base|
      Dir.mktmpdir do |dir|
        target = File.join(dir, "f.txt")
        assert_equal true, @lv.dll_call_download_file("#{base}/file.txt", target, false)
        assert_equal "content", File.read(target)
        assert_equal true, @lv.dll_call_download_file("#{base}/file.txt", target, true)
        assert_equal false, @lv.dll_call_download_file("#{base}/gone", target, false)
        assert_equal "content", File.read(target)
        assert_equal false, @lv.dll_call_download_file("#{base}/file.txt", File.join(dir, "no", "x"), false)
        assert_equal ["f.txt"], Dir.children(dir)
      end
    end
  end

  def test_download_ends_at_its_limits_and_ruby_threads_run_meanwhile
    with_local_server("/big" => [200, "x" * 5000], "/slow" => :trickle) do |base|
      Dir.mktmpdir do |dir|
        target = File.join(dir, "f.bin")
        ticks = 0
        ticker = Thread.new { loop { ticks += 1; sleep 0.01 } }
        [["/big", "LUMIVANE_DOWNLOAD_MAX_BYTES", "1000"], ["/slow", "LUMIVANE_DOWNLOAD_SECONDS", "1"]].each do |path, limit, value|
          with_env(limit => value) do
            ticks_before = ticks
            assert_equal false, @lv.dll_call_download_file("#{base}#{path}", target, false), path
            assert_empty Dir.children(dir), path
            assert_operator ticks, :>, ticks_before, "#{path}: the other thread stood still" if path == "/slow"
          end
        end
        ticker.kill
      end
    end
  end

  StopDownload = Class.new(StandardError)

  def test_a_download_can_be_interrupted_by_a_thread_or_a_signal
    interrupters = {
      "Thread#raise" => ->(waiting) { waiting.raise(StopDownload) },
      "SIGTERM" => ->(_waiting) { Process.kill("TERM", Process.pid) },
    }
    with_local_server("/slow" => :trickle) do |base|
      Dir.mktmpdir do |dir|
        previous = trap("TERM") { raise StopDownload }
        begin
          interrupters.each do |name, interrupt|
            waiting = Thread.current
            helper = Thread.new { sleep 0.3; interrupt.call(waiting) }
            assert_raises(StopDownload, name) { @lv.dll_call_download_file("#{base}/slow", File.join(dir, "f"), false) }
            helper.join
            assert_empty Dir.children(dir), name
          end
        ensure
          trap("TERM", previous)
        end
      end
    end
  end

  def test_file_names_with_a_nul_byte_are_refused_on_every_road
    Dir.mktmpdir do |dir|
      File.write(File.join(dir, "nul.txt"), "1000: Yes;1000: Ja\n")
      name = "#{dir}/nul.txt\0../x"
      [
        [:dll_call_load_language_handler, [name]],
        [:dll_call_save_language_handler_strings, [name]],
        [:dll_call_check_file_for_write, [name, false, false, false]],
        [:dll_call_getini, ["s", "k", "d", "nul.ini\0x"]],
        [:dll_call_putini, ["s", "k", "v", "nul.ini\0x"]],
        [:dll_call_get_image_size, [name, Object.new]],
        [:dll_call_trim_image, [name, "#{dir}/out.png"]],
        [:dll_call_trim_image, ["#{dir}/in.png", name]],
        [:dll_call_download_file, ["http://127.0.0.1:1/\0x", "#{dir}/f", false]],
        [:dll_call_download_file, ["http://127.0.0.1:1/x", name, false]],
        [:dll_call_execute_command, [name, "true", 0, 0]],
        [:dll_call_load_dialog_special, ["ab_x", name, ""]],
        [:dll_call_get_module_version, [name]],
        [:dll_call_launch_file_dialog, [name, "Report", false]],
      ].each do |method, args|
        error = assert_raises(ArgumentError, method.to_s) { @lv.send(method, *args) }
        assert_includes error.message, "File name holds a NUL byte: ", method.to_s
        assert_includes error.message, "\\0", method.to_s
      end
      assert_equal ["nul.txt"], Dir.children(dir)
    end
  end

  def test_choosers_answer_empty_when_cancelled
    assert_equal "", @lv.dll_call_browse_file("Pick", "/tmp/a.jpg", "image", 1)
    assert_equal "", @lv.dll_call_browse_for_folder("Where", "/tmp")
  end

  def test_launch_file_dialog_answers_nil
    assert_nil @lv.dll_call_launch_file_dialog(File.join(SCRATCH_HOME, "missing.txt"), "Report", false)
  end

  def test_application_strings
    build = @lv.dll_call_get_application_string("application_build")
    assert_kind_of String, build
    assert_equal build, @lv.dll_call_get_application_string("no such key")
    assert_match(/\A1[01]\z/, @lv.dll_call_get_application_string("version_version"))
    assert_equal @lv.dll_call_get_application_string("application_name"), @lv.dll_call_get_application_string("other")
  end

  private

  def with_env(values)
    saved = values.keys.to_h { |key| [key, ENV[key]] }
    values.each { |key, value| ENV[key] = value }
    yield
  ensure
    saved.each { |key, value| ENV[key] = value }
  end

  # A server in its own process (the extension blocks this interpreter while it downloads);
  # it answers a bounded number of requests and ends after a few seconds in any case.
  def with_local_server(replies)
    code = <<~RUBY
      require "socket"
      replies = #{replies.inspect}
      server = TCPServer.new("127.0.0.1", 0)
      puts server.addr[1]
      STDOUT.flush
      deadline = Time.now + 20
      10.times do
        break unless IO.select([server], nil, nil, [deadline - Time.now, 0].max)
        client = server.accept
        request = client.gets.to_s
        while (line = client.gets) && line != "\\r\\n"; end
        status, body = replies.fetch(request.split[1], [404, "none"])
        # A client that hangs up early (a download beyond its limits) only ends its reply.
        begin
          if status == :trickle
            # A byte every tenth of a second until the client hangs up.
            client.write("HTTP/1.1 200 X\\r\\nContent-Length: 1000000\\r\\nConnection: close\\r\\n\\r\\n")
            loop { client.write("x"); sleep 0.1 }
          else
            client.write("HTTP/1.1 \#{status} X\\r\\nContent-Length: \#{body.bytesize}\\r\\nConnection: close\\r\\n\\r\\n\#{body}")
          end
        rescue SystemCallError, IOError
        end
        client.close
      end
    RUBY
    IO.popen([RbConfig.ruby, "-e", code]) do |io|
      port = io.gets.to_i
      begin
        yield "http://127.0.0.1:#{port}"
      ensure
        Process.kill("TERM", io.pid)
      end
    end
  end
end
