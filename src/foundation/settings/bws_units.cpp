/*
 * Converts lengths between feet, inches and metric units, writes a length given in inches as
 * display text, and reads typed text back as inches. Every conversion passes through feet, to_feet
 * then from_feet, with the metric factors built on mm_per_foot. convert_length first maps the
 * pseudo-units: UNIT_DATABASE as a source becomes the record's display unit, and either
 * pseudo-unit as a target becomes inches. format_length and parse_length take a record, such as
 * the static one from length_units, to choose the display unit and the metric default for bare
 * numbers.
 */
#include "foundation/settings/bws_units.h"

#include <cmath>

#include "foundation/trace/bws_format.h"
#include "foundation/settings/bws_locale_numbers.h"

namespace {

// 12 * 25.4 in double arithmetic: one unit in the last place below 304.8. Stored lengths
// were converted with this value, so results must match it to the last bit.
constexpr double mm_per_foot = 12 * 25.4;

// Example: 1 m gives 1 * 1000 / 304.8, about 3.28084 feet. Feet and any unknown code pass through
// unchanged.
double to_feet(int from, double x) {
    switch (from) {
        case UNIT_INCH: return x / 12;
        case UNIT_METER: return x * 1000 / mm_per_foot;
        case UNIT_MM: return x / mm_per_foot;
        case UNIT_CM: return x * 10 / mm_per_foot;
        default: return x;
    }
}

// Continuing the example, 3.28084 feet to inches is times 12, about 39.3701.
double from_feet(int to, double feet) {
    switch (to) {
        case UNIT_INCH: return feet * 12;
        case UNIT_METER: return feet / 1000 * mm_per_foot;
        case UNIT_MM: return feet * mm_per_foot;
        case UNIT_CM: return feet / 10 * mm_per_foot;
        default: return feet;
    }
}

bool ends_with(const std::string& text, const char* tail) {
    std::string t(tail);
    return text.size() >= t.size() && text.compare(text.size() - t.size(), t.size(), t) == 0;
}

double feet_and_inches(const std::string& text, std::size_t split, bool negative) {
    double feet = locale_atof(text.substr(0, split));
    double inches = locale_atof(text.substr(split + 1));
    double total = inches + 12 * feet;
    return negative ? -total : total;
}

}  // namespace

cl_length& length_units() {
    static cl_length record;
    return record;
}

bool is_metric_unit(const cl_length& record) {
    return record.units == UNIT_METER || record.units == UNIT_MM || record.units == UNIT_CM;
}

double convert_length(const cl_length& record, int from, int to, double x) {
    // Equal codes return x before any mapping, so a database-to-database call also returns x
    // untouched.
    if (from == to) return x;
    if (from == UNIT_DATABASE) from = record.units;
    else if (from == UNIT_INCH_OR_MM) from = UNIT_INCH;
    if (to == UNIT_DATABASE || to == UNIT_INCH_OR_MM) to = UNIT_INCH;
    // After mapping, a second check skips the trip through feet, so inch to inch stays exact to
    // the bit.
    if (from == to) return x;
    return from_feet(to, to_feet(from, x));
}

// Units that are neither feet nor metric, inches included, fall through to the feet-and-inches
// text below.
std::string format_length(const cl_length& record, double inches) {
    double a = convert_length(record, UNIT_INCH, record.units, inches);
    switch (record.units) {
        case UNIT_FOOT: return format_text("%g'", a);
        case UNIT_METER: return format_text("%gm", a);
        case UNIT_MM: return format_text("%gmm", a);
        case UNIT_CM: return format_text("%gcm", a);
        default: break;
    }
    double c = std::fabs(a);
    std::string text;
    if (c >= 12) {
        double f = std::floor(c / 12);
        c -= 12 * f;
        // Example: 23.999999 inches gives f 1 and c 11.999999. That rolls over to f 2 and c of
        // about -0.000001, which is too small to print, so the text is 2' and not 1' 12".
        if (std::fabs(c) >= 11.99999) {
            f += 1;
            c -= 12;
        }
        int feet = static_cast<int>(f);
        // Example: 30 inches gives f 2 and c 6, written as 2' 6".
        text = std::fabs(c) > 1e-5 ? format_text("%d' %.3g\"", feet, c) : format_text("%d'", feet);
    } else {
        text = format_text("%g\"", c);
    }
    // The sign is taken off before splitting and put back on the whole text, so -30 gives -2' 6".
    return a < 0 ? "-" + text : text;
}

double parse_length(const cl_length& record, const std::string& text, int bare_unit) {
    std::string rest = text;
    strip_thousands_separator(rest);
    // The minus is removed first so that the dash test below does not split on it: "-5-6" gives
    // -66.
    bool negative = !rest.empty() && rest[0] == '-';
    if (negative) rest.erase(0, 1);

    // Any dash separates feet from inches: "5-6" is 5 feet 6 inches, which is 66.
    if (std::size_t dash = rest.find('-'); dash != std::string::npos) return feet_and_inches(rest, dash, negative);
    // A quote followed by more text also splits: "5'6" gives 66. A trailing quote alone, as in
    // "5'", falls through and is read as feet.
    if (std::size_t mark = rest.find('\''); mark != std::string::npos && mark + 1 < rest.size())
        return feet_and_inches(rest, mark, negative);

    double x = locale_atof(rest);
    if (negative) x = -x;
    int unit = bare_unit;
    // "cm" and "mm" are tested before the lone "m", so "2.5cm" is read as centimetres. Each size
    // check needs at least one character before the suffix.
    if (rest.size() > 1 && rest.back() == '\'') unit = UNIT_FOOT;
    else if (rest.size() > 1 && rest.back() == '"') unit = UNIT_INCH;
    else if (rest.size() > 2 && ends_with(rest, "cm")) unit = UNIT_CM;
    else if (rest.size() > 2 && ends_with(rest, "mm")) unit = UNIT_MM;
    else if (rest.size() > 1 && rest.back() == 'm') unit = UNIT_METER;
    else if (bare_unit == UNIT_INCH_OR_MM) unit = is_metric_unit(record) ? UNIT_MM : UNIT_INCH;
    // Example: "2.5cm" gives 2.5 * 10 / 304.8, about 0.08202 feet, and times 12 that is about
    // 0.98425 inches.
    return convert_length(record, unit, UNIT_INCH, x);
}

// The 1e-7 bound is inclusive.
bool is_near_zero(double x) { return std::fabs(x) <= 1e-7; }
