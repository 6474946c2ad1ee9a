// The decoders and encoders behind image_codec.h, one pair per format.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/raster.h"

namespace gfx::codecs {

using bytes = std::vector<uint8_t>;

#define LUMIVANE_CODEC(name)                                                                 \
    bool decode_##name(const uint8_t* data, size_t size, raster& out, std::string& error); \
    bool encode_##name(const raster& image, bytes& out, std::string& error)

LUMIVANE_CODEC(png);
LUMIVANE_CODEC(jpeg);
LUMIVANE_CODEC(tiff);
LUMIVANE_CODEC(gif);
LUMIVANE_CODEC(bmp);
LUMIVANE_CODEC(tga);
#undef LUMIVANE_CODEC

}  // namespace gfx::codecs
