#include "dcl/dlg_lex.h"

#include <algorithm>
#include <string_view>

#include "dcl/dcl_constants.h"
#include "dcl/dcl_keywords.h"

namespace {

constexpr int end_of_input = -1;

bool is_blank(int c) { return c == ' ' || c == '\t'; }
bool is_digit(int c) { return c >= '0' && c <= '9'; }
bool is_letter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_word_start(int c) { return is_letter(c) || c == '_'; }
bool is_word_char(int c) { return is_word_start(c) || is_digit(c); }
bool is_minus(int c) { return c == '-'; }
bool is_include_name_char(int c) { return c == ' ' || c == '.' || is_word_char(c); }
bool is_not_line_end(int c) { return c != '\n' && c != end_of_input; }

}  // namespace

void dlg__scan::dlg_fatal(const std::string& text) {
    dlg_message("%s", text);
    throw cl_dcl_abort(text);
}

// The character at index of the current match, reading it when needed. Nothing is read
// beyond the end of the current input: the next input only starts with a new token.
int dlg__scan::peek(size_t index) {
    while (lookahead_.size() <= index) {
        if (!lookahead_.empty() && lookahead_.back() == end_of_input) return end_of_input;
        lookahead_.push_back(dlg_getc());
    }
    int c = lookahead_[index];
    if (c != end_of_input && index >= static_cast<size_t>(token_limit)) dlg_fatal("Token buffer overflow");
    return c;
}

void dlg__scan::consume(size_t count) {
    for (size_t i = 0; i < count; ++i) {
        if (lookahead_.front() == '\n') ++pending_lines_;
        lookahead_.pop_front();
    }
}

std::string dlg__scan::take(size_t count) {
    std::string text;
    text.reserve(count);
    for (size_t i = 0; i < count; ++i) text += static_cast<char>(lookahead_[i]);
    consume(count);
    return text;
}

bool dlg__scan::match_literal(size_t& index, std::string_view literal) {
    for (char expected : literal) {
        if (peek(index) != expected) return false;
        ++index;
    }
    return true;
}

size_t dlg__scan::run_length(size_t from, bool (*member)(int)) {
    size_t n = 0;
    while (member(peek(from + n))) ++n;
    return n;
}

int dlg__scan::set_text(int token, std::string text) {
    dlg_lval.kind = 1;
    dlg_lval.text = std::move(text);
    dlg_lval.integer = 0;
    return token;
}

int dlg__scan::set_integer(int token, int value) {
    dlg_lval.kind = 2;
    dlg_lval.text.clear();
    dlg_lval.integer = value;
    return token;
}

int dlg__scan::dlg_lex() {
    dlg_lval = dlg_token_value{};
    if (ended_) return DCL_END_OF_INPUT;
    if (!started_) {
        started_ = true;
        condition_ = condition::normal;
    }
    for (;;) {
        if (peek(0) == end_of_input) {
            // The final line end of an input starts no token; the next input sets the line.
            lookahead_.pop_front();
            pending_lines_ = 0;
            if (dlg_wrap() != 0) {
                ended_ = true;
                return DCL_END_OF_INPUT;
            }
            continue;
        }
        // Line ends of the previous match count from the moment the next one starts.
        current_line += pending_lines_;
        pending_lines_ = 0;
        int token = 0;
        bool produced = false;
        switch (condition_) {
        case condition::normal: produced = scan_normal(token); break;
        case condition::block_comment:
            if (peek(0) == '*' && peek(1) == '/') {
                consume(2);
                condition_ = condition::normal;
            } else {
                consume(1);
            }
            break;
        case condition::line_comment:
            if (peek(0) == '\n') condition_ = condition::normal;
            consume(1);
            break;
        case condition::quoted: produced = scan_quoted(token); break;
        case condition::back_quoted: produced = scan_back_quoted(token); break;
        case condition::skipping: scan_skipping(); break;
        }
        if (produced) return token;
    }
}

bool dlg__scan::scan_normal(int& token) {
    int c = peek(0);
    if (c == '/' && (peek(1) == '*' || peek(1) == '/')) {
        condition_ = peek(1) == '*' ? condition::block_comment : condition::line_comment;
        consume(2);
        return false;
    }
    if (c == '#') return scan_hash(token);
    if (c == '"') {
        consume(1);
        condition_ = condition::quoted;
        string_text_.clear();
        string_continuation_marked = false;
        check_continuation_ = false;
        return false;
    }
    if (c == '`') {
        consume(1);
        condition_ = condition::back_quoted;
        string_text_.assign(1, '`');
        return false;
    }
    if (is_blank(c)) {
        consume(run_length(0, is_blank));
        return false;
    }
    if (is_word_start(c)) {
        std::string word = take(run_length(0, is_word_char));
        token = word == "value_table" ? set_integer(DCL_VALUE_TABLE, 0) : classify_word(std::move(word));
        return true;
    }
    if (c == '.' || c == '-' || is_digit(c)) return scan_number_or_dot(token);
    consume(1);
    if (c == '\n') return false;
    token = set_integer(c, c);
    return true;
}

// "#": a directive, a word that begins with "#", or the character alone, whichever match
// is longest; directives win ties.
bool dlg__scan::scan_hash(int& token) {
    const size_t include = match_include();
    const size_t define = match_define();
    const size_t ifdef = match_ifdef();
    const size_t else_line = match_to_line_end("else");
    const size_t endif_line = match_to_line_end("endif");
    const size_t word = is_word_start(peek(1)) ? 1 + run_length(1, is_word_char) : 0;

    const size_t longest = std::max({include, define, ifdef, else_line, endif_line, word, size_t{1}});
    if (include == longest) {
        dcl_include(take(include));
    } else if (define == longest) {
        dcl_define(take(define));
    } else if (ifdef == longest) {
        if (dcl_ifdef(take(ifdef)) != 0) condition_ = condition::skipping;
    } else if (else_line == longest) {
        consume(else_line);
        condition_ = condition::skipping;
    } else if (endif_line == longest) {
        dcl_endif(take(endif_line));
    } else if (word == longest) {
        token = classify_word(take(word));
        return true;
    } else {
        consume(1);
        token = set_integer('#', '#');
        return true;
    }
    return false;
}

// "#", blanks, "include", blanks, a double quote, name characters, a double quote. Reads
// nothing beyond the closing quote, so no character of the including file is held back
// when the included file takes over.
size_t dlg__scan::match_include() {
    size_t i = 1 + run_length(1, is_blank);
    if (!match_literal(i, "include")) return 0;
    i += run_length(i, is_blank);
    if (peek(i) != '"') return 0;
    ++i;
    const size_t name = run_length(i, is_include_name_char);
    if (name == 0) return 0;
    i += name;
    return peek(i) == '"' ? i + 1 : 0;
}

size_t dlg__scan::match_define() {
    size_t i = 1 + run_length(1, is_blank);
    if (!match_literal(i, "define")) return 0;
    i += run_length(i, is_blank);
    const size_t word = run_length(i, is_word_char);
    return word == 0 ? 0 : i + word;
}

size_t dlg__scan::match_ifdef() {
    size_t i = 1;
    if (!match_literal(i, "ifdef")) return 0;
    i += run_length(i, is_blank);
    if (!is_word_start(peek(i))) return 0;
    return i + run_length(i, is_word_char);
}

// "#" directly followed by the directive's name, then everything up to and including the
// next line end; without a line end before the end of the input there is no match.
size_t dlg__scan::match_to_line_end(std::string_view directive) {
    size_t i = 1;
    if (!match_literal(i, directive)) return 0;
    i += run_length(i, is_not_line_end);
    return peek(i) == '\n' ? i + 1 : 0;
}

// A real: minus signs, digits, ".", digits (at least one); an integer: minus signs and at
// least one digit; a member: "." and a word; else the single character.
bool dlg__scan::scan_number_or_dot(int& token) {
    if (peek(0) == '.') {
        if (is_word_start(peek(1))) {
            token = set_text(DCL_MEMBER, take(1 + run_length(1, is_word_char)));
            return true;
        }
        if (is_digit(peek(1))) {
            token = set_text(DCL_DOUBLE_CONSTANT, take(1 + run_length(1, is_digit)));
            return true;
        }
        consume(1);
        token = set_integer('.', '.');
        return true;
    }
    const size_t minus = run_length(0, is_minus);
    const size_t digits = run_length(minus, is_digit);
    const size_t dot = minus + digits;
    if (peek(dot) == '.' && is_digit(peek(dot + 1))) {
        token = set_text(DCL_DOUBLE_CONSTANT, take(dot + 1 + run_length(dot + 1, is_digit)));
    } else if (digits > 0) {
        token = set_text(DCL_CONSTANT, take(dot));
    } else {
        consume(1);
        token = set_integer('-', '-');
    }
    return true;
}

// Keyword, predefined constant, dialog command, local variable, plain word: in that order.
int dlg__scan::classify_word(std::string word) {
    if (std::optional<int> row = find_dcl_keyword(word)) {
        const dcl_keyword& keyword = dcl_keyword_row(*row);
        if (keyword.token == DCL_CONSTANT) return set_text(DCL_CONSTANT, std::to_string(keyword.value));
        return set_integer(keyword.token, *row);
    }
    if (std::optional<int> value = dcl_constants().find(word)) return set_text(DCL_CONSTANT, std::to_string(*value));
    if (dcl_is_command(word)) return set_text(DCL_COMMAND, std::move(word));
    if (dcl_is_local_variable(word)) return set_text(DCL_LOCAL_VARIABLE, std::move(word));
    return set_text(DCL_STRING_CONSTANT, std::move(word));
}

void dlg__scan::add_to_string(char c) {
    if (check_continuation_) {
        if (c != ' ' && c != '\t' && c != '\\') string_continuation_marked = true;
        check_continuation_ = false;
    }
    string_text_ += c;
}

bool dlg__scan::scan_quoted(int& token) {
    int c = peek(0);
    if (c == '\\' && peek(1) == '"') {
        consume(2);
        add_to_string('"');
    } else if (c == '"') {
        if (size_t continuation = match_quote_continuation()) {
            consume(continuation);
            const std::string& t = string_text_;
            const bool separated = t.ends_with(' ') || t.ends_with('\t') || t.ends_with("\\n");
            check_continuation_ = t.size() >= 2 && !separated;
            return false;
        }
        consume(1);
        condition_ = condition::normal;
        check_continuation_ = false;
        token = set_text(DCL_STRING_CONSTANT, std::move(string_text_));
        string_text_.clear();
        return true;
    } else if (c == '\n') {
        dlg_message("Unterminated quoted string - missing \"");
        consume(1);
        condition_ = condition::normal;
        string_text_.clear();
    } else {
        consume(1);
        add_to_string(static_cast<char>(c));
    }
    return false;
}

// The closing quote, blanks, then nothing, "//" and a comment, or "+", blanks, "//" and a
// comment; one line end, blanks and the opening quote of the next part.
size_t dlg__scan::match_quote_continuation() {
    size_t i = 1 + run_length(1, is_blank);
    if (peek(i) == '+') {
        i += 1 + run_length(i + 1, is_blank);
        if (peek(i) != '/' || peek(i + 1) != '/') return 0;
    }
    if (peek(i) == '/' && peek(i + 1) == '/') i += 2 + run_length(i + 2, is_not_line_end);
    if (peek(i) != '\n') return 0;
    ++i;
    i += run_length(i, is_blank);
    return peek(i) == '"' ? i + 1 : 0;
}

bool dlg__scan::scan_back_quoted(int& token) {
    int c = peek(0);
    if (c == '`') {
        if (size_t continuation = match_back_quote_continuation()) {
            consume(continuation);
            return false;
        }
        consume(1);
        string_text_ += '`';
        condition_ = condition::normal;
        token = set_text(DCL_STRING_CONSTANT_SINGLE, std::move(string_text_));
        string_text_.clear();
        return true;
    }
    consume(1);
    if (c == '\n') {
        dlg_message("Unterminated quote - missing '");
        condition_ = condition::normal;
        string_text_.clear();
    } else {
        string_text_ += static_cast<char>(c);
    }
    return false;
}

// The closing back quote, blanks, optionally "+" and blanks, one line end, blanks and the
// opening back quote; no comment.
size_t dlg__scan::match_back_quote_continuation() {
    size_t i = 1 + run_length(1, is_blank);
    if (peek(i) == '+') i += 1 + run_length(i + 1, is_blank);
    if (peek(i) != '\n') return 0;
    ++i;
    i += run_length(i, is_blank);
    return peek(i) == '`' ? i + 1 : 0;
}

// Skipped text does not nest: the first "#else" or "#endif" line ends it.
void dlg__scan::scan_skipping() {
    int c = peek(0);
    if (c == '#') {
        if (size_t else_line = match_to_line_end("else")) {
            consume(else_line);
            condition_ = condition::normal;
            return;
        }
        if (size_t endif_line = match_to_line_end("endif")) {
            dcl_endif(take(endif_line));
            condition_ = condition::normal;
            return;
        }
    }
    if (c == '\n') dlg_output(c);
    consume(1);
}
