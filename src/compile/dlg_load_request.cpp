/*
 * Checks a dialog name and takes the options text apart into a cl_dialog_load_request. On refusal
 * only the error text is set, and the request is left as it was.
 */
#include "compile/dlg_load_request.h"

#include <algorithm>

#include "foundation/files/bws_folders.h"
#include "foundation/trace/bws_format.h"

namespace {

bool is_name_character(char c) {
    // Only ASCII letters, digits, '_' and '-' pass.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

}  // namespace

bool make_dialog_load_request(const std::string& name, const std::string& options, cl_dialog_load_request& request,
                              std::string& error) {
    // The first underscore splits off the application code; e.g. "abc_setup" gives "abc".
    const size_t underscore = name.find('_');
    if (underscore == std::string::npos) {
        error = format_text("Dialog name must contain an underscore: appl_name: '%s'", name);
        return false;
    }
    if (underscore == 0) {
        error = format_text("Dialog name has no application code before its underscore: '%s'", name);
        return false;
    }
    if (!std::all_of(name.begin(), name.end(), is_name_character)) {
        error = format_text("Dialog name may hold only letters, digits, '_' and '-': '%s'", name);
        return false;
    }
    // The request is reset only after every check passed.
    request = cl_dialog_load_request{};
    request.name = name;
    request.application_code = name.substr(0, underscore);
    request.modal = options == "modal";
    request.move_to_cursor = options == "move_to_cursor";
    // Any options text not starting with "-f " is kept as the define text; e.g. "-f a/b.dcl" gives
    // the path "a/b.dcl".
    if (options.rfind("-f ", 0) == 0)
        request.file_path = options.substr(3);
    else
        request.define_text = options;
    // A "tmp_" name overrides any path given with "-f".
    if (name.rfind("tmp_", 0) == 0) request.file_path = get_temporary_directory() + name + ".dcl";
    return true;
}
