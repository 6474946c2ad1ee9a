/*
 * Tests launch_file, load_url and browse_for_folder against a small shell script that the fixture
 * sets as the opener through an environment variable, so each launch leaves its arguments in a
 * file named args. The fixture also sends debug traces into a vector, and the tests read the
 * "Waiting:" lines from it to follow the wait loop. The document's name holds a semicolon and a
 * command substitution, so a path handed to a shell would show up as a stray file. Hooks set
 * through launch_hooks are reset by the test that sets them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

#include "foundation/ui/bws_launch.h"
#include "platform/sys/debug_output.h"
#include "platform/win/agent/user_script.h"
#include "platform/win/choosers/choosers.h"
#include "temp_folder.h"
#include "test_files.h"
#include "ui_fixture.h"

namespace {

// The opener stand-in writes its arguments, one a line, then sleeps as long as the
// file "delay" beside it says.
class LaunchTest : public ui_test {
protected:
    void SetUp() override {
        ui_test::SetUp();
        opener_ = folder_.file("opener");
        // The script writes args.tmp and then renames it to args, so wait_for_content never reads
        // a half-written file.
        write_program(opener_, "#!/bin/sh\nd=$(dirname \"$0\")\nprintf '%s\\n' \"$@\" > \"$d/args.tmp\"\n"
                               "mv \"$d/args.tmp\" \"$d/args\"\nsleep $(cat \"$d/delay\" 2>/dev/null || echo 0)\n");
        setenv("LUMIVANE_OPENER", opener_.c_str(), 1);
        // Lets the waiting traces through in release builds as well, since the tests count them.
        trace_settings.show_traces_in_release = true;
        // The sink captures this, so TearDown clears it before the fixture is destroyed.
        sys::set_debug_sink([this](const std::string& line) { traces.push_back(line); });
        // If this path ever reached a shell, "$(touch x)" would create a file x in the folder,
        // which the first test checks for.
        document_ = folder_.file("my doc; $(touch x).txt");
        std::ofstream(document_) << "text";
    }
    void TearDown() override {
        sys::set_debug_sink({});
        trace_settings = cl_trace_settings{};
        unsetenv("LUMIVANE_OPENER");
        ui_test::TearDown();
    }
    // The script reads this file with cat; when it is missing, the sleep falls back to 0.
    void set_delay(const char* seconds) { std::ofstream(folder_.file("delay")) << seconds; }
    // Keeps each trace from "Waiting: " onward, dropping any prefix the sink adds, so tests
    // compare only the message.
    std::vector<std::string> waiting_lines() const {
        std::vector<std::string> lines;
        for (const auto& line : traces)
            if (line.find("Waiting: ") != std::string::npos) lines.push_back(line.substr(line.find("Waiting: ")));
        return lines;
    }

    temp_folder folder_;
    std::string opener_, document_;
    std::vector<std::string> traces;
};

}  // namespace

TEST_F(LaunchTest, PathGoesToTheOpenerAsOneArgument) {
    EXPECT_TRUE(launch_file(document_, "open the document", true, true, 0));
    // The whole path comes back as a single line, which shows it was passed as one argument and
    // not split at the blank or the semicolon.
    EXPECT_EQ(wait_for_content(folder_.file("args")), document_ + "\n");
    EXPECT_FALSE(std::ifstream(folder_.file("x")).good());
    // With these flags and no delay, the launch traces no waiting at all.
    EXPECT_TRUE(waiting_lines().empty());
    EXPECT_TRUE(errors.empty());
}

TEST_F(LaunchTest, WaitsInHalfSecondStepsWithItsTraceAndWaitDialog) {
    std::vector<std::string> shown;
    int closed = 0;
    launch_hooks().show_wait_dialog = [&](const std::string& title, const std::string& message) {
        shown = {title, message};
        // The returned closer counts its calls, so the test can check the dialog is closed exactly
        // once per launch.
        return std::function<void()>([&] { ++closed; });
    };
    // A 0.7 s sleep with half-second steps gives traces at 0.0 and 0.5 seconds, and maybe a third
    // at 1.0.
    set_delay("0.7");
    EXPECT_TRUE(launch_file(document_, "Render", false, false, 0));
    // A loaded machine may start the opener late and add steps; the first two are fixed.
    std::vector<std::string> lines = waiting_lines();
    ASSERT_GE(lines.size(), 2u);
    lines.resize(2);
    EXPECT_EQ(lines, (std::vector<std::string>{"Waiting: Render - (0.0 seconds elapsed)\n",
                                               "Waiting: Render - (0.5 seconds elapsed)\n"}));
    EXPECT_EQ(shown, (std::vector<std::string>{"Processing", "Processing: Render.\n\nPlease wait..."}));
    EXPECT_EQ(closed, 1);
    // Closed also when the opener cannot start.
    setenv("LUMIVANE_OPENER", folder_.file("no opener").c_str(), 1);
    EXPECT_FALSE(launch_file(document_, "Render", true, false, 0));
    EXPECT_EQ(closed, 2);
    // Resets the hooks so later tests never call lambdas that hold references to this test's
    // locals.
    launch_hooks() = cl_launch_hooks{};
}

TEST_F(LaunchTest, LongestWaitEndsTheWait) {
    set_delay("6");
    auto start = std::chrono::steady_clock::now();
    // The opener sleeps 6 s, but the last argument caps the wait at 500 ms, so the traces stop
    // after 0.0 and 0.5.
    EXPECT_TRUE(launch_file(document_, "Render", false, true, 500));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "waited for the opener";
    EXPECT_EQ(waiting_lines().size(), 2u);
}

TEST_F(LaunchTest, FailuresAreReported) {
    EXPECT_FALSE(launch_file(folder_.file("missing.txt"), "Open", true, true, 0));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("does not exist"), std::string::npos);
    setenv("LUMIVANE_OPENER", folder_.file("no opener").c_str(), 1);
    EXPECT_FALSE(launch_file(document_, "open the manual", true, true, 0));
    ASSERT_EQ(errors.size(), 2u);
    // The description follows "Unable to ", and the path is appended after the launch failure
    // text.
    EXPECT_EQ(errors[1], "Unable to open the manual.\n\nCannot launch file: " + document_);
    load_url("example.com");
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[2], "File: http://example.com could not be opened");
}

TEST_F(LaunchTest, LoadUrlCompletesTheAddress) {
    struct { const char* address; const char* opened; } cases[] = {
        {"example.com/a b", "http://example.com/a b"},
        {"http:example.com", "http://example.com"},
        {"https://x.org/?q=1&r=2", "https://x.org/?q=1&r=2"},
    };
    for (const auto& c : cases) {
        // Removes the previous case's args file so wait_for_content waits for this case's write.
        std::remove(folder_.file("args").c_str());
        load_url(c.address);
        EXPECT_EQ(wait_for_content(folder_.file("args")), std::string(c.opened) + "\n") << c.address;
    }
}

TEST_F(LaunchTest, FolderChooserStartsInTheGivenFolder) {
    ui::install_user_script("choose /data/out\n");
    std::string folder = "unchanged";
    EXPECT_TRUE(browse_for_folder(4, "Where?", "/start/here", folder));
    EXPECT_EQ(folder, "/data/out");
    // The second call returns false and leaves folder as it was.
    EXPECT_FALSE(browse_for_folder(0, "Again", "", folder));
    EXPECT_EQ(folder, "/data/out");
    const auto& asked = ui::asked_folder_choosers();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].owner, 4u);
    EXPECT_EQ(asked[0].title, "Where?");
    EXPECT_EQ(asked[0].initial_folder, "/start/here");
    // With an empty initial folder, the chooser starts under the test home's Documents folder;
    // rfind at position 0 is a prefix check.
    EXPECT_EQ(asked[1].initial_folder.rfind(home_.file("Documents"), 0), 0u);
}
