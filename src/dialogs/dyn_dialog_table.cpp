/*
 * Keeps the open dialogs as raw pointers in one vector, inside a static table made on the first
 * call to dialog_table(). append adds at the end, remove erases every equal pointer, contains is a
 * linear search, and the disable and enable hooks do nothing.
 */
#include "dialogs/dyn_dialog_table.h"

#include <algorithm>

cl_dynamic_dialog* current_button_dialog = nullptr;
bool continue_button_commands = false;

void cl_dialog_table::append(cl_dynamic_dialog* dialog) { dialogs_.push_back(dialog); }

void cl_dialog_table::remove(cl_dynamic_dialog* dialog) {
    dialogs_.erase(std::remove(dialogs_.begin(), dialogs_.end(), dialog), dialogs_.end());
}

bool cl_dialog_table::contains(const cl_dynamic_dialog* dialog) const {
    return std::find(dialogs_.begin(), dialogs_.end(), dialog) != dialogs_.end();
}

void cl_dialog_table::disable_dialogs(const std::string&) {}
void cl_dialog_table::enable_dialogs(const std::string&) {}

cl_dialog_table& dialog_table() {
    static cl_dialog_table table;
    return table;
}
