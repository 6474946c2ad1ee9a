#include <new>

#include "platform/gfx/codecs/codec_set.h"
#include "platform/gfx/image_limits.h"

namespace gfx::codecs {

bool allocate_raster(raster& out, int64_t width, int64_t height, bool alpha, std::string& error) {
    error = check_image_size(width, height);
    if (!error.empty()) return false;
    try {
        out = raster(static_cast<int>(width), static_cast<int>(height), alpha);
    } catch (const std::bad_alloc&) {
        error = "out of memory";
        return false;
    }
    return true;
}

bool raster_target::allocate(int width, int height, bool alpha, std::string& error) {
    return allocate_raster(out_, width, height, alpha, error);
}

byte_output append_to(bytes& out) {
    return [&out](const uint8_t* data, size_t size) {
        out.insert(out.end(), data, data + size);
        return true;
    };
}

}  // namespace gfx::codecs
