// Parsed commands of an item event: a list of command lines, each a name and its
// parameters, in the order the description gives them.
#pragma once

#include <memory>
#include <string>
#include <vector>

class cl_dialog_item;
class cl_dynamic_dialog;
struct cl_dialog_command_table_entry;

struct cl_dcl_parameter {
    std::string text;
    int kind = 1;  // 1 literal, 2 name of a local variable

    // A literal with "%dlg%", "%id%", "%sid%" and "%global%" filled in for the dialog and item.
    std::string get_text(const std::string& dialog_name, const cl_dialog_item* item) const;
};

class cl_dialog_command_line {
public:
    // Looks the name up in the command table now.
    explicit cl_dialog_command_line(std::string name);

    std::string name;
    cl_dialog_command_table_entry* entry;  // none for a name that is no command
    std::vector<std::unique_ptr<cl_dcl_parameter>> parameters;
};

class cl_dialog_command_list {
public:
    bool empty() const { return lines.empty(); }
    size_t size() const { return lines.size(); }
    // Runs the lines in order; answers the last answer, the first negative one, or -1 when
    // a command failed or closed the dialog.
    int run_commands(cl_dynamic_dialog* dialog, cl_dialog_item* item);

    std::vector<std::unique_ptr<cl_dialog_command_line>> lines;
};
