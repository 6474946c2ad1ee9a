require_relative "support/helper"
require_relative "support/png_files"

# dll_call_load_image from Ruby: the picture goes into the image box of the open dialog,
# seen in a snapshot the user agent takes at the next call. And the sample plug-in's
# dialog shows its logo, a hover tip, a tooltip and a colour menu its user script opens and
# pictures while it is open.
class ImageBoxesTest < Minitest::Test
  PLUGIN = plugin_source(<<~'RUBY')
    lv.dll_call_load_dialog("ab_pictures")
    p lv.dll_call_load_image("ab_pictures", "picture", "cd", "blue.png")
    p lv.dll_call_is_dialog_up("ab_pictures")
  RUBY

  DIALOG = <<~'DCL'
    ab_pictures : dialog {
        label = "Pictures";
        modeless = 1;
        image_box { sid = "picture"; image_name = "red.png"; width = 10; height = 4; }
        comm_ok_cancel;
    }
  DCL

  def pixels(path) = PngFiles.read(path)[3].flatten(1).map { |p| p[0, 3] }

  def test_load_image_reaches_the_image_box_of_the_open_dialog
    Dir.mktmpdir("lumivane-image-boxes") do |folder|
      FileUtils.cp_r(File.join(FIXTURES, "dialogs", "appl"), folder)
      File.write(File.join(folder, "appl", "ab", "dcl", "ab_pictures.dcl"), DIALOG)
      %w[ab cd].each { |code| FileUtils.mkdir_p(File.join(folder, "appl", code, "images")) }
      PngFiles.write(File.join(folder, "appl", "ab", "images", "red.png"), [[[255, 0, 0]] * 8] * 8)
      PngFiles.write(File.join(folder, "appl", "cd", "images", "blue.png"), [[[0, 0, 255]] * 8] * 8)
      before = File.join(folder, "before.png")
      after = File.join(folder, "after.png")
      script = File.join(folder, "user.script")
      # Steps play at the start of each call: init, folder, load, snapshot + load_image, snapshot.
      File.write(script, "wait\nwait\nwait\nsnapshot #{before}\nwait\nsnapshot #{after}\n")
      out, err, status = Open3.capture3({ "LUMIVANE_USER_SCRIPT" => script }, RbConfig.ruby, "-W0", "-I", EXT_DIR, "-e", PLUGIN, folder)
      assert status.success?, err
      assert_equal "nil\ntrue\n", out
      refute_includes err, "not available"
      assert_includes pixels(before), [255, 0, 0]
      refute_includes pixels(before), [0, 0, 255]
      assert_includes pixels(after), [0, 0, 255]
    end
  end

  # Names below the user's documents that climb out of their folder show nothing, though
  # the picture they name exists; the same picture by its full path shows.
  DOCUMENT_NAMES = <<~'DCL'
    ab_documents : dialog {
        label = "Documents";
        image_box { sid = "parent"; global = "sab_parent"; width = 10; height = 4; }
        image_box { sid = "above"; global = "sab_above"; width = 10; height = 4; }
        image_box { sid = "full"; global = "sab_full"; width = 10; height = 4; }
        comm_ok_cancel;
    }
  DCL

  def test_document_names_that_leave_their_folder_show_nothing
    Dir.mktmpdir("lumivane-document-names") do |folder|
      FileUtils.cp_r(File.join(FIXTURES, "dialogs", "appl"), folder)
      File.write(File.join(folder, "appl", "ab", "dcl", "ab_documents.dcl"), DOCUMENT_NAMES)
      outside = File.join(SCRATCH_HOME, "outside")
      FileUtils.mkdir_p(outside)
      PngFiles.write(File.join(outside, "secret.png"), [[[0, 0, 255]] * 8] * 8)
      PngFiles.write(File.join(outside, "shown.png"), [[[0, 255, 0]] * 8] * 8)
      picture = File.join(folder, "documents.png")
      script = File.join(folder, "user.script")
      File.write(script, "snapshot #{picture}\nclick Cancel\n")
      plugin = plugin_source(<<~RUBY)
        lv.dll_call_set_global_String("sab_parent", "::../../outside/secret.png")
        lv.dll_call_set_global_String("sab_above", "..::../outside/secret.png")
        lv.dll_call_set_global_String("sab_full", #{File.join(outside, "shown.png").inspect})
        p lv.dll_call_load_dialog("ab_documents")
      RUBY
      out, err, status = Open3.capture3({ "LUMIVANE_USER_SCRIPT" => script }, RbConfig.ruby, "-W0", "-I", EXT_DIR, "-e", plugin, folder)
      assert status.success?, err
      assert_equal "2\n", out # cancelled by the script
      shown = pixels(picture)
      assert shown.include?([0, 255, 0]), "the picture by its full path is missing"
      refute shown.include?([0, 0, 255]), "a picture outside the document folder shows"
    end
  end

  def test_the_sample_shows_its_logo_a_hover_tip_a_tooltip_and_a_colour_menu
    sample = File.expand_path("../../examples/sample_plugin/run.rb", __dir__)
    Dir.mktmpdir("lumivane-sample-snapshots") do |snapshots|
      out, err, status = Open3.capture3({ "LUMIVANE_SNAPSHOT_DIR" => snapshots }, RbConfig.ruby, "-W0", sample, EXT_DIR)
      assert status.success?, err
      assert_includes out, "sample: light colour chosen: Green"
      assert_includes out, "sample:   light 2: Green 65280"
      tip = pixels(File.join(snapshots, "sample_main_hover_help.png"))
      assert_includes tip, [255, 255, 200]  # the tip's pale yellow
      assert_includes tip, [0, 255, 0]      # the logo's green
      tooltip = pixels(File.join(snapshots, "sample_main_tooltip.png"))
      assert_includes tooltip, [255, 255, 225]  # the tooltip's colour
      refute_includes tip, [255, 255, 225]      # shown only where the button has a tooltip
      # The open colour menu, with the swatch of its third entry.
      menu = pixels(File.join(snapshots, "sample_light_menu.png"))
      assert_includes menu, [244, 255, 250]
    end
  end
end
