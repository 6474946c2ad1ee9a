// The log file: while logging is on, every trace line is also appended to
// "<product>_LOG_FILE.txt" in the user's application-data folder. The first line of a run
// recreates the file with a header; the user is told once per run where it is.
#pragma once

#include <string>

struct cl_log_file_state {
    std::string log_file_path;  // made on the first write of the run
    bool first_write = true;    // cleared once the file has been created with its header
    bool box_shown = false;     // the announcement box is shown once per run
};
cl_log_file_state& log_file_state();

// Opens and closes the file for every line, so each line is on disk when this returns.
void write_to_log_file(const std::string& line);
