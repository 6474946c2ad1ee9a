/*
 * Builds the table of real file system calls and the one mutable copy the library calls through,
 * which tests may change entry by entry.
 */
#include "platform/sys/file_calls.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace sys {
namespace {

// Fixed-argument wrappers for the variadic open and fcntl, and for sync_file_range with only its
// start-writing flag, so they fit the table's pointer types.
int open_file(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
int file_control(int fd, int command, int argument) { return ::fcntl(fd, command, argument); }
int start_writeback(int fd, off_t offset, off_t count) { return ::sync_file_range(fd, offset, count, SYNC_FILE_RANGE_WRITE); }

}  // namespace

const file_calls& system_file_calls() {
    // The entries follow the order of the fields in file_calls.
    static const file_calls calls{open_file, ::write,  ::fsync,   ::fchmod,   ::fstat,  file_control,
                                  ::stat,    ::lstat,  ::pread,   ::flock,    ::linkat, std::rename,
                                  ::unlink,  ::close,  ::opendir, ::readdir,  ::closedir, start_writeback};
    return calls;
}

file_calls& file_calls_in_use() {
    // Copied from the real calls on first use; changes to it never reach system_file_calls().
    static file_calls calls = system_file_calls();
    return calls;
}

std::string call_failure(const std::string& what, const std::string& path, int error_number) {
    return what + " " + path + ": " + std::strerror(error_number);
}

}  // namespace sys
