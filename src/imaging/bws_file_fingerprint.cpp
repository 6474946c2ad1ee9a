#include "imaging/bws_file_fingerprint.h"

#include <sys/stat.h>
#include <zlib.h>

#include <vector>

#include "platform/gfx/image_file_io.h"

std::string file_fingerprint(const std::string& path) {
    gfx::image_file file;
    std::string error;
    struct stat st {};
    if (!file.open(path, error) || ::stat(path.c_str(), &st) != 0) return {};
    // A file rewritten within one tick of the clock keeps its time: the checksum tells it.
    std::vector<uint8_t> chunk(size_t{1} << 20);
    uLong sum = adler32_z(0, nullptr, 0);
    uint64_t offset = 0;
    while (offset < file.size()) {
        const size_t got = file.read_up_to(offset, chunk.data(), chunk.size());
        if (got == 0) return {};
        sum = adler32_z(sum, chunk.data(), got);
        offset += got;
    }
    return std::to_string(file.size()) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
           std::to_string(st.st_mtim.tv_nsec) + " " + std::to_string(sum);
}
