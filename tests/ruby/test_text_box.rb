require_relative "support/helper"
require "json"

# The text viewer from Ruby: line feeds become line ends, an empty title takes the first
# line, and the scripted user searches, copies and closes it.
class TextBoxTest < Minitest::Test
  SCRIPT = <<~SCRIPT
    type 45090 EDGES
    click 45064
    type 45090 nowhere
    click 45064
    answer OK
    press OK
  SCRIPT

  PLUGIN = plugin_source(<<~'RUBY', application_folder: false)
    out = []
    out << lv.dll_call_show_text_box("Totals\nfaces 12\r\nedges 3", "")
    out << lv.dll_call_show_text_box("plain", "Statistics")
    puts JSON.generate(out)
  RUBY

  def test_show_text_box
    out, err, status = run_scripted_plugin(PLUGIN, "dialogs", SCRIPT)
    assert status.success?, err
    refute_match(/script stops here|not available yet/, err)
    assert_equal [nil, nil], JSON.parse(out.lines.last)
    # The second viewer gets the default answer; its report shows title and text.
    assert_match(/dialog "Statistics".*\n.*\[plain\]/, err)
  end

  def test_line_ends
    out, err, status = run_scripted_plugin(PLUGIN, "dialogs", "")
    assert status.success?, err
    assert_equal [nil, nil], JSON.parse(out.lines.last)
    assert_includes err, "dialog \"Totals\""
    # One line each, with no carriage return left over where the text had one already.
    assert_includes err, "[Totals\n    faces 12\n    edges 3]"
  end
end
