/*
 * Finds caret positions in UTF-8 text by byte offset: steps over whole characters, hit-tests an x
 * coordinate against drawn character boundaries, and finds word runs and Ctrl+arrow stops. kind_at
 * sorts each byte as word, blank, line end or other, and the word functions walk runs of one kind.
 * boundary_at collects the character starts of a range and binary-searches them with the caller's
 * x_of, which must not decrease as positions grow.
 */
#include "platform/win/controls/edit/edit_caret.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

#include "platform/gfx/utf8_text.h"

namespace ui {
namespace {

enum class char_kind { word, blank, line_end, other };

// Bytes past ASCII belong to letters as far as words go: "Grüße" is one word.
char_kind kind_at(const std::string& text, size_t at) {
    const unsigned char c = static_cast<unsigned char>(text[at]);
    if (c == '\r' || c == '\n') return char_kind::line_end;
    if (c == ' ' || c == '\t') return char_kind::blank;
    if (c >= 0x80 || c == '_' || std::isalnum(c)) return char_kind::word;
    return char_kind::other;
}

}  // namespace

size_t previous_character(const std::string& text, size_t at) {
    at = std::min(at, text.size());
    if (at == 0) return 0;
    // Always steps back at least one byte, then past continuation bytes to the character's lead
    // byte.
    do --at;
    while (at > 0 && gfx::is_continuation_byte(text[at]));
    return at;
}

size_t next_character(const std::string& text, size_t at) {
    const size_t n = text.size();
    if (at >= n) return n;
    do ++at;
    while (at < n && gfx::is_continuation_byte(text[at]));
    return at;
}

size_t boundary_at(const std::string& text, size_t begin, size_t end, int x, const std::function<int(size_t)>& x_of,
                   bool nearest) {
    end = std::min(end, text.size());
    begin = std::min(begin, end);
    std::vector<size_t> boundaries;
    for (size_t p = begin; p < end; p = next_character(text, p)) boundaries.push_back(p);
    boundaries.push_back(end);
    // The first boundary drawn right of x: the character x falls on ends there.
    const auto after = std::partition_point(boundaries.begin(), boundaries.end(), [&](size_t p) { return x_of(p) <= x; });
    if (after == boundaries.begin()) return begin;
    const size_t before = *(after - 1);
    if (after == boundaries.end() || !nearest) return before;
    // Ties go to the earlier boundary: with x 12 between boundaries drawn at 10 and 14, both are 2
    // away and `before` wins.
    return std::abs(x - x_of(before)) <= std::abs(x_of(*after) - x) ? before : *after;
}

text_span word_at(const std::string& text, size_t at) {
    at = std::min(at, text.size());
    if (at == text.size() || kind_at(text, at) == char_kind::line_end) {
        // Empty text, or an empty line, selects nothing: the span is empty at `at`.
        if (at == 0 || kind_at(text, at - 1) == char_kind::line_end) return {at, at};
        at = previous_character(text, at);
    }
    const char_kind kind = kind_at(text, at);
    if (kind == char_kind::other) return {at, next_character(text, at)};
    // Runs widen a byte at a time; every byte past ASCII is a word byte, so a multi-byte letter
    // stays whole.
    size_t begin = at, end = at;
    while (begin > 0 && kind_at(text, begin - 1) == kind) --begin;
    while (end < text.size() && kind_at(text, end) == kind) ++end;
    return {begin, end};
}

size_t next_word_start(const std::string& text, size_t at) {
    const size_t n = text.size();
    if (at >= n) return n;
    switch (kind_at(text, at)) {
    // CR LF is one stop: in "a\r\nb", from 1 the step goes to 3.
    case char_kind::line_end: return text.compare(at, 2, "\r\n") == 0 ? at + 2 : at + 1;
    case char_kind::word:
        while (at < n && kind_at(text, at) == char_kind::word) ++at;
        break;
    case char_kind::other: ++at; break;
    // From a blank, only the blank run itself is skipped.
    case char_kind::blank: break;
    }
    while (at < n && kind_at(text, at) == char_kind::blank) ++at;
    return at;
}

size_t previous_word_start(const std::string& text, size_t at) {
    size_t p = std::min(at, text.size());
    while (p > 0 && kind_at(text, p - 1) == char_kind::blank) --p;
    if (p == 0) return 0;
    switch (kind_at(text, p - 1)) {
    case char_kind::line_end:
        // A line's start is a stop; from there the step goes to the end of the line above.
        if (p < at) return p;
        // In "ab\r\n  c", from 6 the blanks lead back to 4, the line's start, which is returned;
        // from 4 itself the step goes to 2.
        return p >= 2 && text.compare(p - 2, 2, "\r\n") == 0 ? p - 2 : p - 1;
    case char_kind::word:
        while (p > 0 && kind_at(text, p - 1) == char_kind::word) --p;
        return p;
    // A character of kind other is a stop of its own, one character back.
    default: return previous_character(text, p);
    }
}

}  // namespace ui
