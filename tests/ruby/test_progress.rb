require_relative "support/helper"
require_relative "support/png_files"
require "json"

# The progress methods with a scripted user in a fresh Ruby: a DCL dialog's progress bar
# driven by name, and the wait dialog opened, moved on and closed. Every dialog shown is
# saved as a picture; the script saves the wait dialog twice more while it is open.
class ProgressTest < Minitest::Test
  # Modeless steps play at the start of each call, up to a "wait": the first four calls
  # (new, init, the folder, the call that opens the wait dialog) play nothing; the next two
  # picture it at 30 % and at 80 %, found by its first title.
  SCRIPT = <<~SCRIPT
    wait
    wait
    wait
    wait
    activate Busy
    snapshot wait-30.png
    wait
    activate Busy
    snapshot wait-80.png
    wait
  SCRIPT

  PLUGIN = plugin_source(<<~'RUBY')
    out = {}
    out[:sleep] = [lv.dll_call_sleep_dialog("Busy", "Counting", 30),
                   lv.dll_call_sleep_dialog("Other title", "Still counting", 80),
                   lv.dll_call_sleep_dialog("", "", 0)]
    out[:progress] = lv.dll_call_set_progress("ab_progress", "bar", "Writing Geometry: 3 of 4", 0, 4, 3)
    out[:up] = lv.dll_call_is_dialog_up("ab_progress")
    out[:message] = lv.dll_call_get_global_String("scomm_progress_message")
    out[:not_a_bar] = lv.dll_call_set_progress("ab_progress", "message", "Exporting", 0, 4, 3)
    out[:missing] = lv.dll_call_set_progress("ab_missing", "bar", "Exporting", 0, 4, 3)
    # With none open an empty text makes one; it keeps that title and is left open when
    # the process ends, as a plug-in may leave it.
    lv.dll_call_sleep_dialog("Empty", "", 5)
    lv.dll_call_sleep_dialog("Left", "open at the end", 10)
    puts JSON.generate(out)
  RUBY

  HIGHLIGHT = [10, 36, 106] # the bar's colour among the classic system colours
  BAR_PIXELS = 299          # 172 dialog units of 7 pixels (the tests' font) less the border

  # The filled share of the wait dialog's bar: the longest row of the bar's colour in the
  # lower half of the picture (the caption above has the same colour).
  def filled_share(path)
    _width, height, _type, rows = PngFiles.read(path)
    rows[height / 2..].map { |row| row.count { |p| p[0, 3] == HIGHLIGHT } }.max.fdiv(BAR_PIXELS)
  end

  def test_progress_bar_and_wait_dialog
    pictures = File.join(SCRATCH_HOME, "pictures")
    FileUtils.mkdir_p(pictures)
    out, err, status = run_scripted_plugin(PLUGIN, "dialogs", SCRIPT, "LUMIVANE_SNAPSHOT_DIR" => pictures)
    assert status.success?, err
    refute_match(/script stops here/, err)
    r = JSON.parse(out.lines.last, symbolize_names: true)
    assert_equal [nil, nil, nil], r[:sleep]
    assert_nil r[:progress]
    assert_equal [true, " 3 of 4 - Please Wait"], r.values_at(:up, :message)
    assert_equal false, r[:not_a_bar]
    assert_nil r[:missing]
    assert_match(/Dialog not found: ab_missing/, err)
    # Shown at 2, then moved on to 30 and 80; the first title stays.
    shown = Dir.children(pictures).sort
    assert_equal "001-Busy.png", shown.first
    { shown.first => 0.02, "wait-30.png" => 0.30, "wait-80.png" => 0.80 }.each do |name, share|
      assert_in_delta share, filled_share(File.join(pictures, name)), 0.01, name
    end
    assert_equal ["004-Empty.png"], shown.grep(/Empty|Left/)
  end
end
