// The text of a value box's number by the first letter of its format: D a length in the
// display unit, P a length in millimetres or inches, C currency, F two decimals, else up
// to nine digits. Lengths are held in inches.
#pragma once

#include <string>

// The shown text; localise adds the locale's separators (never to currency).
std::string format_value_text(double value, const std::string& format, bool localise);

// A typed text read back: "(...)" is negative, a leading "$" or the first character of
// the locale's currency symbol is dropped, thousands separators are removed.
double parse_value_text(std::string text, const std::string& format);
