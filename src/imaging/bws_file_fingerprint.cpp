#include "imaging/bws_file_fingerprint.h"

#include <sys/stat.h>
#include <zlib.h>

#include <ctime>
#include <vector>

#include "platform/gfx/image_file_io.h"

namespace {

// Longer than the coarsest clock of a file system in use (two seconds).
constexpr time_t settling_seconds = 3;

std::string time_text(const timespec& t) { return std::to_string(t.tv_sec) + "." + std::to_string(t.tv_nsec); }

// A checksum of the file's bytes; empty when they cannot all be read.
std::string content_checksum(gfx::image_file& file) {
    std::vector<uint8_t> chunk(size_t{1} << 20);
    uLong sum = adler32_z(0, nullptr, 0);
    uint64_t offset = 0;
    while (offset < file.size()) {
        const size_t got = file.read_up_to(offset, chunk.data(), chunk.size());
        if (got == 0) return {};
        sum = adler32_z(sum, chunk.data(), got);
        offset += got;
    }
    return std::to_string(sum);
}

}  // namespace

std::string file_fingerprint(const std::string& path) {
    // The clock is read before the file's times: a change after it is later still.
    const time_t now = std::time(nullptr);
    gfx::image_file file;
    std::string error;
    struct stat st {};
    if (!file.open(path, error) || ::stat(path.c_str(), &st) != 0) return {};
    std::string fingerprint = std::to_string(st.st_dev) + " " + std::to_string(st.st_ino) + " " +
                              std::to_string(st.st_size) + " " + time_text(st.st_mtim) + " " + time_text(st.st_ctim);
    if (st.st_ctim.tv_sec + settling_seconds < now) return fingerprint;
    const std::string checksum = content_checksum(file);
    return checksum.empty() ? std::string() : fingerprint + " " + checksum;
}
