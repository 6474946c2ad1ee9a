#include "platform/gfx/codecs/tiff_samples.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/gfx/codecs/cielab.h"
#include "platform/gfx/codecs/red_blue.h"
#include "platform/gfx/codecs/tiff_lzw.h"
#include "platform/gfx/worker_pool.h"

namespace gfx::codecs {

namespace {

// The bands decoded ahead hold about this many bytes, no more bands than processors and two
// at least, so one is decoded while the other is read. A band decoded by libtiff has a
// handle that holds its compressed strips or tiles too, about as many bytes again, so the
// budget is kept low. Strips of one plane larger than it are read a scanline at a time, and
// so are those libtiff decodes where one processor leaves room for one band only.
constexpr size_t bands_ahead_bytes = size_t{6} << 20;

size_t colour_samples(const tiff_layout& l) {
    return l.photometric == PHOTOMETRIC_RGB || (l.photometric == PHOTOMETRIC_CIELAB && l.samples == 3 + l.extra_count)
               ? 3
               : 1;
}

uint32_t sample_at(const uint8_t* row, size_t index, bool wide) {
    if (!wide) return row[index];
    uint16_t v;
    std::memcpy(&v, row + 2 * index, 2);
    return v;
}

// The same rounding libpng applies to 16-bit PNG samples.
uint8_t to_8_bits(uint32_t v, bool wide) { return static_cast<uint8_t>(wide ? (v + 128) / 257 : v); }

// 8-bit RGB with straight alpha or none, the layout of nearly every TIFF: a plain reorder.
template <int PixelBytes>
void plain_rgb_row(const uint8_t* row, uint8_t* target, uint32_t width, size_t samples, bool alpha) {
    if constexpr (PixelBytes == 4)
        if (samples == 4 && alpha) return swap_red_blue(row, target, width);
    for (uint32_t x = 0; x < width; ++x, row += samples, target += PixelBytes) {
        target[0] = row[2], target[1] = row[1], target[2] = row[0];
        if constexpr (PixelBytes == 4) target[3] = alpha ? row[3] : 255;
    }
}

}  // namespace

bool reads_own_samples(const tiff_layout& l) {
    bool one_alpha = l.extra_count <= 1;
    bool colour = l.photometric == PHOTOMETRIC_RGB && l.samples == 3 + l.extra_count;
    bool grey = (l.photometric == PHOTOMETRIC_MINISBLACK || l.photometric == PHOTOMETRIC_MINISWHITE) &&
                l.samples == 1 + l.extra_count;
    bool palette = l.photometric == PHOTOMETRIC_PALETTE && l.samples == 1 + l.extra_count && l.bits == 8;
    bool lab = l.photometric == PHOTOMETRIC_CIELAB && (l.samples == 1 + l.extra_count || l.samples == 3 + l.extra_count) &&
               l.bits == 8;
    bool plain = (l.bits == 8 || l.bits == 16) && l.sample_format == SAMPLEFORMAT_UINT;
    return one_alpha && (lab || (plain && (colour || grey || palette)));
}

// One band of strip or tile rows and how its decoding went.
struct tiff_sample_rows::band {
    uint32_t index = 0;
    std::vector<uint8_t> piece, rows;
    std::vector<tiff_piece_bytes> compressed;  // the band's strip or tiles, left to right
    std::unique_ptr<tiff_lzw_reader> lzw;
    std::unique_ptr<tiff_handle> own;  // the handle a worker decodes with where libtiff must
    bool decoded = false, ok = false;
    std::string error;
    pool_work work;  // last: it is waited for before the rest of the band is let go
};

tiff_sample_rows::tiff_sample_rows(TIFF* tif, const tiff_layout& l, std::string& error, byte_source& input,
                                   tiff_opener open_again)
    : tif_(tif), l_(l), error_(error), input_(input), open_again_(std::move(open_again)) {}

tiff_sample_rows::~tiff_sample_rows() = default;

bool tiff_sample_rows::start() {
    if (l_.photometric == PHOTOMETRIC_PALETTE && !TIFFGetField(tif_, TIFFTAG_COLORMAP, &red_, &green_, &blue_))
        return failed("palette image without a colour map");
    sample_bytes_ = l_.bits / 8u;
    pixel_bytes_ = sample_bytes_ * l_.samples;
    separate_ = l_.planar == PLANARCONFIG_SEPARATE && l_.samples > 1;
    tiled_ = TIFFIsTiled(tif_) != 0;
    if (tiled_) {
        TIFFGetField(tif_, TIFFTAG_TILEWIDTH, &piece_width_);
        TIFFGetField(tif_, TIFFTAG_TILELENGTH, &piece_height_);
    } else {
        piece_width_ = l_.width;
        TIFFGetFieldDefaulted(tif_, TIFFTAG_ROWSPERSTRIP, &piece_height_);
        piece_height_ = std::min(piece_height_, l_.height);
    }
    if (piece_width_ == 0 || piece_height_ == 0) return failed("tiles or strips without a size");
    uint16_t compression = COMPRESSION_NONE, fill_order = FILLORDER_MSB2LSB, predictor = PREDICTOR_NONE;
    TIFFGetFieldDefaulted(tif_, TIFFTAG_COMPRESSION, &compression);
    TIFFGetFieldDefaulted(tif_, TIFFTAG_FILLORDER, &fill_order);
    if (compression == COMPRESSION_LZW) TIFFGetFieldDefaulted(tif_, TIFFTAG_PREDICTOR, &predictor);
    const bool own_lzw = compression == COMPRESSION_LZW && l_.bits == 8 && !separate_ &&
                         fill_order == FILLORDER_MSB2LSB &&
                         (predictor == PREDICTOR_NONE || predictor == PREDICTOR_HORIZONTAL);
    band_count_ = (l_.height - 1) / piece_height_ + 1;
    band_bytes_ = static_cast<size_t>(l_.width) * piece_height_ * pixel_bytes_;
    const size_t ahead = band_bytes_ > bands_ahead_bytes
                             ? 1
                             : std::min(std::max<size_t>(bands_ahead_bytes / band_bytes_, 2),
                                        static_cast<size_t>(usable_processors()));
    try {
        // Our LZW reader holds no compressed strip, so one band costs it what a scanline
        // read costs libtiff.
        const bool one_band = own_lzw && band_bytes_ <= bands_ahead_bytes;
        if (!tiled_ && !separate_ && ahead < 2 && !one_band) {
            tmsize_t line = TIFFScanlineSize(tif_);
            if (line < static_cast<tmsize_t>(l_.width * pixel_bytes_)) return failed("unexpected scanline size");
            scanline_.resize(static_cast<size_t>(line));
            return true;
        }
        tmsize_t piece = tiled_ ? TIFFTileSize(tif_) : TIFFStripSize(tif_);
        if (piece <= 0) return failed("tiles or strips of no size");
        for (size_t i = 0; i < ahead; ++i) {
            auto b = std::make_unique<band>();
            // Strips of one plane are decoded straight into the band's rows.
            if (tiled_ || separate_) b->piece.resize(static_cast<size_t>(piece));
            b->rows.resize(std::max(band_bytes_, static_cast<size_t>(piece)));
            if (own_lzw) {
                b->compressed.resize((l_.width - 1) / piece_width_ + 1);
                b->lzw = std::make_unique<tiff_lzw_reader>(input_, piece_width_ * pixel_bytes_, pixel_bytes_,
                                                           predictor == PREDICTOR_HORIZONTAL);
            }
            bands_.push_back(std::move(b));
        }
    } catch (const std::bad_alloc&) {
        return failed("out of memory");
    }
    return true;
}

bool tiff_sample_rows::failed(const std::string& why) {
    if (error_.empty()) error_ = why;
    return false;
}

void tiff_sample_rows::start_band(uint32_t index) {
    band& b = *bands_[index % bands_.size()];
    b.index = index;
    b.decoded = b.ok = false;
    b.error.clear();
    // Where the pieces lie is asked of the first handle, which only this thread uses.
    for (size_t i = 0; i < b.compressed.size(); ++i) {
        const uint32_t left = static_cast<uint32_t>(i) * piece_width_, top = index * piece_height_;
        const uint32_t at = tiled_ ? TIFFComputeTile(tif_, left, top, 0, 0) : TIFFComputeStrip(tif_, top, 0);
        int offset_error = 0, count_error = 0;
        b.compressed[i] = {TIFFGetStrileOffsetWithErr(tif_, at, &offset_error),
                           TIFFGetStrileByteCountWithErr(tif_, at, &count_error)};
        if (offset_error || count_error) b.compressed[i] = {};  // left to libtiff
    }
    if (bands_.size() < 2) return;
    b.work = start_on_worker([this, &b] {
        try {
            b.ok = decode_band(b, nullptr);
            if (!b.ok && b.own) b.error = b.own->error();
        } catch (const std::bad_alloc&) {
            b.error = "out of memory";
        }
        b.decoded = true;
    });
}

const uint8_t* tiff_sample_rows::stored_row(uint32_t y) {
    if (bands_.empty()) return TIFFReadScanline(tif_, scanline_.data(), y, 0) < 0 ? nullptr : scanline_.data();
    const uint32_t wanted = y / piece_height_;
    band& b = *bands_[wanted % bands_.size()];
    if (wanted != current_) {
        // The rows come in order: the band before this one is done with, and the bands after
        // it are decoded while it is read.
        current_ = wanted;
        next_started_ = std::max(next_started_, wanted);
        for (; next_started_ < std::min<uint64_t>(band_count_, uint64_t{wanted} + bands_.size()); ++next_started_)
            start_band(next_started_);
        b.work.wait();
        if (!b.decoded) {
            b.ok = decode_band(b, tif_);
            b.decoded = true;
        }
        if (!b.ok && !b.error.empty()) failed(b.error);
    }
    return b.ok ? b.rows.data() + static_cast<size_t>(y - wanted * piece_height_) * l_.width * pixel_bytes_ : nullptr;
}

// The band's strip or tiles into its rows: by our LZW reader where it takes the piece, else
// by libtiff through tif or, on a worker (tif null), through the band's own handle.
bool tiff_sample_rows::decode_band(band& b, TIFF* tif) const {
    const uint32_t top = b.index * piece_height_, rows = std::min(piece_height_, l_.height - top);
    const size_t plane_samples = separate_ ? 1 : l_.samples;
    const size_t piece_pixel = plane_samples * sample_bytes_;
    const size_t wanted = static_cast<size_t>(rows) * piece_width_ * piece_pixel;
    auto libtiff = [&] {
        if (!tif && !b.own) b.own = open_again_();
        if (!tif && b.own) tif = b.own->tif();
        return tif != nullptr;
    };
    if (!tiled_ && !separate_) {
        if (b.lzw && b.lzw->decode(b.compressed[0], b.rows.data(), wanted, b.rows.size())) return true;
        if (!libtiff()) return false;
        const tmsize_t got = TIFFReadEncodedStrip(tif, TIFFComputeStrip(tif, top, 0), b.rows.data(),
                                                  static_cast<tmsize_t>(b.rows.size()));
        return got >= 0 && static_cast<size_t>(got) >= wanted;
    }
    for (uint16_t plane = 0; plane < (separate_ ? l_.samples : 1); ++plane)
        for (uint32_t left = 0; left < l_.width; left += piece_width_) {
            // Our reader decodes a whole tile, as libtiff does.
            const bool ours = b.lzw && b.lzw->decode(b.compressed[left / piece_width_], b.piece.data(),
                                                     b.piece.size(), b.piece.size());
            if (!ours) {
                if (!libtiff()) return false;
                tmsize_t got = tiled_ ? TIFFReadEncodedTile(tif, TIFFComputeTile(tif, left, top, 0, plane),
                                                            b.piece.data(), static_cast<tmsize_t>(b.piece.size()))
                                      : TIFFReadEncodedStrip(tif, TIFFComputeStrip(tif, top, plane), b.piece.data(),
                                                             static_cast<tmsize_t>(b.piece.size()));
                if (got < 0 || static_cast<size_t>(got) < wanted) return false;
            }
            uint32_t columns = std::min(piece_width_, l_.width - left);
            for (uint32_t j = 0; j < rows; ++j) {
                const uint8_t* from = b.piece.data() + static_cast<size_t>(j) * piece_width_ * piece_pixel;
                uint8_t* to = b.rows.data() + (static_cast<size_t>(j) * l_.width + left) * pixel_bytes_ + plane * sample_bytes_;
                if (!separate_) {
                    std::memcpy(to, from, columns * piece_pixel);
                    continue;
                }
                for (uint32_t x = 0; x < columns; ++x)
                    std::memcpy(to + x * pixel_bytes_, from + x * piece_pixel, sample_bytes_);
            }
        }
    return true;
}

bool tiff_sample_rows::read_row(uint32_t y, uint8_t* target, int pixel_bytes) {
    const uint8_t* row = stored_row(y);
    if (!row) return failed("cannot read row " + std::to_string(y));
    const bool wide = l_.bits == 16;
    const size_t colours = colour_samples(l_);
    if (!wide && l_.photometric == PHOTOMETRIC_RGB && !l_.associated) {
        if (pixel_bytes == 4) plain_rgb_row<4>(row, target, l_.width, l_.samples, l_.alpha);
        else plain_rgb_row<3>(row, target, l_.width, l_.samples, l_.alpha);
        return true;
    }
    const uint32_t top = wide ? 65535 : 255;
    for (uint32_t x = 0; x < l_.width; ++x, target += pixel_bytes) {
        size_t first = static_cast<size_t>(x) * l_.samples;
        uint32_t alpha = l_.alpha ? sample_at(row, first + colours, wide) : top;
        if (pixel_bytes == 4) target[3] = to_8_bits(alpha, wide);
        if (l_.photometric == PHOTOMETRIC_CIELAB) {
            auto signed_at = [&](size_t i) { return colours == 3 ? static_cast<int8_t>(row[first + i]) : 0; };
            srgb8 c = cielab_to_srgb(row[first] * 100.0 / 255, signed_at(1), signed_at(2));
            target[0] = c.blue, target[1] = c.green, target[2] = c.red;
            continue;
        }
        if (l_.photometric == PHOTOMETRIC_PALETTE) {
            uint8_t index = row[first];
            target[0] = static_cast<uint8_t>(blue_[index] >> 8);
            target[1] = static_cast<uint8_t>(green_[index] >> 8);
            target[2] = static_cast<uint8_t>(red_[index] >> 8);
            continue;
        }
        uint32_t c[3];
        for (size_t i = 0; i < 3; ++i) {
            uint32_t v = sample_at(row, first + (colours == 3 ? i : 0), wide);
            if (l_.photometric == PHOTOMETRIC_MINISWHITE) v = top - v;
            if (l_.associated && alpha && alpha < top) v = std::min(top, (v * top + alpha / 2) / alpha);
            c[i] = v;
        }
        target[0] = to_8_bits(c[2], wide), target[1] = to_8_bits(c[1], wide), target[2] = to_8_bits(c[0], wide);
    }
    return true;
}

}  // namespace gfx::codecs
