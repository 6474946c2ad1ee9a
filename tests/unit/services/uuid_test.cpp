/*
 * Checks that new_uuid_text returns 36 lower-case hexadecimal characters in hyphenated groups, and
 * that 100 calls give 100 distinct values.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/sys/uuid.h"

namespace {

// Lower-case hexadecimal digits in groups of 8, 4, 4, 4 and 12 joined by hyphens.
bool has_uuid_form(const std::string& id) {
    // 8 + 4 + 4 + 4 + 12 digits and four hyphens make 36; the hyphens fall at indexes 8, 13, 18
    // and 23.
    if (id.size() != 36) return false;
    for (std::size_t i = 0; i < id.size(); ++i) {
        bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        char c = id[i];
        if (hyphen ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

}  // namespace

TEST(Uuid, FormAndUniqueness) {
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        std::string id = sys::new_uuid_text();
        EXPECT_TRUE(has_uuid_form(id)) << id;
        seen.insert(id);
    }
    // The set keeps one copy of each value, so a repeated id leaves fewer than 100 entries.
    EXPECT_EQ(seen.size(), 100u);
}
