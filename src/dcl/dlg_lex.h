// The DCL scanner: turns the character stream of the loader into tokens for the parser.
// Longest match, and among matches of equal length the rule listed first, written by hand
// so that the token limit, the line timing and the switching of files stay exact.
#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>

#include "dcl/dlg_tokens.h"
#include "foundation/trace/bws_format.h"

// The value of the token just returned.
struct dlg_token_value {
    int kind = 0;  // 0 nothing set, 1 text, 2 integer
    std::string text;
    int integer = 0;
};

// Thrown to abandon a compile: the eleventh DCL error, the token limit. The text is what
// the compile error report names.
class cl_dcl_abort : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class dlg__scan {
public:
    // Characters the scanner may look at for one token, the token's own and those it reads
    // beyond it to find its end. Strings and comments go character by character.
    static constexpr int token_limit = 500;

    dlg__scan() = default;
    virtual ~dlg__scan() = default;
    dlg__scan(const dlg__scan&) = delete;
    dlg__scan& operator=(const dlg__scan&) = delete;

    // The next token kind; 0 at the end of all input, and again on every later call.
    int dlg_lex();

    dlg_token_value dlg_lval;
    int current_line = 1;

    // Set when the most recent double-quoted string was continued onto a line that does
    // not start with a blank, a tab or a backslash after a part that did not end in one.
    bool string_continuation_marked = false;

    template <class... A>
    void dlg_message(std::string_view format, const A&... args) {
        dlg_message_text(format_text(format, args...));
    }

protected:
    // Next character of the current input, -1 at its end.
    virtual int dlg_getc() = 0;
    // Called when the current input ended before the first character of a token: 0 when
    // reading goes on in another input, 1 when all input has ended.
    virtual int dlg_wrap() = 0;
    virtual void dlg_message_text(const std::string& text) = 0;
    // Receives the line ends of skipped text. The scanner has no output stream: on this
    // platform the echo goes nowhere, and in particular never to the Ruby console.
    virtual void dlg_output(int) {}
    // Reports the text, then abandons the compile.
    [[noreturn]] void dlg_fatal(const std::string& text);

    // Directives, each handed its full text.
    virtual void dcl_include(const std::string& text) = 0;
    virtual void dcl_define(const std::string& text) = 0;
    virtual int dcl_ifdef(const std::string& text) = 0;  // 1: skip what follows
    virtual void dcl_endif(const std::string& text) = 0;

    // Word classification after keywords and constants.
    virtual bool dcl_is_command(const std::string& word) = 0;
    virtual bool dcl_is_local_variable(const std::string& word) = 0;

private:
    enum class condition { normal, block_comment, line_comment, quoted, back_quoted, skipping };

    int peek(size_t index);
    void consume(size_t count);
    std::string take(size_t count);
    size_t run_length(size_t from, bool (*member)(int));
    bool match_literal(size_t& index, std::string_view literal);

    size_t match_include();
    size_t match_define();
    size_t match_ifdef();
    size_t match_to_line_end(std::string_view directive);
    size_t match_quote_continuation();
    size_t match_back_quote_continuation();

    bool scan_normal(int& token);
    bool scan_hash(int& token);
    bool scan_number_or_dot(int& token);
    int classify_word(std::string word);
    bool scan_quoted(int& token);
    bool scan_back_quoted(int& token);
    void scan_skipping();
    void add_to_string(char c);

    int set_text(int token, std::string text);
    int set_integer(int token, int value);

    std::deque<int> lookahead_;  // characters read but not yet consumed; -1 ends an input
    condition condition_ = condition::normal;
    bool started_ = false;
    bool ended_ = false;
    int pending_lines_ = 0;       // line ends consumed, counted when the next match starts
    std::string string_text_;
    bool check_continuation_ = false;
};
