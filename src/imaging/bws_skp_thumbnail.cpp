// Model thumbnails from the freedesktop thumbnail cache that file managers fill: a PNG
// named after the MD5 of the model's file URI in the cache's "normal" (128 pixels) or
// "large" (256 pixels) folder, valid while its "Thumb::MTime" text is the model's
// modification time (and its "Thumb::URI", when present, the model's URI).
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>

#include "foundation/files/bws_folders.h"
#include "foundation/trace/bws_trace.h"
#include "imaging/bws_ximage.h"
#include "platform/gfx/image_file_io.h"
#include "platform/sys/env_folders.h"
#include "platform/sys/md5.h"

namespace {

const char* const function_name = "cl_ximage::get_skp_thumbnail";

// file:// and the absolute path, every byte outside the path's safe set as %XX.
std::string file_uri(const std::string& path) {
    const std::string absolute = std::filesystem::absolute(path).lexically_normal().string();
    static const char safe[] = "!$&'()*+,-./:=@_~";
    static const char digits[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (unsigned char c : absolute) {
        if (std::isalnum(c) || (c != '\0' && std::strchr(safe, c))) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += digits[c >> 4];
            uri += digits[c & 15];
        }
    }
    return uri;
}

uint32_t big_endian(const uint8_t* p) { return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3]; }

// The tEXt entries of a PNG file, read from its chunks; nothing for a file that is not one.
std::map<std::string, std::string> png_texts(const std::vector<uint8_t>& file) {
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::map<std::string, std::string> texts;
    if (file.size() < 8 || std::memcmp(file.data(), signature, 8) != 0) return texts;
    size_t at = 8;
    while (file.size() - at >= 12) {
        const size_t length = big_endian(&file[at]);
        if (length > file.size() - at - 12) break;
        const std::string type(reinterpret_cast<const char*>(&file[at + 4]), 4);
        const char* data = reinterpret_cast<const char*>(&file[at + 8]);
        if (type == "tEXt") {
            const std::string chunk(data, length);
            const size_t end = chunk.find('\0');
            if (end != std::string::npos) texts[chunk.substr(0, end)] = chunk.substr(end + 1);
        }
        if (type == "IEND") break;
        at += length + 12;
    }
    return texts;
}

bool thumbnail_fits(const std::string& thumbnail, const std::string& uri, const struct stat& model) {
    std::vector<uint8_t> bytes;
    std::string error;
    if (!gfx::read_image_file(thumbnail, bytes, error)) return false;
    const std::map<std::string, std::string> texts = png_texts(bytes);
    const auto mtime = texts.find("Thumb::MTime");
    if (mtime == texts.end() || mtime->second != std::to_string(model.st_mtime)) return false;
    const auto named = texts.find("Thumb::URI");
    return named == texts.end() || named->second == uri;
}

}  // namespace

bool cl_ximage::get_skp_thumbnail(const std::string& model, int width, int height) {
    if (!does_file_exist(model, "Thumbnail file", true)) return false;
    const std::filesystem::path split(model);
    BWS_TRACE(function_name)("get_skp_thumbnail sfile: %s spath: %s", split.filename().string(), split.parent_path().string());
    struct stat status {};
    if (stat(model.c_str(), &status) != 0) return false;
    const std::string uri = file_uri(model), name = sys::md5_hex(uri) + ".png";
    const std::string cache = sys::cache_root() + "/thumbnails/";
    // The size that serves the request first, the other one after it.
    const bool large_first = std::max(width, height) > 128;
    const std::array<const char*, 2> folders =
        large_first ? std::array<const char*, 2>{"large", "normal"} : std::array<const char*, 2>{"normal", "large"};
    for (const char* folder : folders) {
        const std::string thumbnail = cache + folder + "/" + name;
        if (thumbnail_fits(thumbnail, uri, status) && Load(thumbnail, static_cast<int>(gfx::image_format::png))) return true;
    }
    BWS_TRACE(function_name, TRACE_KIND_DEBUG_ERROR)("No thumbnail in the thumbnail cache for: %s", model);
    return true;
}

void save_skp_thumbnail(const std::string& model, const std::string& output, int width, int height) {
    cl_ximage image;
    // An image the cache did not fill cannot be saved, so nothing is written then.
    if (image.get_skp_thumbnail(model, width, height) && image.IsValid()) image.Save(output, 0);
}
