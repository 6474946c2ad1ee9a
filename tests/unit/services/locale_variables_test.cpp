/*
 * Tests that currency and report formatting read global variables as well as the current locale,
 * using German-like and English-like scoped locales. TearDown removes every global, so settings
 * made in one test never reach the next.
 */
#include <gtest/gtest.h>

#include "foundation/settings/bws_globals.h"
#include "foundation/settings/bws_locale_numbers.h"
#include "test_locales.h"
#include "ui_fixture.h"

namespace {

class LocaleVariablesTest : public ui_test {
protected:
    void TearDown() override {
        global_variables().remove_all_globals();
        ui_test::TearDown();
    }
};

}  // namespace

TEST_F(LocaleVariablesTest, SignVariableHoldsNoTextSoTheLocaleSymbolStands) {
    scoped_locale german(german_like_locale());
    // With no sign variable set, the locale's own symbol follows the number.
    EXPECT_EQ(format_currency(-2.5), "-2,50 \xE2\x82\xAC");
    // The name makes a number variable: a text set into it never becomes the symbol "0".
    global_variables().set_global_String("rmwrt_currency_sign", "@CHF");
    // The symbol is still the locale's after the text was set.
    EXPECT_EQ(format_currency(2.5), "2,50 \xE2\x82\xAC");
}

TEST_F(LocaleVariablesTest, ReportValues) {
    // A negative precision prints six decimals. Precision 0 prints 2.5 as "2", which is
    // half-to-even rounding. Plain CSV output drops grouping and uses '.' whatever the locale.
    struct { bool german; bool plain_csv; int precision; double value; const char* text; } cases[] = {
        {false, false, 2, 3.14159, "3.14"},
        {false, false, 2, 1234567.891, "1,234,567.89"},
        {false, false, -1, 3.14159, "3.141590"},
        {false, false, -2, 3.14159, "3.141590"},     // no "%.-2f"
        {false, false, -99, 1234.5, "1,234.500000"},
        {false, false, 0, 2.5, "2"},
        {true, false, 2, 1234.5, "1.234,50"},
        {true, false, -1, 0.5, "0,500000"},
        {true, true, 2, 1234.5, "1234.50"},          // plain CSV numbers
        {false, true, -1, 0.5, "0.500000"},
    };
    for (const auto& c : cases) {
        scoped_locale locale(c.german ? german_like_locale() : english_like_locale());
        global_variables().set_global_bool("brmwrt_no_formatting_in_csv_reports", c.plain_csv);
        global_variables().set_global_int("irmwrt_report_format", 1);
        EXPECT_EQ(format_report_value(c.precision, c.value), c.text) << c.precision << " " << c.value;
    }
    // Plain numbers need both variables.
    scoped_locale english(english_like_locale());
    global_variables().set_global_bool("brmwrt_no_formatting_in_csv_reports", true);
    // With report format 2 the number is grouped even though the CSV flag is set.
    global_variables().set_global_int("irmwrt_report_format", 2);
    EXPECT_EQ(format_report_value(1, 1234.5), "1,234.5");
}
