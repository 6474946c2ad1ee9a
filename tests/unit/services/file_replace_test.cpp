#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "failing_file_calls.h"
#include "platform/sys/file_replace.h"
#include "platform/sys/ini_file.h"
#include "temp_folder.h"
#include "test_files.h"

namespace {

std::set<std::string> names_in(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

mode_t mode_of(const std::string& path) {
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

// A temporary file of a writer that died: named like the writer's own, locked by nobody.
std::string leave_temporary(const temp_folder& folder, const std::string& target_name, const std::string& suffix) {
    std::string path = folder.file("." + target_name + ".lvtmp-" + suffix);
    std::ofstream(path) << "half";
    return path;
}

}  // namespace

TEST(FileReplace, EachFailedCallKeepsTheOldFile) {
    temp_folder folder;
    std::string target = folder.file("data.txt");
    expect_each_failed_call_keeps_the_old_file(target, "new contents", [&](std::string& error) {
        return sys::replace_file(target, std::string_view("new contents"), error);
    });
}

TEST(FileReplace, StreamedPiecesAndTheProducersOwnFailure) {
    temp_folder folder;
    std::string target = folder.file("pieces.txt");
    std::string error;
    ASSERT_TRUE(sys::replace_file(
        target,
        [](sys::file_sink& out, std::string&) {
            for (int i = 0; i < 1000; ++i)
                if (!out.write(std::to_string(i) + ",")) return false;
            return true;
        },
        error))
        << error;
    EXPECT_EQ(read_file(target).substr(0, 8), "0,1,2,3,");
    EXPECT_EQ(read_file(target).size(), 3890u);

    std::ofstream(target) << "old";
    EXPECT_FALSE(sys::replace_file(
        target,
        [](sys::file_sink& out, std::string& why) {
            out.write("partial");
            why = "the source went away";
            return false;
        },
        error));
    EXPECT_EQ(error, "the source went away");
    EXPECT_EQ(read_file(target), "old");
    EXPECT_EQ(names_in(folder.path()), std::set<std::string>{"pieces.txt"});
}

TEST(FileReplace, KeepsTheOldModeAndGivesANewFileTheUmasksMode) {
    temp_folder folder;
    struct { mode_t old_mode; mode_t umask_value; mode_t expected; } cases[] = {
        {0640, 022, 0640}, {0600, 0, 0600}, {0755, 077, 0755}, {0, 022, 0644}, {0, 027, 0640}, {0, 0, 0666},
    };
    for (const auto& c : cases) {
        std::string target = folder.file("moded");
        std::filesystem::remove(target);
        if (c.old_mode) {
            std::ofstream(target) << "old";
            chmod(target.c_str(), c.old_mode);
        }
        mode_t saved = umask(c.umask_value);
        std::string error;
        EXPECT_TRUE(sys::replace_file(target, std::string_view("x"), error)) << error;
        mode_t after = umask(saved);
        EXPECT_EQ(after, c.umask_value) << "the umask was changed";
        EXPECT_EQ(mode_of(target), c.expected) << std::oct << c.old_mode << " " << c.umask_value;
    }
}

TEST(FileReplace, RemovesStaleTemporariesButNotOnesInUse) {
    temp_folder folder;
    std::string target = folder.file("t.ini");
    std::string stale = leave_temporary(folder, "t.ini", "deadbeef");
    std::string other_target = leave_temporary(folder, "u.ini", "deadbeef");
    std::string live = leave_temporary(folder, "t.ini", "inuse123");
    int held = open(live.c_str(), O_RDONLY);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    std::string error;
    ASSERT_TRUE(sys::replace_file(target, std::string_view("x"), error)) << error;
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(live)) << "a live writer's file was removed";
    EXPECT_TRUE(std::filesystem::exists(other_target)) << "another target's file is not this writer's";
    close(held);
    ASSERT_TRUE(sys::replace_file(target, std::string_view("y"), error)) << error;
    EXPECT_EQ(names_in(folder.path()), (std::set<std::string>{"t.ini", ".u.ini.lvtmp-deadbeef"}));
}

TEST(FileReplace, FailuresSayWhy) {
    temp_folder folder;
    std::string error;
    EXPECT_FALSE(sys::replace_file(folder.file("missing/x"), std::string_view("x"), error));
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
    std::filesystem::create_directory(folder.file("dir"));
    EXPECT_FALSE(sys::replace_file(folder.file("dir"), std::string_view("x"), error));
    EXPECT_NE(error.find("Is a directory"), std::string::npos) << error;
    EXPECT_FALSE(sys::replace_file(folder.path() + "/", std::string_view("x"), error));
    EXPECT_NE(error.find("no file name"), std::string::npos) << error;
    EXPECT_EQ(names_in(folder.path()), std::set<std::string>{"dir"});
}

TEST(FileReplace, WritersKilledAtAnyMomentLeaveNoTemporaryFile) {
    // A piece of a megabyte, written in pieces, so that kills land in every step.
    auto streamed = [](const std::string& target, int round) {
        std::string error;
        return sys::replace_file(
            target,
            [&](sys::file_sink& out, std::string&) {
                std::string piece(4096, static_cast<char>('b' + round % 25));
                for (int i = 0; i < 256; ++i)
                    if (!out.write(piece)) return false;
                return true;
            },
            error);
    };
    auto ini_value = [](const std::string& target, int round) {
        return sys::write_ini_value(target, "S", "k" + std::to_string(round % 50), std::string(2000, 'v'));
    };
    struct { const char* name; std::function<bool(const std::string&, int)> write; } writers[] = {
        {"streamed", streamed}, {"ini value", ini_value}};
    for (const auto& writer : writers) {
        temp_folder folder;
        std::string target = folder.file("killed.ini");
        unsigned seed = 12345;
        for (int kills = 0; kills < 100; ++kills) {
            pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                for (int round = 0;; ++round) writer.write(target, round);
            }
            usleep(static_cast<useconds_t>(rand_r(&seed) % 4000));
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
        // Round -1 writes what no child wrote, so the write cannot be skipped as unchanged.
        ASSERT_TRUE(writer.write(target, -1)) << writer.name;
        EXPECT_EQ(names_in(folder.path()), std::set<std::string>{"killed.ini"}) << writer.name;
    }
}
