// The command table: every dialog command by name. The built-in "dc_" commands are entered
// at start-up; every "rb_" name gets its own entry the first time it is met.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

class cl_dialog_command;

using dialog_command_handler = int (*)(cl_dialog_command& command);

struct cl_dialog_command_table_entry {
    int group = 0;  // 0, 1 or 2 for built-in commands, -1 for "rb_" entries
    std::string name;
    dialog_command_handler handler = nullptr;
    std::string signature;  // "s" text, "i" integer, "r" real; recorded, not enforced
    int minimum_count = 0;
};

class cl_dialog_command_table {
public:
    cl_dialog_command_table();

    void add(int group, const std::string& name, dialog_command_handler handler, int minimum_count,
             const std::string& signature);
    cl_dialog_command_table_entry* lookup(const std::string& name) const;
    // Every entry goes and the table counts as not built.
    void clear();

    bool built = false;

private:
    std::unordered_map<std::string, std::unique_ptr<cl_dialog_command_table_entry>> map_;
};

cl_dialog_command_table& command_table();

void add_dialog_command(int group, const std::string& name, dialog_command_handler handler, int minimum_count,
                        const std::string& signature);
// The entry of a "dc_" or "rb_" name: an unknown "rb_" name gets a new entry of its own,
// an unknown "dc_" name the entry of "dc_command_not_found". Other names have none.
cl_dialog_command_table_entry* find_dialog_command(const std::string& name);
