#include "platform/sys/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/sys/file_calls.h"

namespace sys {

std::string open_failure::reason() const {
    if (held) return std::string("Not a regular file (") + held + ")";
    return std::strerror(error);
}

const char* kind_of_file(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a file";
}

int open_regular_file(const std::string& path, int flags, mode_t mode, open_failure& failure, struct stat* status) {
    const file_calls& calls = file_calls_in_use();
    failure = {};
    struct stat st {};
    // O_NONBLOCK: a FIFO without a writer (or, for a write, without a reader) answers at once.
    int fd = calls.open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
    if (fd < 0) {
        failure.error = errno;
        // A FIFO without a reader (ENXIO) or a folder (EISDIR) refuses a write: say what it is.
        if (calls.stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) failure.held = kind_of_file(st.st_mode);
        return -1;
    }
    auto refuse = [&](int error) {
        failure.error = error;
        calls.close(fd);
        return -1;
    };
    if (calls.fstat(fd, &st) != 0) return refuse(errno);
    if (!S_ISREG(st.st_mode)) {
        failure.held = kind_of_file(st.st_mode);
        return refuse(0);
    }
    const int status_flags = calls.fcntl(fd, F_GETFL, 0);
    if (status_flags < 0 || calls.fcntl(fd, F_SETFL, status_flags & ~O_NONBLOCK) != 0) return refuse(errno);
    if (status) *status = st;
    return fd;
}

}  // namespace sys
