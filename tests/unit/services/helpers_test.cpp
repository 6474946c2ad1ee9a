/*
 * Checks the text helpers from bws_helpers.h with tables of cases: colour parsing and formatting,
 * path normalizing and file-name extraction, substring replacement, escaping and unescaping, and
 * system and rectangle description texts.
 */
#include <gtest/gtest.h>

#include "foundation/services/bws_helpers.h"

TEST(Helpers, ParseColorText) {
    // Red goes in the low byte. For "300,-1": 300 & 0xFF is 0x2C for red and -1 becomes 0xFF for
    // green, which gives 0x00FF2C.
    struct { const char* text; COLORREF color; } cases[] = {
        {"255,0,0", 0x0000FF},
        {"0,255,0", 0x00FF00},
        {"1,,2,3", 0x030201},          // empty pieces are skipped
        {"300,-1", 0x00FF2C},          // each number is cut to its low byte
        {"", 0},
        {"#FF0000", 0xFF0000},         // taken unchanged: blue as a COLORREF
        {"#0A0B0C", 0x0A0B0C},
        {"xx#12345678", 0},
        {"#12345678", 0x345678},       // the last six characters
        {"#FFF", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_color_text(c.text), c.color) << c.text;
    // The formatter reads red from the low byte, so 0x030201 comes out as red 1, green 2, blue 3.
    EXPECT_EQ(format_rgb_text(0x030201), "(1, 2, 3)");
}

TEST(Helpers, NormalizePathAndFileName) {
    struct { const char* in; const char* out; } paths[] = {
        {"a/b//c", "a/b/c"},
        {"a\\b\\\\c", "a/b/c"},
        {"//server/share//x", "//server/share/x"},
        {"a///b", "a//b"},             // one pass, pairs without overlap
        {"/", "/"},
        {"", ""},
    };
    for (const auto& c : paths) {
        std::string path = c.in;
        normalize_path(path);
        EXPECT_EQ(path, c.out) << c.in;
    }
    struct { const char* in; const char* name; } names[] = {
        {"/a/b/c.txt", "c.txt"}, {"C:\\x\\y.dr", "y.dr"}, {"C:y.dr", "y.dr"}, {":y", ":y"}, {"plain", "plain"},
        {"dir/", ""},
    };
    for (const auto& c : names) EXPECT_EQ(get_file_name(c.in), c.name) << c.in;
}

TEST(Helpers, ReplaceText) {
    std::string text = "aXbXXc";
    // Replacement continues after each inserted "XX", so new text is never matched again: the
    // three X's become six, and the call returns 3.
    EXPECT_EQ(replace_text(text, "X", "XX"), 3);
    EXPECT_EQ(text, "aXXbXXXXc");
    // An empty pattern replaces nothing, returns 0 and leaves the text unchanged.
    EXPECT_EQ(replace_text(text, "", "y"), 0);
}

TEST(Helpers, EscapeAndUnescape) {
    struct { std::string plain, escaped; } cases[] = {
        {"a b", "a%20b"},
        {"a\tb", "a% 9b"},
        {"safe-_Name09", "safe-_Name09"},
        {"9%9x", "9%259x"},            // "%" then 9 and more: not taken as escaped
        {"caf\xC3\xA9", "caf%c3%a9"},
        {"x/y.z", "x%2fy%2ez"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(escape_bad_chars(c.plain), c.escaped) << c.plain;
        EXPECT_EQ(unescape_bad_chars(c.escaped), c.plain) << c.escaped;
    }
    EXPECT_EQ(escape_bad_chars("ab%41"), "ab%41");  // already escaped
    EXPECT_EQ(escape_bad_chars("a%9"), "a%9");
    EXPECT_EQ(unescape_bad_chars("ab%41"), "abA");
    EXPECT_EQ(unescape_bad_chars("end%"), "end");
    EXPECT_EQ(unescape_bad_chars("a%00b%zzc"), "abc");  // a zero byte appends nothing
    EXPECT_EQ(unescape_bad_chars("plain"), "plain");
}

TEST(Helpers, SystemTexts) {
    EXPECT_EQ(get_windows_version().find("Linux "), 0u);
    EXPECT_NE(get_windows_version().find(" Build: "), std::string::npos);
    EXPECT_FALSE(get_clock_text().empty());
    // The size is right minus left and bottom minus top: 110 - 10 = 100 and 70 - 20 = 50.
    EXPECT_EQ(format_rect_text(ui::Rect{10, 20, 110, 70}, "dialog"), "RC: dialog: 10,20 110,70 size: 100 x 50");
}
