// Compiling a dialog: the requested dialog gets its name before the parse, and its item
// tree is completed after it.
#include "compile/dcl_complete.h"
#include "compile/dlg_dialog_loader.h"
#include "dialogs/dyn_dialog.h"

void cl_dialog_loader::dcl_request_dialog(const std::string& code, const std::string& dialog_name) {
    if (!dialog) return;
    dialog->name = dialog_name;
    dialog->application_code = code;
}

// Runs inside the compile's exception arms and before the verdict, so an include that is
// not found or a control of no known kind fails the load with the other DCL errors.
void cl_dialog_loader::dcl_complete_dialog() {
    current_item = nullptr;
    current_command_list = nullptr;
    current_command_line = nullptr;
    level_stack.clear();
    level = 0;
    if (!dialog || !dialog_found || error_count != 0) return;
    complete_dialog_items(*dialog);
}

bool cl_dialog_loader::dcl_dialog_found() const { return dialog && dialog_found; }
