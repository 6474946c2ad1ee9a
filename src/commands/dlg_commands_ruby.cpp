// The handler of every "rb_" command: the plug-in's Ruby method of the command's name.
#include "commands/dlg_command.h"
#include "commands/dlg_commands.h"
#include "dialogs/dlg_command_hooks.h"
#include "dialogs/dyn_dialog_window.h"
#include "foundation/trace/bws_trace.h"

namespace dlg_commands {

int dc_run_rb_auto(cl_dialog_command& command) {
    if (!command_hooks().call_ruby) {
        BWS_TRACE("cl_dialog_command::dc_run_rb_auto", TRACE_KIND_REPORT)("No Ruby for: %s", command.name());
        return 0;
    }
    std::vector<ruby_call_argument> arguments;
    for (size_t n = 1; n <= command.parameter_count(); ++n)
        arguments.emplace_back(command.get_string_parameter(static_cast<int>(n)));
    // The last key a dialog item recorded stands for "%KEY%" in the first parameter.
    const std::string& key = last_arrow_key_name();
    if (!arguments.empty() && !key.empty()) {
        std::string& first = std::get<std::string>(arguments.front());
        for (size_t at = first.find("%KEY%"); at != std::string::npos; at = first.find("%KEY%", at + key.size()))
            first.replace(at, 5, key);
    }
    command_hooks().call_ruby(command.name(), arguments);
    return 0;
}

}  // namespace dlg_commands
