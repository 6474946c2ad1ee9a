/*
 * Reads an already-open regular file within the file limit, either at given offsets or in order.
 * open() must succeed first: it sets the descriptor and the size that every read uses. read_up_to
 * is the one place that calls pread, and the other reads build on it. read_at asks for every byte
 * it names. read serves ordered reads from a 256 KiB buffer, with next_ marking where the file has
 * been consumed.
 */
#include "platform/gfx/image_file_io.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/gfx/image_limits.h"
#include "platform/sys/file_calls.h"
#include "platform/sys/regular_file.h"

namespace gfx {

namespace {

// Large enough that a streaming decoder costs few system calls, small enough to stay in cache.
constexpr size_t read_buffer_bytes = size_t{256} << 10;

}  // namespace

image_file::~image_file() {
    // A descriptor of -1 means open never succeeded, so there is nothing to close.
    if (fd_ >= 0) sys::file_calls_in_use().close(fd_);
}

bool image_file::open(const std::string& path, std::string& error) {
    sys::open_failure failure;
    struct stat st {};
    fd_ = sys::open_regular_file(path, O_RDONLY, 0, failure, &st);
    if (fd_ < 0) {
        // A set held flag gives the fixed message; otherwise call_failure builds the message from
        // the error number.
        error = failure.held ? "not a readable file: " + path : sys::call_failure("cannot open", path, failure.error);
        return false;
    }
    // On this path the descriptor stays open until the destructor, and size_ stays 0.
    if (static_cast<uint64_t>(st.st_size) > max_image_file_bytes) {
        error = "file too large: " + path;
        return false;
    }
    size_ = static_cast<uint64_t>(st.st_size);
    return true;
}

size_t image_file::read_up_to(uint64_t offset, uint8_t* target, size_t count) {
    size_t done = 0;
    while (done < count) {
        ssize_t got = sys::file_calls_in_use().pread(fd_, target + done, count - done, static_cast<off_t>(offset + done));
        // An interrupted call is retried at the same offset.
        if (got < 0 && errno == EINTR) continue;
        // Zero means end of file; any other error stops too, so the caller sees a short count.
        if (got <= 0) break;
        done += static_cast<size_t>(got);
    }
    return done;
}

bool image_file::read_at(uint64_t offset, uint8_t* target, size_t count) {
    return read_up_to(offset, target, count) == count;
}

bool image_file::read(uint8_t* target, size_t count) {
    // Bytes left in the buffer are handed out first; a request that they cover ends at the next
    // test.
    if (size_t held = std::min(count, buffer_end_ - buffer_start_); held > 0) {
        std::memcpy(target, buffer_.data() + buffer_start_, held);
        buffer_start_ += held;
        target += held;
        count -= held;
    }
    if (count == 0) return true;
    // Requests at least as large as the buffer go straight to the file at next_, leaving the
    // buffer empty.
    if (count >= read_buffer_bytes) {
        bool whole = read_at(next_, target, count);
        next_ += count;
        return whole;
    }
    buffer_.resize(read_buffer_bytes);
    buffer_start_ = 0;
    // Example: 10 bytes were buffered and 30 asked. The 10 are copied, then 256 KiB are read from
    // next_, 20 of them are copied, and buffer_start_ becomes 20.
    buffer_end_ = read_up_to(next_, buffer_.data(), read_buffer_bytes);
    next_ += buffer_end_;
    if (buffer_end_ < count) return false;
    std::memcpy(target, buffer_.data(), count);
    buffer_start_ = count;
    return true;
}

}  // namespace gfx
