// Makes one call of the file-call table fail, as a full disk would, and checks that a writer
// survives a failure at every step: the old file whole, no temporary file left, the
// system's reason in the error.
#pragma once

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "platform/sys/file_calls.h"

// While it lives, the Nth call through sys::file_calls_in_use() fails with ENOSPC; every
// other call goes to the table as it was, so a test can stack this on calls of its own.
class failing_file_calls {
public:
    explicit failing_file_calls(int failing_call) : saved_(sys::file_calls_in_use()) {
        made() = 0;
        failing() = failing_call;
        real() = saved_;
        sys::file_calls& calls = sys::file_calls_in_use();
        calls.open = [](const char* p, int f, mode_t m) { return fails() ? -1 : real().open(p, f, m); };
        calls.write = [](int fd, const void* d, size_t n) { return fails() ? ssize_t{-1} : real().write(fd, d, n); };
        calls.fsync = [](int fd) { return fails() ? -1 : real().fsync(fd); };
        calls.fchmod = [](int fd, mode_t m) { return fails() ? -1 : real().fchmod(fd, m); };
        calls.fstat = [](int fd, struct stat* s) { return fails() ? -1 : real().fstat(fd, s); };
        calls.fcntl = [](int fd, int c, int a) { return fails() ? -1 : real().fcntl(fd, c, a); };
        calls.stat = [](const char* p, struct stat* s) { return fails() ? -1 : real().stat(p, s); };
        calls.lstat = [](const char* p, struct stat* s) { return fails() ? -1 : real().lstat(p, s); };
        calls.pread = [](int fd, void* d, size_t n, off_t at) { return fails() ? ssize_t{-1} : real().pread(fd, d, n, at); };
        calls.flock = [](int fd, int op) { return fails() ? -1 : real().flock(fd, op); };
        calls.linkat = [](int fa, const char* a, int fb, const char* b, int f) {
            return fails() ? -1 : real().linkat(fa, a, fb, b, f);
        };
        calls.rename = [](const char* a, const char* b) { return fails() ? -1 : real().rename(a, b); };
        calls.unlink = [](const char* p) { return fails() ? -1 : real().unlink(p); };
        // A failed close still closes, as the system's does.
        calls.close = [](int fd) { return fails() ? (real().close(fd), -1) : real().close(fd); };
        calls.opendir = [](const char* p) { return fails() ? nullptr : real().opendir(p); };
        calls.readdir = [](DIR* d) { return fails() ? nullptr : real().readdir(d); };
        calls.closedir = [](DIR* d) { return fails() ? (real().closedir(d), -1) : real().closedir(d); };
    }
    ~failing_file_calls() { sys::file_calls_in_use() = saved_; }
    failing_file_calls(const failing_file_calls&) = delete;
    failing_file_calls& operator=(const failing_file_calls&) = delete;

    int calls_made() const { return made(); }

private:
    sys::file_calls saved_;

    static int& made() {
        static int count = 0;
        return count;
    }
    static int& failing() {
        static int n = 0;
        return n;
    }
    static sys::file_calls& real() {
        static sys::file_calls beneath = sys::system_file_calls();
        return beneath;
    }
    static bool fails() {
        if (++made() != failing()) return false;
        errno = ENOSPC;
        return true;
    }
};

inline std::string whole_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs save once for every call it makes, failing that call. Each run either succeeds with
// the new contents in place or fails with the old file whole and the reason given; the
// folder then holds the target alone. save answers whether it succeeded and why not.
inline void expect_each_failed_call_keeps_the_old_file(const std::string& target, const std::string& new_contents,
                                                       const std::function<bool(std::string& error)>& save) {
    const std::string old_contents = "the old contents";
    const std::string folder = std::filesystem::path(target).parent_path().string();
    for (int n = 1;; ++n) {
        std::ofstream(target, std::ios::binary | std::ios::trunc) << old_contents;
        std::string error;
        bool saved = false;
        int made = 0;
        {
            failing_file_calls plan(n);
            saved = save(error);
            made = plan.calls_made();
        }
        int entries = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++entries;
        EXPECT_EQ(entries, 1) << "call " << n << " failed: a temporary file was left";
        if (n > made) {
            EXPECT_TRUE(saved) << "nothing failed, yet: " << error;
            EXPECT_EQ(whole_file(target), new_contents);
            EXPECT_GT(n, 1) << "the save does not write through sys::file_calls_in_use()";
            return;
        }
        if (saved) {
            // Only a call that cannot harm the save may fail without failing it: one of the
            // scan for stale temporaries, syncing the folder or closing after the rename.
            EXPECT_EQ(whole_file(target), new_contents) << "call " << n;
            continue;
        }
        EXPECT_EQ(whole_file(target), old_contents) << "call " << n;
        EXPECT_NE(error.find(std::strerror(ENOSPC)), std::string::npos) << "call " << n << ": " << error;
    }
}
