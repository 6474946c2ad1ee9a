// The interpreter of a command list with its stop rules.
#include <exception>

#include "commands/dlg_command.h"
#include "dcl/dcl_command_list.h"
#include "dialogs/dyn_dialog.h"
#include "dialogs/dyn_dialog_table.h"
#include "foundation/settings/bws_profile_batch.h"
#include "foundation/trace/bws_error_out.h"
#include "foundation/trace/bws_trace.h"
#include "platform/win/core/window_system.h"

int run_command_list(const cl_dialog_command_list& list, cl_dynamic_dialog* dialog, cl_dialog_item* item) {
    if (!dialog || !item) return -1;
    // A command may close the dialog, and its object may go with it: once the window
    // behind this handle is gone, nothing of the dialog is touched again.
    const ui::Hwnd dialog_window = dialog->hwnd();
    int answer = 0;
    for (size_t i = 0; i < list.lines.size(); ++i) {
        cl_dialog_command_line* line = list.lines[i].get();
        if (!line) continue;
        // Read before the command runs, as the dialog may be gone after it.
        const std::string dialog_name = dialog->name;
        const std::string item_description = item->get_trace_description();
        std::string parameters;
        int result;
        try {
            cl_dialog_command command(line, dialog, item);
            parameters = command.parameter_text();
            profile_write_batch batch;
            result = command.run_command();
        } catch (const cl_ruby_raise&) {
            throw;
        } catch (const std::exception& e) {
            BWS_TRACE("cl_dialog_command_list::run_commands", TRACE_KIND_ERROR)(
                "Error while running dialog command: dialog: %s control: %s command: %s%s\n%s", dialog_name,
                item_description, line->name, parameters, e.what());
            return -1;
        } catch (...) {
            BWS_TRACE("cl_dialog_command_list::run_commands", TRACE_KIND_ERROR)(
                "Unknown error while running dialog command: dialog:%s control: %s command: %s%s : Unknown Error",
                dialog_name, item_description, line->name, parameters);
            return -1;
        }
        if (result < 0) return result;
        if (dialog_window && !ui::is_window(dialog_window)) return -1;
        if (dialog == current_button_dialog && !continue_button_commands) return -1;
        answer = result;
    }
    return answer;
}
