/*
 * Reports errors raised through cl_trace. do_error_out builds a report from the trace's source
 * location plus the current command context, and drops it when that location is suppressed, unless
 * the error is fatal. Otherwise it writes an error line and shows the report through the host's
 * handler or the library's error dialog, and a fatal error becomes a cl_ruby_raise. Messages can
 * also be appended to an error list file when a path is set.
 */
#include "foundation/bws_error_out.h"

#include <cstdio>

#include "foundation/bws_error_dialog.h"
#include "foundation/bws_helpers.h"
#include "foundation/bws_host_bridge.h"

std::vector<cl_trace_source>& suppressed_errors() {
    static std::vector<cl_trace_source> list;
    return list;
}

std::string& error_context_text() {
    static std::string text;
    return text;
}

bool cl_trace::is_error_suppressed() const {
    for (const cl_trace_source& entry : suppressed_errors())
        if (entry.same_place(source_)) return true;
    return false;
}

namespace {

void show_error_report(const cl_error_report& report) {
    cl_host_bridge& bridge = host_bridge();
    // A handler installed by the host replaces the library's dialog. Otherwise the dialog is owned
    // by the host's app window when one is supplied, or by no window (0).
    if (bridge.show_error_dialog) {
        bridge.show_error_dialog(report);
        return;
    }
    run_error_dialog(report.message, report.location_text, {report.source_file, report.line, report.function_name},
                     bridge.app_window ? bridge.app_window() : 0);
}

}  // namespace

void cl_trace::do_error_out(const std::string& message) {
    // The trace line below empties this object's source; the report keeps copies.
    cl_error_report report;
    report.message = message;
    report.kind = kind_;
    report.location_text = format_text("     (Error occurred in %s line: %d)", source_.source_file, source_.line);
    if (!error_context_text().empty()) report.location_text += "\n\n" + error_context_text();
    report.source_file = source_.source_file;
    report.line = source_.line;
    report.function_name = source_.function_name;

    // Suppression silences every kind of error except fatal; a suppressed error returns before its
    // source is reset.
    if (is_error_suppressed() && kind_ != TRACE_KIND_FATAL) return;
    output_line("*** ERROR: " + message, output_flags_);

    // During shutdown nothing is shown and even a fatal error does not throw. A debug error is
    // written out but never shown.
    if (!host_bridge().exiting) {
        if (kind_ != TRACE_KIND_DEBUG_ERROR) show_error_report(report);
        if (kind_ == TRACE_KIND_FATAL)
            throw cl_ruby_raise("Fatal Error encountered\n\r" + message + "\n\r\n\r" + report.location_text);
    }
    // A fatal error that throws leaves before this reset, so its source is not cleared.
    source_ = {"Unknown", 0, ""};
}

void add_to_error_file(const std::string& message) {
    // The flag is set even when no path is configured, and a file that cannot be opened is skipped
    // without any report.
    trace_settings.error_list_has_entries = true;
    if (trace_settings.error_list_path.empty()) return;
    if (FILE* f = std::fopen(trace_settings.error_list_path.c_str(), "a")) {
        std::fprintf(f, "%s\n", message.c_str());
        std::fclose(f);
    }
}

bool show_error_file(bool only_with_entries) {
    if (only_with_entries) return false;
    do_message_box("No error file saved", "", ui::MB_OK);
    return false;
}
