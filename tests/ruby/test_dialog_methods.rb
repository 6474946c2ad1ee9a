require_relative "support/helper"
require "json"

# The dialog methods driven by a scripted user in a fresh Ruby: modal and modeless loads,
# questions about open dialogs, "rb_" callbacks from clicks, and a callback that closes
# the dialog whose list is running.
class DialogMethodsTest < Minitest::Test
  HOSTILE = %q{x'); Plug.got.push(:pwned); ("#{Plug.got.push(:pwned)}}

  # Modeless steps play at the start of each call until a "wait": the modeless dialog is
  # typed into at the first call after its load and its button clicked at the seventh.
  SCRIPT = <<~SCRIPT
    type Name: "#{HOSTILE.gsub('"', '\\"')}"
    click Browse
    click Note
    click OK
    click Cancel
    click OK
    type Other: typed
    wait
    wait
    wait
    wait
    wait
    wait
    click "Close me"
  SCRIPT

  PLUGIN = <<~'RUBY'
    require "json"
    require "BWS_Lumivane_20_2010"
    module Plug
      @got = []
      class << self
        attr_reader :got
        def rb_eval(text) = TOPLEVEL_BINDING.eval(text)
        def rb_browse_file(*args) = (@got << ["browse", *args]; "/picked/one.png")
        def rb_note(*args) = @got << ["note", *args]
        def rb_close_me
          @got << ["close", $lv.dll_call_unload_dialog("ab_modeless")]
        end
      end
    end
    $lv = lv = Lumivane.new
    lv.dll_call_init("Plug.", nil, "Lumivane", 3, "17")
    lv.dll_call_set_application_folder(ARGV[0], nil)
    lv.dll_call_set_global_bool("bbws_use_openpanel_for_browse", true)
    out = {}
    out[:modal_ok] = lv.dll_call_load_dialog("ab_modal")
    out[:name_after_ok] = lv.dll_call_get_global_String("sab_name")
    out[:clicked] = lv.dll_call_get_global_int("iab_clicked")
    out[:modal_cancel] = lv.dll_call_load_dialog("ab_modal")
    out[:missing] = lv.dll_call_load_dialog("ab_missing") # its error report is answered OK
    out[:modeless] = lv.dll_call_load_dialog("ab_modeless")
    out[:up] = lv.dll_call_is_dialog_up("ab_modeless")
    out[:getvals] = lv.dll_call_dialog_do_getvals("ab_modeless")
    out[:typed] = lv.dll_call_get_global_String("sab_other")
    out[:current] = lv.dll_call_get_current_dialog
    out[:update] = lv.dll_call_update_dialog("ab_modeless")
    out[:enable] = lv.dll_call_enable_control("ab_modeless", "other", false)
    out[:after] = lv.dll_call_get_global_int("iab_after")
    out[:up_after_close] = lv.dll_call_is_dialog_up("ab_modeless")
    out[:unload_missing] = lv.dll_call_unload_dialog("ab_modeless")
    out[:getvals_missing] = lv.dll_call_dialog_do_getvals("ab_modeless")
    out[:update_missing] = lv.dll_call_update_dialog("ab_modeless")
    out[:enable_missing] = lv.dll_call_enable_control("ab_modeless", "other", true)
    out[:current_none] = lv.dll_call_get_current_dialog
    out[:support] = lv.dll_call_load_support_dlg("ab_missing")
    lv.dll_call_load_dialog("ab_stubborn")
    out[:unload_stubborn] = lv.dll_call_unload_dialog("ab_stubborn")
    out[:stubborn_up] = lv.dll_call_is_dialog_up("ab_stubborn")
    out[:got] = Plug.got
    puts JSON.generate(out)
  RUBY

  def test_methods_with_a_scripted_user
    out, err, status = run_scripted_plugin(PLUGIN, "commands", SCRIPT)
    assert status.success?, err
    r = JSON.parse(out.lines.last, symbolize_names: true)
    assert_equal 1, r[:modal_ok]
    assert_equal "/picked/one.png", r[:name_after_ok]
    assert_equal 1, r[:clicked]
    assert_equal 2, r[:modal_cancel]
    assert_equal 2, r[:missing]
    assert_equal 0, r[:modeless]
    assert_equal [true, true, "typed", "ab_modeless", true, true], r.values_at(:up, :getvals, :typed, :current, :update, :enable)
    # The callback closed the dialog mid-list: the command after it did not run.
    assert_equal 0, r[:after]
    assert_equal [false, false, false, true, true, ""],
                 r.values_at(:up_after_close, :unload_missing, :getvals_missing, :update_missing, :enable_missing, :current_none)
    assert_equal 0, r[:support]
    # Its closing list answered -1: still open, and unload answered true all the same.
    assert_equal [true, true], r.values_at(:unload_stubborn, :stubborn_up)
    # The typed text reached the plug-in's chooser as one text, and nothing else ran.
    assert_equal [["browse", "Pick", "*.jpg", HOSTILE, true], ["note", "ab_modal", %q{it's "quoted"}], ["close", true]],
                 r[:got]
  end

  # The place a dialog keeps in the profile is relative to the window that stands for the
  # host (here the desktop's, whose client area is the screen): a dialog closed where it
  # opened keeps its place, also the second time, and one placed by the profile opens
  # and closes there.
  PLACES = <<~'RUBY'
    profile = File.join(ENV["XDG_CONFIG_HOME"], "Brightwold Systems", "Profile.ini")
    place = -> { File.read(profile).scan(/^ab_modal_([xy])=(-?\d+)/).to_h { |k, v| [k, Integer(v)] } }
    places = []
    2.times do
      lv.dll_call_load_dialog("ab_modal")
      places << place.call
    end
    File.write(profile, File.read(profile).sub(/^ab_modal_x=-?\d+/, "ab_modal_x=200").sub(/^ab_modal_y=-?\d+/, "ab_modal_y=150"))
    lv.dll_call_load_dialog("ab_modal")
    places << place.call
    puts JSON.generate(places)
  RUBY

  def test_a_dialog_keeps_its_place_in_the_profile
    out, err, status = run_scripted_plugin(plugin_source(PLACES), "commands", "")
    assert status.success?, err
    first, second, placed = JSON.parse(out.lines.last)
    assert_equal({ "x" => 30, "y" => 30 }, first)
    assert_equal first, second
    assert_equal({ "x" => 200, "y" => 150 }, placed)
  end
end
