/*
 * Tests name_for_message: a NUL byte shows as backslash-zero, names up to 80 bytes stay whole, and
 * longer ones keep their first 64 bytes (fewer if that would split a character) followed by the
 * full byte count, so 81 bytes gives 64 plus the suffix.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/trace/bws_message_names.h"

using namespace std::string_literals;

TEST(MessageNames, LongNamesAreCutAndNulBytesShown) {
    const std::string a64(64, 'a');
    const struct {
        std::string name;
        std::string shown;
    } cases[] = {
        {"plain.ini", "plain.ini"},
        {"cut\0here.ini"s, "cut\\0here.ini"},
        {std::string(80, 'n'), std::string(80, 'n')},
        {std::string(81, 'n'), std::string(64, 'n') + "... (81 bytes)"},
        {std::string(65536, 'n'), std::string(64, 'n') + "... (65536 bytes)"},
        // The cut never splits a character: an e-acute that straddles the 64th byte goes whole.
        {std::string(63, 'a') + "\xc3\xa9" + std::string(40, 'b'), std::string(63, 'a') + "... (105 bytes)"},
        {a64 + "\0"s + std::string(40, 'b'), a64 + "... (105 bytes)"},
        {"\0"s + std::string(90, 'b'), "\\0" + std::string(63, 'b') + "... (91 bytes)"},
    };
    for (const auto& c : cases) EXPECT_EQ(name_for_message(c.name), c.shown) << c.name.size();
}
