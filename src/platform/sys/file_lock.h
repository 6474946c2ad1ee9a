// The exclusive advisory lock (flock) of a file that is replaced whole, held for a whole
// read-change-replace cycle, so that writers in every process that take it run one after
// another and none loses another's change.
//
// Replacing a file gives its name a new inode, and a lock belongs to an inode. So after it
// waited, a writer checks that the name still names the file it locked, else it locks the
// one there now. A missing file is created empty to be locked; when the cycle leaves that
// empty file in place (it failed), the lock removes it again.
#pragma once

#include <string>

namespace sys {

class replace_lock {
public:
    // Waits for the lock of path; held() is false when it could not be taken, and error says why.
    replace_lock(const std::string& path, std::string& error);
    ~replace_lock();
    replace_lock(const replace_lock&) = delete;
    replace_lock& operator=(const replace_lock&) = delete;

    bool held() const { return fd_ >= 0; }
    // The locked file, open for reading.
    int fd() const { return fd_; }

private:
    std::string path_;
    int fd_ = -1;
    bool created_ = false;
};

}  // namespace sys
