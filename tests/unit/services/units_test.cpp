/*
 * Tests length conversion, formatting and parsing across the unit codes, and the near-zero bound.
 * Expected values are written as chains of double operations around one millimetres-per-foot
 * constant. The comparisons are exact equality, so a change in the order of operations can fail a
 * case by one bit. Parsing runs under the English-like locale, except for one test that runs under
 * the German-like locale and reads its decimal comma.
 */
#include <gtest/gtest.h>

#include "foundation/settings/bws_units.h"
#include "test_locales.h"

namespace {

// A length setting that carries only the given unit code, used as the display unit.
cl_length units(int unit) { return cl_length{unit}; }

}  // namespace

TEST(ConvertLength, ExactToTheLastBit) {
    // One foot in millimetres as a double; every metric expectation is built from it.
    const double mm_per_foot = 304.79999999999995;
    cl_length inch = units(UNIT_INCH);
    // Each row gives the source unit, the target unit, the value in source units and the exact
    // result. The display unit is inch throughout. Example: 30 inches to feet is 30 / 12 = 2.5,
    // and 2 in the unknown code 55 is read as 2 feet, so it gives 24 inches.
    struct { int from, to; double x, expected; } cases[] = {
        {UNIT_FOOT, UNIT_MM, 1, mm_per_foot},
        {UNIT_INCH, UNIT_MM, 1, 1.0 / 12 * mm_per_foot},
        {UNIT_MM, UNIT_INCH, 25.4, 25.4 / mm_per_foot * 12},
        {UNIT_METER, UNIT_CM, 1.5, 1.5 * 1000 / mm_per_foot / 10 * mm_per_foot},
        {UNIT_CM, UNIT_METER, 7, 7.0 * 10 / mm_per_foot / 1000 * mm_per_foot},
        {UNIT_INCH, UNIT_FOOT, 30, 2.5},
        {UNIT_MM, UNIT_MM, 0.1, 0.1},
        {UNIT_INCH_OR_MM, UNIT_DATABASE, 3.3, 3.3},
        {55, UNIT_INCH, 2, 24},  // unknown codes are feet
    };
    // The streamed unit pair names the row when a comparison fails.
    for (const auto& c : cases) EXPECT_EQ(convert_length(inch, c.from, c.to, c.x), c.expected) << c.from << "->" << c.to;
    // The database source is the display unit.
    EXPECT_EQ(convert_length(units(UNIT_CM), UNIT_DATABASE, UNIT_INCH, 7), 7.0 * 10 / mm_per_foot * 12);
    // With a millimetre display unit, the database source is millimetres, so 7 stays 7.
    EXPECT_EQ(convert_length(units(UNIT_MM), UNIT_DATABASE, UNIT_MM, 7), 7);
}

TEST(FormatLength, FeetAndInchesAndMetric) {
    // The input is inches. 30 gives 2' 6"; 11.999995 rounds to 12" and is not carried into feet;
    // 23.999995 rounds up to exactly 2'; 14.125 keeps two decimals, 1' 2.12".
    struct { int unit; double inches; const char* text; } cases[] = {
        {UNIT_INCH, 30, "2' 6\""},
        {UNIT_INCH, 11.999995, "12\""},
        {UNIT_INCH, 23.999995, "2'"},
        {UNIT_INCH, 24, "2'"},
        {UNIT_INCH, -30, "-2' 6\""},
        {UNIT_INCH, 5, "5\""},
        {UNIT_INCH, 0, "0\""},
        {UNIT_INCH, 14.125, "1' 2.12\""},
        {UNIT_MM, 1, "25.4mm"},
        {UNIT_CM, 1, "2.54cm"},
        {UNIT_METER, -100, "-2.54m"},
        {UNIT_FOOT, 18, "1.5'"},
    };
    for (const auto& c : cases) EXPECT_EQ(format_length(units(c.unit), c.inches), c.text) << c.inches;
}

TEST(ParseLength, FormsAndUnits) {
    scoped_locale english(english_like_locale());
    const double mm_per_foot = 304.79999999999995;
    // display is the setting's unit; bare is the unit for a number without a mark. "5'6" is 5 × 12
    // + 6 = 66; "7\"" with a bare unit of foot is still 7, because the mark wins; "abc" gives 0.
    struct { int display; const char* text; int bare; double inches; } cases[] = {
        {UNIT_INCH, "5'6", UNIT_INCH, 66},
        {UNIT_INCH, "5-6", UNIT_INCH, 66},
        {UNIT_INCH, "-5'6", UNIT_INCH, -66},
        {UNIT_INCH, "5'6\"", UNIT_INCH, 66},
        {UNIT_INCH, "5'", UNIT_INCH, 60},
        {UNIT_INCH, "7\"", UNIT_FOOT, 7},
        {UNIT_INCH, "2.5cm", UNIT_INCH, 2.5 * 10 / mm_per_foot * 12},
        {UNIT_INCH, "3mm", UNIT_INCH, 3 / mm_per_foot * 12},
        {UNIT_INCH, "2m", UNIT_INCH, 2.0 * 1000 / mm_per_foot * 12},
        {UNIT_CM, "7", UNIT_DATABASE, 7.0 * 10 / mm_per_foot * 12},
        {UNIT_CM, "7", UNIT_INCH_OR_MM, 7 / mm_per_foot * 12},
        {UNIT_INCH, "7", UNIT_INCH_OR_MM, 7},
        {UNIT_INCH, " 1,200 ", UNIT_INCH, 1200},
        {UNIT_INCH, "abc", UNIT_INCH, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_length(units(c.display), c.text, c.bare), c.inches) << c.text;
}

TEST(ParseLength, ReadsTheLocaleDecimalSeparator) {
    scoped_locale german(german_like_locale());
    // In the German-like locale, "1.234,5" has a dot grouping thousands and a comma before the
    // decimal, giving 1234.5.
    EXPECT_EQ(parse_length(units(UNIT_INCH), "1.234,5\"", UNIT_INCH), 1234.5);
}

TEST(NearZero, Boundary) {
    // The bound is inclusive at 1e-7 for both signs; 1.1e-7 is already outside it.
    EXPECT_TRUE(is_near_zero(1e-7));
    EXPECT_TRUE(is_near_zero(-1e-7));
    EXPECT_FALSE(is_near_zero(1.1e-7));
}
