// Commands that load dialogs, move the focus, enable controls and refresh dialogs.
#include "commands/dlg_command.h"
#include "commands/dlg_command_controls.h"
#include "commands/dlg_commands.h"
#include "commands/dlg_support_dialog.h"
#include "compile/dlg_load_dialog.h"
#include "dialogs/dlg_window_services.h"
#include "dialogs/dyn_dialog.h"
#include "dialogs/dyn_dialog_table.h"
#include "dialogs/dyn_dialog_window.h"
#include "foundation/settings/bws_globals.h"
#include "foundation/trace/bws_trace.h"
#include "platform/win/core/window_system.h"
#include "platform/win/win_messages.h"

namespace {

// The named open dialog, or the command's own dialog for an empty name.
cl_dynamic_dialog* named_or_own_dialog(cl_dialog_command& command, const std::string& name) {
    return name.empty() ? command.dialog : find_open_dialog(name);
}

}  // namespace

// A null dialog gives null, so both helpers accept a command without a dialog.
cl_dialog_item* command_control(cl_dynamic_dialog* dialog, const std::string& sid) {
    return dialog ? dialog->get_dialog_control(sid) : nullptr;
}

std::optional<std::string> command_control_text(cl_dynamic_dialog* dialog, const std::string& sid) {
    // nullopt is returned when the dialog has no item with that sid. Otherwise the text comes from
    // the dialog's get_item_text.
    if (!command_control(dialog, sid)) return std::nullopt;
    return dialog->get_item_text(sid);
}

// The load result is only traced, and the answer is always 0.
int load_support_dialog(const std::string& name, ui::Hwnd parent) {
    const cl_dialog_load_result result = dlg_load_dialog(name, parent);
    BWS_TRACE("load_support_dialog")("AFTER load dialog: %s: %d", name, static_cast<int>(result.kind));
    return 0;
}

namespace dlg_commands {

int dc_load_dialog(cl_dialog_command& command) {
    ui::Hwnd parent = command.dialog->hwnd();
    // A nonzero second parameter makes the dialog's parent_window the parent of the new dialog, in
    // place of the dialog itself.
    if (command.get_int_parameter(2) != 0) {
        const ui::Hwnd previous = command.dialog->parent_window;
        BWS_TRACE("cl_dialog_command::dc_load_dialog")("GET PREVIOUS PARENT: %u --> %u", parent, previous);
        parent = previous;
    }
    dlg_load_sub_dialog(command.get_string_parameter(1), parent, "", 0, 0, 0, true);
    return 0;
}

int dc_load_support_dialog(cl_dialog_command& command) {
    load_support_dialog(command.get_string_parameter(1), command.dialog->hwnd());
    return 0;
}

// Parameter 1 names the global that holds the dialog name. The optional parameter 2 names the
// global that holds the options, which are empty when it is not given.
int dc_load_dialog_from_global(cl_dialog_command& command) {
    const std::string dialog_name = global_variables().get_global_String(command.get_string_parameter(1));
    const std::string options_variable = command.get_string_parameter(2);
    const std::string options =
        options_variable.empty() ? std::string() : global_variables().get_global_String(options_variable);
    dlg_load_dialog_with_options(dialog_name, command.dialog->hwnd(), options, 0, true);
    return 0;
}

int dc_set_focus(cl_dialog_command& command) {
    // Parameter 2 names an open dialog. An unknown name answers -1, which stops the list.
    cl_dynamic_dialog* dialog = named_or_own_dialog(command, command.get_string_parameter(2));
    if (!dialog) return -1;
    const std::string sid = command.get_string_parameter(1);
    // An empty sid takes the command's own item.
    cl_dialog_item* control = sid.empty() ? command.item : dialog->get_dialog_control(sid);
    // WM_NEXTDLGCTL with a nonzero lParam treats wParam as the control's handle, so the dialog
    // moves its focus straight to that control.
    if (control && control->hwnd()) ui::send_message(dialog->hwnd(), ui::WM_NEXTDLGCTL, control->hwnd(), 1);
    return 0;
}

int dc_restore_focus(cl_dialog_command&) {
    restore_focus();
    return 0;
}

int dc_update_dialog(cl_dialog_command& command) {
    command.dialog->update_dialog();
    return 0;
}

// Parameters: 1 is the sid, 2 is the enable flag, 3 is an optional dialog name. An unknown dialog
// is skipped, and the answer is still 0.
int dc_enable_control(cl_dialog_command& command) {
    if (cl_dynamic_dialog* dialog = named_or_own_dialog(command, command.get_string_parameter(3)))
        dialog->enable_control(command.get_string_parameter(1), command.get_int_parameter(2) != 0);
    return 0;
}

// Sets ivs_sky_type to 0, refreshes the dialog and answers 1.
int dc_sky_color(cl_dialog_command& command) {
    global_variables().set_global_int("ivs_sky_type", 0);
    command.dialog->update_dialog();
    return 1;
}

int dc_vistrel_new_material(cl_dialog_command& command) {
    // The mode is parameter 2. "init" fills selected_group and takes the state from
    // ivs_matl_create_mode. "assign" disables the three controls below, and any other mode enables
    // them.
    const std::string mode = command.get_string_parameter(2);
    int state = 1;
    if (mode == "init") {
        set_dialog_item_text(command.dialog, "selected_group",
                             global_variables().get_global_String("svs_selected_group_text"));
        state = global_variables().get_global_int("ivs_matl_create_mode");
    } else if (mode == "assign") {
        state = 0;
    }
    for (const char* sid : {"svs_new_material_cat", "svs_new_material_name", "ivs_make_user_matl"})
        command.dialog->enable_control(sid, state != 0);
    return 1;
}

}  // namespace dlg_commands
