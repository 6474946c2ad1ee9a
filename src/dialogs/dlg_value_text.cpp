/*
 * Turns a value box's number into text and reads typed text back, both keyed on the first letter
 * of the format. Both functions read the shared length_units record, so lengths follow the current
 * display units. parse_value_text first removes what format_value_text or the user may add
 * (parentheses, a currency sign, thousands separators), then hands the rest to the length parser
 * or locale_atof.
 */
#include "dialogs/dlg_value_text.h"

#include <cmath>

#include "foundation/trace/bws_format.h"
#include "foundation/settings/bws_locale_numbers.h"
#include "foundation/settings/bws_units.h"

namespace {

// An empty format yields '\0', which reaches the default case of both switches.
char format_letter(const std::string& format) { return format.empty() ? '\0' : format[0]; }

// Keeps "%.9g" from printing tiny leftovers such as 1e-12 instead of 0.
double shown_as_zero_below_digits(double value) { return std::fabs(value) < 1e-7 ? 0.0 : value; }

// The first character of a UTF-8 text, with all its bytes ("\xE2\x82\xAC" for the euro).
std::string first_character(const std::string& text) {
    if (text.empty()) return text;
    const auto lead = static_cast<unsigned char>(text[0]);
    // The lead byte sets the UTF-8 sequence length (0xF0 and up: 4, 0xE0: 3, 0xC0: 2, else 1);
    // substr stops early on a short text.
    const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return text.substr(0, length);
}

}  // namespace

std::string format_value_text(double value, const std::string& format, bool localise) {
    const cl_length& units = length_units();
    std::string text;
    const char letter = format_letter(format);
    // The letter is case-sensitive here, so 'd' and 'f' take the default nine-digit form.
    switch (letter) {
    case 'D': text = format_length(units, value); break;
    case 'P':
        // With metric units the inch value is converted, for example 1 becomes "25.4mm".
        if (is_metric_unit(units))
            text = format_text("%.9g", shown_as_zero_below_digits(convert_length(units, UNIT_INCH, UNIT_MM, value))) + "mm";
        else
            text = format_text("%.9g", shown_as_zero_below_digits(value)) + "\"";
        break;
    // Returns at once, so currency text never gets the locale step below.
    case 'C': return format_currency(value);
    case 'F': text = format_text("%.2f", value); break;
    default: text = format_text("%.9g", shown_as_zero_below_digits(value)); break;
    }
    if (localise) localize_number_text(text);
    return text;
}

double parse_value_text(std::string text, const std::string& format) {
    double sign = 1;
    // "(12.5)" reads as -12.5; the closing parenthesis is dropped only when it is there.
    if (!text.empty() && text[0] == '(') {
        sign = -1;
        text.erase(0, 1);
        if (!text.empty() && text.back() == ')') text.pop_back();
    }
    const std::string symbol = first_character(user_locale().currency_symbol);
    // A leading '$' is removed whatever the locale's symbol is; otherwise the symbol's first
    // character is removed.
    if (!text.empty() && text[0] == '$')
        text.erase(0, 1);
    else if (!symbol.empty() && text.compare(0, symbol.size(), symbol) == 0)
        text.erase(0, symbol.size());
    strip_thousands_separator(text);
    const cl_length& units = length_units();
    switch (format_letter(format)) {
    case 'D': return sign * parse_length(units, text, UNIT_DATABASE);
    case 'P': return sign * parse_length(units, text, UNIT_INCH_OR_MM);
    default: return sign * locale_atof(text);
    }
}
