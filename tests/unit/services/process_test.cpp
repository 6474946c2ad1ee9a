/*
 * Tests sys::child_process (start, wait, wait_for, ended, and reaping after the object is
 * destroyed), plus split_command_line and is_executable_file. Temporary folders serve as working
 * directories and test files.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/sys/process.h"
#include "temp_folder.h"

TEST(Process, ExitCodeFolderAndStartFailures) {
    temp_folder folder;
    // The child writes its working directory to a file and exits with 3, so both the folder and
    // the exit code can be checked.
    auto child = sys::child_process::start({"sh", "-c", "pwd > where.txt; exit 3"}, folder.path());
    ASSERT_TRUE(child);
    EXPECT_EQ(child->wait(), 3);
    std::ifstream where(folder.file("where.txt"));
    std::string line;
    std::getline(where, line);
    // Both sides are made canonical so the check still holds when the temp path runs through a
    // symlink.
    EXPECT_EQ(std::filesystem::canonical(line), std::filesystem::canonical(folder.path()));

    std::string why;
    // The optional third argument receives the reason the start failed.
    EXPECT_FALSE(sys::child_process::start({"/no/such/program"}, "", &why));
    EXPECT_FALSE(why.empty());
    // A missing working folder fails the start, and so does an empty argument list.
    EXPECT_FALSE(sys::child_process::start({"sh", "-c", "true"}, folder.file("missing")));
    EXPECT_FALSE(sys::child_process::start({}, ""));
}

TEST(Process, ChildLetGoEarlyIsStillReaped) {
    pid_t pid = 0;
    {
        auto child = sys::child_process::start({"sleep", "0.2"}, "");
        ASSERT_TRUE(child);
        // wait_for(0) checks without blocking and is false while the child still runs.
        EXPECT_FALSE(child->wait_for(0));
        EXPECT_FALSE(child->wait_for(20));
        // The pid is kept so the test can check for reaping after the object is destroyed with the
        // child still running.
        pid = child->pid();
    }
    // A zombie keeps its /proc entry; a reaped child has none.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::string proc = "/proc/" + std::to_string(pid);
    struct stat st {};
    while (stat(proc.c_str(), &st) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_NE(stat(proc.c_str(), &st), 0);

    auto quick = sys::child_process::start({"true"}, "");
    ASSERT_TRUE(quick);
    EXPECT_TRUE(quick->wait_for(5000));
    EXPECT_TRUE(quick->ended());
}

TEST(Process, SplitsCommandLinesLikeTheCRuntime) {
    using words = std::vector<std::string>;
    // Backslashes count only before a quote: a pair before a quote becomes one backslash and the
    // quote still toggles, while an odd count gives a literal quote. A doubled quote inside quotes
    // gives a quote, and a blank line gives no words.
    struct { const char* line; words expected; } cases[] = {
        {"prog a  b", {"prog", "a", "b"}},
        {"\"C:\\Program Files\\x.exe\" \"two words\"", {"C:\\Program Files\\x.exe", "two words"}},
        {"a\\\\\"b c\"", {"a\\b c"}},
        {"a\\\"b", {"a\"b"}},
        {"a\\b\\", {"a\\b\\"}},
        {"\"\" x", {"", "x"}},
        {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
        {"  ", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(sys::split_command_line(c.line), c.expected) << c.line;
}

TEST(Process, LaunchableMeansExecutableRegularFile) {
    temp_folder folder;
    std::string script = folder.file("run.sh"), text = folder.file("t.txt");
    std::ofstream(script) << "#!/bin/sh\n";
    std::ofstream(text) << "x";
    chmod(script.c_str(), 0700);
    EXPECT_TRUE(sys::is_executable_file(script));
    EXPECT_FALSE(sys::is_executable_file(text));
    // A folder is refused even though its execute bit is set.
    EXPECT_FALSE(sys::is_executable_file(folder.path()));
    EXPECT_FALSE(sys::is_executable_file(folder.file("none")));
}
