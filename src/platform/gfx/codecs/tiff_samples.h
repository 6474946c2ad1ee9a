// TIFF layouts read by our own code rather than libtiff's RGBA interface: 8- and 16-bit
// grey, RGB and CIELab, 8-bit palette, each with at most one alpha sample, in strips or
// tiles, one plane or one per sample. Pixels keep their stored order; 16-bit samples are
// rounded to 8 bits as 16-bit PNGs are; premultiplied alpha is undone at the file's depth.
#pragma once

#include <tiffio.h>

#include <cstdint>

#include "platform/gfx/codecs/codec_set.h"

namespace gfx::codecs {

struct tiff_layout {
    uint32_t width = 0, height = 0;
    uint16_t samples = 1, bits = 1, planar = PLANARCONFIG_CONTIG, photometric = PHOTOMETRIC_MINISBLACK;
    uint16_t sample_format = SAMPLEFORMAT_UINT;
    uint16_t extra_count = 0;
    const uint16_t* extra = nullptr;
    bool alpha = false, associated = false;
};

bool reads_own_samples(const tiff_layout& l);
bool read_own_samples(TIFF* tif, const tiff_layout& l, raster& out, codec_memory& m);

}  // namespace gfx::codecs
