/*
 * Appends the line and a line feed to the product's log file, reopening it on each call; when the
 * file cannot be opened, the line is dropped silently.
 */
#include "foundation/bws_log_file.h"

#include <cstdio>

#include "foundation/bws_application_data.h"
#include "platform/sys/env_folders.h"

void write_to_log_file(const std::string& line) {
    std::string path = sys::app_data_root() + "/" + current_application().product_name + "_LOG_FILE.txt";
    if (FILE* f = std::fopen(path.c_str(), "a")) {
        std::fprintf(f, "%s\n", line.c_str());
        std::fclose(f);
    }
}
