#include "platform/gfx/image_file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/gfx/image_limits.h"

namespace gfx {

namespace {

std::string errno_text(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

}  // namespace

bool read_image_file(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
    bytes.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno_text("cannot open", path);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "not a readable file: " + path;
        ::close(fd);
        return false;
    }
    if (static_cast<uint64_t>(st.st_size) > max_image_file_bytes) {
        error = "file too large: " + path;
        ::close(fd);
        return false;
    }
    bytes.resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<size_t>(got);
    }
    ::close(fd);
    bytes.resize(done);
    return true;
}

bool write_image_file(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
    std::string temp = path + ".lvtmp-XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        error = errno_text("cannot create", path);
        return false;
    }
    size_t done = 0;
    bool ok = true;
    while (done < bytes.size()) {
        ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            ok = false;
            break;
        }
        done += static_cast<size_t>(put);
    }
    // mkstemp makes the file 0600; a picture is an ordinary document.
    mode_t mask = ::umask(0);
    ::umask(mask);
    ok = ok && ::fchmod(fd, 0666 & ~mask) == 0;
    if (!ok) error = errno_text("cannot write", path);
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno_text("cannot write", path);
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno_text("cannot replace", path);
    }
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

}  // namespace gfx
