require "tmpdir"
$LOAD_PATH.unshift(ENV.fetch("LUMIVANE_PROBE_DIR"))
require "guard_probe"
GuardProbe.start
require_relative "support/helper"

class ErrorRoadTest < Minitest::Test
  def test_library_exception_becomes_exception_that_plain_rescue_misses
    escaped = nil
    begin
      begin
        GuardProbe.throw_cpp
      rescue => e # StandardError only
        flunk "plain rescue caught #{e.class}"
      end
    rescue Exception => e # rubocop:disable Lint/RescueException
      escaped = e
    end
    assert_equal Exception, escaped.class
    assert_equal "Unknown error during Brightwold DLL CALL", escaped.message
    assert_equal 0, GuardProbe.live_count, "C++ objects of the failed call were not destroyed"
  end

  def test_fatal_error_is_raised_after_its_report
    error = assert_raises(Exception) { GuardProbe.raise_fatal }
    assert_equal Exception, error.class
    assert_match(/\AFatal Error encountered\n\rfatal thing\n\r\n\r     \(Error occurred in .*guard_probe.cpp line: \d+\)\z/, error.message)
    assert_equal 0, GuardProbe.live_count
  end

  class Boom < StandardError; end

  def test_ruby_exception_passes_unchanged_after_cpp_cleanup
    bomb = Object.new
    def bomb.explode = raise(Boom, "from ruby")
    error = assert_raises(Boom) { GuardProbe.ruby_error_in_protect(bomb) }
    assert_equal "from ruby", error.message
    assert_equal 0, GuardProbe.live_count
  end

  def test_conversions_from_ruby
    sym_holder = Struct.new(:x)
    [
      [:to_chars, 0.5, "0.5"], [:to_chars, 1e-8, "0"], [:to_chars, 1 / 3.0, "0.333333333"],
      [:to_chars, :sym, "sym"], [:to_chars, [1, "a"], '[1, "a"]'], [:to_chars, nil, ""],
      [:to_chars, true, "true"], [:to_chars, -42, "-42"], [:to_chars, Float::NAN, "0"],
      [:to_int, "42abc", 42], [:to_int, "abc", 0], [:to_int, 3.9, 3], [:to_int, -3.9, -3],
      [:to_int, true, 1], [:to_int, nil, 0], [:to_int, "99999999999", 2147483647],
      [:to_bool, "0", false], [:to_bool, 0.5, false], [:to_bool, "2", true], [:to_bool, "no", false],
      [:to_bool, "", false], [:to_bool, 2, true], [:to_bool, nil, false],
      [:to_double, "2.5x", 2.5], [:to_double, nil, 0.0], [:to_double, 3, 3.0],
      [:to_colorref, "#FF8000", 0x0080FF], [:to_colorref, "rgb(10,20,30)", 10 + 20 * 256 + 30 * 65536],
      [:to_colorref, "rgb(10,20)", 10], [:to_colorref, "rgb(10)", 0], [:to_colorref, "16777215", 0xFFFFFF],
      [:to_colorref, "RGB(1,2,3)", 0], [:to_colorref, 0x123456, 0x123456], [:to_colorref, nil, 0],
    ].each do |method, input, expected|
      assert_equal expected, GuardProbe.public_send(method, input), "#{method}(#{input.inspect})"
    end
    refute_nil sym_holder
  end

  def test_conversion_errors_reach_the_plugin
    assert_raises(TypeError) { GuardProbe.to_double(Object.new) }
    # Numbers beyond 32 bits are refused as the host's 32-bit conversions refuse them.
    assert_raises(RangeError) { GuardProbe.to_int(2**70) }
    assert_raises(RangeError) { GuardProbe.to_colorref(2**64) }
    assert_raises(RangeError) { GuardProbe.to_int(1e12) }
  end

  # The host's long is 32 bits: an Integer from -2**31 to 2**32 - 1 converts, the upper half
  # wrapping to negative ints; anything beyond raises RangeError, a Fixnum of 64-bit Linux too,
  # and the call changes nothing.
  def test_integers_convert_as_32_bit_longs
    lv = Lumivane.new
    conversions = {
      int: ->(n) { GuardProbe.to_int(n) },
      text: ->(n) { GuardProbe.to_chars(n) },
      color: ->(n) { GuardProbe.to_colorref(n) },
      bool: ->(n) { GuardProbe.to_bool(n) },
      global_int: lambda { |n|
        lv.dll_call_set_global_int("itest_x", 7)
        lv.dll_call_set_global_int("itest_x", n)
        lv.dll_call_get_global_int("itest_x")
      },
      decimals: ->(n) { lv.dll_call_format_value(n, 1.5) },
    }
    [
      [2**31, [-2**31, "-2147483648", 0x80000000, true, -2**31, "1.500000"]],
      [2**32 - 1, [-1, "-1", 0xFFFFFFFF, true, -1, "1.500000"]],
      [-2**31, [-2**31, "-2147483648", 0x80000000, true, -2**31, "1.500000"]],
      [2**32 + 5, [RangeError] * 6],
      [2**32, [RangeError] * 6],
      [-2**31 - 1, [RangeError] * 6],
      [2**40, [RangeError] * 6],
      [2**70, [RangeError] * 6],
      [1e10, [RangeError, "1e+10", RangeError, RangeError, RangeError, RangeError]],
      [-3e9, [RangeError, "-3e+09", RangeError, RangeError, RangeError, RangeError]],
    ].each do |number, expected|
      conversions.zip(expected).each do |(road, convert), result|
        if result == RangeError
          assert_raises(RangeError, "#{road}(#{number})") { convert.call(number) }
          assert_equal 7, lv.dll_call_get_global_int("itest_x"), "#{number} was stored" if road == :global_int
        else
          assert_equal result, convert.call(number), "#{road}(#{number})"
        end
      end
    end
  end

  def test_evaluated_text_arrives_verbatim
    GuardProbe.set_prefix("TestPlugin.")
    hostile = %q{record("a\"b", 'c\\d', "#{`id`}", "\n")}
    TestPlugin.received.clear
    GuardProbe.run_command(hostile)
    assert_equal "TestPlugin.#{hostile}", TestPlugin.received.first
  end

  def test_prefix_stands_before_rb_eval_and_inside_its_argument
    GuardProbe.set_prefix("TestPlugin.")
    TestPlugin.received.clear
    assert_equal ["a"], GuardProbe.run_command("record('a')")
    assert_equal "TestPlugin.record('a')", TestPlugin.received.first
    TestPlugin.received.clear
    assert_equal 7, GuardProbe.run_command("rb_eval('3 + 4')")
    assert_equal ["3 + 4"], TestPlugin.received
  end

  def test_ruby_error_in_evaluated_text_gives_nil
    GuardProbe.set_prefix("TestPlugin.")
    assert_nil GuardProbe.run_command("undefined_method_here(")
    assert_nil GuardProbe.run_command("raise 'x'")
  end

  # The author sees Ruby's own error of a failed evaluation: class, message and where.
  def test_failed_evaluation_traces_the_ruby_error
    {
      "Plug." => /ArgumentError: bad size at -e:\d+:in `rb_fail'/,
      "Bare." => /NoMethodError: undefined method `rb_eval' for Bare:Module at /,
      "Plug" => /NoMethodError: undefined method `Plugrb_eval' for main:Object at /,
    }.each do |prefix, expected|
      out, err, status = run_fresh_ruby(<<~RUBY)
        ENV["LUMIVANE_DEBUG_OUTPUT"] = "stderr"
        $LOAD_PATH.unshift(#{PROBE_DIR.inspect})
        require "BWS_Lumivane_20_2010"
        require "guard_probe"
        GuardProbe.start
        module Plug
          def self.rb_eval(text) = TOPLEVEL_BINDING.eval(text)
          def self.rb_fail = raise(ArgumentError, "bad size")
        end
        module Bare; end
        GuardProbe.set_prefix(#{prefix.inspect})
        p GuardProbe.run_command("rb_fail")
      RUBY
      assert status.success?, err
      assert_equal "nil\n", out, prefix
      assert_match(/Could not run ruby command/, err, prefix)
      assert_match expected, err, prefix
    end
  end

  def test_do_trace_and_do_error_answer_true_and_nil_when_nested
    lv = Lumivane.new
    assert_equal true, lv.dll_call_do_trace("x", "C:/a/b.rb:12:in m")
    inner = []
    nested = Object.new
    nested.define_singleton_method(:to_s) do
      inner << lv.dll_call_do_trace("inner", "")
      "outer"
    end
    assert_equal true, lv.dll_call_do_trace(nested, "a.rb:1:in x")
    assert_equal [nil], inner
    _, err = capture_subprocess_io { assert_equal true, lv.dll_call_do_error("100% wrong", "C:/a/b.rb:12:in m") }
    assert_match(/dialog "Lumivane - Error" .*\n    12044: \[100% wrong\n/, err)
  end
end
