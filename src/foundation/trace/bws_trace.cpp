/*
 * Carries a trace from the call site to its outputs. print_args stops every exception except
 * cl_ruby_raise from reaching the caller. vprint gates, formats and sends the message by kind to
 * do_error_out or output_line, and output_line adds the location, time and memory text before
 * handing the line to the sinks. Settings, the enabled switch and the trace timer are globals
 * shared by every trace object. Once a line is written, the object's source is cleared and the
 * timer restarts, so each object serves one line.
 */
#include "foundation/trace/bws_trace.h"

#include <sys/time.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "foundation/trace/bws_error_out.h"
#include "foundation/trace/bws_trace_sinks.h"

cl_trace_settings trace_settings;
// While this is false, vprint and output_line return at once, so no kind produces anything, errors
// included.
bool tracing_enabled = false;

namespace {

double previous_trace_time = 0;

double now_seconds() {
    timeval tv{};
    gettimeofday(&tv, nullptr);
    return static_cast<double>(tv.tv_sec) + static_cast<double>(tv.tv_usec / 1000) * 0.001;
}

void to_debugger(const std::string& line) {
    if (trace_sinks().debugger) trace_sinks().debugger(line);
}

// Error kinds 2 to 7 and TRACE_KIND_LOG always pass. Every other kind, the conditional-error and
// log-only kinds included, needs at least one of the three switches on.
bool passes_gate(int kind) {
    if ((kind >= TRACE_KIND_ERROR && kind <= TRACE_KIND_ERROR_7) || kind == TRACE_KIND_LOG) return true;
    return trace_settings.show_traces_in_release || trace_settings.show_traces_in_ruby ||
           trace_settings.use_log_file;
}

// The search resumes 4 bytes on, past the inserted "%.6g", so nothing is matched twice. For
// example, "x=%g y=%g" gives "x=%.6g y=%.6g", while "%5g" is left unchanged.
std::string widen_general_conversions(std::string_view format) {
    std::string copy(format);
    for (size_t pos = copy.find("%g"); pos != std::string::npos; pos = copy.find("%g", pos + 4))
        copy.replace(pos, 2, "%.6g");
    return copy;
}

}  // namespace

cl_trace::cl_trace(std::string source_file, int line, std::string function_name, int kind, int output_flags)
    : source_{std::move(source_file), line, std::move(function_name)}, kind_(kind), output_flags_(output_flags) {}

cl_trace::~cl_trace() = default;

// vprint handles format errors itself, so only other failures land here. They are reported through
// a fresh trace object that takes the format as a %s argument, so that report cannot fail on the
// same format.
void cl_trace::print_args(std::string_view format, std::initializer_list<format_arg> args) {
    try {
        vprint(format, args);
    } catch (const cl_ruby_raise&) {
        throw;
    } catch (...) {
        BWS_TRACE("cl_trace::operator ()")("Cannot process obrn TRACE - bad format: %s", format);
    }
}

void cl_trace::vprint(std::string_view format, std::initializer_list<format_arg> args) {
    // reentry_ stops this object from running vprint again while it is already inside it. The
    // guard below sets it for the rest of the call and clears it on every exit, throws included.
    if (!tracing_enabled || reentry_) return;
    if (!passes_gate(kind_)) return;
    struct reentry_guard {
        bool& flag;
        explicit reentry_guard(bool& f) : flag(f) { flag = true; }
        ~reentry_guard() { flag = false; }
    } guard(reentry_);

    std::string message;
    try {
        message = format_checked(widen_general_conversions(format), args);
    } catch (const format_error&) {
        message = "Cannot process obrn TRACE - bad format: " + std::string(format);
    }
    formatted_line_ = message;
    if (trace_settings.error_list_collecting) add_to_error_file(message);

    // Errors 2 to 7 always reach the error output, and kind 8 does so only while no error list is
    // collected. Kind 9 is written only while the log file is on, with the default Ruby flag.
    // Kinds 0, 1 and 10 use the flag given at construction.
    if (kind_ >= TRACE_KIND_ERROR && kind_ <= TRACE_KIND_ERROR_7) {
        do_error_out(message);
    } else if (kind_ == TRACE_KIND_CONDITIONAL_ERROR) {
        if (!trace_settings.error_list_collecting) do_error_out(message);
    } else if (kind_ == TRACE_KIND_LOG_ONLY) {
        if (trace_settings.use_log_file) output_line(message, TRACE_TO_RUBY_IF_SWITCHED);
    } else {
        output_line(message, output_flags_);
    }
}

void cl_trace::output_line(const std::string& message, int output_flags) {
    if (!tracing_enabled) return;
    const char* prefix = kind_ == TRACE_KIND_REPORT ? "REPORT: " : kind_ == TRACE_KIND_LOG ? "LOG: " : "";
    std::string memory_text;
    if (trace_settings.show_trace_memory)
        memory_text = format_text(" (%.1fM)", get_process_memory_usage() * 0.000001);
    std::string time_text = trace_settings.show_trace_time ? get_trace_time_text() : std::string();
    std::string location = source_.get_location_text();

    formatted_line_ = location + ":" + time_text + memory_text + " " + prefix + message;

    const cl_trace_sinks& sinks = trace_sinks();
    // Nothing reaches Ruby once the library is shutting down, whichever flag asked for it.
    bool to_ruby = !sinks.exiting &&
                   (output_flags == TRACE_TO_RUBY_ALWAYS ||
                    (output_flags != TRACE_NEVER_TO_RUBY && trace_settings.show_traces_in_ruby));
    if (to_ruby && sinks.ruby_console) {
        try {
            sinks.ruby_console(formatted_line_);
        } catch (const cl_ruby_raise&) {
            throw;
        } catch (...) {
            to_debugger("Cannot send traces to ruby");
        }
    }
    try {
        to_debugger(formatted_line_);
        if (trace_settings.use_log_file && sinks.log_file)
            sinks.log_file(time_text + ":" + location + memory_text + " " + prefix + message);
    } catch (...) {
        // The caller goes on whatever the debugger or the log file did.
    }
    // After this, the object has line -1 and an empty file, so a second line through it shows only
    // ":" as its location.
    clear_message();
    reset_trace_timer();
}

void cl_trace::clear_message() {
    source_.source_file.clear();
    source_.function_name.clear();
    source_.line = -1;
    formatted_line_.clear();
    location_text_.clear();
}

std::string cl_trace_source::get_location_text() {
    if (source_file.ends_with(".rbs")) source_file.pop_back();
    size_t ruby_folder = source_file.find("\\ruby\\");
    if (source_file.find("\\Brightwold Systems\\") != std::string::npos && ruby_folder != std::string::npos &&
        ruby_folder > 0) {
        const cl_trace_sinks& sinks = trace_sinks();
        std::string developer_folder = sinks.developer_folder ? sinks.developer_folder() : std::string();
        source_file = "c:\\devc_2005\\" + developer_folder + source_file.substr(ruby_folder);
    }
    if (line > 0) return format_text("%s(%d):", source_file, line);
    return source_file + ":";
}

std::string get_trace_time_text() {
    std::string clock = local_time_text("%X");
    double delay = get_seconds_since_last_trace();
    if (delay < 0) delay = 0;
    // Example: a gap of 1.5 gives " (T: <clock>: 1.50)", and a gap of 12.34 gives " (DELAY:   12.3
    // secs: <clock>)". A negative gap counts as 0.
    if (delay <= 2) return format_text(" (T: %s:%5.2f)", clock, delay);
    return format_text(" (DELAY: %6.1f secs: %s)", delay, clock);
}

double get_seconds_since_last_trace() {
    double now = now_seconds();
    // The very first call takes now as the reference and so answers 0.
    if (previous_trace_time == 0) previous_trace_time = now;
    return now - previous_trace_time;
}

void reset_trace_timer() { previous_trace_time = now_seconds(); }

int get_process_memory_usage() {
    // The process's private (page-file backed) memory: data and stack segments.
    std::ifstream statm("/proc/self/statm");
    long long size = 0, resident = 0, shared = 0, text = 0, lib = 0, data = 0;
    // Answers 0 when the file cannot be read or has fewer than six numbers. Otherwise it answers
    // pages times page size: 2500 pages of 4096 bytes give 10240000, which output_line shows as "
    // (10.2M)".
    if (!(statm >> size >> resident >> shared >> text >> lib >> data)) return 0;
    return static_cast<int>(static_cast<uint32_t>(data * sysconf(_SC_PAGESIZE)));
}
