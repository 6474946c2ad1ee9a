/*
 * Keeps dialog commands in a hash map of heap entries keyed by name, reached through one
 * function-local static table. find_dialog_command filters names by prefix and creates "rb_"
 * entries on demand.
 */
#include "dcl/dlg_command_table.h"

namespace {

constexpr size_t command_table_buckets = 2003;

}  // namespace

cl_dialog_command_table::cl_dialog_command_table() { map_.reserve(command_table_buckets); }

// A second add of the same name replaces the entry and destroys the old one, so a pointer from an
// earlier lookup no longer refers to it.
void cl_dialog_command_table::add(int group, const std::string& name, dialog_command_handler handler,
                                  int minimum_count, const std::string& signature) {
    map_[name] = std::make_unique<cl_dialog_command_table_entry>(
        cl_dialog_command_table_entry{group, name, handler, signature, minimum_count});
}

// Entries live behind unique_ptr, so their addresses survive rehashing. The result is null for an
// unknown name.
cl_dialog_command_table_entry* cl_dialog_command_table::lookup(const std::string& name) const {
    auto found = map_.find(name);
    return found == map_.end() ? nullptr : found->second.get();
}

void cl_dialog_command_table::clear() {
    map_.clear();
    built = false;
}

cl_dialog_command_table& command_table() {
    static cl_dialog_command_table table;
    return table;
}

void add_dialog_command(int group, const std::string& name, dialog_command_handler handler, int minimum_count,
                        const std::string& signature) {
    command_table().add(group, name, handler, minimum_count, signature);
}

cl_dialog_command_table_entry* find_dialog_command(const std::string& name) {
    const bool is_ruby = name.starts_with("rb_");
    if (!is_ruby && !name.starts_with("dc_")) return nullptr;
    if (cl_dialog_command_table_entry* entry = command_table().lookup(name)) return entry;
    if (!is_ruby) return command_table().lookup("dc_command_not_found");
    // A Ruby command runs through the handler of the built-in row "dc_run_rb_auto".
    const cl_dialog_command_table_entry* automatic = command_table().lookup("dc_run_rb_auto");
    // An unknown "rb_" name, such as "rb_report", gets group -1, no minimum count and the handler
    // of "dc_run_rb_auto". Its handler is null when that row is absent. The next lookup finds the
    // new entry directly.
    command_table().add(-1, name, automatic ? automatic->handler : nullptr, 0, "");
    return command_table().lookup(name);
}
