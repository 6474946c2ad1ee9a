/*
 * Converts between text and numbers by fixed rules that do not depend on the process locale. The
 * integer readers walk blanks, sign and digits by hand in a 64-bit accumulator, then clamp or wrap
 * the result. The double reader copies the text and calls strtod_l with one cached "C" locale, and
 * formatting uses std::to_chars. double_to_text builds on double_to_g9, and color_text_to_COLORREF
 * builds on atoi32 and strtoul32.
 */
#include "foundation/settings/bws_numbers.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace {

// The six characters that isspace accepts in the "C" locale, tested by hand so the process locale
// cannot add others.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

locale_t c_locale() {
    // A function-local static: made once, on the first call, even with concurrent callers, and
    // kept for the life of the process.
    static locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

}  // namespace

int32_t atoi32(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && is_blank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Stopping once the value passes 2147483648 keeps the 64-bit accumulator from overflowing
        // however many digits follow, while still letting "-2147483648" reach INT32_MIN exactly;
        // "99999999999" stops at its tenth digit and saturates to INT32_MAX.
        if (value > static_cast<int64_t>(INT32_MAX) + 1) break;
    }
    if (negative) value = -value;
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}

double atof_c(std::string_view text) {
    size_t used = 0;
    return parse_leading_double(text, used);
}

double parse_leading_double(std::string_view text, size_t& used) {
    // strtod needs a NUL-terminated string, and a string_view need not end in one.
    std::string copy(text);
    char* end = nullptr;
    double value = strtod_l(copy.c_str(), &end, c_locale());
    // end stays at the copy's start when no number is found, so used is 0 and the value 0.0; the
    // copy matches text character for character, so used also counts text's characters.
    used = static_cast<size_t>(end - copy.c_str());
    return value;
}

uint32_t strtoul32(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && is_blank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    uint64_t value = 0;
    bool overflow = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + static_cast<uint64_t>(text[i] - '0');
        if (value > UINT32_MAX) overflow = true;
        // Pinning at UINT32_MAX keeps value*10+9 within 64 bits for any number of further digits.
        if (overflow) value = UINT32_MAX;
    }
    if (overflow) return UINT32_MAX;
    uint32_t result = static_cast<uint32_t>(value);
    // A negative value wraps modulo 2^32: "-1" gives 4294967295.
    return negative ? 0u - result : result;
}

int32_t double_to_int(double value) {
    // The bounds are exclusive, so -2147483648.9 still truncates to INT32_MIN; the comparisons
    // also catch both infinities. 3.9 gives 3 and -3.9 gives -3.
    if (std::isnan(value) || value >= 2147483648.0 || value <= -2147483649.0) return INT32_MIN;
    return static_cast<int32_t>(value);
}

std::string double_to_g9(double value) {
    char buffer[40];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 9);
    return std::string(buffer, result.ptr);
}

std::string double_to_text(double value) {
    // The test on the magnitude also covers negative values: 5e-8 and -5e-8 both give "0".
    if (std::isnan(value) || std::fabs(value) < 1e-7) return "0";
    return double_to_g9(value);
}

COLORREF color_text_to_COLORREF(const std::string& text) {
    // Reads at most two hex digits from at, stopping at the text's end or the first non-hex
    // character; "#f" gives a red of 15.
    auto hex_piece = [&](size_t at) -> uint32_t {
        uint32_t v = 0;
        for (size_t i = at; i < at + 2 && i < text.size() && std::isxdigit(static_cast<unsigned char>(text[i])); ++i)
            v = v * 16 + static_cast<uint32_t>(std::isdigit(static_cast<unsigned char>(text[i]))
                                                   ? text[i] - '0'
                                                   : (std::tolower(static_cast<unsigned char>(text[i])) - 'a' + 10));
        return v & 0xFF;
    };
    // "#ff8000" gives 0xFF | 0x80 << 8 | 0x00 << 16 = 0x0080FF; pieces past the text's end give 0.
    if (!text.empty() && text[0] == '#') return hex_piece(1) | hex_piece(3) << 8 | hex_piece(5) << 16;
    if (text.starts_with("rgb(")) {
        // Drops "rgb(" and the last character, which is not checked: "rgb(10,20,30)" leaves
        // "10,20,30"; a bare "rgb(" leaves an empty text.
        std::string inner = text.substr(4, text.size() > 4 ? text.size() - 5 : 0);
        size_t first = inner.find(',');
        if (first == std::string::npos) return 0;
        std::string rest = inner.substr(first + 1);
        size_t second = rest.find(',');
        // Each part goes through atoi32 and keeps only its low byte, so 256 becomes 0 and -1
        // becomes 255.
        uint32_t red = static_cast<uint32_t>(atoi32(inner.substr(0, first))) & 0xFF;
        // With a single comma only red is set.
        if (second == std::string::npos) return red;
        uint32_t green = static_cast<uint32_t>(atoi32(rest.substr(0, second))) & 0xFF;
        uint32_t blue = static_cast<uint32_t>(atoi32(rest.substr(second + 1))) & 0xFF;
        return red | green << 8 | blue << 16;
    }
    // Any other text is read as a decimal number; text without leading digits gives 0.
    return strtoul32(text);
}
