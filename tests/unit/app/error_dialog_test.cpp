/*
 * Tests the error dialog that an error trace raises: the small dialog's text and buttons, the More
 * dialog with its copy, email and do-not-show controls, which reports get silenced, when no dialog
 * appears at all, and which window owns it. A recording agent stands in for the user. It plays a
 * script of actions against each modal dialog and records every finished dialog's view, answer and
 * owner. The fixture resets the window system, debug sink, host bridge, trace sinks and
 * suppression list, and turns tracing on. Each test installs its agent through play before raising
 * a trace.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/settings/bws_application_data.h"
#include "foundation/ui/bws_error_dialog.h"
#include "foundation/trace/bws_error_out.h"
#include "foundation/services/bws_helpers.h"
#include "foundation/services/bws_host_bridge.h"
#include "foundation/settings/bws_profile.h"
#include "foundation/trace/bws_trace.h"
#include "platform/sys/debug_output.h"
#include "platform/win/core/clipboard.h"
#include "platform/win/state_reset.h"
#include "platform/win/agent/user_script.h"
#include "platform/win/core/window_system.h"
#include "trace_sinks_fixture.h"

namespace {

// Plays a script and keeps what every finished run showed.
class recording_agent : public ui::user_agent {
public:
    // Wraps a scripted agent, delegating each decision to it and adding only the recording of
    // finished runs.
    explicit recording_agent(const std::string& script) : script_(script, "test script") {}

    std::optional<ui::agent_step> next_step(const ui::modal_view& view) override { return script_.next_step(view); }
    void step_failed(const ui::agent_step& step, const std::string& message) override {
        script_.step_failed(step, message);
    }
    // Called as each modal run ends, so a dialog run inside another is recorded first. The owner
    // is read at that moment; the bool is ignored.
    void answered(const ui::modal_view& view, const std::string& answer, bool) override {
        runs.push_back({view, answer, ui::owner_of(view.window)});
    }

    struct run {
        ui::modal_view view;
        std::string answer;
        ui::Hwnd owner;
    };
    std::vector<run> runs;
    const std::vector<std::string>& errors() const { return script_.errors(); }

private:
    ui::scripted_agent script_;
};

// True when any '\n' has no '\r' just before it, including one at the very start: "a\nb" and "\n"
// are true, "a\r\nb" is false. The tests use it to check that dialog text uses CRLF throughout.
bool has_lone_line_feed(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return true;
    return false;
}

class ErrorDialogTest : public ::testing::Test {
protected:
    // The suppression list is global; without clearing it, a box ticked in one test would silence
    // the same file and line in another. product_name sets the first part of the dialog title.
    void SetUp() override {
        ui::reset();
        ui::set_agent_output([](const std::string&) {});
        sys::set_debug_sink([this](const std::string& line) { debugger.push_back(line); });
        host_bridge() = cl_host_bridge{};
        install_test_trace_sinks();
        suppressed_errors().clear();
        current_application().product_name = "Lumivane";
        tracing_enabled = true;
    }
    // The agent is removed first, so no later dialog is answered by a stale script.
    void TearDown() override {
        ui::install_user_agent(nullptr);
        ui::set_agent_output({});
        sys::set_debug_sink({});
        remove_test_trace_sinks();
        suppressed_errors().clear();
        tracing_enabled = false;
        ui::reset();
    }

    // Returns the shared agent so the test can read its runs after the trace call returns.
    std::shared_ptr<recording_agent> play(const std::string& script) {
        auto agent = std::make_shared<recording_agent>(script);
        ui::install_user_agent(agent);
        return agent;
    }

    std::vector<std::string> debugger;
};

}  // namespace

TEST_F(ErrorDialogTest, SmallDialogShowsTheMessageAndTheVersionLine) {
    auto agent = play("");
    // The message mixes a bare "\n", a "\r\n" and no final line end; every line must come out
    // ending in CRLF.
    cl_trace("src/x.cpp", 41, "f", TRACE_KIND_ERROR)("first line\nsecond line\r\nthird");
    ASSERT_EQ(agent->runs.size(), 1u);
    const ui::modal_view& view = agent->runs[0].view;
    EXPECT_EQ(view.title, "Lumivane - Error");
    EXPECT_EQ(view.buttons, (std::vector<std::string>{"1: OK", "12050: More..."}));
    // Each entry of the view is "id: [text]". The message is followed by CRLF, a blank line, the
    // version and computer-name line, and the More hint.
    EXPECT_EQ(view.text, "12044: [first line\r\nsecond line\r\nthird\r\n\r\n    (VER: " + get_version_string() + " - " +
                             get_computer_name() + ")\r\n    Click More to send message to Support.]");
    EXPECT_FALSE(has_lone_line_feed(view.text));
}

TEST_F(ErrorDialogTest, MoreShowsTheDetailsAndCopiesTheWholeReport) {
    auto agent = play("click More...\nclick \"Copy to Clipboard\"\npress OK\n");
    // The context is set only around the trace, so it appears in this report's location block and
    // in no later one.
    error_context_text() = "    Current dialog: 'T' ('a_b' x)\n    command: dc_x";
    cl_trace("src/x.cpp", 42, "f", TRACE_KIND_ERROR)("broken");
    error_context_text().clear();

    // The large dialog finishes first, so runs[0] is the large dialog and runs[1] is the small
    // one.
    ASSERT_EQ(agent->runs.size(), 2u);  // the large dialog ends inside the small one's run
    const ui::modal_view& large = agent->runs[0].view;
    EXPECT_EQ(large.title, "Lumivane - Error");
    EXPECT_EQ(large.buttons, (std::vector<std::string>{"1: OK", "12051: Copy to Clipboard", "12052: Send Email"}));
    const std::string location =
        "     (Error occurred in src/x.cpp line: 42)\r\n\r\n    Current dialog: 'T' ('a_b' x)\r\n    command: dc_x";
    EXPECT_NE(large.text.find("\r\n    " + location + "]"), std::string::npos) << large.text;
    EXPECT_EQ(large.text.find("Click More"), std::string::npos);
    // The view lists the edit's text, then the check box on a line of its own.
    size_t edit_end = large.text.find("]\n12043: [ ] Do not show this error message again");
    ASSERT_NE(edit_end, std::string::npos) << large.text;
    EXPECT_FALSE(has_lone_line_feed(large.text.substr(0, edit_end)));

    std::optional<std::string> copied = ui::clipboard_text();
    ASSERT_TRUE(copied.has_value());
    // The clipboard holds the message, a blank line, the location block, a blank line, then the
    // support information converted to CRLF.
    std::string expected = "broken\r\n\r\n" + location + "\r\n\r\n";
    EXPECT_EQ(copied->substr(0, expected.size()), expected);
    EXPECT_EQ(copied->substr(expected.size()), with_crlf_line_ends(get_support_information()));
    EXPECT_TRUE(agent->errors().empty());
}

TEST_F(ErrorDialogTest, SendEmailDoesNothing) {
    auto agent = play("click More...\nclick \"Send Email\"\npress OK\n");
    cl_trace("src/x.cpp", 43, "f", TRACE_KIND_ERROR)("mail me");
    ASSERT_EQ(agent->runs.size(), 2u);
    // Send Email leaves the dialog open and copies nothing; it is the later OK that closes it.
    EXPECT_EQ(agent->runs[0].answer, "OK");  // still open after Send Email; OK closed it
    EXPECT_FALSE(ui::clipboard_text().has_value());
    EXPECT_TRUE(agent->errors().empty());
}

// Silencing is keyed by file and line. The same place is silenced for another kind and another
// message, with no dialog and no debug line. A different line of the same file still shows a
// dialog. A fatal error at the silenced place still shows a dialog and then throws.
TEST_F(ErrorDialogTest, TickedBoxSilencesThatFileAndLineButNotAFatalError) {
    auto agent = play("click More...\ncheck \"Do not show this error message again\"\npress OK\n");
    auto report_at = [](int line, int kind, const char* message) { cl_trace("src/y.cpp", line, "g", kind)("%s", message); };
    report_at(7, TRACE_KIND_ERROR, "first");
    ASSERT_EQ(suppressed_errors().size(), 1u);
    EXPECT_EQ(suppressed_errors()[0].function_name, "g");

    agent->runs.clear();
    debugger.clear();
    report_at(7, TRACE_KIND_ERROR_6, "another message, same place");
    EXPECT_TRUE(agent->runs.empty());
    EXPECT_TRUE(debugger.empty()) << "a silenced error still wrote its trace line";

    report_at(8, TRACE_KIND_ERROR, "next line of the same file");
    EXPECT_EQ(agent->runs.size(), 1u);

    agent->runs.clear();
    EXPECT_THROW(report_at(7, TRACE_KIND_FATAL, "fatal"), cl_ruby_raise);
    EXPECT_EQ(agent->runs.size(), 1u);
}

TEST_F(ErrorDialogTest, ClosingTheLargeDialogWithTheBoxTickedSilencesNothing) {
    // Escape closes the large dialog with the box ticked; the tick counts only when the dialog
    // closes with OK.
    auto agent = play("click More...\ncheck \"Do not show this error message again\"\npress Escape\n");
    cl_trace("src/y.cpp", 9, "g", TRACE_KIND_ERROR)("closed");
    EXPECT_TRUE(suppressed_errors().empty());
    EXPECT_TRUE(agent->errors().empty());
}

// A debug-only error and an error raised while exiting show no dialog, but each still writes one
// debug line, giving 2.
TEST_F(ErrorDialogTest, DebugOnlyErrorShowsNoDialogAndExitingShowsNone) {
    auto agent = play("");
    cl_trace("src/z.cpp", 1, "h", TRACE_KIND_DEBUG_ERROR)("debug only");
    trace_sinks().exiting = true;
    cl_trace("src/z.cpp", 2, "h", TRACE_KIND_ERROR)("while exiting");
    EXPECT_TRUE(agent->runs.empty());
    EXPECT_EQ(debugger.size(), 2u);
}

TEST_F(ErrorDialogTest, OwnerIsTheApplicationWindow) {
    ui::Hwnd owner = ui::terminal_window();
    // The owner comes from the host bridge's app_window callback, here returning the terminal
    // window.
    host_bridge().app_window = [owner] { return owner; };
    auto agent = play("");
    cl_trace("src/z.cpp", 3, "h", TRACE_KIND_ERROR)("owned");
    ASSERT_EQ(agent->runs.size(), 1u);
    EXPECT_EQ(agent->runs[0].owner, owner);
}
