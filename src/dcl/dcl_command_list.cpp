/*
 * Fills placeholders in command parameters and hands command lists to the interpreter installed in
 * command_list_runner; each command line finds its table entry when it is built.
 */
#include "dcl/dcl_command_list.h"

#include "dcl/dlg_command_table.h"

namespace {

void replace_all(std::string& text, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement that holds the pattern is not
    // scanned again.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

cl_dialog_command_line::cl_dialog_command_line(std::string name)
    : name(std::move(name)), entry(find_dialog_command(this->name)) {}

std::string item_variable_name(const cl_dcl_data& d) { return d.get_global_name(); }

std::string cl_dcl_parameter::get_text(const std::string& dialog_name, const cl_dcl_data* item) const {
    // Local-variable names and texts without '%' are returned unchanged. With no item, "%id%",
    // "%sid%" and "%global%" become empty.
    if (kind == 2 || text.find('%') == std::string::npos) return text;
    std::string out = text;
    replace_all(out, "%dlg%", dialog_name);
    const std::string sid = item ? item->sid : std::string();
    replace_all(out, "%id%", sid);
    replace_all(out, "%sid%", sid);
    replace_all(out, "%global%", item ? item_variable_name(*item) : std::string());
    return out;
}

cl_command_list_runner& command_list_runner() {
    // Null until the interpreter installs itself; until then run_commands answers -1.
    static cl_command_list_runner runner = nullptr;
    return runner;
}

int cl_dialog_command_list::run_commands(cl_dynamic_dialog* dialog, cl_dialog_item* item) const {
    cl_command_list_runner runner = command_list_runner();
    return runner ? runner(*this, dialog, item) : -1;
}
