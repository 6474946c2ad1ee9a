// Replacing a file's contents: the one way every writer of the library puts a file in place
// (the ini engine, the image savers, the download).
//
// 1. The target's name only ever names the old file or the complete new one: the new
//    contents go to a temporary file in the same folder, are synced to the disk and renamed
//    over the target in one step, and the folder is synced after the rename, so the new name
//    is on the disk too when the replacement answers. If the power fails or the process is
//    killed, the reader finds the old file or the new one, never a mixture or an empty file.
// 2. The temporary file has no name while it is written (O_TMPFILE), so a writer killed then
//    leaves nothing; it is named (".<name>.lvtmp-<pid>-<random>") only for the rename. Where
//    the file system makes no unnamed files, it is named from the start. Every temporary is
//    locked (flock) for its whole life; one whose process no longer runs and that nobody
//    locks is left by a killed writer, and the next write in its folder removes it. A live
//    writer's file is never touched.
// 3. The new file keeps the old one's permission bits; a file that did not exist gets what
//    a new file gets (0666 less the umask, applied by the system, never changed).
//    A target that is no regular file (a folder, a FIFO, a device) is refused.
// 4. Any failure before the rename removes the temporary file and leaves the target as it
//    was; the error names the step, the path and the system's reason. After the rename the
//    new file is in place: a folder that cannot be synced does not fail the replacement.
//
// Every system call goes through file_calls_in_use() (file_calls.h), so tests can make
// any one of them fail.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace sys {

struct file_calls;

// Where the new contents are written, piece by piece. After a failed write every later
// write answers false, and the replacement reports the system's reason. A large file's
// bytes start for the disk every few megabytes as they are written, so the sync that ends
// the replacement waits for the last of them only.
class file_sink {
public:
    file_sink(const file_calls& calls, int fd) : calls_(calls), fd_(fd) {}
    bool write(const void* data, size_t size);
    bool write(std::string_view text) { return write(text.data(), text.size()); }
    // The errno of the failed write; 0 while every write succeeded.
    int failure() const { return failure_; }

private:
    const file_calls& calls_;
    int fd_;
    int failure_ = 0;
    uint64_t written_ = 0, on_the_way_ = 0;  // bytes written, and those started for the disk
};

// Writes the new contents. Answering false abandons the replacement; error then says why
// (it is replaced by the system's reason when a write to the sink failed).
using content_producer = std::function<bool(file_sink& out, std::string& error)>;

// Replaces path's contents with what produce writes; false with the reason in error when
// anything failed, path is then as it was.
bool replace_file(const std::string& path, const content_producer& produce, std::string& error);
bool replace_file(const std::string& path, std::string_view contents, std::string& error);

}  // namespace sys
