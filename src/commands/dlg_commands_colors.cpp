// The colour command of items with a context menu: it works with the menu's variables and
// the dialog's "color_button" item.
#include "commands/dlg_command.h"
#include "commands/dlg_commands.h"
#include "dialogs/dyn_dialog.h"
#include "foundation/services/bws_helpers.h"
#include "foundation/settings/bws_globals.h"
#include "foundation/trace/bws_trace.h"
#include "platform/win/choosers/choosers.h"
#include "platform/win/core/window_system.h"

namespace {

// The start colour is white, replaced by the menu's colour variable when one is named, and then by
// the color_button item's colour if that item exists.
void choose_custom_color(cl_dynamic_dialog& dialog, const cl_cmenu_values& menu) {
    COLORREF color = 0xFFFFFF;
    if (!menu.color_variable.empty()) {
        color = global_variables().get_global_COLORREF(menu.color_variable);
        BWS_TRACE("cl_dialog_command::dc_set_color")("color_global: %s  value %s", menu.color_variable, format_rgb_text(color));
    }
    cl_dialog_item* button = dialog.get_dialog_control("color_button");
    if (button) {
        color = button->item_color;
        BWS_TRACE("cl_dialog_command::dc_set_color")("color from color_button: data.color: %s", format_rgb_text(color));
    }
    // The handle is taken before the modal chooser so the window can be checked afterwards.
    const ui::Hwnd window = dialog.hwnd();
    const std::optional<uint32_t> chosen = ui::choose_color(window, color);
    // Cancelled: nothing changes.
    if (!chosen || !ui::is_window(window)) return;
    // The colour variable gets the COLORREF value and the value variable gets its RGB text, and
    // each is written only when it is named.
    if (!menu.color_variable.empty()) set_global_COLORREF(menu.color_variable, *chosen);
    if (!menu.value_variable.empty()) set_global_String(menu.value_variable, format_rgb_text(*chosen));
    dialog.update_dialog();
}

}  // namespace

namespace dlg_commands {

// Without a dialog or item it answers 0. Every mode answers 0, so this command never stops a list.
int dc_set_color(cl_dialog_command& command) {
    if (!command.dialog || !command.item) return 0;
    cl_dynamic_dialog& dialog = *command.dialog;
    static const cl_cmenu_values no_menu;
    // Items without a context menu use an empty static menu, so both variable names are empty and
    // the steps that need them are skipped.
    const cl_cmenu_values& menu = command.item->context_menu ? *command.item->context_menu : no_menu;
    const std::string mode = command.get_string_parameter(1);
    // "lights" copies the value variable's text onto the color_button window. "custom" runs the
    // colour chooser, and any other mode changes nothing.
    if (mode == "lights") {
        const std::string text = menu.value_variable.empty() ? std::string()
                                                              : global_variables().get_global_String(menu.value_variable);
        if (cl_dialog_item* button = dialog.get_dialog_control("color_button"); button && ui::is_window(button->hwnd()))
            ui::set_window_text(button->hwnd(), text);
        dialog.update_dialog();
    } else if (mode == "custom") {
        choose_custom_color(dialog, menu);
    }
    return 0;
}

}  // namespace dlg_commands
