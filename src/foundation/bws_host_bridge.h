// What the foundation needs from the layers above it. The Ruby bridge and the window
// layer install these at start-up; until then each has a harmless default.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include "platform/win/win_types.h"

struct cl_error_report {
    std::string message;         // the formatted error
    std::string location_text;   // "     (Error occurred in ...)" plus the command context
    std::string source_file;
    int line = 0;
    std::string function_name;
    int kind = 2;
};

struct cl_host_bridge {
    // Kernel#puts of the Ruby console; throws when Ruby refused. Empty: no console.
    std::function<void(const std::string& line)> ruby_puts;
    // Shows one error report in place of the library's error dialog (tests). Empty: the
    // error dialog.
    std::function<void(const cl_error_report& report)> show_error_dialog;
    // The path of the host's active model; empty when there is none. Empty: no host.
    std::function<std::string()> active_model_path;
    // The owner of the library's modal windows: the host window, else the foreground
    // window. Empty: no owner.
    std::function<ui::Hwnd()> app_window;
    // Set when the application object begins to shut down: no dialogs, nothing to Ruby.
    bool exiting = false;
};

cl_host_bridge& host_bridge();

// Thrown to leave the library's C++ frames when a Ruby exception of class Exception must
// be raised with this message; the Ruby handler boundary raises it after unwinding.
class cl_ruby_raise : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
