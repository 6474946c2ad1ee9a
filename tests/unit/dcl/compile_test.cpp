/*
 * Tests the DCL dialog compile through CompileTest. Each case writes a dialog file and the common
 * controls file into the scratch application folder, loads one dialog, and checks the load's
 * answer, 0 when loaded and -1 when not. It also checks the error reports captured in shown, one
 * string per report. A compile error report joins a header naming the dialog and main file, the
 * advice line, and one "file(line):  message" entry per DCL error. Further tests cover included
 * files, missing files, the error limit and the prepared fixture application folders.
 */
#include <string>

#include "compile_fixture.h"

namespace {

// This is the second line of every compile error report, between the header and the error entries.
const char* const report_advice = "    Dialog not compiled properly -  click More for error list\n\n";

// main_text is written to a file named after dialog. So the "another dialog of the file" case
// writes ab_other.dcl holding only ab_test, and the load finds no ab_other in it.
struct compile_case {
    const char* name;
    std::string main_text;
    std::string common_text;
    const char* dialog;
    int answer;
    std::string report;  // the one error report shown, empty for none
};

TEST_F(CompileTest, Reports) {
    const std::string ok_common = "ok_cancel : row { retirement_button { label = \"OK\"; } }\n";
    const compile_case cases[] = {
        {"found without errors", "ab_test : dialog { ok_cancel; }", ok_common, "ab_test", 0, ""},
        {"another dialog of the file", "ab_test : dialog { ok_cancel; }", ok_common, "ab_other", -1,
         "Dialog 'ab_other' not loaded. Dialog was not found in DCL file: (ab_other.dcl)."},
        {"one syntax error", "ab_test : dialog {\n check_box ;\n}", ok_common, "ab_test", -1,
         std::string("Dialog Compile Error ab_test: ab_test.dcl\n") + report_advice +
             "ab_test.dcl(2):  Syntax error\n\nab_test.dcl(2):  Unknown Syntax error in dialog\n\n"},
        {"errors in a dialog that is not built", "ab_x : dialog { margx = \"a\"; }\nab_test : dialog { }", ok_common,
         "ab_test", -1,
         std::string("Dialog Compile Error ab_test: ab_test.dcl\n") + report_advice +
             "ab_test.dcl(1):  Cannot set this variable to a string. Integer value expected.: 'a'\n\n"},
        {"not found with errors reports the errors", "ab_x : dialog { margx = \"a\"; }", ok_common, "ab_test", -1,
         std::string("Dialog Compile Error ab_test: ab_test.dcl\n") + report_advice +
             "ab_test.dcl(1):  Cannot set this variable to a string. Integer value expected.: 'a'\n\n"},
        {"an include without template fails the load",
         "ab_test : dialog {\n no_such_part;\n}\n", ok_common, "ab_test", -1,
         std::string("Dialog Compile Error ab_test: ab_test.dcl\n") + report_advice +
             "ab_test.dcl(3):  Control to include not found: no_such_part\n\n"
             "ab_test.dcl(3):  UNKNOWN CONTROL: no_such_part no_such_part sid: no_such_part-0: bskip: 0 global:  :\n\n"},
        {"templates that include each other end with an error",
         "a : column { b; }\nb : column { a; }\nab_test : dialog { a; }", "", "ab_test", -1,
         std::string("Dialog Compile Error ab_test: ab_test.dcl\n") + report_advice +
             "ab_test.dcl(3):  Control template includes itself: a\n\n"
             "ab_test.dcl(3):  UNKNOWN CONTROL: a a sid: a-1: bskip: 0 global:  :\n\n"},
        {"a template built on itself", "a : a { }\nab_test : dialog { a; }", "", "ab_test", -1,
         std::string("Dialog Compile Error ab_test: ab_test.dcl\n") + report_advice +
             "ab_test.dcl(2):  Control template includes itself: a\n\n"
             "ab_test.dcl(2):  UNKNOWN CONTROL: a a sid: : bskip: 0 global:  :\n\n"},
        {"a template header inside the dialog", "ab_test : dialog {\n t : text { }\n}", "", "ab_test", -1,
         std::string("Dialog Compile Error ab_test: ab_test.dcl\n") + report_advice +
             "ab_test.dcl(2):  Main dialog definition was not closed properly - missing '}'\n\n"},
    };
    // Each case writes its own common file, so the cases with an empty common text do not see the
    // ok_cancel template written by earlier ones. shown is cleared each time because reports
    // accumulate across loads.
    for (const compile_case& c : cases) {
        shown.clear();
        write_common(c.common_text);
        write_dcl(std::string(c.dialog) + ".dcl", c.main_text);
        EXPECT_EQ(load(c.dialog), c.answer) << c.name;
        if (c.report.empty()) {
            EXPECT_TRUE(shown.empty()) << c.name << ": " << joined(shown);
        } else {
            // Checking the count first keeps shown[0] from being read when nothing was shown. A
            // failure stops the whole test, not only this case.
            ASSERT_EQ(shown.size(), 1u) << c.name << ": " << joined(shown);
            EXPECT_EQ(shown[0], c.report) << c.name;
        }
    }
}

TEST_F(CompileTest, ErrorsOfIncludedFilesNameTheirFile) {
    write_dcl("ab_parts.dcl", "part : column {\n\n margx = 1.5;\n}\n");
    EXPECT_EQ(compile("#include \"ab_parts\"\nab_test : dialog { part; }"), -1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], std::string("Dialog Compile Error ab_test: ab_test.dcl\n") + report_advice +
                            "ab_parts(3):  Cannot set this variable to a floating point value. Integer value "
                            "expected.: '1.5'\n\n");
    // The DCL error was also traced the moment it was found.
    EXPECT_NE(std::find(log.begin(), log.end(),
                        "! ab_parts(3) Cannot set this variable to a floating point value. Integer value "
                        "expected.: '1.5'"),
              log.end());
}

TEST_F(CompileTest, MissingFiles) {
    write_common("");
    // The main file: reported only when the request asks for reports.
    EXPECT_EQ(load("ab_missing", true), -1);
    ASSERT_EQ(shown.size(), 1u);
    // Only the start is compared because more text follows the file and application names.
    EXPECT_TRUE(shown[0].starts_with("Cannot open DCL input file: ab_missing.dcl (appl: ab)")) << shown[0];
    shown.clear();
    EXPECT_EQ(load("ab_missing", false), -1);
    EXPECT_TRUE(shown.empty());

    // An include file: reported, skipped, and the dialog still loads.
    write_dcl("ab_test.dcl", "#include \"ab_nowhere\"\nab_test : dialog { text { label = \"t\"; } }");
    EXPECT_EQ(load("ab_test"), 0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].starts_with("Cannot open DCL input file: ab_nowhere.dcl (appl: ab)")) << shown[0];
    // The single text control is the only item, because the missing include contributes nothing.
    EXPECT_EQ(dialog->items().size(), 1u);

    // The common file: a DCL error that fails every load.
    shown.clear();
    std::filesystem::remove(root + "/appl/comm/dcl/comm_obrn_common.dcl");
    EXPECT_EQ(load("ab_test"), -1);
    ASSERT_EQ(shown.size(), 3u) << joined(shown);
    EXPECT_TRUE(shown[1].starts_with("Cannot open DCL input file: comm_obrn_common.dcl (appl: comm)")) << shown[1];
    EXPECT_EQ(shown[2], std::string("Dialog Compile Error ab_test: ab_test.dcl\n") + report_advice +
                            "ab_test.dcl(2):  ***** Common control file: comm_obrn_common.dcl not found.\n\n");
}

TEST_F(CompileTest, EleventhErrorAbandonsTheCompile) {
    std::string text = "ab_test : dialog {\n";
    for (int line = 0; line < 6; ++line) text += "margx = \"a\"; margy = \"b\";\n";
    EXPECT_EQ(compile(text + "}"), -1);
    EXPECT_EQ(error_count, 11);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].starts_with(std::string("Dialog Compile Error: ab_test: ab_test.dcl Too many syntax errors "
                                                 "in dialog:\n") + report_advice))
        << shown[0];
    EXPECT_TRUE(shown[0].ends_with("ab_test.dcl(7):  Cannot set this variable to a string. Integer value expected.: "
                                   "'a'\n\n"))
        << shown[0];
}

// Fixture application folders, each with its own common controls file.
TEST_F(CompileTest, FixtureApplicationFolders) {
    // items is compared only when report_start is empty, that is, when the load must succeed.
    struct folder_case {
        const char* folder;
        const char* dialog;
        int answer;
        const char* report_start;
        int items;
    };
    const folder_case cases[] = {
        // Eight controls of the dialog, the two of the common template and their two copies.
        {"complete", "ab_options", 0, "", 12},
        {"complete", "ab_broken", -1, "Dialog Compile Error ab_broken: ab_broken.dcl\n", 0},
        {"no_common", "ab_options", -1, "Cannot open DCL input file: comm_obrn_common.dcl", 0},
    };
    for (const folder_case& c : cases) {
        shown.clear();
        // This replaces the scratch root that SetUp set, so the load reads the prepared folder
        // instead. TearDown clears the override.
        application_folder_override() = std::string(LUMIVANE_FIXTURES) + "/compile/" + c.folder;
        EXPECT_EQ(load(c.dialog), c.answer) << c.folder << " " << c.dialog;
        // An empty report_start marks a case that must show nothing and build exactly items dialog
        // items.
        if (*c.report_start == '\0') {
            EXPECT_TRUE(shown.empty()) << joined(shown);
            EXPECT_EQ(dialog->items().size(), static_cast<size_t>(c.items)) << c.folder;
        } else {
            ASSERT_FALSE(shown.empty()) << c.folder << " " << c.dialog;
            EXPECT_TRUE(shown[0].starts_with(c.report_start)) << shown[0];
        }
    }
}

}  // namespace
