// The error output behind every error kind: the silenced locations, the command context,
// the raise that a fatal error asks for, and the error list file.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/trace/bws_trace.h"

// Thrown to leave the library's C++ frames when a Ruby exception of class Exception must
// be raised with this message; the Ruby handler boundary raises it after unwinding.
class cl_ruby_raise : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Source locations the user silenced for the rest of the run.
std::vector<cl_trace_source>& suppressed_errors();

// The command context that the command interpreter keeps while a dialog command runs.
std::string& error_context_text();

void add_to_error_file(const std::string& message);
