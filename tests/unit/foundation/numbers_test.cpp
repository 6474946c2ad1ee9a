/*
 * Tests the 32-bit number helpers: text conversions that clamp out-of-range input to the type's
 * limits, a truncating double_to_int that gives INT32_MIN for NaN, infinities and values far out
 * of range, a short double_to_text and a locale-free atof_c.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/settings/bws_numbers.h"

TEST(Numbers, Atoi32SaturatesLikeTheWindowsRuntime) {
    struct { const char* text; int32_t expected; } cases[] = {
        {"42abc", 42}, {"  -17", -17}, {"+5", 5}, {"abc", 0}, {"", 0},
        {"2147483647", INT32_MAX}, {"2147483648", INT32_MAX}, {"-2147483648", INT32_MIN},
        {"-99999999999999999999", INT32_MIN}, {"99999999999999999999", INT32_MAX},
    };
    for (const auto& c : cases) EXPECT_EQ(atoi32(c.text), c.expected) << c.text;
}

TEST(Numbers, Strtoul32) {
    EXPECT_EQ(strtoul32("16777215"), 0xFFFFFFu);
    EXPECT_EQ(strtoul32("4294967296"), UINT32_MAX);
    // A negative input, like one too big for 32 bits, comes back as UINT32_MAX.
    EXPECT_EQ(strtoul32("-1"), UINT32_MAX);
    EXPECT_EQ(strtoul32("x1"), 0u);
}

TEST(Numbers, DoubleToIntIsDefinedEverywhere) {
    EXPECT_EQ(double_to_int(3.9), 3);
    EXPECT_EQ(double_to_int(-3.9), -3);
    EXPECT_EQ(double_to_int(std::nan("")), INT32_MIN);
    EXPECT_EQ(double_to_int(1e300), INT32_MIN);
    EXPECT_EQ(double_to_int(-std::numeric_limits<double>::infinity()), INT32_MIN);
    // Truncation brings 2147483647.5 down to INT32_MAX, so it still fits and is not mapped to
    // INT32_MIN.
    EXPECT_EQ(double_to_int(2147483647.5), INT32_MAX);
}

TEST(Numbers, DoubleToText) {
    EXPECT_EQ(double_to_text(0.5), "0.5");
    EXPECT_EQ(double_to_text(1.0 / 3.0), "0.333333333");
    // Magnitudes this small print as plain 0 rather than in exponent form.
    EXPECT_EQ(double_to_text(1e-8), "0");
    EXPECT_EQ(double_to_text(-1e-8), "0");
    EXPECT_EQ(double_to_text(std::nan("")), "0");
    EXPECT_EQ(double_to_text(1e20), "1e+20");
}

TEST(Numbers, AtofIgnoresTheProcessLocale) {
    EXPECT_DOUBLE_EQ(atof_c("2.5x"), 2.5);
    EXPECT_DOUBLE_EQ(atof_c("abc"), 0.0);
}
