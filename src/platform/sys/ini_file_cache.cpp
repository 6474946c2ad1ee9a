#include "platform/sys/ini_file_cache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "platform/sys/file_calls.h"
#include "platform/sys/ini_file.h"
#include "platform/sys/regular_file.h"

namespace sys {
namespace {

// More than one step of the clock that stamps files (a jiffy: 1 to 10 ms).
const long clock_step_ns = 50'000'000;
// A program reads a few ini files; a long list of names is dropped whole.
const size_t most_files = 64;

struct file_identity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};

    bool operator==(const file_identity& o) const {
        return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
               modified.tv_nsec == o.modified.tv_nsec;
    }
};

file_identity identity_of(const struct stat& st) { return {st.st_dev, st.st_ino, st.st_size, st.st_mtim}; }

struct cached_file {
    std::optional<file_identity> identity;  // none: written by us, not yet seen on the disk
    timespec read_at{};
    std::shared_ptr<ini_document> document;
    // The file's bytes where they differ from the document's text (other line ends, no line
    // end at the end); most files are kept once, as the document.
    std::optional<std::string> other_text;

    const std::string& file_text() const { return other_text ? *other_text : document->text(); }
};

std::mutex cache_mutex;

std::unordered_map<std::string, cached_file>& cache() {
    static std::unordered_map<std::string, cached_file> files;
    return files;
}

timespec now() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return t;
}

// Whether the file's time lies more than a clock step before the read.
bool settled(const timespec& modified, const timespec& read_at) {
    long long gap_ns = (static_cast<long long>(read_at.tv_sec) - modified.tv_sec) * 1'000'000'000LL +
                       (read_at.tv_nsec - modified.tv_nsec);
    return gap_ns > clock_step_ns;
}

// Reads the whole file into text, unless its bytes are those of `known` (a writer reads
// back the file it wrote): then text stays empty, same is true, and nothing was copied.
bool read_whole(const file_calls& calls, int fd, off_t size, const std::string* known, std::string& text, bool& same) {
    text.clear();
    same = false;
    bool matching = known != nullptr;
    char buffer[65536];
    for (off_t offset = 0;;) {
        ssize_t n = calls.pread(fd, buffer, sizeof buffer, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        const size_t at = static_cast<size_t>(offset);
        const size_t got = static_cast<size_t>(n);
        if (matching && (got == 0 || at + got > known->size() || known->compare(at, got, buffer, got) != 0)) {
            same = got == 0 && at == known->size();
            if (same) return true;
            matching = false;
            // The size stated is a hint: the file may change while it is read.
            text.reserve(static_cast<size_t>(std::clamp<off_t>(size, 0, off_t{64} << 20)));
            text.assign(*known, 0, at);
        }
        if (got == 0) return true;
        if (!matching) text.append(buffer, got);
        offset += n;
    }
}

std::shared_ptr<const ini_document> empty_document() {
    static const auto empty = std::make_shared<const ini_document>();
    return empty;
}

// The cached document when the file is known unchanged.
std::shared_ptr<const ini_document> unchanged(const std::string& path, const file_identity& identity) {
    auto found = cache().find(path);
    if (found == cache().end() || found->second.identity != identity) return nullptr;
    return settled(identity.modified, found->second.read_at) ? found->second.document : nullptr;
}

}  // namespace

std::shared_ptr<const ini_document> cached_ini_document(const std::string& path, int fd, std::string& error) {
    const file_calls& calls = file_calls_in_use();
    struct stat st {};
    if (calls.fstat(fd, &st) != 0) {
        error = call_failure("cannot read", path, errno);
        return nullptr;
    }
    if (!S_ISREG(st.st_mode)) {
        error = "cannot read " + path + ": " + open_failure{0, kind_of_file(st.st_mode)}.reason();
        return nullptr;
    }
    std::lock_guard<std::mutex> guard(cache_mutex);
    file_identity identity = identity_of(st);
    if (auto document = unchanged(path, identity)) return document;
    timespec read_at = now();
    auto found = cache().find(path);
    const std::string* known = found != cache().end() && found->second.document ? &found->second.file_text() : nullptr;
    std::string text;
    bool same = false;
    if (!read_whole(calls, fd, st.st_size, known, text, same)) {
        error = call_failure("cannot read", path, errno);
        return nullptr;
    }
    if (cache().size() >= most_files && !cache().contains(path)) cache().clear();
    cached_file& entry = cache()[path];
    if (!same) {
        entry.document = std::make_shared<ini_document>(ini_document::parse(text));
        entry.other_text.reset();
        if (entry.document->text() != text) entry.other_text = std::move(text);
    }
    entry.identity = identity;
    entry.read_at = read_at;
    return entry.document;
}

std::shared_ptr<const ini_document> cached_ini_document(const std::string& path, std::string& error) {
    const file_calls& calls = file_calls_in_use();
    struct stat st {};
    if (calls.stat(path.c_str(), &st) == 0) {
        std::lock_guard<std::mutex> guard(cache_mutex);
        if (auto document = unchanged(path, identity_of(st))) return document;
    }
    int fd = calls.open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0);
    if (fd < 0) {
        if (errno == ENOENT) return empty_document();
        error = call_failure("cannot open", path, errno);
        return nullptr;
    }
    auto document = cached_ini_document(path, fd, error);
    calls.close(fd);
    return document;
}

std::shared_ptr<ini_document> ini_document_to_change(const std::string& path,
                                                     std::shared_ptr<const ini_document> current) {
    {
        std::lock_guard<std::mutex> guard(cache_mutex);
        auto found = cache().find(path);
        // Held by the cache and the caller alone: nobody else can reach it once the cache
        // lets go, since every other holder got it from the cache under this lock.
        if (found != cache().end() && found->second.document == current && current.use_count() == 2) {
            std::shared_ptr<ini_document> document = std::move(found->second.document);
            cache().erase(found);
            return document;
        }
    }
    return std::make_shared<ini_document>(*current);
}

void remember_ini_document(const std::string& path, std::shared_ptr<ini_document> document) {
    std::lock_guard<std::mutex> guard(cache_mutex);
    if (cache().size() >= most_files && !cache().contains(path)) cache().clear();
    cache()[path] = cached_file{std::nullopt, {}, std::move(document), std::nullopt};
}

}  // namespace sys
