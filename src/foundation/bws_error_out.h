// The error output behind every error kind, and the error list file.
#pragma once

#include <string>
#include <vector>

#include "foundation/bws_trace.h"

// Source locations the user silenced for the rest of the run.
std::vector<cl_trace_source>& suppressed_errors();

// The command context that the command interpreter keeps while a dialog command runs.
std::string& error_context_text();

void add_to_error_file(const std::string& message);

// The work of the dialog command "dc_show_error_file" (its first parameter not 0 asks for
// only_with_entries). The error list is never started in this library, so it answers
// false; unless only_with_entries it first tells the user that no error file was saved.
bool show_error_file(bool only_with_entries);
