/*
 * Keeps the run's silenced locations and command context as function-local statics, and turns one
 * error trace into output. do_error_out copies the trace source into a report first. Unless the
 * location is silenced and the error is not fatal, it then prints the line, calls the error dialog
 * sink, raises cl_ruby_raise for a fatal error and resets the source. add_to_error_file appends
 * one line to the configured error list file.
 */
#include "foundation/trace/bws_error_out.h"

#include <cstdio>

#include "foundation/trace/bws_trace_sinks.h"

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

    // A fatal error is reported even from a silenced location.
    if (is_error_suppressed() && kind_ != TRACE_KIND_FATAL) return;
    output_line("*** ERROR: " + message, output_flags_);

    const cl_trace_sinks& sinks = trace_sinks();
    // While the sinks report exiting, only the printed line appears: no dialog and no fatal raise.
    if (!sinks.exiting) {
        // Debug errors print but never reach the dialog.
        if (kind_ != TRACE_KIND_DEBUG_ERROR && sinks.error_dialog) sinks.error_dialog(report);
        if (kind_ == TRACE_KIND_FATAL)
            throw cl_ruby_raise("Fatal Error encountered\n\r" + message + "\n\r\n\r" + report.location_text);
    }
    source_ = {"Unknown", 0, ""};
}

void add_to_error_file(const std::string& message) {
    // The flag is set before the path check, so it records that errors happened even when no file
    // is configured.
    trace_settings.error_list_has_entries = true;
    if (trace_settings.error_list_path.empty()) return;
    if (FILE* f = std::fopen(trace_settings.error_list_path.c_str(), "a")) {
        std::fprintf(f, "%s\n", message.c_str());
        std::fclose(f);
    }
}
