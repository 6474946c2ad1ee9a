/*
 * Exercises the user agent that answers the window layer's modal message boxes and choosers in
 * place of a person. It covers the default agent's choice of button, scripts parsed from text that
 * play their steps across several modal calls, the parse and fit errors that name a script's file
 * and line, the clipboard, and an agent written in C++. Each test installs an agent or a script,
 * then calls message_box, choose_files, choose_color or choose_folder, which ask that agent and
 * return its answer. shown_message_boxes, asked_file_choosers, asked_folder_choosers and the
 * fixture's output then show what was asked and what the agent said.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "agent_fixture.h"
#include "platform/win/agent/user_script.h"
#include "platform/win/choosers/choosers.h"
#include "platform/win/core/clipboard.h"
#include "platform/win/core/timers.h"
#include "platform/win/core/window_system.h"
#include "platform/win/dialogs/message_box.h"
#include "platform/win/state_reset.h"
#include "platform/win/win_styles.h"

namespace {

using UserAgentTest = agent_test;

// One message box style, the script that answers it (empty for none), and the button id the box
// must return.
struct box_case {
    unsigned type;
    const char* script;  // empty: the default agent
    int answer;
};

}  // namespace

TEST_F(UserAgentTest, MessageBoxAnswers) {
    // With no script, the answer is Cancel when the box has it and otherwise the MB_DEFBUTTONn
    // button: MB_YESNO | MB_DEFBUTTON2 gives IDNO, while MB_DEFBUTTON3 on a two-button box is out
    // of range and falls back to Yes.
    const box_case cases[] = {
        {ui::MB_OK, "", ui::IDOK},
        {ui::MB_OKCANCEL, "", ui::IDCANCEL},
        {ui::MB_YESNO, "", ui::IDYES},                            // no Cancel: the default button
        {ui::MB_YESNO | ui::MB_DEFBUTTON2, "", ui::IDNO},
        {ui::MB_ABORTRETRYIGNORE | ui::MB_DEFBUTTON3, "", ui::IDIGNORE},
        {ui::MB_YESNO | ui::MB_DEFBUTTON3, "", ui::IDYES},        // out of range: the first button
        {ui::MB_YESNOCANCEL, "answer No", ui::IDNO},
        {ui::MB_YESNOCANCEL, "press enter", ui::IDYES},
        {ui::MB_YESNOCANCEL, "press Tab\npress Enter", ui::IDNO},
        {ui::MB_CANCELTRYCONTINUE, "click \"try again\"", ui::IDTRYAGAIN},
        {ui::MB_RETRYCANCEL, "press Cancel", ui::IDCANCEL},
    };
    for (const box_case& c : cases) {
        // Labels any failure with the case's style and script, since the loop body is shared by
        // every case.
        SCOPED_TRACE(std::string("type ") + std::to_string(c.type) + " script '" + c.script + "'");
        // Each case starts from a fresh layer, so no script or recorded box from the case before
        // affects it.
        ui::reset();
        // The agent's report is dropped here, because this test checks only the returned button.
        ui::set_agent_output([](const std::string&) {});
        // An empty script installs nothing, which leaves the default agent to answer.
        if (*c.script) ui::install_user_script(c.script);
        EXPECT_EQ(ui::message_box(0, "text", "Title", c.type), c.answer);
    }
}

TEST_F(UserAgentTest, DefaultAgentReportsWhatWasShown) {
    // With no script the agent picks Cancel, then prints the title, the numbered buttons and its
    // answer with the reason, and the text split at CRLF with each line indented four spaces.
    EXPECT_EQ(ui::message_box(0, "Line one\r\nLine two", "Question", ui::MB_OKCANCEL | ui::MB_ICONQUESTION),
              ui::IDCANCEL);
    EXPECT_EQ(output,
              "lumivane user agent: message box \"Question\" [1: OK] [2: Cancel] -> Cancel (default answer)\n"
              "    Line one\n"
              "    Line two\n");
    // A box with owner 0 is recorded as system modal.
    ASSERT_EQ(ui::shown_message_boxes().size(), 1u);
    EXPECT_TRUE(ui::shown_message_boxes()[0].system_modal);
    EXPECT_EQ(ui::shown_message_boxes()[0].answer, ui::IDCANCEL);
}

TEST_F(UserAgentTest, ScriptPlaysAcrossRunsAndSaysWhenItRunsOut) {
    // The comment line and the blank line are skipped; the other four lines are steps, played in
    // order as the calls below consume them.
    auto script = ui::install_user_script(
        "# one step a line\n"
        "answer Yes\n"
        "\n"
        "advance 250\n"
        "choose \"/home/u/My Files/a.txt\" /tmp/b.txt\n"
        "choose 255,0,16\n");
    // The script's Yes wins over the DEFBUTTON2 default that the default agent would have picked.
    EXPECT_EQ(ui::message_box(7, "Save?", "Box", ui::MB_YESNO | ui::MB_DEFBUTTON2), ui::IDYES);
    ui::file_chooser_request request;
    request.multiple = true;
    request.filter = "Text files (*.txt)|*.txt|";
    auto files = ui::choose_files(request);
    ASSERT_TRUE(files);
    // The quotes keep "My Files" as one word, so the first path keeps its space.
    EXPECT_EQ(*files, (std::vector<std::string>{"/home/u/My Files/a.txt", "/tmp/b.txt"}));
    // By the time the file chooser returns, the advance step has moved the layer's clock to 250
    // ms.
    EXPECT_EQ(ui::clock_ms(), 250);
    // The script's 255,0,16 is read as red, green, blue; it comes back as 0x1000FF, with red in
    // the low byte and blue in the third.
    EXPECT_EQ(ui::choose_color(0, 0), ui::Color{0x1000FF});
    EXPECT_TRUE(script->finished());
    // While steps remain, a script writes nothing to the agent output.
    EXPECT_TRUE(output.empty());

    // With no steps left, the folder chooser gets the default answer, which is no folder, and a
    // notice is written.
    EXPECT_FALSE(ui::choose_folder({0, "Pick", "/tmp"}));
    EXPECT_NE(output.find("user script ran out of steps: default answer"), std::string::npos) << output;
    // Each chooser keeps the request it was asked with, so tests can check the filter and the
    // starting folder.
    EXPECT_EQ(ui::asked_file_choosers().at(0).filter, "Text files (*.txt)|*.txt|");
    EXPECT_EQ(ui::asked_folder_choosers().at(0).initial_folder, "/tmp");
    EXPECT_TRUE(script->errors().empty());
}

// Enter on a save chooser returns its initial folder joined to its initial name. Enter on the
// color chooser keeps the starting color, and Escape cancels it, which gives an empty optional.
TEST_F(UserAgentTest, ChooserKeys) {
    ui::install_user_script("press Enter\npress Enter\npress Escape\n");
    ui::file_chooser_request request;
    request.save = true;
    request.initial_folder = "/data";
    request.initial_name = "out.png";
    EXPECT_EQ(ui::choose_files(request), std::vector<std::string>{"/data/out.png"});
    EXPECT_EQ(ui::choose_color(0, 0x123456), ui::Color{0x123456});
    EXPECT_FALSE(ui::choose_color(0, 0x123456));
}

TEST_F(UserAgentTest, ScriptErrorsNameTheLine) {
    struct parse_case {
        const char* script;
        const char* message;
    };
    const parse_case cases[] = {
        {"answer OK\n\nclik 1\n", "test.txt line 3: unknown step 'clik'"},
        {"type 1\n", "test.txt line 1: 'type' takes 2 word(s), as in: type <control> <text>"},
        {"press Insert\n", "test.txt line 1: unknown key 'Insert'"},
        {"advance soon\n", "test.txt line 1: 'advance' takes a number of milliseconds, not 'soon'"},
        {"click \"OK\n", "test.txt line 1: a quoted word has no closing quote"},
        {"check 5 maybe\n", "test.txt line 1: a check state is on, off or indeterminate, not 'maybe'"},
        {"send WM_USER\n", "test.txt line 1: 'send' takes a message number (decimal or 0x hex), not 'WM_USER'"},
        {"send 0x\n", "test.txt line 1: 'send' takes a message number (decimal or 0x hex), not '0x'"},
        {"add 5\n", "test.txt line 1: 'add' takes 2 word(s), as in: add <control> <text>"},
    };
    for (const parse_case& c : cases) {
        try {
            // The constructor parses the whole text, so a bad line throws before any step can run.
            ui::scripted_agent agent(c.script, "test.txt");
            ADD_FAILURE() << "no error for " << c.script;
        } catch (const ui::script_error& e) {
            // Only the prefix is compared, so a message may carry more text after the part
            // checked.
            EXPECT_EQ(std::string(e.what()).substr(0, std::string(c.message).size()), c.message);
        }
    }
}

TEST_F(UserAgentTest, StepThatDoesNotFitStopsTheScript) {
    // "Maybe" parses, but it fits no button of the box below.
    auto script = ui::install_user_script("answer Maybe\nanswer No\n", "s.txt");
    // The unfitting step is recorded as an error and stops the script, so "answer No" never plays
    // and the box gets its default Cancel.
    EXPECT_EQ(ui::message_box(0, "t", "Box", ui::MB_YESNOCANCEL), ui::IDCANCEL);
    ASSERT_EQ(script->errors().size(), 1u);
    EXPECT_EQ(script->errors()[0],
              "s.txt line 1: the message box \"Box\" has no button 'Maybe' (buttons: Yes, No, Cancel)");
    EXPECT_NE(output.find("s.txt stopped after an error: default answer"), std::string::npos) << output;

    // Installing again replaces the script. Two files for a chooser whose request is not multiple
    // do not fit, and a default request's chooser is titled "Open".
    script = ui::install_user_script("choose /a /b\n", "s.txt");
    EXPECT_FALSE(ui::choose_files({}));
    EXPECT_EQ(script->errors().at(0), "s.txt line 1: the open file \"Open\" takes one file");
}

TEST_F(UserAgentTest, Clipboard) {
    EXPECT_FALSE(ui::clipboard_text());
    // The 14-byte string holds a NUL after "two". Only the text before the NUL is kept, with CRLF
    // left as it is.
    EXPECT_TRUE(ui::set_clipboard_text(std::string("one\r\ntwo\0three", 14)));
    EXPECT_EQ(ui::clipboard_text(), "one\r\ntwo");
    ui::set_clipboard_busy(true);
    // While the clipboard is busy, setting text fails and the earlier text stays.
    EXPECT_FALSE(ui::set_clipboard_text("other"));
    ui::set_clipboard_busy(false);
    EXPECT_EQ(ui::clipboard_text(), "one\r\ntwo");
}

TEST_F(UserAgentTest, AgentFromCxxSeesTheOwnerDisabled) {
    // An agent written in C++: it answers the second button and notes what it saw.
    struct noting_agent : ui::user_agent {
        ui::Hwnd owner = 0;
        bool owner_enabled = true;
        std::string kind;
        // Called with a view of each modal window as it opens. It records the owner's enabled
        // state at that moment, then answers by the button named "No".
        std::optional<ui::agent_step> next_step(const ui::modal_view& view) override {
            owner_enabled = ui::is_window_enabled(owner);
            kind = view.kind;
            ui::agent_step step;
            step.verb = ui::step_verb::answer;
            step.words = {{"No", false}};
            return step;
        }
        // This agent's steps always fit, and it keeps no record of answers, so both callbacks are
        // empty.
        void step_failed(const ui::agent_step&, const std::string&) override {}
        void answered(const ui::modal_view&, const std::string&, bool) override {}
    };
    ui::create_params p;
    p.class_name = "STATIC";
    p.style = ui::WS_POPUP | ui::WS_VISIBLE;
    p.rect = {0, 0, 400, 300};
    ui::Hwnd owner = ui::create_window(p);
    auto agent = std::make_shared<noting_agent>();
    agent->owner = owner;
    ui::install_user_agent(agent);
    EXPECT_EQ(ui::message_box(owner, "Go on?", "Question", ui::MB_YESNO), ui::IDNO);
    // While the box was open its owner was disabled; after it closes the owner is enabled again,
    // and a box with an owner is not system modal.
    EXPECT_FALSE(agent->owner_enabled);
    EXPECT_EQ(agent->kind, "message box");
    EXPECT_TRUE(ui::is_window_enabled(owner));
    EXPECT_FALSE(ui::shown_message_boxes().back().system_modal);
}
