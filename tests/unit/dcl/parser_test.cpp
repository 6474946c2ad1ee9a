/*
 * Tests for the DCL parser, driven through recording_loader, which appends one log entry per
 * parser action, error and trace. The parse helper writes the text to ab_test.dcl over an empty
 * common file. It then parses dialog ab_test with lv known as a local, keeps the return value and
 * the recorded items, and joins the log into one string for comparison. Other tests cover error
 * recovery, input that runs on into the common file, the parser stack limit, nesting of
 * current_dcl_loader, the error limit, and which record fields attributes land in.
 */
#include <algorithm>
#include <string>

#include "dcl_fixture.h"

namespace {

// One table row: name labels a failing case, and text is the whole contents of ab_test.dcl.
struct parse_case {
    const char* name;
    std::string text;
    std::string expected;  // actions, "! file(line) DCL error" and "~ trace" in order
};

class ParserTest : public DclTest {
protected:
    void SetUp() override {
        DclTest::SetUp();
        // Every test starts with an empty common file. Tests that need templates from it rewrite
        // it before parsing.
        write_common("");
    }

    std::string parse(const std::string& text, bool command_table_built = true) {
        // The log is cleared on each call, so a row's joined log holds only its own entries.
        log.clear();
        write_dcl("ab_test.dcl", text);
        recording_loader loader(log);
        // lv is declared as a local. That is why lv = dc_get() records local=lv and lv as a
        // parameter gets kind=2 while other parameters get kind=1.
        loader.locals = {"lv"};
        // Passing false takes the path where command names cannot be looked up; see
        // CommandTableNotBuilt.
        loader.command_table_built = command_table_built;
        answer = loader.parse_dcl_files("ab", "ab_test", "", true);
        // The items are copied out because the loader is destroyed when parse returns.
        items = loader.items;
        return joined(log);
    }

    int answer = 0;
    std::vector<recording_loader::item> items;
};

TEST_F(ParserTest, ActionsAndErrors) {
    // Notable rows: an integer too large for int is stored as 2147483647, and several minus signs
    // read 0. After a bad token, input is dropped until a semicolon ends the statement. The extra
    // "Unknown Syntax error in dialog" appears only when the statement never completes. "command =
    // ! hello" becomes dc_print with hello as its parameter. A value_table filter must be an
    // integer followed by ")".
    const parse_case cases[] = {
        {"dialog, controls and attributes",
         "ab_test : dialog { label = \"Title\"; width = 12; margx = 3; check_box { sid = c; } }",
         "start_dialog ab_test | set label='Title' | set width=12 | set margx=3 | start_control check_box  | "
         "set sid='c' | end_control | end_control"},
        {"templates and the include statement",
         "box : check_box { } other : box { } ab_test : dialog { box; }",
         "start_template box base= check_box | end_control | start_template other base=box INCLUDE | end_control | "
         "start_dialog ab_test | start_control INCLUDE box | end_control | end_control"},
        {"values of other types",
         "width = 5; value = 12; value = true; value = 1.50; value = `bq`; value = \"a\".b; margx = 99999999999;",
         "set width=5 | set value='12' | set value='1' | set value='1.50' | set value='`bq`' | ~ Member not allowed | "
         "set margx=2147483647"},
        {"several minus signs read 0", "margx = --5; width = --2.5;", "set margx=0 | set width=0"},
        {"missing semicolon after a string, then tokens dropped quietly", "label = \"x\" width = 1.5;",
         "! ab_test.dcl(1) Missing semicolon after string constant: 'x' | ! ab_test.dcl(1) Syntax error | "
         "! ab_test.dcl(1) Unknown Syntax error in dialog"},
        {"a completed bad statement takes the error quietly", "imargx = \"a\" ) ) ;",
         "! ab_test.dcl(1) Cannot set this variable to a string. Integer value expected.: 'a' | "
         "! ab_test.dcl(1) Syntax error"},
        {"a semicolon ends a bad statement", "margx = \"a\"; margy = 2;",
         "! ab_test.dcl(1) Cannot set this variable to a string. Integer value expected.: 'a' | set margy=2"},
        {"the item opens before the syntax error", "check_box ;",
         "start_control check_box  | ! ab_test.dcl(1) Syntax error | ! ab_test.dcl(1) Unknown Syntax error in dialog"},
        {"missing semicolon after an int", "margx = 1 2", "! ab_test.dcl(1) Missing semicolon after int constant: '1'"},
        {"missing semicolon after a control", "check_box 2", "! ab_test.dcl(1) Missing semicolon"},
        {"missing semicolon after an int for a real", "width = 2 3",
         "! ab_test.dcl(1) Missing semicolon after int value: '2'"},
        {"missing semicolon after a real", "width = 2.5 3", "! ab_test.dcl(1) Missing semicolon after real value: '2.5'"},
        {"missing semicolon after an int for a text", "value = 3 w",
         "! ab_test.dcl(1) Missing semicolon after int constant: '3'"},
        {"missing semicolon after a real for a text", "value = 3.5 w",
         "! ab_test.dcl(1) Missing semicolon after real constant: '3.5'"},
        {"missing semicolon after a back-quoted text", "value = `t` w",
         "! ab_test.dcl(1) Missing semicolon after translated string: '`t`'"},
        {"missing semicolon after a text", "value = t margx",
         "! ab_test.dcl(1) Missing semicolon after string constant: 't'"},
        {"missing semicolon after a lone string", "`u` 4 w width", "! ab_test.dcl(1) Missing semicolon after string: '`u`' | "
         "! ab_test.dcl(1) Missing semicolon after string: 'w'"},
        {"wrong value types", "width = \"a\"; margx = 1.5; foo = 1; foo = 1.5; foo = bar;",
         "! ab_test.dcl(1) Cannot set this variable to a string. Floating point value expected.: 'a' | "
         "! ab_test.dcl(1) Cannot set this variable to a floating point value. Integer value expected.: '1.5' | "
         "! ab_test.dcl(1) Unknown variable to left of '=': 'foo' | "
         "! ab_test.dcl(1) Unknown variable to left of '=': 'foo' | "
         "! ab_test.dcl(1) Unknown variable to left of '=': 'foo'"},
        {"command with = takes one command",
         "command = dc_a(1, x, \"s t\", 2.5, lv); exit_command = lv = dc_get(); command = ! hello;",
         "start_command_list command | start_command dc_a | parameter 1 kind=1 | parameter x kind=1 | "
         "parameter s t kind=1 | parameter 2.5 kind=1 | parameter lv kind=2 | end_command | end_command_list | "
         "start_command_list exit_command | start_command dc_get local=lv | end_command | end_command_list | "
         "start_command_list command | start_command dc_print | parameter hello kind=1 | end_command | "
         "end_command_list"},
        {"a second command needs braces", "command = dc_a() dc_b();",
         "start_command_list command | start_command dc_a | end_command | ! ab_test.dcl(1) Syntax error | "
         "! ab_test.dcl(1) Unknown Syntax error in dialog"},
        {"command list in braces", "init_command { dc_a(); rb_b(,1); \"dc_c\"; }",
         "start_command_list init_command | start_command dc_a | end_command | start_command rb_b | "
         "parameter 1 kind=1 | end_command | "
         "! ab_test.dcl(1) Unknown dialog command. Either command is in quotes, or command is not defined.: 'dc_c' | "
         "end_command_list"},
        {"value tables", "value_table (3) \"a\" = 5; value_table b = 6; value_table (\"x\");",
         "~ 905 Add to value table | add_value a=5 filtered=1 filter=3 | add_value b=6 filtered=0 filter=0 | "
         "~ 1054 value table | ! ab_test.dcl(1) Value for value_table filter not defined: x | "
         "! ab_test.dcl(1) Syntax error"},
        {"a filter integer not followed by )", "value_table (3 a;",
         "~ 1054 value table | ! ab_test.dcl(1) Value for value_table filter not defined: 3 | "
         "start_control INCLUDE a | end_control"},
        {"a bare group acts on the current item", "ab_test : dialog { { width = 3; } }",
         "start_dialog ab_test | set width=3 | "
         "! ab_test.dcl(1) Unexpected '{}' group. Not preceeded by : dialog or a control name. | end_control"},
        {"an unknown control word is named", "ab_test : dialog { fancy_box { width = 3; } }",
         "start_dialog ab_test | "
         "! ab_test.dcl(1) Unexpected '{}' group. Not preceeded by : dialog or a control name.: 'fancy_box' | "
         "set width=3 | end_control"},
        {"a skip condition given twice", "ab_test : dialog { skip_if_global = \"a\"; skip_if_global = \"b\"; }",
         "start_dialog ab_test | set skip_if_global='a' | set skip_if_global='b' | "
         "~ Setting DCL SKIP_IF variable twice: skip_if_global ('a' and 'b') ab_test.dcl | end_control"},
        {"a continued help text", "help_text = \"ab\"\n\"cd\"; label = \"ab\"\n\"cd\";",
         "! ab_test.dcl(2) Continued quoted string does not contain a new line or space on additional line. | "
         "set help_text='abcd' | set label='abcd'"},
        {"end of input inside a block", "ab_test : dialog {\n width = 1;\n",
         "start_dialog ab_test | set width=1 | ! ab_test.dcl(2) Syntax error | "
         "! ab_test.dcl(2) Unknown Syntax error in dialog"},
        {"a character the grammar does not use", "@ margx = 1;",
         "! ab_test.dcl(1) Syntax error | ! ab_test.dcl(1) Unknown Syntax error in dialog | set margx=1"},
    };
    // parse rewrites the file and clears the log for each row, so the rows cannot affect one
    // another.
    for (const parse_case& c : cases) EXPECT_EQ(parse(c.text), c.expected) << c.name;
}

// At the end of all input, messages name the main file again, at its last line.
TEST_F(ParserTest, BlockLeftOpenContinuesIntoTheCommonFile) {
    // The dialog block is still open when the main file ends, so the common file's template is
    // parsed inside it. The missing brace is reported only at the end of all input.
    write_common("tmpl : text { width = 2; }\n");
    EXPECT_EQ(parse("ab_test : dialog {\n"),
              "start_dialog ab_test | start_template tmpl base= text | set width=2 | end_control | "
              "! ab_test.dcl(1) Syntax error | ! ab_test.dcl(1) Unknown Syntax error in dialog");
}

TEST_F(ParserTest, SampleDialogParsesWithoutErrors) {
    // copy_fixtures provides the ab_sample files. The common file adds one template they can use.
    copy_fixtures();
    write_common("common_box : check_box { label = \"common\"; }\n");
    log.clear();
    recording_loader loader(log);
    // With this define the log is expected to contain set modeless=0 before the first column.
    loader.define_string = "modal";
    EXPECT_EQ(loader.parse_dcl_files("ab", "ab_sample", "", true), 0);
    // On failure, error_text is printed so the errors themselves can be seen.
    EXPECT_EQ(loader.error_count, 0) << loader.error_text;
    const std::string actions = joined(log);
    EXPECT_NE(actions.find("set modeless=0 | start_control column "), std::string::npos) << actions;
    EXPECT_NE(actions.find("set help_text='The name of the thing.'"), std::string::npos) << actions;
    EXPECT_NE(actions.find("start_command dc_apply | parameter %dlg% kind=1 | parameter %sid% kind=1 | "
                           "parameter 3 kind=1 | parameter 2.5 kind=1 | end_command"),
              std::string::npos)
        << actions;
}

TEST_F(ParserTest, NestedLoadsRestoreTheCurrentLoader) {
    // Each recording_loader sets current_dcl_loader when it is made and restores the previous one
    // when it is destroyed, so nested loaders behave like a stack.
    recording_loader outer(log);
    EXPECT_EQ(current_dcl_loader, &outer);
    {
        recording_loader inner(log);
        EXPECT_EQ(current_dcl_loader, &inner);
    }
    EXPECT_EQ(current_dcl_loader, &outer);
}

TEST_F(ParserTest, StackLimit) {
    // Builds depth opening "row {" tokens followed by depth closing braces on one line.
    auto nested_rows = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += "row {";
        return text + std::string(static_cast<size_t>(depth), '}');
    };
    // Two entries for the file, three for every open block, one for the closing brace:
    // 65 nested blocks fit in 200 entries; with 66 the closing brace is the 201st.
    EXPECT_EQ(parse(nested_rows(65)).find("!"), std::string::npos);
    const std::string overflow = parse(nested_rows(66));
    EXPECT_TRUE(overflow.ends_with("start_control row  | ! ab_test.dcl(1) Parser stack overflow")) << overflow;
    // All 66 rows open before the overflow and none closes, so the parse stops at the first
    // closing brace.
    EXPECT_EQ(std::count(log.begin(), log.end(), "start_control row "), 66);
    EXPECT_EQ(std::count(log.begin(), log.end(), "end_control"), 0);
}

TEST_F(ParserTest, CommandTableNotBuilt) {
    // Without the command table, a trace names add_dialog_commands, and the quoted command then
    // fails lookup with the usual error.
    EXPECT_EQ(parse("command { \"dc_c\"; }", false),
              "start_command_list command | ~ command_table not initialized - run: add_dialog_commands | "
              "! ab_test.dcl(1) Unknown dialog command. Either command is in quotes, or command is not defined.: 'dc_c' | "
              "end_command_list");
}

TEST_F(ParserTest, AttributesReachTheirFields) {
    // Several attributes land in fields with other names: skip_if_not_bws in skip_if_not_debug,
    // begin_radio in begin_value and id in sid. modeless goes to the item's flags, not its record.
    parse("ab_test : dialog { skip_if_not_bws = 2; begin_radio = 4; id = \"i\"; image_name = \"p\"; modeless = 1; "
          "use_value_box = 0; moveable_x = 0.5; skip_if_not_global4 = \"g\"; }");
    ASSERT_EQ(items.size(), 1u);
    const cl_dcl_data& data = items[0].data;
    EXPECT_EQ(data.skip_if_not_debug, 2);
    EXPECT_EQ(data.begin_value, 4);
    EXPECT_EQ(data.sid, "i");
    EXPECT_EQ(data.image_name, "p");
    EXPECT_EQ(items[0].flags.modeless, 1);
    EXPECT_FALSE(data.use_value_box);
    // slider_on_left is not given here, so this is its default.
    EXPECT_FALSE(data.slider_on_left);
    EXPECT_EQ(data.moveable_x, 0.5);
    EXPECT_EQ(data.skip_if_not_global4, "g");
    // A numbered skip slot that was not given stays empty.
    EXPECT_EQ(data.skip_if_not_global3, "");
    // A record made later in the same load starts from the last moveable_x.
    EXPECT_EQ(cl_dcl_data().moveable_x, 0.5);
    // moveable_y was never set, so later records start it at 0.
    EXPECT_EQ(cl_dcl_data().moveable_y, 0.0);
}

TEST_F(ParserTest, EleventhErrorAbandonsTheCompile) {
    std::string six_errors;
    for (int line = 0; line < 6; ++line) six_errors += "@ margx = 1;\n";
    parse(six_errors);
    EXPECT_EQ(answer, -1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].starts_with("Dialog Compile Error: ab_test: ab_test.dcl Too many syntax errors in dialog:\n"
                                     "    Dialog not compiled properly -  click More for error list\n\n"
                                     "ab_test.dcl(1):  Syntax error\n\n"
                                     "ab_test.dcl(1):  Unknown Syntax error in dialog\n\n"))
        << shown[0];
    // The eleventh error is the second-to-last log entry.
    EXPECT_EQ(log[log.size() - 2], "! ab_test.dcl(6) Syntax error");
}

}  // namespace
