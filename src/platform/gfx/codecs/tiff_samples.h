// TIFF layouts read by our own code rather than libtiff's RGBA interface: 8- and 16-bit
// grey, RGB and CIELab, 8-bit palette, each with at most one alpha sample, in strips or
// tiles, one plane or one per sample. Pixels keep their stored order; 16-bit samples are
// rounded to 8 bits as 16-bit PNGs are; premultiplied alpha is undone at the file's depth.
#pragma once

#include <tiffio.h>

#include <cstdint>
#include <string>
#include <vector>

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

// The rows of a picture in one of those layouts, top row first. One-plane strips are read
// a scanline at a time; tiles and separate planes a band of tile or strip rows at a time.
// Errors go to error, where libtiff's first message may already stand.
class tiff_sample_rows {
public:
    tiff_sample_rows(TIFF* tif, const tiff_layout& l, std::string& error) : tif_(tif), l_(l), error_(error) {}

    // Makes the buffers; false when the layout's pieces cannot be read.
    bool start();
    // Row y (each row once, in order) into target as B, G, R with A when pixel_bytes is 4.
    bool read_row(uint32_t y, uint8_t* target, int pixel_bytes);

private:
    const uint8_t* stored_row(uint32_t y);
    bool fill_band();
    bool failed(const std::string& why);

    TIFF* tif_;
    const tiff_layout& l_;
    std::string& error_;
    uint16_t *red_ = nullptr, *green_ = nullptr, *blue_ = nullptr;
    size_t sample_bytes_ = 1, pixel_bytes_ = 1;
    bool separate_ = false, tiled_ = false, band_ready_ = false;
    uint32_t piece_width_ = 0, piece_height_ = 0, band_top_ = 0;
    std::vector<uint8_t> rows_, piece_;
};

}  // namespace gfx::codecs
