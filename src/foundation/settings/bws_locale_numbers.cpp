/*
 * Formats and reads back numbers and currency text using a locale snapshot, taken from the
 * environment on first use or replaced by set_user_locale, and a currency record derived from it.
 * Rounding works on the digits of a plain "-ddd.ddd" text: round_number_text parses and rounds it,
 * magnitude_text groups it and adds the decimal separator, then get_number_format signs it or
 * get_currency_format places the symbol. Reading strips blanks and thousands separators, turns the
 * locale's decimal separator into "." and passes the text to atof_c or atoi32.
 * format_currency_with_sign writes its symbol into the shared currency record on every call.
 */
#include "foundation/settings/bws_locale_numbers.h"

#include <clocale>
#include <cmath>
#include <vector>

#include "foundation/trace/bws_format.h"
#include "foundation/settings/bws_numbers.h"

namespace {

// Initialised from the environment on the first call only; set_user_locale assigns through this
// reference, so later callers of user_locale see the replacement.
locale_snapshot& current_snapshot() {
    static locale_snapshot snapshot = locale_from_environment();
    return snapshot;
}

// The grouping text becomes the number form of currency_grouping_value, for example "3;0" to 3.
// The symbol is left empty for format_currency_with_sign to fill.
cl_locale_info currency_record_of(const locale_snapshot& locale) {
    cl_locale_info info;
    info.num_digits = locale.currency_digits;
    info.leading_zero = locale.leading_zero;
    info.grouping = currency_grouping_value(locale.money_grouping);
    info.decimal_separator = locale.money_decimal_separator;
    info.thousands_separator = locale.money_thousands_separator;
    info.negative_order = locale.negative_currency_order;
    info.positive_order = locale.positive_currency_order;
    return info;
}

// The search resumes after the inserted text, so a replacement containing from is not scanned
// again: replacing "," with ",," in "1,2" gives "1,,2" instead of looping.
void replace_all(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return;  // an empty separator matches everywhere: nothing to replace
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

void trim_blanks(std::string& text) {
    std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        text.clear();
        return;
    }
    text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Group sizes from the right: 3 -> {3} repeated, 32 -> {3, 2} repeated, 30 -> {3} once.
std::string grouped(const std::string& digits, unsigned grouping, const std::string& separator) {
    // The decimal digits of grouping are the group sizes; a trailing 0 means the last size is not
    // repeated and is dropped. Example: 32 on "1234567" gives "12,34,567", and 30 gives
    // "1234,567".
    std::string sizes = grouping ? std::to_string(grouping) : "";
    bool repeat = !sizes.empty() && sizes.back() != '0';
    if (!repeat && !sizes.empty()) sizes.pop_back();
    std::vector<std::string> groups;
    std::size_t end = digits.size();
    for (std::size_t i = 0; end > 0 && !sizes.empty(); ++i) {
        if (i >= sizes.size() && !repeat) break;
        std::size_t size = static_cast<std::size_t>(sizes[std::min(i, sizes.size() - 1)] - '0');
        // A group never takes every remaining digit, so no separator goes in front: "123" with
        // size 3 stays "123".
        if (size == 0 || size >= end) break;
        groups.insert(groups.begin(), digits.substr(end - size, size));
        end -= size;
    }
    std::string out = digits.substr(0, end);
    for (const auto& group : groups) out += separator + group;
    return out;
}

// integer has its leading zeros removed and may be empty; fraction holds exactly the requested
// number of digits.
struct rounded_number {
    bool negative = false;
    std::string integer;
    std::string fraction;
};

// Reads "-ddd.ddd" and rounds it half away from zero to the digits, as text.
std::optional<rounded_number> round_number_text(const std::string& number, int digits) {
    rounded_number out;
    std::size_t at = 0;
    if (at < number.size() && number[at] == '-') {
        out.negative = true;
        ++at;
    }
    std::string integer, fraction;
    while (at < number.size() && is_digit(number[at])) integer += number[at++];
    if (at < number.size() && number[at] == '.') {
        ++at;
        while (at < number.size() && is_digit(number[at])) fraction += number[at++];
    }
    // Only an optional "-", digits and an optional "." with digits pass; "+1", "1e3", " 1" and a
    // lone "." give nothing, while "5." reads as 5.
    if (at != number.size() || (integer.empty() && fraction.empty())) return std::nullopt;
    if (digits < 0) digits = 0;
    std::size_t keep = static_cast<std::size_t>(digits);
    // Only the first dropped digit decides and the sign stays apart, so halves round away from
    // zero: "1.25" and "-1.25" at one digit give 1.3 and -1.3.
    bool round_up = fraction.size() > keep && fraction[keep] >= '5';
    fraction.resize(keep, '0');
    std::string all = integer + fraction;
    // The carry runs across integer and fraction together. Example: "9.995" at two digits turns
    // "999" into "000" and prepends a 1, giving 10.00.
    if (round_up) {
        std::size_t i = all.size();
        while (i > 0 && all[i - 1] == '9') all[--i] = '0';
        if (i == 0) all.insert(all.begin(), '1');
        else ++all[i - 1];
    }
    // The split counts keep digits from the right, because a carry can lengthen the integer part.
    out.integer = all.substr(0, all.size() - keep);
    out.fraction = all.substr(all.size() - keep);
    std::size_t nonzero = out.integer.find_first_not_of('0');
    out.integer = nonzero == std::string::npos ? "" : out.integer.substr(nonzero);
    // A result that rounds to zero loses its minus: "-0.004" at two digits gives 0.00, not -0.00.
    if (out.integer.empty() && out.fraction.find_first_not_of('0') == std::string::npos) out.negative = false;
    return out;
}

std::string magnitude_text(const rounded_number& n, const number_format& format) {
    std::string integer = n.integer;
    // leading_zero 0 prints ".50" for 0.5 at two digits, but a zero with no fraction still prints
    // "0", so the text is never empty.
    if (integer.empty() && (format.leading_zero != 0 || n.fraction.empty())) integer = "0";
    std::string text = grouped(integer, format.grouping, format.thousands_separator);
    if (!n.fraction.empty()) text += format.decimal_separator + n.fraction;
    return text;
}

// Any positive_order outside 1 to 3 acts as 0; negative_order 0 and values above 15 give "($1)".
// Example: negative_order 8 with "1.00" and "$" gives "-1.00 $".
std::string signed_currency(const std::string& m, const std::string& s, bool negative, int positive_order,
                            int negative_order) {
    if (!negative) {
        switch (positive_order) {
            case 1: return m + s;
            case 2: return s + " " + m;
            case 3: return m + " " + s;
            default: return s + m;
        }
    }
    switch (negative_order) {
        case 1: return "-" + s + m;
        case 2: return s + "-" + m;
        case 3: return s + m + "-";
        case 4: return "(" + m + s + ")";
        case 5: return "-" + m + s;
        case 6: return m + "-" + s;
        case 7: return m + s + "-";
        case 8: return "-" + m + " " + s;
        case 9: return "-" + s + " " + m;
        case 10: return m + " " + s + "-";
        case 11: return s + " " + m + "-";
        case 12: return s + " -" + m;
        case 13: return m + "- " + s;
        case 14: return "(" + s + " " + m + ")";
        case 15: return "(" + m + " " + s + ")";
        default: return "(" + s + m + ")";
    }
}

number_format user_number_format(int digits) {
    const locale_snapshot& locale = user_locale();
    number_format format;
    format.digits = digits;
    format.leading_zero = locale.leading_zero;
    // Unlike the currency record, this grouping text goes through atoi32, and a negative result
    // becomes 0.
    format.grouping = static_cast<unsigned>(std::max(0, atoi32(locale.grouping)));
    format.decimal_separator = locale.decimal_separator;
    format.thousands_separator = locale.thousands_separator;
    format.negative_order = locale.negative_number_order;
    return format;
}

// "1234.5" -> "1,234" + locale decimal + "5"; grouping of three always.
std::string localized_plain_number(const std::string& number) {
    const locale_snapshot& locale = user_locale();
    std::size_t point = number.find('.');
    std::string integer = number.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : locale.decimal_separator + number.substr(point + 1);
    return grouped(integer, 3, locale.thousands_separator) + fraction;
}

}  // namespace

const locale_snapshot& user_locale() { return current_snapshot(); }

cl_locale_info& currency_format() {
    static cl_locale_info info = currency_record_of(user_locale());
    return info;
}

void set_user_locale(const locale_snapshot& snapshot) {
    // The record is rebuilt whole, so a symbol set by an earlier format_currency_with_sign is
    // empty until the next call sets it.
    current_snapshot() = snapshot;
    currency_format() = currency_record_of(snapshot);
}

unsigned currency_grouping_value(const std::string& grouping_text) {
    unsigned value = 0;
    // Zeros and separators are skipped, so only sizes 1 to 9 count; a text not ending in 0 is
    // multiplied by 10, which grouped reads as not repeating the last size.
    for (char c : grouping_text)
        if (c >= '1' && c <= '9') value = value * 10 + static_cast<unsigned>(c - '0');
    if (!grouping_text.empty() && grouping_text.back() != '0') value *= 10;
    return value;
}

std::optional<std::string> get_number_format(const std::string& number, const number_format& format) {
    auto n = round_number_text(number, format.digits);
    if (!n) return std::nullopt;
    std::string m = magnitude_text(*n, format);
    if (!n->negative) return m;
    // Example: "-1234.5" with two digits, grouping 3 and order 0 gives "(1,234.50)"; order 1 and
    // unknown orders give the leading minus.
    switch (format.negative_order) {
        case 0: return "(" + m + ")";
        case 2: return "- " + m;
        case 3: return m + "-";
        case 4: return m + " -";
        default: return "-" + m;
    }
}

std::optional<std::string> get_currency_format(const std::string& number, const number_format& format,
                                               int positive_order, const std::string& symbol) {
    auto n = round_number_text(number, format.digits);
    if (!n) return std::nullopt;
    std::string text = signed_currency(magnitude_text(*n, format), symbol, n->negative, positive_order,
                                       format.negative_order);
    if (text.size() > 99) return std::nullopt;
    return text;
}

void strip_thousands_separator(std::string& text) {
    trim_blanks(text);
    // With no thousands separator in the locale, replace_all leaves the text as it is.
    replace_all(text, user_locale().thousands_separator, "");
}

double locale_atof(std::string text) {
    // Thousands go before the decimal swap: with "." for thousands and "," for decimals, "1.234,5"
    // becomes "1234,5", then "1234.5"; the other order would give 12345.
    strip_thousands_separator(text);
    const std::string& decimal = user_locale().decimal_separator;
    if (decimal != ".") replace_all(text, decimal, ".");
    return atof_c(text);
}

int locale_atoi(std::string text) {
    strip_thousands_separator(text);
    // The locale's decimal separator is not converted here; the text goes to atoi32 once blanks
    // and thousands separators are gone.
    return atoi32(text);
}

int string_to_int(const std::string& text) { return atoi32(text); }

double string_to_double(const std::string& text) { return atof_c(text); }

std::string format_number_locale(const std::string& number, int digits) {
    if (digits < 0) {
        // The number text is in the "." form, so its fraction follows the ".".
        std::size_t point = number.find('.');
        // Example: "12.345" with -1 keeps three digits, and "12" keeps none.
        digits = point == std::string::npos ? 0 : static_cast<int>(number.size() - point - 1);
    }
    auto text = get_number_format(number, user_number_format(digits));
    // A text that does not parse, or a result past this bound, gives back the input unchanged.
    if (!text || text->size() + 1 > 3 * number.size() + 100) return number;
    return *text;
}

void localize_number_text(std::string& text) {
    std::string rest = text;
    bool negative = !rest.empty() && rest[0] == '-';
    if (negative) rest.erase(0, 1);
    std::string sign = negative ? "-" : "";

    std::size_t feet_mark = rest.find('\'');
    std::size_t inch_mark = rest.find('"');
    // Feet and inches apply only when both marks are present and neither starts the text; after
    // trimming, each part loses at most one trailing non-digit, so 5' 6" keeps that form.
    if (feet_mark != std::string::npos && feet_mark > 0 && inch_mark != std::string::npos && inch_mark > 0) {
        std::string feet = rest.substr(0, feet_mark);
        std::string inches = rest.substr(feet_mark + 1);
        for (std::string* part : {&feet, &inches}) {
            trim_blanks(*part);
            if (!part->empty() && !is_digit(part->back())) part->pop_back();
        }
        text = sign + localized_plain_number(feet) + "' " + localized_plain_number(inches) + "\"";
        return;
    }
    std::size_t unit_start = rest.size();
    while (unit_start > 0 && !is_digit(rest[unit_start - 1])) --unit_start;
    text = sign + localized_plain_number(rest.substr(0, unit_start)) + rest.substr(unit_start);
}

std::string format_currency_with_sign(double x, const std::string& sign) {
    // The six-decimal text is the plain form round_number_text reads; the record's num_digits then
    // decides the rounding, and an unreadable text or a result over 99 characters gives an empty
    // string.
    std::string number = format_text("%.6f", x);
    std::string trimmed = sign;
    trim_blanks(trimmed);
    cl_locale_info& info = currency_format();
    // Trimming comes before the test, so a sign of blanks only uses the locale's symbol. The
    // chosen symbol stays in the shared record for later readers of currency_format().
    if (trimmed.empty()) {
        info.currency_symbol = user_locale().currency_symbol;
    } else {
        // Since blanks were trimmed away, "@" is how a sign keeps one: "$@" becomes "$ ".
        replace_all(trimmed, "@", " ");
        info.currency_symbol = trimmed;
    }
    number_format format;
    format.digits = info.num_digits;
    format.leading_zero = info.leading_zero;
    format.grouping = info.grouping;
    format.decimal_separator = info.decimal_separator;
    format.thousands_separator = info.thousands_separator;
    format.negative_order = info.negative_order;
    return get_currency_format(number, format, info.positive_order, info.currency_symbol).value_or("");
}

double scan_currency_text(std::string text) {
    double sign = 1;
    // A closing ")" is removed only if present. Example: "($1,234.50)" with "," thousands and "."
    // decimal gives -1234.5.
    if (!text.empty() && text[0] == '(') {
        text.erase(0, 1);
        if (!text.empty() && text.back() == ')') text.pop_back();
        sign = -1;
    }
    // The locale's symbol is dropped whole, so a symbol of several bytes leaves no stray byte.
    const std::string& symbol = user_locale().currency_symbol;
    // A leading "$" is dropped even when the locale uses another symbol, and then the locale's
    // symbol is not looked for.
    if (!text.empty() && text[0] == '$') text.erase(0, 1);
    else if (!symbol.empty() && text.compare(0, symbol.size(), symbol) == 0) text.erase(0, symbol.size());
    return locale_atof(text) * sign;
}

// setlocale changes the global locale of the whole process, so C library number conversions use
// "." as the decimal point.
void set_numeric_locale_c() { std::setlocale(LC_NUMERIC, "C"); }
