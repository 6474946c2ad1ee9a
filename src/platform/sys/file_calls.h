// The system calls of the library's files (replacing a file, ini files, the text files,
// picture files, small files a user names), gathered in one table. Production code always
// runs the real calls; a test swaps an entry to make one call fail as a full disk, a
// vanished folder or a failing device would, and checks what the writer or the reader
// leaves.
#pragma once

#include <dirent.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>

namespace sys {

struct file_calls {
    int (*open)(const char* path, int flags, mode_t mode);
    ssize_t (*write)(int fd, const void* data, size_t size);
    int (*fsync)(int fd);
    int (*fchmod)(int fd, mode_t mode);
    int (*fstat)(int fd, struct stat* status);
    // fcntl with an int argument (F_GETFL, F_SETFL).
    int (*fcntl)(int fd, int command, int argument);
    int (*stat)(const char* path, struct stat* status);
    int (*lstat)(const char* path, struct stat* status);
    ssize_t (*pread)(int fd, void* data, size_t size, off_t offset);
    int (*flock)(int fd, int operation);
    int (*linkat)(int from_folder, const char* from, int to_folder, const char* to, int flags);
    int (*rename)(const char* from, const char* to);
    int (*unlink)(const char* path);
    int (*close)(int fd);
    DIR* (*opendir)(const char* path);
    dirent* (*readdir)(DIR* folder);
    int (*closedir)(DIR* folder);
    // Starts writing count bytes from offset to the disk without waiting (sync_file_range).
    int (*start_writeback)(int fd, off_t offset, off_t count);
};

// The real calls.
const file_calls& system_file_calls();

// The table every file of the library is opened, read and replaced through; starts as the
// real calls.
file_calls& file_calls_in_use();

// Whether two results of stat describe the same file.
inline bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// "<what> <path>: <the system's text for error_number>".
std::string call_failure(const std::string& what, const std::string& path, int error_number);

}  // namespace sys
