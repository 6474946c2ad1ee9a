// Parsed commands of an item event: a list of command lines, each a name and its
// parameters, in the order the description gives them.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "dcl/dcl_data.h"

class cl_dialog_command_list;
class cl_dialog_item;
class cl_dynamic_dialog;
struct cl_dialog_command_table_entry;

struct cl_dcl_parameter {
    std::string text;
    int kind = 1;  // 1 literal, 2 name of a local variable

    // A literal with "%dlg%", "%id%", "%sid%" and "%global%" filled in for the dialog and
    // the item's description.
    std::string get_text(const std::string& dialog_name, const cl_dcl_data* item) const;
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
    // Runs the lines in order through the installed command interpreter; answers the last
    // answer, the first negative one, or -1 when a command failed or closed the dialog, or
    // when no interpreter is installed.
    int run_commands(cl_dynamic_dialog* dialog, cl_dialog_item* item) const;

    std::vector<std::unique_ptr<cl_dialog_command_line>> lines;
};

// The sixteen command lists of an item. Most items have none, so they take a pointer until
// the description gives the first.
class cl_dcl_command_lists {
public:
    const cl_dialog_command_list& operator[](dcl_command_event event) const {
        static const cl_dialog_command_list none;
        return lists_ ? (*lists_)[event] : none;
    }
    cl_dialog_command_list& to_fill(dcl_command_event event) {
        if (!lists_) lists_ = std::make_unique<std::array<cl_dialog_command_list, DCL_COMMAND_EVENT_COUNT>>();
        return (*lists_)[event];
    }

private:
    std::unique_ptr<std::array<cl_dialog_command_list, DCL_COMMAND_EVENT_COUNT>> lists_;
};

// The command interpreter, which installs itself with the built-in commands at start-up,
// so that the dialog windows run their lists without knowing the commands.
using cl_command_list_runner = int (*)(const cl_dialog_command_list& list, cl_dynamic_dialog* dialog, cl_dialog_item* item);
cl_command_list_runner& command_list_runner();

// The variable an item is bound to: the first non-empty of its profile, database, option,
// non-database option and plain global names.
std::string item_variable_name(const cl_dcl_data& item);
