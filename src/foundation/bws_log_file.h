// The log file: "<product>_LOG_FILE.txt" in the user's application-data folder.
#pragma once

#include <string>

void write_to_log_file(const std::string& line);
