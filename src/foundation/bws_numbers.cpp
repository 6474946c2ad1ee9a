/*
 * Converts between text and numbers without depending on the user's locale, and never fails:
 * out-of-range input is clamped or mapped to a fixed value. The integer parsers skip leading
 * blanks, take one sign and stop at the first non-digit, so "  -12abc" gives -12 and empty text
 * gives 0.
 */
#include "foundation/bws_numbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

locale_t c_locale() {
    // The locale is made once and kept for the run, so atof_c always reads "." as the decimal
    // point, whatever locale the process has set.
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
        // Stopping just past the largest 32-bit magnitude keeps the 64-bit value from overflowing;
        // the clamps below then settle the sign.
        if (value > static_cast<int64_t>(INT32_MAX) + 1) break;
    }
    if (negative) value = -value;
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}

double atof_c(std::string_view text) {
    std::string copy(text);
    return strtod_l(copy.c_str(), nullptr, c_locale());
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
        if (overflow) value = UINT32_MAX;
    }
    if (overflow) return UINT32_MAX;
    uint32_t result = static_cast<uint32_t>(value);
    // A minus sign wraps as strtoul does, so "-1" gives 4294967295; overflowing text gives
    // UINT32_MAX even with a minus.
    return negative ? 0u - result : result;
}

int32_t double_to_int(double value) {
    // NaN and any value whose truncation would not fit in 32 bits answer INT32_MIN; -2.7 gives -2.
    if (std::isnan(value) || value >= 2147483648.0 || value <= -2147483649.0) return INT32_MIN;
    return static_cast<int32_t>(value);
}

std::string double_to_text(double value) {
    // Magnitudes below 1e-7 print as "0" rather than as "1e-08"; otherwise nine significant
    // digits, so 0.1 prints as "0.1".
    if (std::isnan(value) || std::fabs(value) < 1e-7) return "0";
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.9g", value);
    return buffer;
}
