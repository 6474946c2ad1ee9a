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

bool decode_rows(row_decoder& decoder, raster& out, std::string& error) {
    if (!allocate_raster(out, decoder.width(), decoder.height(), decoder.has_alpha(), error) ||
        !decoder.begin(4, error))
        return false;
    for (int y = 0; y < decoder.height(); ++y)
        if (!decoder.read_row(out.row(y), error)) return false;
    return true;
}

bool decode_bytes(row_decoder& decoder, const uint8_t* data, size_t size, raster& out, std::string& error) {
    memory_source input(data, size);
    if (decoder.start(input, error) && decode_rows(decoder, out, error)) return true;
    out = raster();
    return false;
}

byte_output append_to(bytes& out) {
    return [&out](const uint8_t* data, size_t size) {
        out.insert(out.end(), data, data + size);
        return true;
    };
}

}  // namespace gfx::codecs
