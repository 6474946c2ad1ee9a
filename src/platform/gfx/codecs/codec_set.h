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
LUMIVANE_CODEC(ico);
LUMIVANE_CODEC(pcx);
LUMIVANE_CODEC(wbmp);
LUMIVANE_CODEC(pnm);
LUMIVANE_CODEC(ras);
LUMIVANE_CODEC(pgx);
LUMIVANE_CODEC(jp2);
LUMIVANE_CODEC(jpc);
#undef LUMIVANE_CODEC

// Where a library's read or write callbacks take their bytes from or put them: input data
// with a position, or an output vector written at the position (which seeks may move).
struct codec_memory {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t pos = 0;
    bytes* target = nullptr;
    std::string error;  // the library's first error message
};

// A new raster of width x height, or false with the reason when the size is refused or
// memory runs out.
bool allocate_raster(raster& out, int64_t width, int64_t height, bool alpha, std::string& error);

// A device-independent bitmap without its file header, as BMP files and icons hold it.
// An icon's bitmap is twice its height and ends in a one-bit transparency mask.
bool decode_dib(const uint8_t* data, size_t size, size_t pixel_offset, bool icon, raster& out, std::string& error);

}  // namespace gfx::codecs
