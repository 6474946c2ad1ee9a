/*
 * Tests execute_command, which runs a command line in a given folder and answers the program's
 * exit code, or -1 when the program cannot start. Also tests the support batch file written under
 * the user's home. A shell script in a path with a space records its working folder and arguments,
 * so the folder and the quoting can be checked from its output file.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "foundation/settings/bws_application_data.h"
#include "foundation/files/bws_execute_command.h"
#include "temp_folder.h"
#include "test_files.h"
#include "ui_fixture.h"

namespace {

class ExecuteCommandTest : public ui_test {
protected:
    void SetUp() override {
        ui_test::SetUp();
        // The test program: writes its folder and arguments, then exits with its first argument.
        program_ = temp_.file("probe prog");
        // The script writes pwd to the file named by its second argument, appends each argument
        // followed by '|', and exits with its first argument.
        write_program(program_, "#!/bin/sh\npwd > \"$2\"\nprintf '%s|' \"$@\" >> \"$2\"\nexit \"$1\"\n");
    }
    temp_folder temp_;
    std::string program_;
};

}  // namespace

TEST_F(ExecuteCommandTest, RunsInTheFolderAndAnswersTheExitCode) {
    std::string out = temp_.file("out.txt");
    std::string command = "\"" + program_ + "\" 7 \"" + out + "\" \"two words\"";
    EXPECT_EQ(execute_command("/", command, 1, 2), 7);
    // The run happened in "/", the quoted program path worked despite its space, and "two words"
    // arrived as one argument.
    EXPECT_EQ(read_file(out), "/\n7|" + out + "|two words|");
    EXPECT_TRUE(errors.empty());
}

TEST_F(ExecuteCommandTest, StartFailuresAreReported) {
    EXPECT_EQ(execute_command("", "/no/such/program arg", 0, 0), -1);
    // A missing working folder fails like a missing program, and each failure is reported with its
    // command line.
    EXPECT_EQ(execute_command(temp_.file("missing folder"), "\"" + program_ + "\" 0 x", 0, 0), -1);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Process could not be started"), std::string::npos);
    EXPECT_NE(errors[0].find("CMD_LINE: /no/such/program arg"), std::string::npos);

    // A command longer than max_command_line is refused before anything starts, so the file x is
    // never made.
    std::string too_long = "\"" + program_ + "\" 0 " + temp_.file("x") + " " + std::string(max_command_line, 'a');
    EXPECT_EQ(execute_command("", too_long, 0, 0), -1);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[2].find("too long"), std::string::npos);
    EXPECT_FALSE(std::ifstream(temp_.file("x")).good());
}

TEST_F(ExecuteCommandTest, SupportBatchFileIsWrittenAnewAndNeverThroughALink) {
    std::string name = support_batch_file_name();
    ASSERT_EQ(name, home_.path() + "/lumivane-" + std::to_string(getuid()) + "/" +
                        current_application().product_name + "_debug.bat");
    ASSERT_TRUE(write_support_batch_file("first command"));
    // The file is rewritten, not appended: only the header line and the last command remain.
    ASSERT_TRUE(write_support_batch_file("prog \"a b\""));
    EXPECT_EQ(read_file(name), "rem - run this batch file if requested by customer support\nprog \"a b\"\n");

    std::string victim = temp_.file("victim.txt");
    std::ofstream(victim) << "keep";
    ASSERT_EQ(unlink(name.c_str()), 0);
    // A symlink put in place of the file must not be followed: the victim keeps its text, and the
    // name becomes a regular file that only its owner can read and write.
    ASSERT_EQ(symlink(victim.c_str(), name.c_str()), 0);
    EXPECT_TRUE(write_support_batch_file("cmd"));
    EXPECT_EQ(read_file(victim), "keep");
    struct stat st {};
    ASSERT_EQ(lstat(name.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}
