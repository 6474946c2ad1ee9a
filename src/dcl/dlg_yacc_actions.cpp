// The parser's actions that do more than call one loader operation.
#include <cstring>

#include "dcl/dcl_keywords.h"
#include "dcl/dlg_dcl.h"
#include "dcl/dlg_yacc.h"
#include "foundation/files/bws_language.h"
#include "foundation/trace/bws_trace.h"

// Takes the next token from the loader's scanner. A text value moves into texts_, and its index
// comes back in text_id (-1 when the token has no text), so the parse stack holds plain ints while
// the texts survive later scanner calls. integer is copied whatever the kind.
int dlg__parse::next_token(int& text_id, int& integer) {
    const int token = loader_->dlg_lex();
    dlg_token_value& value = loader_->dlg_lval;
    text_id = -1;
    if (value.kind == 1) {
        texts_.push_back(std::move(value.text));
        text_id = static_cast<int>(texts_.size() - 1);
    }
    integer = value.integer;
    return token;
}

// A text_id of -1 gives a shared empty string; any other index must come from next_token during
// this parse.
const std::string& dlg__parse::text(int text_id) const {
    static const std::string none;
    return text_id < 0 ? none : texts_[static_cast<size_t>(text_id)];
}

// The generated parser reports a syntax error or an exhausted stack; it has no other.
void dlg__parse::report_parse_error(const char* message) {
    // Only the exact text "memory exhausted" is told apart; every other message is reported as a
    // syntax error.
    if (std::strcmp(message, "memory exhausted") == 0)
        loader_->dlg_message("Parser stack overflow");
    else
        loader_->dlg_message("Syntax error");
}

void dlg__parse::string_assignment(int row, const std::string& text) {
    const dcl_keyword& keyword = dcl_keyword_row(row);
    const std::string_view word = keyword.keyword;
    // The continuation warning applies only to the three help attributes. The flag is cleared once
    // reported, so one marked string warns once; for other attributes the flag is left set.
    if ((word == "help_text" || word == "help_additional" || word == "help_tip") &&
        loader_->string_continuation_marked) {
        loader_->dlg_message("Continued quoted string does not contain a new line or space on additional line.");
        loader_->string_continuation_marked = false;
    }
    // Keywords of kind DCL_TRANSLATED_ATTRIBUTE store the translated text; all others store the
    // text unchanged.
    loader_->dcl_set_string(row, keyword.kind == DCL_TRANSLATED_ATTRIBUTE ? translate(text) : text);
}

void dlg__parse::unknown_command(const std::string& text) {
    // The trace fires only when the command table was never built, which would make every command
    // unknown; the DCL error is raised either way.
    if (!loader_->dcl_command_table_built())
        BWS_TRACE("dlg__parse::dlg_parse", TRACE_KIND_DEBUG_ERROR)("command_table not initialized - run: add_dialog_commands");
    loader_->dlg_error_with_text("Unknown dialog command. Either command is in quotes, or command is not defined.", text);
}

void dlg__parse::value_table_filter_error(const std::string& text) {
    BWS_TRACE("dlg__parse::dlg_parse")("1054 value table");
    loader_->dlg_error(format_text("Value for value_table filter not defined: %s", text));
}
