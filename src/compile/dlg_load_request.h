// What a request to load a dialog by name asks for: the checked name with its application
// code, and the options text taken apart ("modal", "move_to_cursor", "-f <path>", or a
// define string for the preprocessor).
#pragma once

#include <string>

struct cl_dialog_load_request {
    std::string name;
    std::string application_code;  // the text before the first "_"
    std::string file_path;         // empty: the dialog's file below the application folder
    std::string define_text;       // handed to the preprocessor
    bool modal = false;
    bool move_to_cursor = false;
};

// Checks the name (an application code, "_" and the dialog's own name, of letters, digits,
// "_" and "-" only, since both parts become paths) and takes the options apart; a name
// beginning "tmp_" is read from the private temporary folder. False with the error text
// when the name is refused.
bool make_dialog_load_request(const std::string& name, const std::string& options, cl_dialog_load_request& request,
                              std::string& error);
