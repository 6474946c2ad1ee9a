#include "platform/sys/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/sys/file_calls.h"
#include "platform/sys/regular_file.h"

namespace sys {
namespace {

// A named temporary is hidden and carries its target's name and its writer's process id:
// ".<name>.lvtmp-<pid>-<random>".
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
    return "." + name.substr(0, longest_name_part) + temporary_marker + std::to_string(::getpid()) + "-";
}

std::string random_suffix() {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string suffix(8, ' ');
    for (char& c : suffix) c = letters[arc4random_uniform(sizeof letters - 1)];
    return suffix;
}

// Whether a name is a temporary of this library, and whose: the writer's process id, or 0
// when the name carries none (as the files of earlier versions).
bool is_temporary(std::string_view name, pid_t& writer) {
    size_t marker = name.find(temporary_marker);
    if (!name.starts_with('.') || marker == std::string_view::npos) return false;
    std::string_view rest = name.substr(marker + sizeof temporary_marker - 1);
    size_t digits = rest.find_first_not_of("0123456789");
    writer = 0;
    if (digits == std::string_view::npos || digits == 0 || digits > 9 || rest[digits] != '-') return true;
    writer = static_cast<pid_t>(std::stol(std::string(rest.substr(0, digits))));
    return true;
}

bool still_runs(pid_t process) { return process > 0 && (::kill(process, 0) == 0 || errno != ESRCH); }

// Removes the temporaries in the folder of writers that died: the process named in it no
// longer runs and nobody holds the file locked. The lock alone guards a file from a writer
// on another machine of a shared folder, whose process id means nothing here. Best effort:
// whatever cannot be listed or removed now goes with a later write.
void remove_stale_temporaries(const file_calls& calls, const std::string& folder) {
    DIR* dir = calls.opendir(folder.c_str());
    if (!dir) return;
    std::vector<std::string> names;
    while (const dirent* entry = calls.readdir(dir)) {
        pid_t writer = 0;
        if (is_temporary(entry->d_name, writer) && !still_runs(writer)) names.emplace_back(entry->d_name);
    }
    calls.closedir(dir);
    for (const std::string& name : names) {
        std::string path = folder + "/" + name;
        // O_NONBLOCK: a planted FIFO must not stop the writer.
        int fd = calls.open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0);
        if (fd < 0) continue;
        struct stat held {}, named {};
        // Only a file that nobody locks and that still has this name is stale; the lock is
        // held while the name goes, so its writer, if it just created it, sees that.
        if (calls.flock(fd, LOCK_EX | LOCK_NB) == 0 && calls.fstat(fd, &held) == 0 &&
            calls.lstat(path.c_str(), &named) == 0 && same_file(held, named))
            calls.unlink(path.c_str());
        calls.close(fd);
    }
}

// Makes the rename durable: until the folder is synced, a power failure may bring back the
// old name's file, or neither. Best effort, as SQLite does it: some file systems cannot
// open or sync a folder, and the new contents are in place for every reader already.
void sync_folder(const file_calls& calls, const std::string& folder) {
    int fd = calls.open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) return;
    calls.fsync(fd);
    calls.close(fd);
}

struct temporary_file {
    std::string path;  // empty while the file has no name
    int fd = -1;
};

enum class unnamed_file { made, refused, failed };

// A new, locked file without a name in the folder: until it is linked, a kill leaves nothing.
unnamed_file create_unnamed(const file_calls& calls, const std::string& folder, mode_t mode, temporary_file& out,
                            std::string& error) {
    int fd = calls.open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
    if (fd < 0) {
        // What a file system answers that cannot make unnamed files (or a system without them).
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) return unnamed_file::refused;
        error = call_failure("cannot create a temporary file in", folder, errno);
        return unnamed_file::failed;
    }
    if (calls.flock(fd, LOCK_EX) != 0) {
        error = call_failure("cannot lock a temporary file in", folder, errno);
        calls.close(fd);
        return unnamed_file::failed;
    }
    out = {"", fd};
    return unnamed_file::made;
}

// A new, locked, named temporary file beside the target.
bool create_named(const file_calls& calls, const std::string& folder, const std::string& prefix, mode_t mode,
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

// The unnamed file (written and synced) gets a temporary name, for rename to put it in place
// at once. Only the moment from here to the rename can leave a name behind; a stale one goes
// with a later write in the folder.
bool name_unnamed(const file_calls& calls, const std::string& folder, const std::string& prefix,
                  temporary_file& temporary, std::string& error) {
    std::string open_file = "/proc/self/fd/" + std::to_string(temporary.fd);
    for (int attempt = 0; attempt < name_attempts; ++attempt) {
        std::string path = folder + "/" + prefix + random_suffix();
        int linked = calls.linkat(AT_FDCWD, open_file.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW);
        // Without /proc: the direct form, which needs a privilege not every process has.
        if (linked != 0 && errno == ENOENT) linked = calls.linkat(temporary.fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH);
        if (linked == 0) {
            temporary.path = path;
            return true;
        }
        if (errno == EEXIST) continue;
        error = call_failure("cannot name the new file in", folder, errno);
        return false;
    }
    error = "cannot name the new file in " + folder + ": every name tried was taken";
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
        written_ += static_cast<uint64_t>(written);
    }
    // Failing to start early costs nothing but time: the final sync still writes it all.
    constexpr uint64_t writeback_step = uint64_t{8} << 20;
    if (failure_ == 0 && written_ - on_the_way_ >= writeback_step) {
        calls_.start_writeback(fd_, static_cast<off_t>(on_the_way_), static_cast<off_t>(written_ - on_the_way_));
        on_the_way_ = written_;
    }
    return failure_ == 0;
}

bool replace_file(const std::string& path, const content_producer& produce, std::string& error) {
    const file_calls& calls = file_calls_in_use();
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
    // A FIFO, a device or a folder in the target's place is refused, not replaced.
    if (exists && !S_ISREG(old_file.st_mode)) {
        error = "cannot replace " + path + ": " + open_failure{0, kind_of_file(old_file.st_mode)}.reason();
        return false;
    }
    bool keeps_mode = exists;
    std::string prefix = temporary_prefix(name);
    remove_stale_temporaries(calls, folder);
    temporary_file temporary;
    // Until it has the old file's bits, the new file is readable by its owner alone.
    mode_t mode = keeps_mode ? 0600 : 0666;
    switch (create_unnamed(calls, folder, mode, temporary, error)) {
    case unnamed_file::made: break;
    case unnamed_file::failed: return false;
    case unnamed_file::refused:
        if (!create_named(calls, folder, prefix, mode, temporary, error)) return false;
        break;
    }

    auto failed = [&](const std::string& text) {
        error = text;
        if (!temporary.path.empty()) calls.unlink(temporary.path.c_str());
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
    std::string naming_error;
    if (temporary.path.empty() && !name_unnamed(calls, folder, prefix, temporary, naming_error))
        return failed(naming_error);
    if (calls.rename(temporary.path.c_str(), path.c_str()) != 0) return failed(call_failure("cannot replace", path, errno));
    sync_folder(calls, folder);
    // The file is in place and on the disk; closing it only drops the lock.
    calls.close(temporary.fd);
    return true;
}

bool replace_file(const std::string& path, std::string_view contents, std::string& error) {
    return replace_file(
        path, [&](file_sink& out, std::string&) { return out.write(contents); }, error);
}

}  // namespace sys
