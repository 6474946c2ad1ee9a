/*
 * Tests format_text, a printf-style formatter over typed arguments that throws format_error on a
 * kind mismatch, an unsupported or unfinished specifier, or too few arguments.
 */
#include <gtest/gtest.h>

#include "foundation/trace/bws_format.h"

TEST(FormatChecked, FormatsLikePrintf) {
    EXPECT_EQ(format_text("%d|%5s|%-3d|%%|%x", 42, "ab", 7, 255u), "42|   ab|7  |%|ff");
    EXPECT_EQ(format_text("%.1f %g %e", 2.25, 0.5, 1e10), "2.2 0.5 1.000000e+10");
    EXPECT_EQ(format_text("%*d|%.*f", 4, 7, 2, 3.14159), "   7|3.14");
    EXPECT_EQ(format_text("%s", std::string("whole")), "whole");
    EXPECT_EQ(format_text("%c", 'Z'), "Z");
    EXPECT_EQ(format_text("%lg %ld %I64d", 1.5, 3L, 1LL << 40), "1.5 3 1099511627776");
}

// Without ll or I64 an integer is cut to 32 bits: -1 under %x prints eight f digits, and
// 0x1FFFFFFFF keeps its low 32 bits, all ones, which %d reads as -1.
TEST(FormatChecked, IntegersWithoutWideModifierUseTheLow32Bits) {
    EXPECT_EQ(format_text("%x", -1), "ffffffff");
    EXPECT_EQ(format_text("%d", 0x1FFFFFFFFLL), "-1");
    EXPECT_EQ(format_text("%llx", -1LL), "ffffffffffffffff");
}

TEST(FormatChecked, MismatchesThrowInsteadOfReadingGarbage) {
    EXPECT_THROW(format_text("%s", 1.5), format_error);
    EXPECT_THROW(format_text("%d", 1.5), format_error);
    EXPECT_THROW(format_text("%d", "text"), format_error);
    EXPECT_THROW(format_text("%g", 3), format_error);
    EXPECT_THROW(format_text("%p", 3), format_error);
    EXPECT_THROW(format_text("%n", 3), format_error);
    EXPECT_THROW(format_text("%", 3), format_error);
    EXPECT_THROW(format_text("%s %s", "one"), format_error);
}

// Text inside an argument is printed as is, not read as a format, and a null C string prints
// (null).
TEST(FormatChecked, OutsideTextIsOnlyAnArgument) {
    std::string hostile = "%s%n%d";
    EXPECT_EQ(format_text("%s", hostile), hostile);
    EXPECT_EQ(format_text("%s", static_cast<const char*>(nullptr)), "(null)");
}
