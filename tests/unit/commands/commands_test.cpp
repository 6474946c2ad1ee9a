/*
 * Tests the built-in dialog commands through CommandsTest, which compiles a button with a command
 * list and runs it. A table of cases checks each line's answer, the globals it writes and the
 * error reports it raises. Further tests cover locale-free parsing of real numbers, trace settings
 * read from five globals, and the debug lines of test commands. The last one checks the addresses
 * that page commands pass to an external opener, named by LUMIVANE_OPENER, which writes them to a
 * file.
 */
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "commands_fixture.h"
#include "foundation/settings/bws_application_data.h"
#include "foundation/trace/bws_trace.h"

namespace {

// One command line under test: the answer expected from run_commands, the globals read back as
// text, and all error messages joined together.
struct command_case {
    const char* commands;
    int answer;
    std::vector<std::pair<const char*, const char*>> variables;  // name, value read as text
    const char* report;                                          // the error reports, empty for none
};

}  // namespace

TEST_F(CommandsTest, CommandLinesGiveTheirEffectAndAnswer) {
    // Integers take the leading number ("-12abc" gives -12) and an unquoted word gives 0. Bools
    // turn any nonzero value into 1, and "2.75mm" reads as 2.75. %dlg% and %sid% expand to
    // "ab_test/b". The "!" form resolves to dc_print, which is not in this table and so is
    // reported.
    const command_case cases[] = {
        {"dc_set_global_int(iab_n, \"-12abc\");", 0, {{"iab_n", "-12"}}, ""},
        {"dc_set_global_int(iab_n, abc);", 0, {{"iab_n", "0"}}, ""},
        {"dc_set_global_bool(bab_on, 5);", 0, {{"bab_on", "1"}}, ""},
        {"dc_set_global_bool(bab_on, 0);", 0, {{"bab_on", "0"}}, ""},
        {"dc_set_global_double(rab_size, \"2.75mm\");", 0, {{"rab_size", "2.75"}}, ""},
        {"dc_set_global_String(sab_where, \"%dlg%/%sid%\");", 0, {{"sab_where", "ab_test/b"}}, ""},
        {"dc_window_add_rect(x);", 1, {}, ""},
        {"dc_show_stats(x);", 1, {}, ""},
        {"dc_zip_batch_folder(); dc_help(); dc_vistrel_resume(x);", 0, {}, ""},
        {"dc_show_error_file(1);", 0, {}, ""},
        {"dc_no_such_command(1);", 0, {}, "Command not defined in this project: dc_no_such_command"},
        {"! \"hello\";", 0, {}, "Command not defined in this project: dc_print"},
    };
    // Globals and reports are cleared for each case, so a case's values and messages cannot come
    // from an earlier case.
    for (const command_case& c : cases) {
        shown.clear();
        global_variables().remove_all_globals();
        EXPECT_EQ(run(c.commands), c.answer) << c.commands;
        for (const auto& [name, value] : c.variables)
            EXPECT_EQ(global_variables().get_global_String(name, false), value) << c.commands << " " << name;
        EXPECT_EQ(joined(shown), c.report) << c.commands;
    }
}

TEST_F(CommandsTest, RealParametersIgnoreTheProcessLocale) {
    // This locale uses a comma as the decimal mark, so locale-dependent parsing would read "2.5"
    // as 2. The locale is restored before the assertion, so a failure does not leave it set for
    // other tests.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no German locale here";
    run("dc_set_global_double(rab_size, \"2.5\");");
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_DOUBLE_EQ(global_variables().get_global_double("rab_size", false), 2.5);
}

// The five globals are given mixed values so that a swapped mapping would show;
// bcomm_use_debug_file feeds use_log_file.
TEST_F(CommandsTest, TraceValuesComeFromTheFiveVariables) {
    global_variables().set_global_bool("bcomm_show_traces_in_release", false);
    global_variables().set_global_bool("bcomm_show_trace_time", true);
    global_variables().set_global_bool("bcomm_show_trace_memory", false);
    global_variables().set_global_bool("bcomm_use_debug_file", true);
    global_variables().set_global_bool("bshow_traces_in_ruby", true);
    EXPECT_EQ(run("dc_set_trace_values();"), 0);
    EXPECT_FALSE(trace_settings.show_traces_in_release);
    EXPECT_TRUE(trace_settings.show_trace_time);
    EXPECT_FALSE(trace_settings.show_trace_memory);
    EXPECT_TRUE(trace_settings.use_log_file);
    EXPECT_TRUE(trace_settings.show_traces_in_ruby);
}

TEST_F(CommandsTest, TestAndAdCommandsReportTheirParameter) {
    std::vector<std::string> lines;
    sys::set_debug_sink([&](const std::string& line) { lines.push_back(line); });
    // dc_test_command reports its second parameter, and "%sid%" expands to the button's sid "b".
    run("dc_test_command(one, two); dc_get_ad(\"%sid%\");");
    sys::set_debug_sink({});
    const std::string all = joined(lines);
    EXPECT_NE(all.find("dc_test_command: two"), std::string::npos) << all;
    EXPECT_NE(all.find("dc_get_ad: sid: b"), std::string::npos) << all;
}

// The browser is a stand-in program that writes the address it was given.
TEST_F(CommandsTest, PagesOpenTheirAddresses) {
    const std::string opener = root + "/opener";
    const std::string record = root + "/opened";
    // The opener writes its first argument to a temporary file and then renames it, so the poll
    // never reads a half-written address.
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s' \"$1\" > \"" << record << ".tmp\"\nmv \"" << record << ".tmp\" \""
                          << record << "\"\n";
    chmod(opener.c_str(), 0700);
    setenv("LUMIVANE_OPENER", opener.c_str(), 1);
    // The record is removed before each run so an old address cannot pass. The loop polls every 10
    // ms for up to 5 s, which allows for the opener finishing after run returns.
    auto opened = [&](const std::string& commands) {
        std::filesystem::remove(record);
        run(commands);
        std::string text;
        for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
             text.empty() && std::chrono::steady_clock::now() < deadline;
             std::this_thread::sleep_for(std::chrono::milliseconds(10))) {
            std::ifstream in(record);
            std::stringstream content;
            content << in.rdbuf();
            text = content.str();
        }
        return text;
    };
    const std::string site = "http://" + current_application().web_address;
    // An empty topic opens the getting-started page. The same topic opens a tab page when
    // ivs_setup_tab is 3 and its own page when it is 12.
    EXPECT_EQ(opened("dc_load_help(\"\");"), site + "/wk/Getting_Started_with_Vistrel_w.htm");
    global_variables().set_global_int("ivs_setup_tab", 3);
    EXPECT_EQ(opened("dc_load_help(Vistrel_Qor_Options);"), site + "/wk/Vistrel_Sky_Tab_w.htm");
    global_variables().set_global_int("ivs_setup_tab", 12);
    EXPECT_EQ(opened("dc_load_help(Vistrel_Qor_Options);"), site + "/wk/Vistrel_Qor_Options_w.htm");
    const cl_application_data& app = current_application();
    // The update query is built from the product name, version and build of the current record.
    EXPECT_EQ(opened("dc_check_for_updates();"), site + "/php/latest_version.php?product=" + app.product_name +
                                                     "&current_version=" + app.version + "&build=" + app.build);
    EXPECT_EQ(opened("dc_load_webpage(\"www.example.org/%APP%\");"),
              "http://www.example.org/" + current_application().expand_text_macros("%APP%"));
    unsetenv("LUMIVANE_OPENER");
}
