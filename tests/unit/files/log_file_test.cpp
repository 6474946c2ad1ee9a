/*
 * Checks the log file, which receives log-kind traces while trace_settings.use_log_file is on. The
 * first line of a run writes a header and shows a message box announcing the file. The tests also
 * cover a folder that cannot be made and show_log_file. The shared cl_log_file_state is reset in
 * both SetUp and TearDown, and SetUp also fills in the host and product values that the header
 * prints. The log lives in the fixture's app-data folder.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "files/scratch_folders.h"
#include "foundation/files/bws_log_file.h"
#include "foundation/ui/bws_support_files.h"
#include "platform/win/dialogs/message_box.h"

namespace {

class LogFileTest : public ScratchFolders {
protected:
    void SetUp() override {
        ScratchFolders::SetUp();
        log_file_state() = cl_log_file_state{};
        trace_settings.use_log_file = true;
        // Supplies the model path that the header's model line prints.
        host_bridge().active_model_path = [] { return std::string("/models/house.skp"); };
        current_application().host_version = "23.1.340";
        current_application().product_name = "Vistrel_Qor";
        current_application().version = "QJ06w";
    }
    void TearDown() override {
        log_file_state() = cl_log_file_state{};
        ScratchFolders::TearDown();
    }

    std::string log_path() const { return root + "/config/Lumivane_LOG_FILE.txt"; }

    std::vector<std::string> log_lines() const {
        std::istringstream in(read_file(log_path()));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

// Traces one line at the first box, as code running inside the box's message loop would.
class tracing_agent : public ui::user_agent {
public:
    // Traces one line and returns no step. The expected log shows this line between the first
    // trace and the line after the box.
    std::optional<ui::agent_step> next_step(const ui::modal_view&) override {
        cl_trace("box.cpp", 9, "box", TRACE_KIND_LOG)("while the box is up");
        return std::nullopt;
    }
    void step_failed(const ui::agent_step&, const std::string&) override {}
    void answered(const ui::modal_view&, const std::string&, bool) override {}
};

TEST_F(LogFileTest, FirstLineOfTheRunWritesTheHeaderAndAnnouncesTheFile) {
    // An earlier run's text is present, but the checks below find only this run's ten lines.
    write_file(log_path(), "a log of an earlier run\n");
    ui::install_user_agent(std::make_shared<tracing_agent>());
    cl_trace("f.cpp", 3, "f", TRACE_KIND_LOG)("first %d", 1);
    cl_trace("f.cpp", 4, "f", TRACE_KIND_LOG)("second");

    std::vector<std::string> lines = log_lines();
    // Six header lines, the first trace, the trace made while the box is up, the fixed line after
    // the box, and the second trace.
    ASSERT_EQ(lines.size(), 10u) << read_file(log_path());
    EXPECT_EQ(lines[0], "LOGFL: Vistrel_Qor: QJ06w");
    EXPECT_TRUE(lines[1].starts_with("Time: ")) << lines[1];
    EXPECT_EQ(lines[2], "SU Version: 23.1.340");
    EXPECT_EQ(lines[3], "SU Model: /models/house.skp");
    EXPECT_TRUE(lines[4].starts_with("System: Linux")) << lines[4];
    EXPECT_TRUE(lines[5].starts_with("C++ runtime: libstdc++.so.6.")) << lines[5];
    EXPECT_EQ(lines[6], ":f.cpp(3): LOG: first 1");
    EXPECT_EQ(lines[7], ":box.cpp(9): LOG: while the box is up");
    EXPECT_EQ(lines[8], "After Log File Message Box");
    EXPECT_EQ(lines[9], ":f.cpp(4): LOG: second");

    const auto& boxes = ui::shown_message_boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Writing log messages to file: " + log_path());
    EXPECT_EQ(boxes[0].caption, "Log File");
    EXPECT_TRUE(boxes[0].system_modal);
}

TEST_F(LogFileTest, LineEndIsNotDoubledAndSwitchingOffAndOnKeepsOneHeader) {
    // A text that already ends in a line feed gets no second one. This first write also brings the
    // header and the box.
    write_to_log_file("ends with a line feed\n");
    trace_settings.use_log_file = false;
    cl_trace("f.cpp", 5, "f", TRACE_KIND_LOG)("not logged");
    trace_settings.use_log_file = true;
    write_to_log_file("again");
    std::vector<std::string> lines = log_lines();
    // Nothing is logged while logging is off. Switching it back on writes no second header and
    // shows no second box, so the lines are six header lines, the text, the line after the box,
    // and "again".
    ASSERT_EQ(lines.size(), 9u) << read_file(log_path());
    EXPECT_EQ(lines[6], "ends with a line feed");
    EXPECT_EQ(lines[8], "again");
    EXPECT_EQ(ui::shown_message_boxes().size(), 1u);
}

TEST_F(LogFileTest, FolderThatCannotBeMadeGivesOneErrorALine) {
    // A plain file where the app-data folder should be makes the log impossible to create.
    write_file(root + "/config", "a file where the application-data folder should be");
    cl_trace("f.cpp", 6, "f", TRACE_KIND_LOG)("lost");
    ASSERT_EQ(errors.size(), 1u) << "the report of the failure must not try the file again";
    EXPECT_TRUE(errors[0].starts_with("Cannot create file: '" + log_path() + "'. ")) << errors[0];
    cl_trace("f.cpp", 7, "f", TRACE_KIND_LOG)("lost too");
    EXPECT_EQ(errors.size(), 2u) << "the next line tries again";
    EXPECT_TRUE(ui::shown_message_boxes().empty());
    // first_write stays true and no box is shown, so each later line tries again and gives one
    // more error.
    EXPECT_TRUE(log_file_state().first_write);
}

TEST_F(LogFileTest, ShowLogFileWithoutALogSaysSo) {
    current_application().vendor = "Tarnwick";
    // With logging off, show_log_file shows advice naming the vendor in a box with an empty
    // caption.
    trace_settings.use_log_file = false;
    show_log_file();
    const auto& boxes = ui::shown_message_boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              "No log file saved. Please Check \"Write Traces to Log File\" on the Support dialog, and run the process "
              "again to get an error log to send to Tarnwick.");
    EXPECT_EQ(boxes[0].caption, "");
}

TEST_F(LogFileTest, ShowLogFileOpensTheLogOfThisRun) {
    std::string opened = root + "/opened.txt";
    // The script writes its first argument under a temporary name and then renames it, so the
    // checked file appears only when complete.
    write_file(root + "/opener", "#!/bin/sh\nprintf '%s' \"$1\" > " + opened + ".part && mv " + opened + ".part " + opened + "\n");
    std::filesystem::permissions(root + "/opener", std::filesystem::perms::owner_all);
    // The program named here is run with the log path as its argument, as the check below shows.
    setenv("LUMIVANE_OPENER", (root + "/opener").c_str(), 1);
    write_to_log_file("something");
    show_log_file();
    unsetenv("LUMIVANE_OPENER");
    // The opener runs on its own; give it time to say what it was given.
    for (int i = 0; i < 500 && !std::filesystem::exists(opened); ++i) usleep(10000);
    EXPECT_EQ(read_file(opened), log_path());
    // Opening the log adds no box of its own.
    EXPECT_EQ(ui::shown_message_boxes().size(), 1u) << "only the announcement";
}

}  // namespace
