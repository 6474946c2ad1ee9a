/*
 * Fills the shared trace sinks with this library's outputs, so trace messages reach the debugger
 * output, the log file, the error dialog and the current application's developer folder.
 */
#include "foundation/ui/bws_trace_outputs.h"

#include <string>

#include "foundation/settings/bws_application_data.h"
#include "foundation/ui/bws_error_dialog.h"
#include "foundation/services/bws_host_bridge.h"
#include "foundation/files/bws_log_file.h"
#include "foundation/trace/bws_trace_sinks.h"
#include "platform/sys/debug_output.h"

namespace {

void output_debug_line(std::string text) {
    // A newline is added only when missing, so an empty message becomes one blank line.
    if (text.empty() || text.back() != '\n') text += '\n';
    sys::output_debug_string(text);
}

void show_error_report(const cl_error_report& report) {
    const cl_host_bridge& bridge = host_bridge();
    // Without an app_window callback the dialog gets 0 as its owner.
    run_error_dialog(report.message, report.location_text, {report.source_file, report.line, report.function_name},
                     bridge.app_window ? bridge.app_window() : 0);
}

}  // namespace

void install_trace_sinks() {
    cl_trace_sinks& sinks = trace_sinks();
    sinks.debugger = output_debug_line;
    sinks.log_file = write_to_log_file;
    sinks.error_dialog = show_error_report;
    sinks.developer_folder = [] { return current_application().developer_folder; };
}
