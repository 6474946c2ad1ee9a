#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "failing_file_calls.h"
#include "names_of_no_files.h"
#include "platform/sys/file_replace.h"
#include "platform/sys/ini_file.h"
#include "platform/sys/regular_file.h"
#include "platform/sys/small_file.h"
#include "temp_folder.h"

namespace {

const int read_flags = O_RDONLY;
const int write_flags = O_WRONLY | O_CREAT | O_TRUNC;

// A FIFO, a device and a folder are refused at once by every way the system layer opens a
// file it is given, for reading and for writing, and stay what they were.
TEST(NamedFiles, WhatIsNoRegularFileIsRefusedAtOnce) {
    temp_folder folder;
    for (const name_of_no_file& name : make_names_of_no_files(folder.path())) {
        const int before = open_descriptors();
        for (int flags : {read_flags, write_flags, O_WRONLY | O_CREAT | O_APPEND}) {
            sys::open_failure failure;
            EXPECT_EQ(sys::open_regular_file(name.path, flags, 0666, failure), -1) << name.path << " " << flags;
            ASSERT_NE(failure.held, nullptr) << name.path << " " << flags;
            EXPECT_EQ(failure.held, name.kind) << flags;
            EXPECT_EQ(failure.reason(), "Not a regular file (" + name.kind + ")");
        }
        std::string text, why;
        EXPECT_FALSE(sys::read_small_file(name.path, 100, text, why));
        EXPECT_EQ(why, "is not a regular file (" + name.kind + ")");
        std::string error;
        EXPECT_FALSE(sys::replace_file(name.path, std::string_view("x"), error));
        EXPECT_NE(error.find("Not a regular file (" + name.kind + ")"), std::string::npos) << error;
        error.clear();
        EXPECT_FALSE(sys::write_ini_value(name.path, "S", "k", "v", &error));
        EXPECT_NE(error.find("Not a regular file (" + name.kind + ")"), std::string::npos) << error;
        EXPECT_EQ(sys::ini_document::read(name.path), nullptr) << name.path;
        EXPECT_EQ(open_descriptors(), before) << name.path;
    }
    struct stat st {};
    ASSERT_EQ(lstat(folder.file("fifo").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    ASSERT_EQ(lstat(folder.file("device").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}

// A FIFO that someone reads is still no file to write: it is refused, not written into.
TEST(NamedFiles, AFifoWithAReaderIsNoFileToWrite) {
    temp_folder folder;
    const std::string fifo = folder.file("read.fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    sys::open_failure failure;
    EXPECT_EQ(sys::open_regular_file(fifo, write_flags, 0666, failure), -1);
    EXPECT_STREQ(failure.held, "a FIFO");
    char byte;
    EXPECT_EQ(::read(reader, &byte, 1), 0) << "nothing was written";
    ::close(reader);
}

// A regular file opens as files do: it blocks again once it is open, and a missing one is
// created for a write.
TEST(NamedFiles, ARegularFileOpensAsUsual) {
    temp_folder folder;
    sys::open_failure failure;
    const int written = sys::open_regular_file(folder.file("new.txt"), write_flags, 0666, failure);
    ASSERT_GE(written, 0) << failure.reason();
    EXPECT_EQ(fcntl(written, F_GETFL) & O_NONBLOCK, 0);
    ASSERT_EQ(::write(written, "text", 4), 4);
    ::close(written);
    const int read = sys::open_regular_file(folder.file("new.txt"), read_flags, 0, failure);
    ASSERT_GE(read, 0) << failure.reason();
    EXPECT_EQ(fcntl(read, F_GETFL) & O_NONBLOCK, 0);
    ::close(read);
    EXPECT_EQ(sys::open_regular_file(folder.file("missing.txt"), read_flags, 0, failure), -1);
    EXPECT_EQ(failure.held, nullptr);
    EXPECT_EQ(failure.reason(), std::strerror(ENOENT));
}

// Each call that opening and reading a named file makes goes through the file-call table, and
// a failure of any one fails the read with the system's reason and leaves no descriptor open.
TEST(NamedFiles, EachFailedCallFailsTheReadAndLeavesNoDescriptor) {
    temp_folder folder;
    const std::string path = folder.file("small.txt");
    std::ofstream(path) << "small text";
    const struct {
        const char* road;
        std::function<bool(std::string& error)> read;
    } roads[] = {
        {"small file",
         [&](std::string& error) {
             std::string text;
             return sys::read_small_file(path, 100, text, error) && text == "small text";
         }},
        {"named file",
         [&](std::string& error) {
             sys::open_failure failure;
             const int fd = sys::open_regular_file(path, read_flags, 0, failure);
             error = failure.reason();
             return fd >= 0 && ::close(fd) == 0;
         }},
    };
    for (const auto& r : roads) {
        for (int n = 1;; ++n) {
            const int before = open_descriptors();
            std::string error;
            bool read = false;
            int made = 0;
            {
                failing_file_calls plan(n);
                read = r.read(error);
                made = plan.calls_made();
            }
            EXPECT_EQ(open_descriptors(), before) << r.road << ", call " << n;
            if (n > made) {
                EXPECT_TRUE(read) << r.road << ": " << error;
                EXPECT_GT(n, 3) << r.road << " does not open through sys::file_calls_in_use()";
                break;
            }
            // Closing after a whole read may fail without failing it.
            EXPECT_TRUE(read || error.find(std::strerror(ENOSPC)) != std::string::npos)
                << r.road << ", call " << n << ": " << error;
        }
    }
}

}  // namespace
