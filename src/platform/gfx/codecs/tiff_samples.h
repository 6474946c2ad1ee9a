// TIFF layouts read by our own code rather than libtiff's RGBA interface: 8- and 16-bit
// grey, RGB and CIELab, 8-bit palette, each with at most one alpha sample, in strips or
// tiles, one plane or one per sample. Pixels keep their stored order; 16-bit samples are
// rounded to 8 bits as 16-bit PNGs are; premultiplied alpha is undone at the file's depth.
#pragma once

#include <tiffio.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/byte_source.h"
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

// Another handle on the file being read, so bands of strips or tiles decode side by side.
class tiff_handle {
public:
    virtual ~tiff_handle() = default;
    virtual TIFF* tif() = 0;  // null when the file could not be opened again
    virtual const std::string& error() const = 0;
};
using tiff_opener = std::function<std::unique_ptr<tiff_handle>()>;

// The rows of a picture in one of those layouts, top row first. Strips of one plane that
// are too large to hold a few of are read a scanline at a time; any other layout a band of
// strip or tile rows at a time, the bands after the one being read decoded ahead on workers
// of the pool. 8-bit samples in one plane compressed with LZW are decoded by our own reader
// (tiff_lzw.h) from input; any other piece, and any piece it gives up on, by libtiff, on a
// worker through a handle of the worker's own opened when first needed. Errors go to error,
// where libtiff's first message may already stand.
class tiff_sample_rows {
public:
    tiff_sample_rows(TIFF* tif, const tiff_layout& l, std::string& error, byte_source& input, tiff_opener open_again);
    ~tiff_sample_rows();
    tiff_sample_rows(const tiff_sample_rows&) = delete;
    tiff_sample_rows& operator=(const tiff_sample_rows&) = delete;

    // Makes the buffers; false when the layout's pieces cannot be read.
    bool start();
    // Row y (each row once, in order) into target as B, G, R with A when pixel_bytes is 4.
    bool read_row(uint32_t y, uint8_t* target, int pixel_bytes);

private:
    struct band;
    const uint8_t* stored_row(uint32_t y);
    void start_band(uint32_t index);
    bool decode_band(band& b, TIFF* tif) const;
    bool failed(const std::string& why);

    TIFF* tif_;
    const tiff_layout& l_;
    std::string& error_;
    byte_source& input_;
    tiff_opener open_again_;
    uint16_t *red_ = nullptr, *green_ = nullptr, *blue_ = nullptr;
    size_t sample_bytes_ = 1, pixel_bytes_ = 1, band_bytes_ = 0;
    bool separate_ = false, tiled_ = false;
    uint32_t piece_width_ = 0, piece_height_ = 0, band_count_ = 0;
    uint32_t next_started_ = 0, current_ = UINT32_MAX;  // bands handed out; the band rows come from
    std::vector<uint8_t> scanline_;                      // the scanline read, where bands are not
    std::vector<std::unique_ptr<band>> bands_;           // band i in bands_[i % size]; empty for scanlines
};

}  // namespace gfx::codecs
