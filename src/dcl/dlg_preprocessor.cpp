// Where the characters of a load come from, and the five directives: the main file, each
// included file at the place of its "#include", then the common controls file.
#include "dcl/dlg_dcl.h"
#include "foundation/trace/bws_trace.h"

const char* const dcl_common_file_name = "comm_obrn_common.dcl";

int cl_dcl_loader::dlg_getc() {
    if (!current_input_) return -1;
    int c = current_input_->getc();
    while (c == '\r') c = current_input_->getc();
    return c;
}

int cl_dcl_loader::dlg_wrap() {
    if (!include_stack_.empty()) {
        include_stack_.pop_back();
        if (!include_stack_.empty()) {
            cl_dcl_include_file& entry = *include_stack_.back();
            current_input_ = &entry.file;
            current_file_name = entry.name;
            current_line = entry.resume_line;
        } else if (include_base_ == &common_file_) {
            // Includes of the common file go on in the common file, not at the main file's end.
            current_input_ = &common_file_;
            current_file_name = dcl_common_file_name;
            current_line = common_resume_line_;
        } else {
            current_input_ = &main_file_;
            current_file_name = main_file_name;
            current_line = main_resume_line_;
        }
        return 0;
    }
    if (!common_file_done_) main_resume_line_ = current_line;
    common_file_.close();
    if (!common_file_done_) {
        common_file_done_ = true;
        if (error_count != 0) {
            BWS_TRACE("cl_dcl_loader::dlg_wrap", TRACE_KIND_REPORT)(
                "There were errors in the main dialog. Common controls are being skipped");
            return 0;
        }
        switch (common_file_.open_dcl_file("comm", "comm_obrn_common", "", true)) {
        case dcl_open_result::opened:
            current_input_ = &common_file_;
            current_file_name = dcl_common_file_name;
            current_line = 1;
            return 0;
        case dcl_open_result::refused:
        case dcl_open_result::not_found:
            dlg_error("***** Common control file: comm_obrn_common.dcl not found.");
            break;
        }
    }
    current_line = main_resume_line_;
    current_input_ = nullptr;
    current_file_name = main_file_name;
    return 1;
}

void cl_dcl_loader::dcl_include(const std::string& text) {
    const size_t open_quote = text.find('"');
    const size_t close_quote = text.find('"', open_quote + 1);
    const std::string name = text.substr(open_quote + 1, close_quote - open_quote - 1);
    if (include_stack_.size() >= include_depth_limit) {
        dlg_error(format_text("DCL include nesting too deep: %s", name));
        return;
    }
    auto entry = std::make_unique<cl_dcl_include_file>();
    switch (entry->file.open_dcl_file(application_code, name, "", true)) {
    case dcl_open_result::opened: break;
    case dcl_open_result::refused: refuse_name(name, entry->file.refusal()); return;
    case dcl_open_result::not_found: return;
    }
    entry->name = name;
    if (!include_stack_.empty()) {
        include_stack_.back()->resume_line = current_line;
    } else if (current_input_ == &common_file_) {
        include_base_ = &common_file_;
        common_resume_line_ = current_line;
    } else {
        include_base_ = &main_file_;
        main_resume_line_ = current_line;
    }
    include_stack_.push_back(std::move(entry));
    current_input_ = &include_stack_.back()->file;
    current_file_name = name;
    current_line = 1;
}

// The word after the directive's last space; a tab does not separate.
void cl_dcl_loader::dcl_define(const std::string& text) {
    const size_t blank = text.rfind(' ');
    if (blank == std::string::npos) {
        dlg_message("#define line not properly formed: %s", text);
        return;
    }
    const std::string word = text.substr(blank + 1);
    define_string = define_string.empty() ? word : define_string + " " + word;
}

// The text from the eighth character on (after "#ifdef" and one separator) against the
// whole define string, so a define string of two words never matches.
int cl_dcl_loader::dcl_ifdef(const std::string& text) {
    const std::string compared = text.size() > 7 ? text.substr(7) : std::string();
    const int skip = compared == define_string ? 0 : 1;
    condition_stack.push_back(skip);
    return skip;
}

void cl_dcl_loader::dcl_endif(const std::string&) {
    if (condition_stack.empty()) {
        dlg_message("Unexected endif");
        return;
    }
    condition_stack.pop_back();
}
