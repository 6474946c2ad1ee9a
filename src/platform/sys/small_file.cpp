/*
 * Reads a whole named file into a string through open_regular_file, which refuses anything but a
 * regular file. The size is checked twice: once against the status taken at open, and again while
 * reading, since the file may grow. The open_file guard closes the descriptor on each return path.
 */
#include "platform/sys/small_file.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>

#include "platform/sys/file_calls.h"
#include "platform/sys/regular_file.h"

namespace sys {
namespace {

// Both numbers are shown: a 1024-byte limit and a 3000-byte file give "is larger than 1024 bytes
// (3000 bytes)".
std::string larger_than(size_t limit, unsigned long long size) {
    return "is larger than " + std::to_string(limit) + " bytes (" + std::to_string(size) + " bytes)";
}

// Closes the file when the read ends, however it ends.
struct open_file {
    // -1 when open_regular_file refused, so the destructor closes nothing.
    int fd;
    ~open_file() {
        if (fd >= 0) file_calls_in_use().close(fd);
    }
};

}  // namespace

bool read_small_file(const std::string& path, size_t limit, std::string& text, std::string& why) {
    text.clear();
    auto cannot_read = [&](int error) {
        why = std::string("cannot be read (") + std::strerror(error) + ")";
        return false;
    };
    open_failure failure;
    struct stat st {};
    // open_regular_file closes its own descriptor when it refuses, so the guard only ever holds an
    // open one.
    open_file file{open_regular_file(path, O_RDONLY, 0, failure, &st)};
    if (file.fd < 0) {
        if (!failure.held) return cannot_read(failure.error);
        why = std::string("is not a regular file (") + failure.held + ")";
        return false;
    }
    if (static_cast<unsigned long long>(st.st_size) > limit) {
        why = larger_than(limit, static_cast<unsigned long long>(st.st_size));
        return false;
    }
    // The file may grow while it is read: reading stops one piece beyond the limit.
    char piece[65536];
    // pread at text.size() keeps the offset equal to the bytes already appended, so an interrupted
    // call (EINTR) just retries. A piece that carries text past limit ends the loop and reports
    // the size read so far.
    while (text.size() <= limit) {
        ssize_t got = file_calls_in_use().pread(file.fd, piece, sizeof piece, static_cast<off_t>(text.size()));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return cannot_read(errno);
        if (got == 0) return true;
        text.append(piece, static_cast<size_t>(got));
    }
    // Cleared so that no partial contents are handed back with a refusal for growth.
    why = larger_than(limit, text.size());
    text.clear();
    return false;
}

}  // namespace sys
