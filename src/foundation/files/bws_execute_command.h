// Running a command line that the plug-in passes, waiting until it ends, with a batch
// file left behind for customer support.
#pragma once

#include <string>

// Command lines hold up to this many characters; longer ones are refused.
constexpr std::size_t max_command_line = 4095;

// "<temporary folder><product>_debug.bat"; empty when there is no private temporary folder.
std::string support_batch_file_name();
// Writes the support batch file (a comment line and the command line), created anew and
// exclusively so no planted link is followed; false when it could not be written.
bool write_support_batch_file(const std::string& command);

// Starts the command line (program and arguments split as the Windows runtime does; no
// shell) in folder and waits until it ends; a start failure or an overlong command line
// is reported as an error. a and b are only traced. Answers the exit code, -1 when the
// program did not start.
int execute_command(const std::string& folder, const std::string& command, int a, int b);
