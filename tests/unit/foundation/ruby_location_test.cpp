/*
 * Tests parse_ruby_location and with_edition_contact. parse_ruby_location splits a call-stack line
 * into file, line number and the text after, turns slashes into backslashes and merges doubled
 * ones except a leading pair. with_edition_contact swaps the support contact only under one
 * product name.
 */
#include <gtest/gtest.h>

#include "foundation/settings/bws_application_data.h"
#include "foundation/settings/bws_ruby_location.h"

TEST(RubyLocation, SplitsCallStackLines) {
    // A colon straight after a drive letter stays in the file name, and with no later colon the
    // line is 0.
    struct { const char* text; const char* file; int line; const char* function; } cases[] = {
        {"C:/a/b.rb:12:in m", "C:\\a\\b.rb", 12, "in m"},
        {"/home/u/p.rb:7:in `go'", "\\home\\u\\p.rb", 7, "in `go'"},
        {"no colon here", "", 0, ""},
        {"C:no colon after drive", "C:", 0, ""},
        {"a//b.rb::3", "a\\b.rb", 3, ""},
        {"//server/share.rb:1:x", "\\\\server\\share.rb", 1, "x"},
    };
    for (const auto& c : cases) {
        ruby_location where = parse_ruby_location(c.text);
        EXPECT_EQ(where.file, c.file) << c.text;
        EXPECT_EQ(where.line, c.line) << c.text;
        EXPECT_EQ(where.function, c.function) << c.text;
    }
}

TEST(RubyLocation, EditionContactOnlyForPlinthly) {
    std::string message = "write to support@brightwold.com or support@brightwold.com";
    EXPECT_EQ(with_edition_contact(message), message);
    current_application().product_name = "Plinthly 5D";
    EXPECT_EQ(with_edition_contact(message), "write to support@plinthly5d.com or support@plinthly5d.com");
    current_application().product_name = "Lumivane";
}
