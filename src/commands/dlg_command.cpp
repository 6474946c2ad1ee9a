/*
 * Runs one dialog command line against a dialog and item, and reads its parameters by 1-based
 * position with their text resolved against the dialog's name and the item's data. While
 * run_command calls the handler found through the line's table entry, a scope object holds the
 * shared error context text. Any exception other than cl_ruby_raise is turned into a trace and the
 * answer -1, and cl_ruby_raise passes through unchanged. run_dc_command builds a temporary command
 * line from literal texts and runs it on the dialog's first item.
 */
#include "commands/dlg_command.h"

#include <exception>

#include "dcl/dcl_command_list.h"
#include "dcl/dlg_command_table.h"
#include "dialogs/dyn_dialog.h"
#include "foundation/trace/bws_error_out.h"
#include "foundation/trace/bws_format.h"
#include "foundation/settings/bws_globals.h"
#include "foundation/settings/bws_numbers.h"
#include "foundation/trace/bws_trace.h"

namespace {

// The context text is empty again however the command ends.
class command_context_scope {
public:
    explicit command_context_scope(const std::string& text) { error_context_text() = text; }
    // Copying is removed so that only one object clears the shared text for each scope that sets
    // it.
    command_context_scope(const command_context_scope&) = delete;
    command_context_scope& operator=(const command_context_scope&) = delete;
    ~command_context_scope() { error_context_text().clear(); }
};

}  // namespace

// With no line the count is 0, so every parameter getter returns its default.
size_t cl_dialog_command::parameter_count() const { return line ? line->parameters.size() : 0; }

// The empty string is static, so the reference returned without a line stays valid after the call.
const std::string& cl_dialog_command::name() const {
    static const std::string none;
    return line ? line->name : none;
}

// If n is 0, above the count, or names a null parameter slot, the default is returned. With two
// parameters, n = 3 gives the default. Without a dialog, get_text gets an empty dialog name, and
// without an item it gets a null data pointer.
std::string cl_dialog_command::get_string_parameter(int n, const std::string& default_value) const {
    if (n < 1 || static_cast<size_t>(n) > parameter_count() || !line->parameters[static_cast<size_t>(n - 1)])
        return default_value;
    return line->parameters[static_cast<size_t>(n - 1)]->get_text(dialog ? dialog->name : std::string(),
                                                                  item ? &item->data : nullptr);
}

int cl_dialog_command::get_int_parameter(int n, int default_value) const {
    // The range is checked again here so an out-of-range n gives this default rather than a
    // converted string: get_int_parameter(5, 1) with four parameters answers 1.
    if (n < 1 || static_cast<size_t>(n) > parameter_count()) return default_value;
    return atoi32(get_string_parameter(n));
}

double cl_dialog_command::get_double_parameter(int n, double default_value) const {
    if (n < 1 || static_cast<size_t>(n) > parameter_count()) return default_value;
    return atof_c(get_string_parameter(n));
}

// Each parameter goes through get_string_parameter, so the text shows values with their
// placeholders already filled in, not the raw line.
std::string cl_dialog_command::parameter_text() const {
    std::string text = "(";
    for (size_t i = 1; i <= parameter_count(); ++i) {
        if (i > 1) text += ", ";
        text += "\"" + get_string_parameter(static_cast<int>(i)) + "\"";
    }
    return text + ")";
}

int cl_dialog_command::run_command() {
    if (!line || !dialog || !item) return -1;
    // Built once, this text is shared by the context text and by every report below.
    const std::string parameters = parameter_text();
    command_context_scope context(format_text("    Current dialog: '%s' ('%s' %s)\n    command: %s%s", dialog->title,
                                              dialog->name, item->get_trace_description(), name(), parameters));
    if (global_variables().get_global_bool("bcomm_use_debug_file", false))
        BWS_TRACE("cl_dialog_command::run_command")("BUTTON CMD: %s", error_context_text());
    // A missing entry or handler clears the context text before the not-found report is traced,
    // and answers -1.
    if (!line->entry || !line->entry->handler) {
        error_context_text().clear();
        BWS_TRACE("cl_dialog_command::run_command", TRACE_KIND_ERROR)(
            "'%s' dialog command : '%s%s' not found. (from dialog: '%s')", item->data.sid, name(), parameters,
            dialog->name);
        return -1;
    }
    try {
        // The handler's answer is returned unchanged, so a negative value reaches
        // run_command_list, which stops the list.
        return line->entry->handler(*this);
    } catch (const cl_ruby_raise&) {
        throw;  // a fatal error on its way into Ruby
    } catch (const std::exception& e) {
        BWS_TRACE("cl_dialog_command::run_command", TRACE_KIND_ERROR)("Error while running command: %s(%s) \n\n%s",
                                                                       name(), parameters, e.what());
    } catch (...) {
        BWS_TRACE("cl_dialog_command::run_command", TRACE_KIND_ERROR)(
            "Unknown error while running command : '%s%s'\nCalled from dialog: '%s' (sid: '%s')", name(), parameters,
            dialog->name, item->data.sid);
    }
    return -1;
}

void run_dc_command(cl_dynamic_dialog* dialog, const std::string& name, int parameter_count, const std::string& first,
                    const std::string& second) {
    cl_dialog_command_table_entry* entry = find_dialog_command(name);
    BWS_TRACE("run_dc_command")("command_table_entry: %s", entry ? entry->name : std::string("none"));
    // A "dc_" name the table lacks has the entry of the not-found command, which command
    // lists report; run by name it does nothing.
    if (!entry || entry->name != name || !dialog || dialog->items().empty()) return;
    // A parameter_count of 1 adds only the first text and 2 adds both. Any count above 2 still
    // adds only the first, and 0 or less adds none.
    cl_dialog_command_line line(name);
    if (parameter_count > 0) line.parameters.push_back(std::make_unique<cl_dcl_parameter>(cl_dcl_parameter{first, 1}));
    if (parameter_count == 2)
        line.parameters.push_back(std::make_unique<cl_dcl_parameter>(cl_dcl_parameter{second, 1}));
    // The temporary line lives on the stack for the length of this call, and the handler's answer
    // is discarded.
    cl_dialog_command(&line, dialog, dialog->items().front().get()).run_command();
}
