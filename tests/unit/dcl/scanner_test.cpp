/*
 * Checks the DCL token scanner by writing ab_test.dcl and scanning it with scan_dialog. The cases
 * cover how words, numbers, quoted and back-quoted strings and comments become tokens. They also
 * cover which line a token gets, how adjacent strings join, the limit on blanks before a token,
 * and errors for unterminated strings. write_common sets the common file's content, so a scan
 * without errors ends with its token. A scan with a DCL error does not. The last tests follow
 * comments and strings across include boundaries and call dlg_lex past the end of input.
 */
#include <string>
#include <vector>

#include "dcl_fixture.h"

namespace {

// One text to scan, named for the failure message.
struct scan_case {
    const char* name;
    std::string text;
    std::string expected;  // "file:line token" for each token, "! file(line) message" for each error
};

class ScannerTest : public DclTest {
protected:
    // Reads every token of ab_test (and its includes and the common file) into the log.
    std::string scan(const std::string& text) {
        // Overwrites ab_test.dcl, so each case scans only its own text.
        write_dcl("ab_test.dcl", text);
        return scan_dialog("ab_test");
    }
};

TEST_F(ScannerTest, TokensValuesAndLines) {
    // One word, so a clean scan ends with "comm_obrn_common.dcl:1 STR:common_word".
    write_common("common_word\n");
    // Worked examples: "--5" stays one INT keeping its text, and "5." gives INT 5 and then '.'.
    // "7abc" splits into INT 7 and STR abc. A byte above 127 is logged by its number (#200). 499
    // blanks before x still scan; 500 overflow and abandon the load. An 800-character string is
    // not held to that limit. A NUL or an open comment ends the input, so no common token follows.
    const scan_case cases[] = {
        {"classification order", "check_box Label value_table value_tablex true FOOT dc_x rb_y local_var dialog",
         "ab_test.dcl:1 KW:check_box | ab_test.dcl:1 STR:Label | ab_test.dcl:1 VALUE_TABLE | "
         "ab_test.dcl:1 STR:value_tablex | ab_test.dcl:1 INT:1 | ab_test.dcl:1 INT:0 | ab_test.dcl:1 CMD:dc_x | "
         "ab_test.dcl:1 CMD:rb_y | ab_test.dcl:1 LOCAL:local_var | ab_test.dcl:1 KW:dialog | "
         "comm_obrn_common.dcl:1 STR:common_word"},
        {"numbers, members and dots", "--5 -.5 .5 5. 5.x 1.25 - a.b 7abc",
         "ab_test.dcl:1 INT:--5 | ab_test.dcl:1 REAL:-.5 | ab_test.dcl:1 REAL:.5 | ab_test.dcl:1 INT:5 | "
         "ab_test.dcl:1 '.' | ab_test.dcl:1 INT:5 | ab_test.dcl:1 MEMBER:.x | ab_test.dcl:1 REAL:1.25 | "
         "ab_test.dcl:1 '-' | ab_test.dcl:1 STR:a | ab_test.dcl:1 MEMBER:.b | ab_test.dcl:1 INT:7 | "
         "ab_test.dcl:1 STR:abc | comm_obrn_common.dcl:1 STR:common_word"},
        {"escapes", "\"a\\\"b\\nc\\d\" `x\"y`",
         "ab_test.dcl:1 STR:a\"b\\nc\\d | ab_test.dcl:1 BQ:`x\"y` | comm_obrn_common.dcl:1 STR:common_word"},
        {"lines are counted when the next token starts", "a\r\n\n  b /* one\ntwo */ c // x\n\nd\n",
         "ab_test.dcl:1 STR:a | ab_test.dcl:3 STR:b | ab_test.dcl:4 STR:c | ab_test.dcl:6 STR:d | "
         "comm_obrn_common.dcl:1 STR:common_word"},
        {"continued strings", "\"ab\"\n  \"cd\" \"ef\" + // note\n\"gh\" \"ij\" +\n\"kl\"",
         "ab_test.dcl:2 STR*:abcd | ab_test.dcl:3 STR*:efgh | ab_test.dcl:3 STR:ij | ab_test.dcl:3 '+' | "
         "ab_test.dcl:4 STR:kl | comm_obrn_common.dcl:1 STR:common_word"},
        {"continued back-quoted strings", "`ab` +\n  `cd` `ef` // x\n`gh`",
         "ab_test.dcl:2 BQ:`abcd` | ab_test.dcl:2 BQ:`ef` | ab_test.dcl:3 BQ:`gh` | "
         "comm_obrn_common.dcl:1 STR:common_word"},
        {"continuation mark", "\"ab\"\n\"cd\" \"ab \"\n\"cd\" \"ab\\n\"\n\"cd\" \"ab\"\n\" cd\" \"a\"\n\"cd\" \"ab\"\n\"\\\"c\" \"z\"",
         "ab_test.dcl:2 STR*:abcd | ab_test.dcl:3 STR:ab cd | ab_test.dcl:4 STR:ab\\ncd | ab_test.dcl:5 STR:ab cd | "
         "ab_test.dcl:6 STR:acd | ab_test.dcl:7 STR*:ab\"c | ab_test.dcl:7 STR:z | comm_obrn_common.dcl:1 STR:common_word"},
        {"unterminated strings", "\"open\nnext `open\nlast",
         "! ab_test.dcl(1) Unterminated quoted string - missing \" | ab_test.dcl:2 STR:next | "
         "! ab_test.dcl(2) Unterminated quote - missing ' | ab_test.dcl:3 STR:last"},
        {"characters the grammar does not use", "@ \xC8 #",
         "ab_test.dcl:1 '@' | ab_test.dcl:1 #200 | ab_test.dcl:1 '#' | comm_obrn_common.dcl:1 STR:common_word"},
        {"NUL ends the input", std::string("a\0b", 3), "ab_test.dcl:1 STR:a"},
        {"word beginning with #", "#foo #else", "ab_test.dcl:1 STR:#foo | ab_test.dcl:1 STR:#else | "
                                                "comm_obrn_common.dcl:1 STR:common_word"},
        {"token limit reached", std::string(499, ' ') + "x",
         "ab_test.dcl:1 STR:x | comm_obrn_common.dcl:1 STR:common_word"},
        {"token limit passed", std::string(500, ' ') + "x",
         "! ab_test.dcl(1) Token buffer overflow | abandoned: Token buffer overflow"},
        {"600 blanks", std::string(600, ' '), "! ab_test.dcl(1) Token buffer overflow | abandoned: Token buffer overflow"},
        {"an open comment swallows the common file", "a /* open", "ab_test.dcl:1 STR:a"},
        {"a string is not limited", "\"" + std::string(800, 'x') + "\"",
         "ab_test.dcl:1 STR:" + std::string(800, 'x') + " | comm_obrn_common.dcl:1 STR:common_word"},
    };
    for (const scan_case& c : cases) {
        // Each case compares only its own tokens.
        log.clear();
        EXPECT_EQ(scan(c.text), c.expected) << c.name;
    }
}

TEST_F(ScannerTest, AcrossIncludeBoundaries) {
    write_common("common\n");
    write_dcl("outer.dcl", "o1\n#include \"inner\"\no2 \"bad\n/* left open\n");
    write_dcl("inner.dcl", "i1\n\n\n\n\n\n\n\n\n\n\ni12 \"bad\n");
    EXPECT_EQ(scan("m1\n#include \"outer\"\nm3 */ m3b\n"),
              "ab_test.dcl:1 STR:m1 | outer:1 STR:o1 | inner:1 STR:i1 | inner:12 STR:i12 | "
              "! inner(12) Unterminated quoted string - missing \" | outer:3 STR:o2 | "
              "! outer(3) Unterminated quoted string - missing \" | ab_test.dcl:3 STR:m3b");
}

TEST_F(ScannerTest, EndOfInputRepeats) {
    // No write_common here, so the common file is missing.
    write_dcl("ab_test.dcl", "x");
    recording_loader loader(log);
    // Opens the main file directly, so dlg_lex can be called token by token.
    ASSERT_TRUE(loader.open_main_file("ab", "ab_test", "", true));
    EXPECT_EQ(loader.dlg_lex(), DCL_STRING_CONSTANT);
    // At the end of ab_test the scanner turns to the missing common file, counts the error and
    // returns 0.
    EXPECT_EQ(loader.dlg_lex(), 0);  // the missing common file is a DCL error
    EXPECT_EQ(loader.dlg_lex(), 0);
    // Repeated 0 returns count the missing file only once.
    EXPECT_EQ(loader.error_count, 1);
}

}  // namespace
