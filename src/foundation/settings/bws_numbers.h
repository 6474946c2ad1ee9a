// Number conversions with the results of the 32-bit Windows C runtime, written out so
// that nothing depends on undefined behaviour or on the process locale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A Windows colour: red in the low byte, then green, then blue.
using COLORREF = uint32_t;

// atoi: leading blanks, an optional sign, decimal digits; 0 without digits. Out-of-range
// values saturate at INT32_MIN / INT32_MAX, as the Windows runtime answers.
int32_t atoi32(std::string_view text);

// atof in the "C" locale: the longest leading number, 0.0 without one.
double atof_c(std::string_view text);

// strtoul(text, base 10) cut to 32 bits: leading blanks, optional sign, digits; a value
// beyond 32 bits answers UINT32_MAX, a negative one wraps as strtoul does.
uint32_t strtoul32(std::string_view text);

// A double truncated toward zero as the x86 conversion does: NaN, infinities and values
// outside the int range give INT32_MIN.
int32_t double_to_int(double value);

// printf("%.9g") of a double in the "C" locale.
std::string double_to_g9(double value);

// printf("%.9g") of a double, except that magnitudes below 1e-7 and NaN give "0".
std::string double_to_text(double value);

// The number at the start of text as strtod reads it in the "C" locale (leading blanks
// skipped); used is the count of characters taken, 0 when there is no number.
double parse_leading_double(std::string_view text, size_t& used);

// A colour text: "#rrggbb", "rgb(r,g,b)" or a decimal number (strtoul32); anything else 0.
COLORREF color_text_to_COLORREF(const std::string& text);
