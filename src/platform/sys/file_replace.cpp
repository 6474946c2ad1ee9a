#include "platform/sys/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/sys/file_calls.h"

namespace sys {
namespace {

// Temporary files are hidden and named after their target: ".<name>.lvtmp-<random>".
const char temporary_marker[] = ".lvtmp-";
// Keeps a temporary name within the system's limit of 255 bytes for long targets.
const size_t longest_name_part = 200;
const int name_attempts = 100;

struct folder_and_name {
    std::string folder, name;
};

folder_and_name split(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

std::string temporary_prefix(const std::string& name) {
    return "." + name.substr(0, longest_name_part) + temporary_marker;
}

std::string random_suffix() {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string suffix(8, ' ');
    for (char& c : suffix) c = letters[arc4random_uniform(sizeof letters - 1)];
    return suffix;
}

// Removes the temporaries of a target that no writer holds locked. Best effort with the
// plain calls: whatever cannot be removed now goes with a later write.
void remove_stale_temporaries(const std::string& folder, const std::string& prefix) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir))
        if (std::string_view(entry->d_name).starts_with(prefix)) names.emplace_back(entry->d_name);
    ::closedir(dir);
    for (const std::string& name : names) {
        std::string path = folder + "/" + name;
        // O_NONBLOCK: a planted FIFO must not stop the writer.
        int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat held {}, named {};
        // Only a file that nobody locks and that still has this name is stale; the lock is
        // held while the name goes, so its writer, if it just created it, sees that.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 &&
            same_file(held, named))
            ::unlink(path.c_str());
        ::close(fd);
    }
}

struct temporary_file {
    std::string path;
    int fd = -1;
};

// A new, locked temporary file beside the target.
bool create_temporary(const file_calls& calls, const std::string& folder, const std::string& prefix, mode_t mode,
                      temporary_file& out, std::string& error) {
    for (int attempt = 0; attempt < name_attempts; ++attempt) {
        std::string path = folder + "/" + prefix + random_suffix();
        int fd = calls.open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            error = call_failure("cannot create a temporary file in", folder, errno);
            return false;
        }
        struct stat held {}, named {};
        if (calls.flock(fd, LOCK_EX) != 0 || calls.fstat(fd, &held) != 0) {
            error = call_failure("cannot lock a temporary file in", folder, errno);
            calls.unlink(path.c_str());
            calls.close(fd);
            return false;
        }
        bool named_still = calls.stat(path.c_str(), &named) == 0;
        if (named_still && same_file(held, named)) {
            out = {path, fd};
            return true;
        }
        // Another writer took the file for stale between its creation and the lock and
        // removed it: the name is gone, try another.
        if (!named_still && errno != ENOENT) {
            error = call_failure("cannot create a temporary file in", folder, errno);
            calls.unlink(path.c_str());
            calls.close(fd);
            return false;
        }
        calls.close(fd);
    }
    error = "cannot create a temporary file in " + folder + ": every name tried was taken";
    return false;
}

}  // namespace

bool file_sink::write(const void* data, size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0 && failure_ == 0) {
        ssize_t written = calls_.write(fd_, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            failure_ = written < 0 ? errno : ENOSPC;
            break;
        }
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return failure_ == 0;
}

bool replace_file(const std::string& path, const content_producer& produce, std::string& error) {
    const file_calls& calls = replace_file_calls();
    auto [folder, name] = split(path);
    if (name.empty()) {
        error = "no file name: " + path;
        return false;
    }
    struct stat old_file {};
    bool exists = calls.stat(path.c_str(), &old_file) == 0;
    if (!exists && errno != ENOENT) {
        error = call_failure("cannot read the permissions of", path, errno);
        return false;
    }
    bool keeps_mode = exists && S_ISREG(old_file.st_mode);
    std::string prefix = temporary_prefix(name);
    remove_stale_temporaries(folder, prefix);
    temporary_file temporary;
    // Until it has the old file's bits, the new file is readable by its owner alone.
    if (!create_temporary(calls, folder, prefix, keeps_mode ? 0600 : 0666, temporary, error)) return false;

    auto failed = [&](const std::string& text) {
        error = text;
        calls.unlink(temporary.path.c_str());
        calls.close(temporary.fd);
        return false;
    };
    if (keeps_mode && calls.fchmod(temporary.fd, old_file.st_mode & 07777) != 0)
        return failed(call_failure("cannot keep the permissions of", path, errno));
    file_sink out(calls, temporary.fd);
    std::string produce_error;
    bool produced = produce(out, produce_error);
    if (out.failure() != 0) return failed(call_failure("cannot write", path, out.failure()));
    if (!produced) return failed(produce_error.empty() ? "cannot write " + path : produce_error);
    if (calls.fsync(temporary.fd) != 0) return failed(call_failure("cannot write", path, errno));
    if (calls.rename(temporary.path.c_str(), path.c_str()) != 0) return failed(call_failure("cannot replace", path, errno));
    // The file is in place and on the disk; closing it only drops the lock.
    calls.close(temporary.fd);
    return true;
}

bool replace_file(const std::string& path, std::string_view contents, std::string& error) {
    return replace_file(
        path, [&](file_sink& out, std::string&) { return out.write(contents); }, error);
}

}  // namespace sys
