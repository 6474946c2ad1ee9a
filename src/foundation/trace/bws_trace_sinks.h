// Where the trace object's lines go. The trace object only formats a line and decides by
// kind and switches who gets it; the layers above install the sinks at start-up
// (install_trace_sinks for the library's own outputs, the Ruby bridge for the console).
// An empty sink drops what it would get, so nothing is written before start-up.
#pragma once

#include <functional>
#include <string>

struct cl_error_report {
    std::string message;         // the formatted error
    std::string location_text;   // "     (Error occurred in ...)" plus the command context
    std::string source_file;
    int line = 0;
    std::string function_name;
    int kind = 2;
};

struct cl_trace_sinks {
    // Every line that is written, with its location; the stand-in for the debugger.
    std::function<void(const std::string& line)> debugger;
    // Kernel#puts of the Ruby console; throws when Ruby refused.
    std::function<void(const std::string& line)> ruby_console;
    // The log file, while trace_settings.use_log_file is on.
    std::function<void(const std::string& line)> log_file;
    // Shows one error report to the user: the error dialog, or a test's list.
    std::function<void(const cl_error_report& report)> error_dialog;
    // The developer's folder that locations in the plug-in's own Ruby files are shown in.
    std::function<std::string()> developer_folder;
    // Set when the library begins to shut down: from then on the Ruby console and the
    // error dialog get nothing and a fatal error raises nothing.
    bool exiting = false;
};

cl_trace_sinks& trace_sinks();
