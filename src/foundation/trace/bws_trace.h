// The one road for every message of the library: a scoped trace object formats a
// printf-style message, decides by kind and switches whether anything is produced, and
// routes it to the error output or to the trace sinks (debugger, Ruby console, log file)
// that start-up installs (bws_trace_sinks.h).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "foundation/trace/bws_format.h"

// Trace kinds; the numbers are the interface.
enum trace_kind : int {
    TRACE_KIND_TRACE = 0,
    TRACE_KIND_REPORT = 1,
    TRACE_KIND_ERROR = 2,
    TRACE_KIND_ERROR_3 = 3,
    TRACE_KIND_DEBUG_ERROR = 4,
    TRACE_KIND_FATAL = 5,
    TRACE_KIND_ERROR_6 = 6,
    TRACE_KIND_ERROR_7 = 7,
    TRACE_KIND_CONDITIONAL_ERROR = 8,
    TRACE_KIND_LOG_ONLY = 9,
    TRACE_KIND_LOG = 10,
};

// Output flags: where a trace line may reach the Ruby console.
enum trace_output : int {
    TRACE_TO_RUBY_IF_SWITCHED = 0,
    TRACE_TO_RUBY_ALWAYS = 1,
    TRACE_NEVER_TO_RUBY = 2,
};

struct cl_trace_source {
    std::string source_file;
    int line = 0;
    std::string function_name;

    std::string get_location_text();
    bool same_place(const cl_trace_source& other) const {
        return source_file == other.source_file && line == other.line;
    }
};

struct cl_trace_settings {
    bool show_traces_in_release = false;
    bool show_trace_time = false;
    bool show_trace_memory = false;
    bool use_log_file = false;
    std::string error_list_title;
    std::string error_list_path;
    bool error_list_collecting = false;
    bool error_list_has_entries = false;
    bool show_traces_in_ruby = false;
};

extern cl_trace_settings trace_settings;
extern bool tracing_enabled;

class cl_trace {
public:
    cl_trace(std::string source_file, int line, std::string function_name, int kind = TRACE_KIND_TRACE,
             int output_flags = TRACE_TO_RUBY_IF_SWITCHED);
    virtual ~cl_trace();
    cl_trace(const cl_trace&) = delete;
    cl_trace& operator=(const cl_trace&) = delete;

    template <class... A>
    void operator()(std::string_view format, const A&... args) {
        print_args(format, {format_arg(args)...});
    }

    void vprint(std::string_view format, std::initializer_list<format_arg> args);
    void output_line(const std::string& message, int output_flags);
    void clear_message();
    void do_error_out(const std::string& message);
    bool is_error_suppressed() const;

    const std::string& formatted_line() const { return formatted_line_; }
    const std::string& location_text() const { return location_text_; }
    const cl_trace_source& source() const { return source_; }
    int kind() const { return kind_; }

private:
    void print_args(std::string_view format, std::initializer_list<format_arg> args);

    bool reentry_ = false;
    cl_trace_source source_;
    std::string formatted_line_;
    std::string location_text_;
    int kind_;
    int output_flags_;
};

// A trace object at the caller's source location, under a documented function name.
#define BWS_TRACE(name, ...) cl_trace(__FILE__, __LINE__, name __VA_OPT__(,) __VA_ARGS__)

std::string get_trace_time_text();
double get_seconds_since_last_trace();
void reset_trace_timer();
int get_process_memory_usage();
