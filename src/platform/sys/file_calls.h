// The system calls that replacing a file makes, gathered in one table. Production code
// always runs the real calls; a test swaps an entry to make one call fail as a full disk,
// a vanished folder or a failing device would, and checks what the writer leaves.
#pragma once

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
    int (*stat)(const char* path, struct stat* status);
    int (*flock)(int fd, int operation);
    int (*linkat)(int from_folder, const char* from, int to_folder, const char* to, int flags);
    int (*rename)(const char* from, const char* to);
    int (*unlink)(const char* path);
    int (*close)(int fd);
};

// The real calls.
const file_calls& system_file_calls();

// The table every file replacement uses; starts as the real calls.
file_calls& replace_file_calls();

// Whether two results of stat describe the same file.
inline bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// "<what> <path>: <the system's text for error_number>".
std::string call_failure(const std::string& what, const std::string& path, int error_number);

}  // namespace sys
