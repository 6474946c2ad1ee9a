#include "platform/sys/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <chrono>

#include "platform/sys/file_calls.h"

namespace sys {
namespace {

// Each retry follows another writer's finished change, and one writer in a burst of writes
// can win many turns in a row, so the wait is bounded by time, not by a count of turns.
constexpr std::chrono::seconds longest_wait{10};

}  // namespace

replace_lock::replace_lock(const std::string& path, std::string& error) : path_(path) {
    const file_calls& calls = file_calls_in_use();
    // O_NONBLOCK: a FIFO in the file's place must not stop the writer; a file ignores it.
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
    const auto give_up_at = std::chrono::steady_clock::now() + longest_wait;
    while (std::chrono::steady_clock::now() < give_up_at) {
        bool created = false;
        int fd = calls.open(path.c_str(), flags, 0);
        if (fd < 0 && errno == ENOENT) {
            fd = calls.open(path.c_str(), flags | O_CREAT | O_EXCL, 0666);
            if (fd < 0 && errno == EEXIST) continue;
            created = fd >= 0;
        }
        if (fd < 0) {
            error = call_failure("cannot open", path, errno);
            return;
        }
        struct stat held {}, named {};
        if (calls.flock(fd, LOCK_EX) != 0 || calls.fstat(fd, &held) != 0) {
            error = call_failure("cannot lock", path, errno);
            if (created) calls.unlink(path.c_str());
            calls.close(fd);
            return;
        }
        if (calls.stat(path.c_str(), &named) == 0 && same_file(held, named)) {
            fd_ = fd;
            created_ = created;
            return;
        }
        // The writer before replaced or removed the file while this one waited.
        calls.close(fd);
    }
    error = "cannot lock " + path + ": another writer keeps replacing it";
}

replace_lock::~replace_lock() {
    if (fd_ < 0) return;
    const file_calls& calls = file_calls_in_use();
    struct stat held {}, named {};
    if (created_ && calls.fstat(fd_, &held) == 0 && calls.stat(path_.c_str(), &named) == 0 && same_file(held, named) &&
        named.st_size == 0)
        calls.unlink(path_.c_str());
    calls.close(fd_);
}

}  // namespace sys
