// Compiling a dialog: the parse, the completing steps and the verdict with its reports.
#include "compile/dcl_complete.h"
#include "dcl/dlg_dcl.h"
#include "dialogs/dyn_dialog.h"
#include "foundation/bws_trace.h"

int cl_dcl_loader::load_from_dcl(const std::string& code, const std::string& dialog_name,
                                 const std::string& explicit_file, bool report) {
    if (dialog) {
        dialog->name = dialog_name;
        dialog->application_code = code;
    }
    if (parse_dcl_files(code, dialog_name, explicit_file, report) < 0) return -1;
    const bool found = dialog && dialog->found;
    if (found && error_count == 0) return 0;
    if (error_count == 0) {
        BWS_TRACE("cl_dcl_loader::load_from_dcl", TRACE_KIND_ERROR)(
            "Dialog '%s' not loaded. Dialog was not found in DCL file: (%s).", dialog_name, main_file_name);
    } else {
        BWS_TRACE("cl_dcl_loader::load_from_dcl", TRACE_KIND_ERROR_6)(
            "Dialog Compile Error %s: %s\n    Dialog not compiled properly -  click More for error list\n\n%s",
            dialog_name, main_file_name, error_text);
    }
    return -1;
}

// Runs inside the compile's exception arms and before the verdict, so an include that is
// not found or a control of no known kind fails the load with the other DCL errors.
void cl_dcl_loader::complete_dialog() {
    current_item = nullptr;
    current_command_list = nullptr;
    current_command_line = nullptr;
    level_stack.clear();
    level = 0;
    if (!dialog || !dialog->found || error_count != 0) return;
    complete_dialog_items(*dialog);
}

void dlg_error(const std::string& message) {
    if (current_dcl_loader)
        current_dcl_loader->dlg_error(message);
    else
        BWS_TRACE("dlg_error", TRACE_KIND_ERROR)("DCL error: %s", message);
}
