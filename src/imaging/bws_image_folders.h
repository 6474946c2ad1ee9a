// The application's image folders: the picture named N of application code A lies in
// <application folder>/appl/A/images/N. The int variable iobrn_use_zpl_only, when not 0,
// blocks every code but "test".
#pragma once

#include <string>

// The path of the picture, or empty after a report when the name would leave the folder.
std::string application_image_path(const std::string& application_code, const std::string& image_name);
// The picture `file` in `folder` below the user's document folder, or empty after the same
// report when the name would leave that folder.
std::string document_image_path(const std::string& folder, const std::string& file);
bool image_folders_blocked(const std::string& application_code);
// Read access and a file status, as the folder search tests a file before loading it.
bool is_readable_file(const std::string& path);
void trace_image_missing(const char* function_name, const std::string& path, const std::string& application_code);
