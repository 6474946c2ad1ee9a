// Opening a file that a caller or a user names. Only a regular file is opened: a FIFO, a
// device, a folder or a socket in its place is refused at once, since opening or reading
// one may wait for ever (a FIFO without a writer), never end (/dev/zero) or read as empty
// (a folder). The open itself never waits; the file then blocks as files do.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>

namespace sys {

// Why a named file was not opened.
struct open_failure {
    int error = 0;                // the system's errno when it refused; 0 otherwise
    const char* held = nullptr;   // what the name holds instead of a regular file: "a FIFO" ...

    // "Not a regular file (a FIFO)", or the system's text for error.
    std::string reason() const;
};

// What a file status names when it is no regular file: "a folder", "a FIFO", "a character
// device", "a block device", "a socket".
const char* kind_of_file(mode_t mode);

// Opens path with flags (as open(2); O_CREAT to create a missing file) and mode, through
// file_calls_in_use(). Answers the descriptor (and, when asked, the file's status), or -1
// with failure filled in.
int open_regular_file(const std::string& path, int flags, mode_t mode, open_failure& failure,
                      struct stat* status = nullptr);

}  // namespace sys
