#include "platform/sys/small_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace sys {
namespace {

const char* kind_of(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a file";
}

std::string larger_than(size_t limit, unsigned long long size) {
    return "is larger than " + std::to_string(limit) + " bytes (" + std::to_string(size) + " bytes)";
}

// Closes the file when the read ends, however it ends.
struct open_file {
    int fd;
    ~open_file() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

bool read_small_file(const std::string& path, size_t limit, std::string& text, std::string& why) {
    text.clear();
    auto cannot_read = [&] {
        why = std::string("cannot be read (") + std::strerror(errno) + ")";
        return false;
    };
    // O_NONBLOCK: opening a FIFO without a writer answers at once; fstat then refuses it.
    open_file file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (file.fd < 0) return cannot_read();
    struct stat st {};
    if (::fstat(file.fd, &st) != 0) return cannot_read();
    if (!S_ISREG(st.st_mode)) {
        why = std::string("is not a regular file (") + kind_of(st.st_mode) + ")";
        return false;
    }
    if (static_cast<unsigned long long>(st.st_size) > limit) {
        why = larger_than(limit, static_cast<unsigned long long>(st.st_size));
        return false;
    }
    // The file may grow while it is read: reading stops one piece beyond the limit.
    char piece[65536];
    while (text.size() <= limit) {
        ssize_t got = ::read(file.fd, piece, sizeof piece);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return cannot_read();
        if (got == 0) return true;
        text.append(piece, static_cast<size_t>(got));
    }
    why = larger_than(limit, text.size());
    text.clear();
    return false;
}

}  // namespace sys
