require_relative "support/helper"
require "json"

# The tab methods on the product's option dialog, opened modeless as the plug-in opens it:
# pages selected and named, values moved between the page and its variables, an option
# dialog without pages, an empty container, and closing.
class TabMethodsTest < Minitest::Test
  PLUGIN = plugin_source(<<~'RUBY', product: "Vistrel_Qor")
    out = {}
    out[:up_before] = lv.dll_call_is_option_dialog_up
    out[:load] = lv.dll_call_load_dialog("vistrel_setup_tabs")
    out[:up] = lv.dll_call_is_option_dialog_up
    out[:first] = lv.dll_call_get_current_tab_name("vistrel_setup_tabs", "subdlg")
    out[:do_tab] = lv.dll_call_do_tab("vistrel_setup_tabs", "subdlg", 1)
    out[:second] = lv.dll_call_get_current_tab_name("vistrel_setup_tabs", "subdlg")
    out[:variable] = lv.dll_call_get_global_int("ivs_setup_tab")
    out[:not_tabs] = lv.dll_call_get_current_tab_name("vistrel_setup_tabs", "IDOK")
    out[:ready] = lv.dll_call_get_current_tab_name("vistrel_ready_tab", "subdlg")
    lv.dll_call_set_global_String("svs_sky", "blue")
    out[:load_page] = lv.dll_call_update_options_dialog(false)
    lv.dll_call_set_global_String("svs_sky", "grey")
    out[:save_page] = lv.dll_call_update_options_dialog(true)
    out[:sky] = lv.dll_call_get_global_String("svs_sky")
    out[:close] = lv.dll_call_close_options_dialog
    out[:up_after] = lv.dll_call_is_option_dialog_up
    out[:page_after] = lv.dll_call_is_dialog_up("vistrel_sky_tab")
    flat = File.join(ARGV[0], "appl", "vistrel", "dcl", "vistrel_flat_options.dcl")
    out[:flat] = lv.dll_call_load_dialog_special("vistrel_setup_tabs", flat, "")
    out[:flat_update] = lv.dll_call_update_options_dialog(true)
    lv.dll_call_close_options_dialog
    lv.dll_call_load_dialog("vistrel_empty_tabs")
    out[:empty] = lv.dll_call_do_tab("vistrel_empty_tabs", "subdlg", 0)
    out[:missing] = lv.dll_call_do_tab("vistrel_none", "subdlg", 0)
    begin
      lv.dll_call_get_current_tab_name("vistrel_empty_tabs", "subdlg")
    rescue Exception => e
      out[:empty_name] = e.message
    end
    puts JSON.generate(out)
  RUBY

  def test_option_dialog_and_its_tabs
    out, err, status = run_scripted_plugin(PLUGIN, "dialogs", "")
    assert status.success?, err
    r = JSON.parse(out.lines.last, symbolize_names: true)
    assert_equal false, r[:up_before]
    assert_equal 0, r[:load]
    assert_equal true, r[:up]
    assert_equal "vistrel_render_tab", r[:first]
    assert_nil r[:do_tab]
    assert_equal "vistrel_sky_tab", r[:second]
    # The method writes no variable itself; leaving the first page copies the dialog's
    # values, and with them the selected tab.
    assert_equal 1, r[:variable]
    assert_equal(-1, r[:not_tabs])
    assert_equal "vistrel_ready_tab", r[:ready]
    assert_equal true, r[:load_page]
    assert_equal true, r[:save_page]
    assert_equal "blue", r[:sky]
    assert_equal true, r[:close]
    assert_equal false, r[:up_after]
    assert_equal false, r[:page_after]
    assert_equal 0, r[:flat]
    assert_equal true, r[:flat_update]
    assert_nil r[:empty]
    assert_nil r[:missing]
    assert_equal "Unknown error during Brightwold DLL CALL", r[:empty_name]
    refute_includes err, "not available yet"
  end

  # A page replaced from its own button is closed: while the new page's tab list asks, the
  # old page is no longer up.
  SWAPPER = {
    "ab_swapper" => <<~'DCL',
      ab_swapper : dialog {
          label = "Swapper";
          tab_ctrl { sid = "subdlg"; global = "iab_swapper_tab"; width = 60; height = 30;
                     init_command = dc_add_tab("Page", "ab_swap_page");
                     post_init_command = dc_start_tab(); }
          comm_ok_cancel;
      }
    DCL
    "ab_swap_page" => <<~'DCL',
      ab_swap_page : dialog {
          modeless = 1;
          fixed_location = 1;
          push_button { label = "Swap"; sid = "swap"; command = dc_replace_tab_dialog("ab_swap_page_", "iab_swap"); }
      }
    DCL
    "ab_swap_page_1" => <<~'DCL'
      ab_swap_page_1 : dialog {
          modeless = 1;
          fixed_location = 1;
          tab_command = rb_page_shown();
          text { label = "Swapped"; sid = "swapped"; width = 20; }
      }
    DCL
  }.freeze

  SWAPPING_PLUGIN = plugin_source(<<~'RUBY')
    $lv = lv
    $asked = []
    module Plug
      def self.rb_page_shown = $asked << [$lv.dll_call_is_dialog_up("ab_swap_page"), $lv.dll_call_is_dialog_up("ab_swap_page_1")]
    end
    lv.dll_call_set_global_int("iab_swap", 1)
    out = {}
    out[:load] = lv.dll_call_load_dialog("ab_swapper")
    out[:asked] = $asked
    out[:page_after] = lv.dll_call_is_dialog_up("ab_swap_page")
    puts JSON.generate(out)
  RUBY

  def test_a_page_replaced_from_its_button_is_no_longer_up_for_the_new_page
    Dir.mktmpdir("lumivane-swapper") do |folder|
      FileUtils.cp_r(File.join(FIXTURES, "dialogs", "appl"), folder)
      SWAPPER.each { |name, text| File.write(File.join(folder, "appl", "ab", "dcl", "#{name}.dcl"), text) }
      script = File.join(folder, "user.script")
      File.write(script, "click Swap\nclick Cancel\n")
      out, err, status = Open3.capture3({ "LUMIVANE_USER_SCRIPT" => script }, RbConfig.ruby, "-W0", "-I", EXT_DIR, "-e",
                                        SWAPPING_PLUGIN, folder)
      assert status.success?, err
      r = JSON.parse(out.lines.last, symbolize_names: true)
      assert_equal 2, r[:load], err
      assert_equal [[false, true]], r[:asked]
      assert_equal false, r[:page_after]
    end
  end
end
