// Commands that launch files and run the file and folder choosers.
#include <exception>

#include "commands/dlg_command.h"
#include "commands/dlg_command_controls.h"
#include "commands/dlg_commands.h"
#include "dialogs/dlg_command_hooks.h"
#include "dialogs/dyn_dialog.h"
#include "dialogs/dyn_dialog_window.h"
#include "foundation/trace/bws_error_out.h"
#include "foundation/settings/bws_globals.h"
#include "foundation/services/bws_helpers.h"
#include "foundation/ui/bws_launch.h"
#include "foundation/trace/bws_trace.h"

namespace {

// Gives 0 when there is no dialog, so the choosers then get no owner window.
ui::Hwnd owner_of(const cl_dialog_command& command) { return command.dialog ? command.dialog->hwnd() : 0; }

// Paths longer than 45 characters are shown as "..." plus their last 40 characters. A 60-character
// path shows "..." and characters 20 through 59, which is 43 characters in all.
constexpr size_t shown_path_limit = 45;
constexpr size_t shown_path_tail = 40;

// The Windows chooser, or the plug-in's own chooser when the user asked for it.
std::optional<std::string> choose_file(cl_dialog_command& command, const std::string& title,
                                       const std::string& keyword, std::string initial_file, int mode) {
    // The flag is preset before it is read, so the read below always finds a registered variable
    // with a default of false.
    global_variables().preset_global_bool("bbws_use_openpanel_for_browse", SAVE_PROFILE, false, false, false, 0);
    if (!global_variables().get_global_bool("bbws_use_openpanel_for_browse", false)) {
        std::string chosen;
        // A false return from browse_for_file, such as a cancelled dialog, becomes nullopt.
        if (!browse_for_file(owner_of(command), title, initial_file, chosen, keyword, browse_type_for_mode(mode)))
            return std::nullopt;
        return chosen;
    }
    BWS_TRACE("cl_dialog_command::dlg_do_browse_file")("USING rb_browse_file");
    // When no Ruby hook is installed the answer is nullopt, which dc_browse_file turns into -1.
    if (!command_hooks().call_ruby) return std::nullopt;
    normalize_path(initial_file);
    // Each text reaches the plug-in as exactly that text, whatever quotes it holds.
    const std::vector<ruby_call_argument> arguments = {title, keyword == "image" ? std::string("*.jpg") : keyword,
                                                       initial_file, mode != 0};
    BWS_TRACE("cl_dialog_command::dlg_do_browse_file")("SCOMMAND: rb_browse_file(%s, %s, %s, %s)", title, keyword,
                                                       initial_file, std::string(mode != 0 ? "true" : "false"));
    // The hook's optional answer is returned as it is, so a Ruby-side cancel also ends as nullopt.
    return command_hooks().call_ruby("rb_browse_file", arguments);
}

}  // namespace

namespace dlg_commands {

// Parameter 1 is the launch text. The dialog is refreshed only when launch_file_command sets
// refresh.
int dc_launch_file(cl_dialog_command& command) {
    bool refresh = false;
    const int answer = launch_file_command(command.get_string_parameter(1), owner_of(command), refresh);
    if (refresh && command.dialog) command.dialog->update_dialog();
    return answer;
}

// Parameters: 1 is the control sid, 2 is the title, 3 is an optional global variable. The start
// folder is the control's text, or the variable's value when that text is empty. A missing control
// counts as empty text.
int dc_browse_folder(cl_dialog_command& command) {
    const std::string sid = command.get_string_parameter(1);
    const std::string variable = command.get_string_parameter(3);
    std::string start = command_control_text(command.dialog, sid).value_or(std::string());
    if (!variable.empty() && start.empty()) start = global_variables().get_global_String(variable);
    std::string folder;
    // A cancelled chooser answers 0 and leaves the control and the variable unchanged.
    if (!browse_for_folder(owner_of(command), command.get_string_parameter(2), start, folder)) return 0;
    set_dialog_item_text(command.dialog, sid, folder);
    if (!variable.empty()) global_variables().set_global_String(variable, folder);
    return 0;
}

// Parameters: 1 is the sid of the control that shows the path, 2 is the title, 3 is the keyword, 4
// is the global holding the initial and chosen path, and 5 is the mode, 1 by default.
int dc_browse_file(cl_dialog_command& command) {
    const std::string variable = command.get_string_parameter(4);
    std::optional<std::string> chosen;
    try {
        chosen = choose_file(command, command.get_string_parameter(2), command.get_string_parameter(3),
                             global_variables().get_global_String(variable), command.get_int_parameter(5, 1));
    } catch (const cl_ruby_raise&) {
        throw;
    } catch (const std::exception&) {
        BWS_TRACE("cl_dialog_command::dc_browse_file", TRACE_KIND_ERROR)("Unknown Error during dc_browse_file");
        return -1;
    }
    // A cancel or a missing Ruby hook also answers -1.
    if (!chosen) return -1;
    const std::string& path = *chosen;
    // Only the control gets the shortened text, and the global variable always receives the full
    // path.
    const std::string shown = path.size() > shown_path_limit ? "..." + path.substr(path.size() - shown_path_tail) : path;
    set_dialog_item_text(command.dialog, command.get_string_parameter(1), shown);
    global_variables().set_global_String(variable, path);
    return 0;
}

}  // namespace dlg_commands
