/*
 * Runs one DCL compile through a loader that makes itself current for its lifetime. load_from_dcl
 * names the requested dialog, then parse_dcl_files opens the main file, parses, and lets the
 * builder complete the dialog inside the exception arms. It closes the inputs on every path.
 * Errors build up in error_text and error_count until the limit throws cl_dcl_abort. The attribute
 * setters route each keyword row's member pointer to the builder's current target.
 */
#include "dcl/dlg_dcl.h"

#include <cstring>
#include <exception>
#include <variant>

#include "dcl/dcl_keywords.h"
#include "dcl/dlg_command_table.h"
#include "dcl/dlg_yacc.h"
#include "foundation/trace/bws_error_out.h"
#include "foundation/services/bws_helpers.h"
#include "foundation/trace/bws_message_names.h"
#include "foundation/trace/bws_trace.h"

// Null while no loader exists; otherwise it points to the innermost live loader.
cl_dcl_loader* current_dcl_loader = nullptr;

cl_dcl_loader::cl_dcl_loader() : previous_loader_(current_dcl_loader) { current_dcl_loader = this; }

cl_dcl_loader::~cl_dcl_loader() {
    close_inputs();
    // The previous loader is restored only while this loader is still current, so destroying
    // loaders out of order does not overwrite a newer current loader.
    if (current_dcl_loader == this) current_dcl_loader = previous_loader_;
}

void cl_dcl_loader::close_inputs() {
    include_stack_.clear();
    main_file_.close();
    common_file_.close();
    current_input_ = nullptr;
}

void cl_dcl_loader::dlg_error(const std::string& message) {
    std::string file = current_file_name;
    normalize_path(file);
    BWS_TRACE("dlg_error", TRACE_KIND_REPORT)("*** DCL ERROR: %s(%d):\n    %s", file, current_line, message);
    error_text += format_text("%s(%d):  %s\n\n", file, current_line, message);
    // Each message is recorded before the count is checked. With error_limit 10, the eleventh
    // error is still appended to error_text and then throws, which parse_dcl_files catches.
    if (++error_count > error_limit) throw cl_dcl_abort("Too many syntax errors in dialog");
}

void cl_dcl_loader::dlg_error_with_text(const std::string& message, const std::string& text) {
    // For example, "Unknown word" with the text "foo" becomes "Unknown word: 'foo'".
    dlg_error(format_text("%s: '%s'", message, text));
}

// Scanner messages count as DCL errors toward the limit.
void cl_dcl_loader::dlg_message_text(const std::string& text) { dlg_error(text); }

void cl_dcl_loader::refuse_name(const std::string& name, name_fault fault) {
    // Any refusal other than nul_byte is reported as leaving the application folder, and only the
    // nul_byte message passes its names through name_for_message.
    if (fault == name_fault::nul_byte)
        dlg_error(format_text("DCL file name holds a NUL byte: %s (appl: %s)", name_for_message(name),
                              name_for_message(application_code)));
    else
        dlg_error(format_text("DCL file name leaves the application folder: %s (appl: %s)", name, application_code));
}

bool cl_dcl_loader::open_main_file(const std::string& code, const std::string& dialog_name,
                                   const std::string& explicit_file, bool report) {
    application_code = code;
    dialog_name_ = dialog_name;
    // A file found by name is named in messages by its file name rather than left blank.
    main_file_name = explicit_file;
    if (main_file_name.empty())
        main_file_name = dialog_name.find('.') == std::string::npos ? dialog_name + ".dcl" : dialog_name;
    current_input_ = &main_file_;
    current_file_name = main_file_name;

    switch (main_file_.open_dcl_file(code, dialog_name, explicit_file, report)) {
    case dcl_open_result::opened: break;
    case dcl_open_result::refused:
        refuse_name(dialog_name, main_file_.refusal());
        BWS_TRACE("cl_dcl_loader::open_main_file", TRACE_KIND_ERROR)("Dialog not loaded: the name %s: %s (appl: %s)",
                                                                     describe_name_fault(main_file_.refusal()),
                                                                     name_for_message(dialog_name), name_for_message(code));
        return false;
    case dcl_open_result::not_found: return false;
    }
    // The error state is reset only after a successful open, so a failed open leaves the previous
    // count and text in place.
    error_count = 0;
    error_text.clear();
    current_line = 1;
    common_file_done_ = false;
    return true;
}

int cl_dcl_loader::parse_dcl_files(const std::string& code, const std::string& dialog_name,
                                   const std::string& explicit_file, bool report) {
    if (!open_main_file(code, dialog_name, explicit_file, report)) return -1;
    int answer = 0;
    try {
        dlg__parse parser;
        parser.dlg_parse(*this);
        // dcl_complete_dialog sits inside the try, so its DCL errors and exceptions are handled
        // like those of the parse.
        dcl_complete_dialog();
    } catch (const cl_ruby_raise&) {
        close_inputs();
        // A Ruby raise is not turned into -1; the inputs are closed and the raise reaches the
        // caller.
        throw;
    } catch (const cl_dcl_abort& abort) {
        BWS_TRACE("cl_dcl_loader::parse_dcl_files", TRACE_KIND_ERROR_6)(
            "Dialog Compile Error: %s: %s %s:\n    Dialog not compiled properly -  click More for error list\n\n%s",
            dialog_name_, main_file_name, abort.what(), error_text);
        answer = -1;
    } catch (const std::exception& failure) {
        BWS_TRACE("cl_dcl_loader::parse_dcl_files")("Failed to load dialog:  %s\n\n%s", main_file_name, failure.what());
        answer = -1;
    } catch (...) {
        BWS_TRACE("cl_dcl_loader::parse_dcl_files", TRACE_KIND_ERROR)("Failed to load dialog: %s - unknown error",
                                                                      main_file_name);
        answer = -1;
    }
    close_inputs();
    // A parse that ran to its end answers 0 even when DCL errors were counted; the caller judges
    // by error_count.
    return answer;
}

int cl_dcl_loader::load_from_dcl(const std::string& code, const std::string& dialog_name,
                                 const std::string& explicit_file, bool report) {
    dcl_request_dialog(code, dialog_name);
    if (parse_dcl_files(code, dialog_name, explicit_file, report) < 0) return -1;
    const bool found = dcl_dialog_found();
    // A found dialog with any counted error still fails. A dialog that was not found and has no
    // errors gets its own message.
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

// An unknown "dc_" word still counts as a command while "dc_command_not_found" is in the table.
bool cl_dcl_loader::dcl_is_command(const std::string& word) { return find_dialog_command(word) != nullptr; }

bool cl_dcl_loader::dcl_command_table_built() { return command_table().built; }

void cl_dcl_loader::dcl_set_int(int row, int value) {
    cl_dcl_attribute_target target = dcl_attribute_target();
    if (!target.data) return;
    const dcl_attribute& attribute = dcl_keyword_row(row).attribute;
    if (auto field = std::get_if<int cl_dcl_data::*>(&attribute)) {
        // Only the int, bool and window-flag alternatives are written, and a row of any other
        // alternative is ignored. A bool field takes value != 0, so 2 gives true.
        target.data->**field = value;
    } else if (auto flag = std::get_if<bool cl_dcl_data::*>(&attribute)) {
        target.data->**flag = value != 0;
    } else if (auto window_flag = std::get_if<int cl_dcl_window_flags::*>(&attribute)) {
        // A window switch needs the flags target as well as the record.
        if (target.flags) target.flags->**window_flag = value;
    }
}

void cl_dcl_loader::dcl_set_double(int row, double value) {
    cl_dcl_attribute_target target = dcl_attribute_target();
    if (!target.data) return;
    const dcl_keyword& keyword = dcl_keyword_row(row);
    // The load-wide moveable defaults change only when there is a target, so an assignment inside
    // a dialog that is not requested leaves them alone.
    if (std::strcmp(keyword.keyword, "moveable_x") == 0) dcl_moveable_defaults().x = value;
    if (std::strcmp(keyword.keyword, "moveable_y") == 0) dcl_moveable_defaults().y = value;
    if (auto field = std::get_if<double cl_dcl_data::*>(&keyword.attribute)) target.data->**field = value;
}

void cl_dcl_loader::dcl_set_string(int row, const std::string& text) {
    cl_dcl_attribute_target target = dcl_attribute_target();
    if (!target.data) return;
    const dcl_keyword& keyword = dcl_keyword_row(row);
    if (auto field = std::get_if<std::string cl_dcl_data::*>(&keyword.attribute)) {
        target.data->**field = text;
        return;
    }
    auto field = std::get_if<dcl_text cl_dcl_data::*>(&keyword.attribute);
    if (!field) return;
    dcl_text& current = target.data->**field;
    // A second non-empty value for a keyword beginning with "skip" is traced, but the new text
    // still replaces the old.
    if (!current.empty() && std::strncmp(keyword.keyword, "skip", 4) == 0)
        BWS_TRACE("cl_dcl_loader::dcl_set_string", TRACE_KIND_DEBUG_ERROR)(
            "Setting DCL SKIP_IF variable twice: %s ('%s' and '%s') %s", keyword.keyword, current.str(), text,
            main_file_name);
    // An empty text resets the field, in keeping with the dcl_text rule.
    current = text;
}

void dlg_error(const std::string& message) {
    // The error counts toward the current loader's limit, so this call can throw cl_dcl_abort.
    if (current_dcl_loader)
        current_dcl_loader->dlg_error(message);
    else
        BWS_TRACE("dlg_error", TRACE_KIND_ERROR)("DCL error: %s", message);
}
