// Numbers and currency in the user's locale. The locale is a snapshot of plain values
// (separators, grouping, currency symbol and its placement) taken from the environment
// once; everything else is our own code over that snapshot, so tests can set any locale.
#pragma once

#include <optional>
#include <string>

// The user's locale as the Windows locale fields describe it; the grouping texts are in
// the "3;0" form (3 repeated), "3" (one group of 3), "3;2;0" (3, then 2 repeated), "0".
struct locale_snapshot {
    std::string decimal_separator = ".";
    std::string thousands_separator;
    std::string grouping = "0";
    int leading_zero = 1;
    int negative_number_order = 1;         // 0 (1.1)  1 -1.1  2 - 1.1  3 1.1-  4 1.1 -
    std::string currency_symbol;
    std::string money_decimal_separator = ".";
    std::string money_thousands_separator;
    std::string money_grouping = "0";
    int currency_digits = 2;
    int positive_currency_order = 0;       // 0 $1  1 1$  2 $ 1  3 1 $
    int negative_currency_order = 1;       // the sixteen Windows forms, 0 ($1) ... 15 (1 $)
};

// The snapshot of the environment's locale (LC_ALL, LC_NUMERIC, LC_MONETARY, LANG).
locale_snapshot locale_from_environment();

// The locale the library works with: the environment's, taken at first use.
const locale_snapshot& user_locale();
// Replaces the snapshot and renews the currency record from it, as a fresh load would.
void set_user_locale(const locale_snapshot& snapshot);

// The currency record read once from the locale; its symbol is set by each format_currency.
struct cl_locale_info {
    int num_digits = 2;
    int leading_zero = 1;
    unsigned grouping = 0;
    std::string decimal_separator;
    std::string thousands_separator;
    int negative_order = 0;
    int positive_order = 0;
    std::string currency_symbol;
};
cl_locale_info& currency_format();

// Windows NUMBERFMT grouping: "3;0" -> 3, "3;2;0" -> 32, "3" -> 30 for the currency record.
unsigned currency_grouping_value(const std::string& grouping_text);

struct number_format {
    int digits = 0;
    int leading_zero = 1;
    unsigned grouping = 3;                 // 3 repeated, 32 = 3 then 2 repeated, 30 = 3 once
    std::string decimal_separator = ".";
    std::string thousands_separator = ",";
    int negative_order = 1;
};

// The platform's number formatting: a plain number text ("-1234.5") rounded to the digits,
// grouped and signed; nothing for a text that is not such a number.
std::optional<std::string> get_number_format(const std::string& number, const number_format& format);
// The same with the currency symbol placed by the positive or negative order; nothing for
// a text that is not a number or a result of more than 99 characters.
std::optional<std::string> get_currency_format(const std::string& number, const number_format& format,
                                               int positive_order, const std::string& symbol);

void strip_thousands_separator(std::string& text);
double locale_atof(std::string text);
int locale_atoi(std::string text);
int string_to_int(const std::string& text);
double string_to_double(const std::string& text);

// A "." number text in the locale's form; digits -1: as many as the text has.
std::string format_number_locale(const std::string& number, int digits);
void localize_number_text(std::string& text);

// The currency text of x; a non-empty sign (each "@" a blank) replaces the locale's symbol.
std::string format_currency_with_sign(double x, const std::string& sign);

// A currency text read back: "(...)" is negative, a leading "$" or the locale's symbol is
// dropped, then the number is read in the locale.
double scan_currency_text(std::string text);

void set_numeric_locale_c();

// The currency text of x with the sign of the string variable "rmwrt_currency_sign".
std::string format_currency(double x);

// A Ruby report value: "%.<precision>f" (any negative precision: "%f"), in the locale's
// form unless the report variables ask for plain CSV numbers.
std::string format_report_value(int precision, double value);
