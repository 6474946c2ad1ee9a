/*
 * Tests the locale-aware number helpers under scoped locales built from German-like, English-like
 * and empty snapshots. It covers reading numbers with grouping removed, formatting to a given
 * count of digits, grouping codes, adding separators to numbers inside measurement text,
 * formatting and scanning currency, and snapshotting the C locale from the environment. Each
 * scoped_locale holds only for its block or loop pass.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "foundation/settings/bws_locale_numbers.h"
#include "test_locales.h"

TEST(LocaleNumbers, ReadingNumbers) {
    {
        scoped_locale german(german_like_locale());
        // In the German-like locale '.' groups digits and ',' is the decimal mark, so "1.234,5"
        // reads as 1234.5.
        EXPECT_EQ(locale_atof("1.234,5"), 1234.5);
        EXPECT_EQ(locale_atof(" -0,25 "), -0.25);
        EXPECT_EQ(locale_atoi("12.345"), 12345);
    }
    {
        scoped_locale english(english_like_locale());
        EXPECT_EQ(locale_atof("1,234.5"), 1234.5);
        // Text that is no number reads as 0.
        EXPECT_EQ(locale_atof("x"), 0);
    }
    // No thousands separator at all (the C locale): nothing is removed, nothing loops.
    locale_snapshot plain;
    scoped_locale c_like(plain);
    std::string text = " 1,5 ";
    // Only the blanks are trimmed; the comma stays because this locale has no separator to remove.
    strip_thousands_separator(text);
    EXPECT_EQ(text, "1,5");
    EXPECT_EQ(locale_atof("2.5"), 2.5);
}

TEST(LocaleNumbers, FormatNumberLocale) {
    // A digits value of -1 keeps the number's own decimals. Rounding carries across groups, so
    // 999.996 at 2 digits gives "1,000.00", and -0.001 rounds to "0.00" without a sign.
    struct { bool german; const char* number; int digits; const char* text; } cases[] = {
        {false, "1234567.891", 2, "1,234,567.89"},
        {false, "3.14159", 2, "3.14"},
        {false, "-1234.5", 0, "-1,235"},
        {false, "999.996", 2, "1,000.00"},
        {false, "0.5", 3, "0.500"},
        {false, "-0.001", 2, "0.00"},
        {false, "3.141590", -1, "3.141590"},
        {false, "42", -1, "42"},
        {true, "1234567.891", 2, "1.234.567,89"},
        {true, "3.141590", -1, "3,141590"},
        {true, "-12", 1, "-12,0"},
        {false, "1e5", 2, "1e5"},    // not a plain number: answered unchanged
        {false, "nan", -1, "nan"},
        {false, "", 2, ""},
    };
    for (const auto& c : cases) {
        scoped_locale locale(c.german ? german_like_locale() : english_like_locale());
        EXPECT_EQ(format_number_locale(c.number, c.digits), c.text) << c.number;
    }
}

TEST(LocaleNumbers, GroupingForms) {
    // The grouping code 3 repeats groups of three, 30 makes one group of three and then none, 32
    // makes three and then twos, and 0 makes no groups.
    number_format f;
    struct { unsigned grouping; const char* text; } cases[] = {
        {3, "1,234,567,890"}, {30, "1234567,890"}, {32, "1,23,45,67,890"}, {0, "1234567890"},
    };
    for (const auto& c : cases) {
        f.grouping = c.grouping;
        EXPECT_EQ(get_number_format("1234567890", f).value(), c.text) << c.grouping;
    }
    // currency_grouping_value joins the group sizes into one code: a trailing ";0" ends the
    // repetition, and a lone "3" becomes 30.
    EXPECT_EQ(currency_grouping_value("3;0"), 3u);
    EXPECT_EQ(currency_grouping_value("3;2;0"), 32u);
    EXPECT_EQ(currency_grouping_value("3"), 30u);
    f.grouping = 3;
    f.digits = 2;
    f.leading_zero = 0;
    f.negative_order = 0;
    // A leading_zero of 0 drops the zero before the decimal mark, and a negative_order of 0 puts
    // negatives in parentheses, so -0.5 gives "(.50)".
    EXPECT_EQ(get_number_format("-0.5", f).value(), "(.50)");
}

TEST(LocaleNumbers, LocalizeNumberText) {
    // Only the number part gets separators; unit suffixes and foot and inch marks stay, and
    // numbers below 1000 are left alone.
    struct { bool german; const char* in; const char* out; } cases[] = {
        {false, "1234567.25", "1,234,567.25"},
        {false, "1234mm", "1,234mm"},
        {false, "-1234.5cm", "-1,234.5cm"},
        {false, "-1234' 6.5\"", "-1,234' 6.5\""},
        {false, "12", "12"},
        {true, "1234567.25", "1.234.567,25"},
        {true, "5' 11\"", "5' 11\""},
    };
    for (const auto& c : cases) {
        scoped_locale locale(c.german ? german_like_locale() : english_like_locale());
        std::string text = c.in;
        localize_number_text(text);
        EXPECT_EQ(text, c.out) << c.in;
    }
    scoped_locale plain{locale_snapshot{}};
    std::string text = "1234567.5";
    localize_number_text(text);
    // With the empty snapshot there is no separator to add, so the text stays the same.
    EXPECT_EQ(text, "1234567.5");
}

TEST(LocaleNumbers, Currency) {
    const std::string euro = "\xE2\x82\xAC";
    // The English-like locale puts the symbol first and negatives in parentheses; the German-like
    // locale puts it after a blank and uses a minus. A given sign replaces the locale symbol. NaN,
    // infinity and results over 99 characters give an empty string.
    struct { bool german; double x; const char* sign; std::string text; } cases[] = {
        {false, 1234.5, "", "$1,234.50"},
        {false, -1234.5, "", "($1,234.50)"},
        {false, 0.004, "", "$0.00"},
        {false, 2, "EUR", "EUR2.00"},
        {false, 2, " @Fr ", " Fr2.00"},      // trimmed, then each @ a blank
        {true, 1234.5, "", "1.234,50 " + euro},
        {true, -1234.5, "", "-1.234,50 " + euro},
        {true, 7, "CHF", "7,00 CHF"},
        {false, std::nan(""), "", ""},
        {false, std::numeric_limits<double>::infinity(), "", ""},
        {false, 1e95, "", ""},               // more than 99 characters
    };
    for (const auto& c : cases) {
        scoped_locale locale(c.german ? german_like_locale() : english_like_locale());
        EXPECT_EQ(format_currency_with_sign(c.x, c.sign), c.text) << c.x;
    }
}

TEST(LocaleNumbers, ScanCurrency) {
    const std::string euro = "\xE2\x82\xAC";
    // A leading parenthesis makes the value negative even without a closing one; symbols, blanks
    // and group separators are skipped.
    struct { bool german; std::string text; double value; } cases[] = {
        {false, "($1,234.50)", -1234.5},
        {false, "12", 12.0},
        {false, "$ 3.5", 3.5},
        {false, "(7", -7},
        {true, euro + "1.234,50", 1234.5},   // the whole three-byte symbol is dropped
        {true, "(" + euro + "2,5)", -2.5},
        {true, "1.234,50 " + euro, 1234.5},
    };
    for (const auto& c : cases) {
        scoped_locale locale(c.german ? german_like_locale() : english_like_locale());
        EXPECT_EQ(scan_currency_text(c.text), c.value) << c.text;
    }
}

TEST(LocaleNumbers, SnapshotOfTheCLocale) {
    const char* saved = std::getenv("LC_ALL");
    std::string saved_text = saved ? saved : "";
    setenv("LC_ALL", "C", 1);
    locale_snapshot c_locale = locale_from_environment();
    // LC_ALL is restored right after the snapshot, so the rest of the run sees the environment it
    // started with.
    if (saved) setenv("LC_ALL", saved_text.c_str(), 1);
    else unsetenv("LC_ALL");
    EXPECT_EQ(c_locale.decimal_separator, ".");
    EXPECT_EQ(c_locale.thousands_separator, "");
    EXPECT_EQ(c_locale.grouping, "0");
}
