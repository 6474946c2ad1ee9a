$LOAD_PATH.unshift(ENV.fetch("LUMIVANE_PROBE_DIR"))
require "guard_probe"
GuardProbe.start
require_relative "support/helper"

# "rb_" dialog commands reach the plug-in's method with every parameter as exactly its text.
class CommandsRubyTest < Minitest::Test
  HOSTILE = [
    %q{a'); TestPlugin.record('ran'); ('},
    %q{b"); TestPlugin.record("ran"); ("},
    %q{#{TestPlugin.record('ran')}},
    "c\\'d\\\\e\n\tf rb_eval(1)",
  ].freeze

  def setup
    GuardProbe.set_prefix("TestPlugin.")
    TestPlugin.received.clear
    TestPlugin.define_singleton_method(:rb_record) { |*args| TestPlugin.received << args }
  end

  def test_parameters_arrive_verbatim_and_nothing_else_runs
    assert_equal 0, GuardProbe.run_dialog_command("rb_record", HOSTILE + ["%dlg%:%sid%"])
    calls = TestPlugin.received.grep(Array)
    assert_equal [HOSTILE + ["ab_probe:probe_item"]], calls
  end

  def test_command_without_parameters_calls_the_bare_name
    TestPlugin.define_singleton_method(:rb_refresh) { TestPlugin.received << :refreshed }
    assert_equal 0, GuardProbe.run_dialog_command("rb_refresh", [])
    assert_includes TestPlugin.received, :refreshed
  end

  def test_ruby_error_in_the_callback_answers_zero_and_the_list_goes_on
    TestPlugin.define_singleton_method(:rb_broken) { |*| raise "broken" }
    assert_equal 0, GuardProbe.run_dialog_command("rb_broken", ["x"])
  end
end
