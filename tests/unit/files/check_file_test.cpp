/*
 * Tests check_file_for_write in a scratch folder. An existing file with the ask argument raises an
 * OK/Cancel box and is never altered, and a new path is checked without leaving a file. A path
 * under a plain file fails with one recorded error, or with retry on, with a loop of boxes that
 * ends on Cancel or succeeds once the blocker becomes a folder. Answers come from a user script or
 * agent installed before the call; boxes and errors are read back afterward.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "files/scratch_folders.h"
#include "foundation/files/bws_files.h"
#include "platform/win/agent/user_script.h"
#include "platform/win/dialogs/message_box.h"

namespace {

using CheckFileTest = ScratchFolders;

// Answers every box with OK; before the second answer it turns the file that blocked the
// path into the folder the path needs.
class unblocking_agent : public ui::user_agent {
public:
    // blocker names the plain file that sits where the path needs a folder.
    explicit unblocking_agent(std::string blocker) : blocker_(std::move(blocker)) {}
    std::optional<ui::agent_step> next_step(const ui::modal_view&) override {
        // Counts questions; on the second it swaps the blocker file for an empty folder before
        // answering OK, so the retry that follows can succeed.
        if (++asked_ == 2) {
            std::filesystem::remove(blocker_);
            std::filesystem::create_directory(blocker_);
        }
        return ui::agent_step{ui::step_verb::answer, {{"OK", true}}, 0};
    }
    // Failed steps and answer reports are ignored; only next_step drives the test.
    void step_failed(const ui::agent_step&, const std::string&) override {}
    void answered(const ui::modal_view&, const std::string&, bool) override {}

private:
    std::string blocker_;
    int asked_ = 0;
};

TEST_F(CheckFileTest, ExistingFileIsAskedAboutAndNeverChanged) {
    std::string path = root + "/render.png";
    write_file(path, "the user's picture");

    // Cancel answers the first box and OK the second; the third call passes 0 for the ask argument
    // and shows none, hence exactly two boxes.
    ui::install_user_script("answer Cancel\nanswer OK\n");
    EXPECT_FALSE(check_file_for_write(path, "Image", 1, 0, 0));
    EXPECT_TRUE(check_file_for_write(path, "Image", 1, 0, 0));
    EXPECT_TRUE(check_file_for_write(path, "Image", 0, 0, 0)) << "no question without the ask flag";

    const auto& boxes = ui::shown_message_boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, "Image file exists");
    EXPECT_EQ(boxes[0].text, "File " + path + " already exists. OK to Overwrite?");
    // The low four bits of the box type hold the button set.
    EXPECT_EQ(boxes[0].type & 0xF, ui::MB_OKCANCEL);
    EXPECT_EQ(read_file(path), "the user's picture");
}

TEST_F(CheckFileTest, NewFileIsNotLeftBehind) {
    std::string path = root + "/new.txt";
    // Nothing exists to ask about, and the check must leave no file behind.
    EXPECT_TRUE(check_file_for_write(path, "Text", 1, 1, 0));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(ui::shown_message_boxes().empty());
    EXPECT_TRUE(errors.empty());
}

TEST_F(CheckFileTest, UnwritablePathWithoutRetry) {
    // A plain file named blocker makes every path beneath it uncreatable.
    write_file(root + "/blocker", "");
    std::string path = root + "/blocker/out.txt";
    // With the last argument 1 the failure is returned without an error; with 0 one error naming
    // the kind and path is recorded.
    EXPECT_FALSE(check_file_for_write(path, "Report", 0, 0, 1));
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(check_file_for_write(path, "Report", 0, 0, 0));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Cannot write to Report file: " + path);
    EXPECT_TRUE(ui::shown_message_boxes().empty());
}

TEST_F(CheckFileTest, RetryLoopEndsWhenTheUserCancels) {
    write_file(root + "/blocker", "");
    std::string path = root + "/blocker/out.txt";
    // With no script, the single box takes the default Cancel and the loop stops.
    EXPECT_FALSE(check_file_for_write(path, "Report", 0, 1, 0)) << "the default answer is Cancel";
    ASSERT_EQ(ui::shown_message_boxes().size(), 1u);

    ui::reset();
    ui::set_agent_output([](const std::string&) {});
    ui::install_user_script("answer OK\nanswer OK\nanswer OK\n");
    EXPECT_FALSE(check_file_for_write(path, "Report", 0, 1, 0));
    const auto& boxes = ui::shown_message_boxes();
    // The first failure shows the Cannot write box, each later one the Still cannot box; three OKs
    // give three retries and the fourth box, with the script used up, is cancelled.
    ASSERT_EQ(boxes.size(), 4u) << "three retries, then the script ran out and the box was cancelled";
    EXPECT_EQ(boxes[0].caption, "Cannot create Report file");
    EXPECT_EQ(boxes[0].text, "Cannot write to Report file: \n\n'" + path +
                                 "'\n\nPerhaps the file is already in use.\n\nTry closing the program using it and "
                                 "click OK to retry.");
    EXPECT_EQ(boxes[1].text, "Still cannot write to file: \n\n'" + path +
                                 "'. \n\nYou may need to reboot your computer to clear it.\nOr make sure the directory "
                                 "is not read only.\n\nClick OK to retry or Cancel to exit.");
    EXPECT_EQ(boxes[3].answer, ui::IDCANCEL);
    EXPECT_TRUE(errors.empty()) << "with retry the boxes speak, not the error dialog";
}

TEST_F(CheckFileTest, RetrySucceedsOnceTheCauseIsGone) {
    write_file(root + "/blocker", "");
    std::string path = root + "/blocker/out.txt";
    // The first box is answered OK while still blocked; the agent unblocks on the second question,
    // and the retry after it succeeds, so two boxes appear.
    ui::install_user_agent(std::make_shared<unblocking_agent>(root + "/blocker"));
    EXPECT_TRUE(check_file_for_write(path, "Report", 0, 1, 0));
    EXPECT_EQ(ui::shown_message_boxes().size(), 2u);
    // Success is only a check: out.txt is not left in the new folder.
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
