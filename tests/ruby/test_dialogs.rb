require_relative "support/helper"

# Dialogs from Ruby: the sample plug-in opens its main dialog, a scripted user fills it in
# and presses OK, and the plug-in reads the values back; the methods that reach an open
# dialog report a dialog that is not open.
class DialogsTest < Minitest::Test
  # Empty variables count as unset: the sample takes its own user script and snapshot folder.
  def test_sample_plugin_reads_back_what_the_user_entered
    sample = File.expand_path("../../examples/sample_plugin/run.rb", __dir__)
    out, err, status = Open3.capture3({ "LUMIVANE_SNAPSHOT_DIR" => "", "LUMIVANE_USER_SCRIPT" => "" }, RbConfig.ruby,
                                      "-W0", sample, EXT_DIR)
    assert status.success?, err
    assert_includes out, "sample: pictures of the dialogs shown are in #{File.expand_path(File.join(EXT_DIR, "..", "sample_snapshots"))}"
    assert_includes out, "sample: main dialog answered 1"
    # The typed name comes back as typed, its letter outside ASCII too (inspect writes it as
    # it is or escaped, by the locale).
    assert_match(/sample:   ssample_project_name = "Zo(ë|\\u00EB)'s moonrise"/, out.dup.force_encoding(Encoding::UTF_8))
    assert_includes out, 'sample:   ssample_render_folder = "/renders/moon"'
    assert_includes out, "sample:   isample_image_width = 1280"
    assert_includes out, "sample:   isample_quality = 2"
    assert_includes out, "sample:   isample_output_format = 2"
    assert_includes out, "sample:   bsample_show_tips = true"
    # The options in tabs: spun, dragged, typed in centimetres, a page shown by a header
    # click and one by the plug-in, and Done on the last page.
    assert_includes out, "sample: options page shown: sample_options_output"
    assert_includes out, "sample: the plug-in showed: sample_options_size"
    assert_includes out, "sample: options dialog answered 1"
    assert_includes out, "sample:   isample_samples = 36"
    assert_includes out, "sample:   isample_jpeg_quality = 85"
    assert_includes out, "sample:   isample_options_tab = 2"
    assert_includes out, "sample:   rsample_exposure = 75.0"
    assert_includes out, "sample:   rsample_width = 98.4252"
    assert_includes out, "sample:   bsample_options_done = true"
  end

  def test_a_dialog_that_is_not_open_is_reported
    out, err, status = run_fresh_ruby(<<~RUBY)
      require "BWS_Lumivane_20_2010"
      lv = Lumivane.new
      p lv.dll_call_set_item_text("ab_none", "status", "text")
      p lv.dll_call_set_dialog_title("ab_none", "Title")
      p lv.dll_call_load_dialog("render")
      p lv.dll_call_load_dialog("ab_../x")
    RUBY
    assert status.success?, err
    assert_equal %w[nil nil 2 2], out.split
    assert_includes err, "Dialog not found for dll_call_set_item_text: 'ab_none' sid: 'status'"
    assert_includes err, "Dialog not found for dll_call_set_dialog_title: 'ab_none'"
    assert_includes err, "Dialog name must contain an underscore: appl_name: 'render'"
    assert_includes err, "Dialog name may hold only letters, digits, '_' and '-': 'ab_../x'"
  end

  # A dialog costs a small multiple of its text: one label of a megabyte adds less than
  # 16 MB to the process's peak memory while it is loaded, measured, shown and answered,
  # and each of 20,000 small text controls less than 2.5 KB, though every item can hold
  # some 150 attributes and 16 command lists.
  def test_a_dialog_costs_a_small_multiple_of_its_text
    cases = [
      ["big-label", "  text { label = \"#{"long label " * 95_326}\"; }\n", 16 << 20, "7000: long label long label"],
      ["many-controls", Array.new(20_000) { |i| "  text { label = \"Label #{i}\"; }\n" }.join, 20_000 * 2560,
       "Label 19999"],
    ]
    cases.each do |name, body, limit, shown|
      appl = File.join(SCRATCH_HOME, name)
      FileUtils.mkdir_p(File.join(appl, "appl", "ab", "dcl"))
      FileUtils.cp_r(File.join(FIXTURES, "dialogs", "appl", "comm"), File.join(appl, "appl"))
      File.write(File.join(appl, "appl", "ab", "dcl", "ab_big.dcl"),
                 "ab_big : dialog {\n  label = \"Big\";\n#{body}  comm_ok_cancel;\n}\n")
      code = plugin_source(<<~RUBY)
        peak = -> { File.read("/proc/self/status")[/VmHWM:\\s+(\\d+)/, 1].to_i * 1024 }
        GC.start
        before = peak.()
        answer = lv.dll_call_load_dialog("ab_big")
        puts answer, peak.() - before
      RUBY
      out, err, status = Open3.capture3(RbConfig.ruby, "-W0", "-I", EXT_DIR, "-e", code, appl)
      assert status.success?, "#{name}: #{err[0, 2000]}"
      answer, added = out.split.map { |n| Integer(n) }
      assert_equal 2, answer, name
      assert_includes err, shown, name
      # AddressSanitizer's redzones and quarantine make the peak no measure of the library.
      next if ENV.fetch("LD_PRELOAD", "").include?("libasan")

      assert_operator added, :<, limit, "#{name} added #{added >> 20} MB"
    end
  end
end
