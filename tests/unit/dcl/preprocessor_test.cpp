/*
 * Checks the DCL loader's preprocessing: the #define, #ifdef, #else and #endif directives,
 * #include with its depth limit and folder checks, the refusal of dialog names that leave the
 * application folder, and when the common control file is read. Most tests scan a fixture dialog
 * with scan_dialog and compare the logged tokens and errors, joined by " | ", with the expected
 * text. Tokens read "file:line KIND:text" and errors read "! file(line) message". Messages shown
 * to the user land in shown, apart from the log. A dialog scanned without DCL errors ends with the
 * tokens of the common file.
 */
#include <algorithm>
#include <filesystem>
#include <string>

#include "dcl_fixture.h"
#include "foundation/trace/bws_message_names.h"

namespace {

const std::string common = "comm_obrn_common.dcl:1 STR:c1 | comm_part:1 STR:from_part | comm_obrn_common.dcl:3 STR:c3";

class PreprocessorTest : public DclTest {
protected:
    void SetUp() override {
        DclTest::SetUp();
        // Runs before every test, so the common file that CommonFileIsReadOnlyWithoutErrors
        // removes is back for the next test.
        copy_fixtures();
    }
};

// One scan of a fixture dialog, checked on its tokens and on the define string it leaves.
struct directive_case {
    const char* file;
    // Blank-separated words passed to the scan as the defines already given.
    const char* defines;
    std::string expected;
    // The define string after the scan: each #define adds its word, even one that is already
    // there.
    const char* define_string_after;
};

TEST_F(PreprocessorTest, DirectivesAndTheirQuirks) {
    // The define_forms case takes only "#define" followed by one blank; a tab or no blank is an
    // error, so the string ends as "first second". A case with a DCL error has no common tokens.
    const directive_case cases[] = {
        {"conditions", "modal", "conditions.dcl:2 STR:modal_text | conditions.dcl:9 STR:after | " + common, "modal"},
        {"conditions", "", "conditions.dcl:4 STR:other_text | conditions.dcl:9 STR:after | " + common, ""},
        {"conditions", "move_to_cursor",
         "conditions.dcl:4 STR:other_text | conditions.dcl:7 STR:cursor_text | conditions.dcl:9 STR:after | " + common,
         "move_to_cursor"},
        // A define of a word already given by the options makes two words, which never match.
        {"define_then_ifdef", "modal", "define_then_ifdef.dcl:5 STR:end | " + common, "modal modal"},
        {"define_then_ifdef", "", "define_then_ifdef.dcl:3 STR:kept | define_then_ifdef.dcl:5 STR:end | " + common,
         "modal"},
        {"define_forms", "",
         "! define_forms.dcl(3) #define line not properly formed: #define\tthird | "
         "! define_forms.dcl(4) #define line not properly formed: #definefourth",
         "first second"},
        // Two blanks compare " modal"; no blank compares the name without its first letter.
        {"ifdef_forms", "modal", "ifdef_forms.dcl:5 STR:no_blank | ifdef_forms.dcl:8 STR:tab | " + common, "modal"},
        // Skipping does not nest: the inner endif ends it and the outer one has nothing to close.
        {"nested_skip", "",
         "nested_skip.dcl:5 STR:shown | ! nested_skip.dcl(6) Unexected endif | nested_skip.dcl:7 STR:tail", ""},
        {"else_without_ifdef", "",
         "else_without_ifdef.dcl:1 STR:a | ! else_without_ifdef.dcl(4) Unexected endif | else_without_ifdef.dcl:5 STR:c",
         ""},
        // Without a final line end the endif is no directive: skipping runs on through the
        // common file; outside skipped text it is a word.
        {"endif_at_end", "", "", ""},
        {"endif_word_at_end", "", "endif_word_at_end.dcl:1 STR:a | endif_word_at_end.dcl:2 STR:#endif | " + common, ""},
        {"include_main", "",
         "include_main.dcl:1 STR:m1 | inc_outer:1 STR:o1 | inc_inner:1 STR:i1 | inc_outer:3 STR:o3 | "
         "include_main.dcl:3 STR:m3 | odd name.txt:1 STR:odd | include_main.dcl:6 STR:m6 | " + common,
         ""},
        {"include_escape", "",
         "include_escape.dcl:1 STR:a | ! include_escape.dcl(2) DCL file name leaves the application folder: .. (appl: ab) | "
         "include_escape.dcl:4 STR:b",
         ""},
    };
    for (const directive_case& c : cases) {
        // The log keeps growing over scans, so each case starts it empty.
        log.clear();
        EXPECT_EQ(scan_dialog(c.file, c.defines), c.expected) << c.file << " with " << c.defines;
        EXPECT_EQ(last_define_string, c.define_string_after) << c.file;
    }
}

// include_main includes missing.dcl: the failed open is shown to the user but is no DCL error, so
// the common tokens still follow in the case above.
TEST_F(PreprocessorTest, MissingIncludeIsReportedButNoDclError) {
    const std::string tokens = scan_dialog("include_main");
    // No "! " entry means no DCL error reached the log.
    EXPECT_EQ(tokens.find("! "), std::string::npos) << tokens;
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].starts_with("Cannot open DCL input file: missing.dcl (appl: ab) dcl: ")) << shown[0];
}

// include_escape's ".." is a DCL error in the log, while its include of "." goes to the open and
// is only shown.
TEST_F(PreprocessorTest, IncludeOfADotNamesNoFile) {
    scan_dialog("include_escape");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].starts_with("Cannot open DCL input file: . (appl: ab)")) << shown[0];
}

TEST_F(PreprocessorTest, SelfIncludeStopsAtTheDepthLimit) {
    const std::string tokens = scan_dialog("self_include");
    // Only the innermost refused include reports the depth error, once.
    EXPECT_EQ(std::count(log.begin(), log.end(), "! self_include(1) DCL include nesting too deep: self_include"), 1);
    // One x for the main file and one for each of the include_depth_limit nested levels.
    EXPECT_EQ(static_cast<size_t>(std::count_if(log.begin(), log.end(),
                                                [](const std::string& e) { return e.ends_with(" STR:x"); })),
              cl_dcl_loader::include_depth_limit + 1);
    // The main file, named with its extension, logs its x last.
    EXPECT_TRUE(log.back().ends_with("self_include.dcl:2 STR:x")) << tokens;
}

// Each case gives an application code, a dialog name and an explicit file that must not be opened.
// Refused are upward paths, absolute and drive-prefixed names, backslash paths, a slash or ".." in
// the code, and NUL bytes.
TEST_F(PreprocessorTest, NamesThatLeaveTheApplicationFolderAreRefused) {
    using namespace std::string_literals;
    const std::string leaves = "Dialog not loaded: the name leaves the application folder: ";
    const std::string nul = "Dialog not loaded: the name holds a NUL byte: ";
    const struct {
        std::string code, name, explicit_file, report;
    } cases[] = {
        {"ab", "ab_x/../../../y", "", leaves},
        {"ab", "/etc/passwd", "", leaves},
        {"a/b", "a/b_x", "", leaves},
        {"..", "x", "", leaves},
        {"ab", "c:x", "", leaves},
        {"ab", "ab_x\\..\\..\\y", "", leaves},
        // The system would open the name cut at the NUL byte: "ab_x" here.
        {"ab", "ab_x\0../y"s, "", nul + "ab_x\\0../y"},
        {"a\0b"s, "ab_x", "", nul},
        {"ab", "ab_x", root + "/appl/ab/dcl/plain.dcl\0.txt"s, nul},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(name_for_message(c.code + " " + c.name + " " + c.explicit_file));
        // A fresh loader per case keeps error_count at exactly the one error of this case.
        recording_loader loader(log);
        shown.clear();
        // -1 is the refusal; nothing is loaded.
        EXPECT_EQ(loader.parse_dcl_files(c.code, c.name, c.explicit_file, true), -1);
        EXPECT_EQ(loader.error_count, 1);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_TRUE(shown[0].starts_with(c.report)) << shown[0];
    }
}

// A clean dialog gets the common tokens. After DCL errors a trace reports that they are skipped. A
// missing common file is itself a DCL error.
TEST_F(PreprocessorTest, CommonFileIsReadOnlyWithoutErrors) {
    EXPECT_EQ(scan_dialog("plain"), "plain.dcl:1 STR:plain | " + common);

    log.clear();
    // The traces are cleared so the search below sees only this scan's lines.
    all_traces.clear();
    EXPECT_EQ(scan_dialog("nested_skip"),
              "nested_skip.dcl:5 STR:shown | ! nested_skip.dcl(6) Unexected endif | nested_skip.dcl:7 STR:tail");
    EXPECT_TRUE(std::any_of(all_traces.begin(), all_traces.end(), [](const std::string& line) {
        return line.find("REPORT: There were errors in the main dialog. Common controls are being skipped") !=
               std::string::npos;
    }));

    std::filesystem::remove(root + "/appl/comm/dcl/comm_obrn_common.dcl");
    log.clear();
    // The missing common file's error is placed on the main file's last line read.
    EXPECT_EQ(scan_dialog("plain"),
              "plain.dcl:1 STR:plain | ! plain.dcl(1) ***** Common control file: comm_obrn_common.dcl not found.");
}

// With no defines, conditions skips the modal text; none of it may reach standard output.
TEST_F(PreprocessorTest, SkippedTextIsNotEchoedToStandardOutput) {
    testing::internal::CaptureStdout();
    scan_dialog("conditions");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

}  // namespace
