// Commands on variables, trace switches, the log and error files, and plain reports.
#include "commands/dlg_command.h"
#include "commands/dlg_commands.h"
#include "foundation/settings/bws_globals.h"
#include "foundation/ui/bws_support_files.h"
#include "foundation/trace/bws_trace.h"

namespace dlg_commands {

// Handler for rows that do nothing and answer 0, such as dc_zip_batch_folder, dc_help and
// dc_vistrel_resume.
int dc_none(cl_dialog_command&) { return 0; }

// Handler for rows that do nothing but answer 1, such as dc_window_add_rect and dc_show_stats.
int dc_none_answer_1(cl_dialog_command&) { return 1; }

int dc_set_global_int(cl_dialog_command& command) {
    global_variables().set_global_int(command.get_string_parameter(1), command.get_int_parameter(2));
    return 0;
}

int dc_set_global_double(cl_dialog_command& command) {
    global_variables().set_global_double(command.get_string_parameter(1), command.get_double_parameter(2));
    return 0;
}

int dc_set_global_bool(cl_dialog_command& command) {
    // Any nonzero int parameter is stored as true.
    global_variables().set_global_bool(command.get_string_parameter(1), command.get_int_parameter(2) != 0);
    return 0;
}

int dc_set_global_String(cl_dialog_command& command) {
    global_variables().set_global_String(command.get_string_parameter(1), command.get_string_parameter(2));
    return 0;
}

// Copies five globals into trace_settings on each call, so it takes effect only for globals
// already set when it runs.
int dc_set_trace_values(cl_dialog_command&) {
    cl_global_variable_array& globals = global_variables();
    trace_settings.show_traces_in_release = globals.get_global_bool("bcomm_show_traces_in_release", false);
    trace_settings.show_trace_time = globals.get_global_bool("bcomm_show_trace_time", false);
    trace_settings.show_trace_memory = globals.get_global_bool("bcomm_show_trace_memory", false);
    trace_settings.use_log_file = globals.get_global_bool("bcomm_use_debug_file", false);
    trace_settings.show_traces_in_ruby = globals.get_global_bool("bshow_traces_in_ruby", false);
    return 0;
}

int dc_show_debug_file(cl_dialog_command&) {
    show_log_file();
    return 0;
}

int dc_show_error_file(cl_dialog_command& command) {
    // A nonzero first parameter is passed as true. The command answers 1 when show_error_file
    // reports success and 0 otherwise.
    return show_error_file(command.get_int_parameter(1) != 0) ? 1 : 0;
}

int dc_command_not_found(cl_dialog_command& command) {
    // Traces the unknown command's name as an error and answers 0.
    BWS_TRACE("cl_dialog_command::dc_command_not_found", TRACE_KIND_ERROR)("Command not defined in this project: %s",
                                                                           command.name());
    return 0;
}

int dc_test_command(cl_dialog_command& command) {
    // Traces the second parameter, not the first.
    BWS_TRACE("cl_dialog_command::dc_test_command", TRACE_KIND_REPORT)("dc_test_command: %s",
                                                                       command.get_string_parameter(2));
    return 0;
}

int dc_get_ad(cl_dialog_command& command) {
    BWS_TRACE("cl_dialog_command::dc_get_ad", TRACE_KIND_REPORT)("dc_get_ad: sid: %s", command.get_string_parameter(1));
    return 0;
}

}  // namespace dlg_commands
