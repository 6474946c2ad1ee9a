// The parser's tree-building actions: the requested dialog among the file's dialogs,
// control templates, one item per control, value tables and command lists.
#include "compile/dcl_item_factory.h"
#include "compile/dlg_dialog_loader.h"
#include "dcl/dcl_command_list.h"
#include "dcl/dcl_keywords.h"
#include "dialogs/dyn_dialog.h"
#include "foundation/trace/bws_trace.h"

// Every dialog header in the file reaches this action. Any dialog other than the requested one
// sets skipping, so the later actions ignore its body. The requested one roots the stack at the
// dialog's own item with level 1, so its first control gets the dialog as parent.
void cl_dialog_loader::dcl_start_dialog(const std::string& name) {
    if (!dialog || name != dialog->name) {
        skipping = true;
        return;
    }
    skipping = false;
    current_item = &dialog->own_item;
    dialog_found = true;
    level_stack.assign(1, current_item);
    level = 1;
}

void cl_dialog_loader::dcl_start_template(const std::string& name, const std::string& base_name, int control_row) {
    // A template may only start once level is back to 0; if it is not, the template's body is read
    // but skipped.
    if (level != 0) {
        dlg_message("Main dialog definition was not closed properly - missing '}'");
        skipping = true;
        return;
    }
    skipping = false;
    // With no dialog, level stays 0, so dcl_start_control ignores the template's controls.
    if (!dialog) return;
    // The template's root has no parent and becomes entry 0 of the stack, so its controls are
    // marked in_template.
    current_item = dialog->add_template(name, make_dialog_item(dcl_factory_kind(control_row), base_name, nullptr));
    level_stack.assign(1, current_item);
    level = 1;
}

void cl_dialog_loader::dcl_start_control(int control_row, const std::string& name) {
    if (skipping || level == 0 || !dialog) return;
    // An unnamed control takes the default name of its keyword row.
    std::string item_name = name.empty() ? dcl_keyword_row(control_row).default_name : name;
    const int kind = dcl_factory_kind(control_row);
    cl_dialog_item* item =
        dialog->add_item(make_dialog_item(kind, item_name, level_stack[static_cast<size_t>(level - 1)]));
    // The sid joins the name and index with a dash; e.g. name "ok" with index 2 gives "ok-2".
    item->data.sid = format_text("%s-%d", item->name, item->index);
    item->in_template = level_stack[0] != &dialog->own_item;
    current_item = item;
    // Entries above the level are left over from closed sibling blocks and are dropped. E.g. level
    // 2 with four entries shrinks to two, the new item becomes entry 2, and level becomes 3.
    level_stack.resize(static_cast<size_t>(level));
    level_stack.push_back(item);
    ++level;
}

void cl_dialog_loader::dcl_end_control() {
    // Only the level drops; stale stack entries are trimmed at the next dcl_start_control, and
    // current_item stays on the last control.
    if (!skipping && level > 0) --level;
}

void cl_dialog_loader::dcl_add_value(const std::string& name, int value, bool filtered, int filter) {
    // Values go to current_item, which is the last control started even when its block has closed.
    if (skipping || !current_item) return;
    cl_dcl_value entry;
    entry.texts[0] = name;
    entry.value = value;
    // The flag is stored as 0 or 1.
    entry.filtered = filtered ? 1 : 0;
    entry.filter = filter;
    current_item->add_value(std::move(entry));
}

cl_dcl_attribute_target cl_dialog_loader::dcl_attribute_target() {
    // An empty target lets attributes of skipped dialogs land nowhere.
    if (skipping || !current_item) return {};
    return {&current_item->data, &current_item->flags};
}

int cl_dialog_loader::dcl_start_command_list(int command_row) {
    // Returns 0 while skipping, so lists of skipped dialogs are accepted silently; returns -1 with
    // no item or when the row's attribute is not a command event.
    if (skipping) return 0;
    // A line still open from before is reported and dropped, so it cannot take the new list's
    // parameters.
    if (current_command_line) {
        BWS_TRACE("cl_dcl_loader::dcl_start_command_list", TRACE_KIND_ERROR)(
            "Last command line not terminated properly: %s", current_command_line->name);
        current_command_line = nullptr;
    }
    if (!current_item) {
        BWS_TRACE("cl_dcl_loader::dcl_start_command_list", TRACE_KIND_REPORT)(
            "Current control not set in dcl_start_command_list. symno: %d", command_row);
        return -1;
    }
    const auto* event = std::get_if<dcl_command_event>(&dcl_keyword_row(command_row).attribute);
    if (!event) return -1;
    current_command_list = &current_item->command_list_to_fill(*event);
    return 0;
}

int cl_dialog_loader::dcl_start_command(const std::string& command_name, const std::string& local_variable) {
    if (skipping) return 0;
    // The local variable is only traced; it is not stored on the line.
    if (!local_variable.empty())
        BWS_TRACE("cl_dcl_loader::dcl_start_command")("dcl_start_command: %s: %s", command_name, local_variable);
    if (!current_item) {
        BWS_TRACE("cl_dcl_loader::dcl_start_command", TRACE_KIND_REPORT)("current_control is empty in dcl_start_command");
        return -1;
    }
    if (!current_command_list) {
        BWS_TRACE("cl_dcl_loader::dcl_start_command", TRACE_KIND_REPORT)(
            "current_command_list is empty in dcl_start_command");
        return -1;
    }
    // The new line becomes current, so the following parameters attach to it.
    current_command_list->lines.push_back(std::make_unique<cl_dialog_command_line>(command_name));
    current_command_line = current_command_list->lines.back().get();
    return 0;
}

void cl_dialog_loader::dcl_add_parameter(const std::string& text, int kind) {
    if (skipping) return;
    // Parameters with no open command line are reported and dropped.
    if (!current_command_line) {
        BWS_TRACE("cl_dcl_loader::dcl_add_parameter", TRACE_KIND_REPORT)("current_command_line is empty in dcl_add_parameter");
        return;
    }
    current_command_line->parameters.push_back(std::make_unique<cl_dcl_parameter>(cl_dcl_parameter{text, kind}));
}

void cl_dialog_loader::dcl_end_command() { current_command_line = nullptr; }

void cl_dialog_loader::dcl_end_command_list() { current_command_list = nullptr; }

bool cl_dialog_loader::dcl_is_local_variable(const std::string& word) {
    // False with no dialog.
    return dialog && dialog->local_variables.lookup(word) != nullptr;
}
