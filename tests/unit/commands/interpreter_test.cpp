/*
 * Tests the command interpreter: the table that names dialog commands, the running of a built list
 * for a dialog and an item, and the reading of parameters. SetUp adds six commands in group 2
 * whose functions count calls, answer -2, throw, report an error or end the running click. Each
 * rule of a run can then be seen in `calls`, in the answer, and in the reports collected in
 * `shown` and `contexts`. `calls` is a file-level counter shared by the command functions and the
 * tests; it is zeroed in SetUp and again before each case that reuses it.
 */
#include <stdexcept>

#include "commands/dlg_command.h"
#include "commands_fixture.h"
#include "dialogs/dyn_dialog_table.h"

namespace {

int calls = 0;
// Each call returns the new count, so a list of two dc_count answers 2.
int count_call(cl_dialog_command&) { return ++calls; }
int answer_minus_2(cl_dialog_command&) { return -2; }
int throw_runtime_error(cl_dialog_command&) { throw std::runtime_error("boom"); }
int throw_int(cl_dialog_command&) { throw 7; }
int report_error(cl_dialog_command& command) {
    BWS_TRACE("test", TRACE_KIND_ERROR)("inside %s", command.name());
    return 0;
}
int end_the_click(cl_dialog_command&) {
    // Clears the global flag that keeps a clicked button's list going, as a command that ends the
    // click would.
    continue_button_commands = false;
    return 0;
}

class InterpreterTest : public CommandsTest {
protected:
    void SetUp() override {
        CommandsTest::SetUp();
        calls = 0;
        add_dialog_command(2, "dc_count", count_call, 0, "");
        add_dialog_command(2, "dc_minus_2", answer_minus_2, 0, "");
        add_dialog_command(2, "dc_throw", throw_runtime_error, 0, "");
        add_dialog_command(2, "dc_throw_int", throw_int, 0, "");
        add_dialog_command(2, "dc_report", report_error, 0, "");
        add_dialog_command(2, "dc_end_click", end_the_click, 0, "");
    }
    void TearDown() override {
        // Both globals are reset so that one test's setting does not stop the lists of the next.
        current_button_dialog = nullptr;
        continue_button_commands = false;
        CommandsTest::TearDown();
    }
};

}  // namespace

TEST_F(InterpreterTest, TableLookups) {
    EXPECT_TRUE(command_table().built);
    EXPECT_EQ(find_dialog_command("dc_set_global_int")->signature, "si");
    // An unknown dc_ name gets the entry dc_command_not_found instead of null, while a name with
    // an unknown prefix gets null.
    EXPECT_EQ(find_dialog_command("dc_no_such_command")->name, "dc_command_not_found");
    EXPECT_EQ(find_dialog_command("xx_set_global_int"), nullptr);
    // rb_ names are not in the table until someone asks for them: find_dialog_command enters
    // rb_fresh with group -1, and lookup then finds that same entry.
    EXPECT_EQ(command_table().lookup("rb_fresh"), nullptr);
    cl_dialog_command_table_entry* fresh = find_dialog_command("rb_fresh");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->group, -1);
    EXPECT_EQ(command_table().lookup("rb_fresh"), fresh);
    // The scanner asks the table, so reading a description enters its "rb_" names.
    build("rb_read_here(); dc_no_such_command(1);");
    EXPECT_NE(command_table().lookup("rb_read_here"), nullptr);
    EXPECT_EQ(list().lines[1]->entry->name, "dc_command_not_found");
}

TEST_F(InterpreterTest, StopRules) {
    struct stop_case {
        const char* name;
        const char* commands;
        int answer;
        int calls;
        const char* report;  // the one error report, empty for none
    };
    // A list answers with its last command's answer; a negative answer stops it; an unknown
    // command is reported and the list goes on; an exception of either kind is reported once and
    // answers -1.
    const stop_case cases[] = {
        {"empty list", "", 0, 0, ""},
        {"last answer", "dc_count(); dc_count();", 2, 2, ""},
        {"a negative answer stops", "dc_count(); dc_minus_2(); dc_count();", -2, 1, ""},
        {"unknown command goes on", "dc_no_such_command(1); dc_count();", 1, 1,
         "Command not defined in this project: dc_no_such_command"},
        {"exception", "dc_throw(\"x\"); dc_count();", -1, 0, "Error while running command: dc_throw((\"x\")) \n\nboom"},
        {"other exception", "dc_count(); dc_throw_int(1);", -1, 1,
         "Unknown error while running command : 'dc_throw_int(\"1\")'\nCalled from dialog: 'ab_test' (sid: 'b')"},
    };
    for (const stop_case& c : cases) {
        calls = 0;
        shown.clear();
        contexts.clear();
        build(c.commands);
        // item("b") is the button whose list runs; its sid and the dialog's name appear in the
        // reports.
        EXPECT_EQ(list().run_commands(dialog.get(), &item("b")), c.answer) << c.name;
        EXPECT_EQ(calls, c.calls) << c.name;
        if (*c.report) {
            EXPECT_EQ(joined(shown), c.report) << c.name;
            // The report of a failing command names the command that failed.
            EXPECT_NE(contexts.back().find("    command: dc_"), std::string::npos) << c.name;
        }
        else EXPECT_TRUE(shown.empty()) << c.name << ": " << joined(shown);
    }
}

TEST_F(InterpreterTest, CommandThatEndsTheRunningClickStopsItsList) {
    build("dc_count(); dc_end_click(); dc_count();");
    // While this dialog is the clicked one and the flag is set, a command that clears the flag
    // stops its list with -1, so the second dc_count never runs.
    current_button_dialog = dialog.get();
    continue_button_commands = true;
    EXPECT_EQ(list().run_commands(dialog.get(), &item("b")), -1);
    EXPECT_EQ(calls, 1);
    // The same list of a dialog that is not the clicked one runs to its end.
    current_button_dialog = nullptr;
    calls = 0;
    EXPECT_EQ(list().run_commands(dialog.get(), &item("b")), 2);
}

TEST_F(InterpreterTest, NothingRunsWithoutDialogOrItem) {
    build("dc_count();");
    // A null dialog or a null item answers -1 before any command runs.
    EXPECT_EQ(list().run_commands(nullptr, &item("b")), -1);
    EXPECT_EQ(list().run_commands(dialog.get(), nullptr), -1);
    EXPECT_EQ(calls, 0);
}

TEST_F(InterpreterTest, ReportsCarryTheContextOnlyWhileACommandRuns) {
    EXPECT_EQ(run("dc_report(\"%sid%\", 2);"), 0);
    ASSERT_EQ(contexts.size(), 1u);
    const std::string context = "    Current dialog: '" + dialog->title + "' ('ab_test' " + item("b").get_trace_description() +
                                ")\n    command: dc_report(\"b\", \"2\")";
    EXPECT_NE(contexts[0].find(context), std::string::npos) << contexts[0];
    // The context is empty once the run is over, so a report made afterwards carries no "Current
    // dialog" part.
    EXPECT_TRUE(error_context_text().empty());
    BWS_TRACE("test", TRACE_KIND_ERROR)("after");
    EXPECT_EQ(contexts[1].find("Current dialog"), std::string::npos);
}

TEST_F(InterpreterTest, LineWithoutEntryIsReportedAndStops) {
    build("dc_count(); dc_count();");
    // A line whose table entry is gone is reported with its sid, text and dialog, and the list
    // stops before any command runs, including the first dc_count.
    list().lines[0]->entry = nullptr;
    EXPECT_EQ(list().run_commands(dialog.get(), &item("b")), -1);
    EXPECT_EQ(joined(shown), "'b' dialog command : 'dc_count()' not found. (from dialog: 'ab_test')");
    EXPECT_EQ(calls, 0);
}

TEST_F(InterpreterTest, ParametersAndPlaceholders) {
    build("dc_count(\"%dlg%:%sid%\", \"12abc\", abc, \"-7\", \"2.5e1x\", \"%global% %id% 100%\", plain);",
          "global = \"sab_text\"; option_global = \"sab_option\";");
    // Parameters count from 1; index 0 and indexes past the last give the default passed in.
    cl_dialog_command command(list().lines[0].get(), dialog.get(), &item("b"));
    EXPECT_EQ(command.get_string_parameter(1), "ab_test:b");
    // Number reading takes the leading number: "12abc" gives 12, "abc" 0, "-7" -7, and "2.5e1x"
    // 25.0.
    EXPECT_EQ(command.get_int_parameter(2), 12);
    EXPECT_EQ(command.get_int_parameter(3), 0);
    EXPECT_EQ(command.get_int_parameter(4), -7);
    EXPECT_DOUBLE_EQ(command.get_double_parameter(5), 25.0);
    // The option name comes before the plain global name.
    EXPECT_EQ(command.get_string_parameter(6), "sab_option b 100%");
    EXPECT_EQ(command.get_string_parameter(7), "plain");
    EXPECT_EQ(command.get_string_parameter(8, "dflt"), "dflt");
    EXPECT_EQ(command.get_int_parameter(0, 4), 4);
    EXPECT_EQ(command.get_int_parameter(9, 5), 5);
    EXPECT_DOUBLE_EQ(command.get_double_parameter(9, 1.5), 1.5);
    // parameter_text quotes every parameter after its placeholders are replaced.
    EXPECT_EQ(cl_dialog_command(list().lines[0].get(), dialog.get(), &item("b")).parameter_text(),
              "(\"ab_test:b\", \"12abc\", \"abc\", \"-7\", \"2.5e1x\", \"sab_option b 100%\", \"plain\")");
}

TEST_F(InterpreterTest, RubyCommandsPassEveryParameterAsItsText) {
    // The plug-in gets each parameter as its text after %sid% is replaced, with quotes and #{...}
    // kept as they are; a call with no parameters gets an empty list.
    EXPECT_EQ(run("rb_my_callback(a, \"%sid%'); system('x') #{1}\"); rb_refresh();"), 0);
    ASSERT_EQ(ruby_calls.size(), 2u);
    EXPECT_EQ(ruby_calls[0].method, "rb_my_callback");
    const std::vector<ruby_call_argument> expected = {std::string("a"), std::string("b'); system('x') #{1}")};
    EXPECT_EQ(ruby_calls[0].arguments, expected);
    EXPECT_EQ(ruby_calls[1].method, "rb_refresh");
    EXPECT_TRUE(ruby_calls[1].arguments.empty());
}

TEST_F(InterpreterTest, RunOneNamedCommand) {
    build("dc_count();");
    // run_dc_command takes a count and that many texts, and %dlg% in them is replaced with the
    // dialog's name.
    run_dc_command(dialog.get(), "dc_set_global_String", 2, "sab_one", "%dlg%");
    EXPECT_EQ(global_variables().get_global_String("sab_one", false), "ab_test");
    // With a count of 1 only sab_two is passed, so the variable ends up with an empty text.
    run_dc_command(dialog.get(), "dc_set_global_String", 1, "sab_two", "ignored");
    EXPECT_EQ(global_variables().get_global_String("sab_two", false), "");
    // Neither a name outside the table's prefixes nor an unknown dc_ name shows a report.
    run_dc_command(dialog.get(), "not_a_command", 0);
    run_dc_command(dialog.get(), "dc_not_in_the_table", 1, "x");
    EXPECT_TRUE(shown.empty()) << joined(shown);
}
