// Windows bitmaps, our own reader and writer. Read: core and info headers up to V5, 1 to
// 32 bits, RLE4/RLE8 and bit fields; a 32-bit bitmap carries alpha only when its header
// names an alpha mask. Written: 24 bits, or 32 bits with an alpha mask (V4 header) when the
// picture has alpha, so a saved alpha picture loads back with its alpha.
#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <optional>

#include "platform/gfx/codecs/bgra_row_decoder.h"
#include "platform/gfx/codecs/byte_io.h"

namespace gfx::codecs {

namespace {

enum : uint32_t { BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3, BI_ALPHABITFIELDS = 6 };

struct channel_mask {
    uint32_t mask = 0;
    int shift = 0;
    uint64_t top = 0;  // largest value of the field

    explicit channel_mask(uint32_t m = 0) : mask(m) {
        if (!m) return;
        shift = std::countr_zero(m);
        top = (uint64_t{1} << std::popcount(m >> shift)) - 1;
    }
    uint8_t get(uint32_t pixel) const {
        if (!mask || !top) return 0;
        return static_cast<uint8_t>(((pixel & mask) >> shift) * 255 / top);
    }
};

struct dib_header {
    int64_t width = 0;
    int64_t height = 0;  // negative: top row first
    int bpp = 0;
    uint32_t compression = BI_RGB;
    uint32_t colors_used = 0;
    uint32_t masks[4] = {0, 0, 0, 0};  // red, green, blue, alpha
    bool core = false;
    size_t size = 0;
};

bool read_header(byte_reader& in, dib_header& h, std::string& error) {
    h.size = in.le32();
    if (h.size == 12) {
        h.core = true;
        h.width = in.le16();
        h.height = static_cast<int16_t>(in.le16());
        in.le16();
        h.bpp = in.le16();
    } else if (h.size >= 40 && h.size <= 1024) {
        h.width = static_cast<int32_t>(in.le32());
        h.height = static_cast<int32_t>(in.le32());
        in.le16();
        h.bpp = in.le16();
        h.compression = in.le32();
        in.skip(12);
        h.colors_used = in.le32();
        in.le32();
        int mask_count = h.size >= 56 ? 4 : h.size >= 52 ? 3 : 0;
        if (h.size == 40 && h.compression == BI_BITFIELDS) mask_count = 3;
        if (h.size == 40 && h.compression == BI_ALPHABITFIELDS) mask_count = 4;
        for (int i = 0; i < mask_count; ++i) h.masks[i] = in.le32();
        if (h.size > 40) in.seek(in.pos() - 40 - static_cast<size_t>(mask_count) * 4 + h.size);
    } else {
        error = "unsupported bitmap header size " + std::to_string(h.size);
        return false;
    }
    if (!in.ok()) {
        error = "bitmap header cut short";
        return false;
    }
    bool fields = h.compression == BI_BITFIELDS || h.compression == BI_ALPHABITFIELDS;
    bool known = (h.compression == BI_RGB && (h.bpp == 1 || h.bpp == 4 || h.bpp == 8 || h.bpp == 16 ||
                                              h.bpp == 24 || h.bpp == 32)) ||
                 (h.compression == BI_RLE8 && h.bpp == 8) || (h.compression == BI_RLE4 && h.bpp == 4) ||
                 (fields && (h.bpp == 16 || h.bpp == 32));
    if (!known) {
        error = "unsupported bitmap layout (" + std::to_string(h.bpp) + " bits, compression " +
                std::to_string(h.compression) + ")";
        return false;
    }
    if (!fields) {
        if (h.bpp == 16) {
            h.masks[0] = 0x7C00, h.masks[1] = 0x03E0, h.masks[2] = 0x001F;
        } else {
            h.masks[0] = 0xFF0000, h.masks[1] = 0xFF00, h.masks[2] = 0xFF;
        }
        // A plain 32-bit bitmap is opaque whatever its fourth byte holds.
        if (h.compression == BI_RGB) h.masks[3] = 0;
    }
    return true;
}

// Where run-length data enters a stored row: the offset of its first code and the column
// it starts at. A row the codes never enter keeps colour 0.
struct rle_entry {
    uint64_t offset = 0;
    int x = 0;
    bool entered = false;
};

// How a stored row of run-length data ended: the data ended (end of bitmap or cut short),
// or the codes go on rows_down rows lower at column x.
struct rle_exit {
    bool ended = true;
    int rows_down = 0;
    int x = 0;
};

// Runs the codes of one stored row from in's position, each pixel's palette index handed
// to put(x, index) for the columns inside the picture.
template <class Put>
rle_exit run_rle_row(byte_reader& in, int bits, int width, int x, Put put) {
    auto nibble = [bits](const uint8_t* data, int i) {
        return bits == 8 ? data[i] : static_cast<uint8_t>(i % 2 == 0 ? data[i / 2] >> 4 : data[i / 2] & 15);
    };
    for (;;) {
        uint8_t count = in.u8();
        uint8_t value = in.u8();
        if (!in.ok()) return {};
        if (count > 0) {
            // RLE4 repeats the byte's two pixels in turn.
            const uint8_t pair[2] = {static_cast<uint8_t>(bits == 8 ? value : value >> 4),
                                     static_cast<uint8_t>(bits == 8 ? value : value & 15)};
            for (int i = 0; i < count && x < width; ++i, ++x) put(x, pair[i % 2]);
        } else if (value == 0) {
            return {false, 1, 0};
        } else if (value == 1) {
            return {};
        } else if (value == 2) {
            x = std::min(x + in.u8(), width);
            const int down = in.u8();
            if (!in.ok()) return {};
            if (down > 0) return {false, down, x};
        } else {
            size_t stored = bits == 8 ? value : (value + 1u) / 2;
            const uint8_t* run = in.take(stored);
            if (!run) return {};
            for (int i = 0; i < value && x < width; ++i, ++x) put(x, nibble(run, i));
            if (stored % 2) in.u8();
        }
    }
}

// A device-independent bitmap read a row at a time. Uncompressed rows are read where they
// lie, whichever way up they are stored; run-length data, stored bottom row first, is gone
// through once when the bitmap is opened to find where each row's codes begin.
class dib_row_decoder final : public bgra_row_decoder {
public:
    // error_prefix names the format in every reason given.
    explicit dib_row_decoder(const char* error_prefix) : prefix_(error_prefix) {}

    // A BMP file: its file header, then the bitmap.
    bool start(byte_source& input, std::string& error) override {
        byte_reader in(input);
        if (in.u8() != 'B' || in.u8() != 'M') return fail("not a bitmap file", error);
        in.skip(8);
        uint32_t pixel_offset = in.le32();
        if (!in.ok() || pixel_offset < 26 || pixel_offset > input.size()) return fail("damaged file header", error);
        return start_bitmap(input, 14, input.size() - 14, pixel_offset - 14, false, error);
    }

    // The bitmap of input from offset on, size bytes; its pixels at pixel_offset from there,
    // or right after its colours for 0. An icon's bitmap is twice its height and ends in a
    // one-bit transparency mask.
    bool start_bitmap(byte_source& input, uint64_t offset, uint64_t size, uint64_t pixel_offset, bool icon,
                      std::string& error) {
        window_.emplace(input, offset, size);
        reader_.emplace(*window_);
        byte_reader& in = *reader_;
        if (!read_header(in, h_, error)) return fail(error, error);
        int64_t height = h_.height < 0 ? -h_.height : h_.height;
        if (icon) height /= 2;
        top_down_ = h_.height < 0;
        run_length_ = h_.compression == BI_RLE8 || h_.compression == BI_RLE4;
        if (run_length_) top_down_ = false;
        icon_ = icon;
        if (h_.bpp <= 8) {
            size_t count = h_.colors_used ? h_.colors_used : size_t{1} << h_.bpp;
            if (count > 256) return fail("bitmap palette too large", error);
            size_t entry = h_.core ? 3 : 4;
            for (size_t i = 0; i < count; ++i) {
                const uint8_t* p = in.take(entry);
                if (!p) return fail("bitmap palette cut short", error);
                palette_.push_back(rgb(p[2], p[1], p[0]));
            }
            palette_.resize(256, 0);
        }
        if (pixel_offset) in.seek(pixel_offset);
        stride_ = (static_cast<uint64_t>(std::max<int64_t>(h_.width, 0)) * static_cast<uint64_t>(h_.bpp) + 31) / 32 * 4;
        if (!run_length_ && h_.width > 0 && height > 0 && in.left() / stride_ < static_cast<uint64_t>(height))
            // Uncompressed rows have a known size: a header that promises more than the file
            // holds is refused before anything is decoded.
            return fail("bitmap pixels cut short: the header promises " + std::to_string(height) + " rows of " +
                            std::to_string(stride_) + " bytes, the file holds " + std::to_string(in.left()) + " bytes",
                        error);
        if (!take_shape(h_.width, height, icon || h_.masks[3] != 0, error)) return fail(error, error);
        pixels_at_ = in.pos();
        for (int i = 0; i < 4; ++i) masks_[i] = channel_mask(h_.masks[i]);
        if (run_length_) find_rle_rows(in);
        mask_at_ = run_length_ ? rle_end_ : pixels_at_ + stride_ * static_cast<uint64_t>(this->height());
        cut_by_mask_ = icon && !(h_.bpp == 32 && any_alpha_in_pixels());
        return true;
    }

private:
    bool fail(const std::string& reason, std::string& error) {
        error = prefix_ + reason;
        return false;
    }

    // Where each stored row's codes begin, and where the codes end.
    void find_rle_rows(byte_reader& in) {
        rle_rows_.assign(static_cast<size_t>(height()), rle_entry{});
        int x = 0;
        for (int y = 0; y < height();) {
            rle_rows_[static_cast<size_t>(y)] = {in.pos(), x, true};
            rle_exit exit = run_rle_row(in, h_.bpp, width(), x, [](int, uint8_t) {});
            if (exit.ended) break;
            y += exit.rows_down;
            x = exit.x;
        }
        rle_end_ = in.pos();
        rle_end_ok_ = in.ok();
    }

    // Whether a 32-bit icon's pixels carry alpha anywhere; where none do, the mask cuts it out.
    bool any_alpha_in_pixels() {
        std::vector<uint8_t> row(static_cast<size_t>(width()) * 4);
        for (int y = 0; y < height(); ++y) {
            if (!stored_row(y, row.data())) return false;
            for (size_t i = 3; i < row.size(); i += 4)
                if (row[i] != 0) return true;
        }
        return false;
    }

    // Stored row s (counted as the file stores them) into B, G, R, A pixels.
    bool stored_row(int s, uint8_t* target) {
        byte_reader& in = *reader_;
        const int w = width();
        if (run_length_) {
            const uint32_t c0 = palette_[0];
            for (int x = 0; x < w; ++x)
                target[4 * x] = blue_of(c0), target[4 * x + 1] = green_of(c0), target[4 * x + 2] = red_of(c0),
                           target[4 * x + 3] = 255;
            const rle_entry& entry = rle_rows_[static_cast<size_t>(s)];
            if (!entry.entered) return true;
            in.seek_afresh(entry.offset);
            run_rle_row(in, h_.bpp, w, entry.x, [&](int x, uint8_t index) {
                uint32_t c = palette_[index];
                target[4 * x] = blue_of(c), target[4 * x + 1] = green_of(c), target[4 * x + 2] = red_of(c);
            });
            return true;
        }
        in.seek_afresh(pixels_at_ + static_cast<uint64_t>(s) * stride_);
        const uint8_t* source = in.take(static_cast<size_t>(stride_));
        if (!source) return false;
        const int bpp = h_.bpp;
        for (int x = 0; x < w; ++x) {
            uint8_t* p = target + 4 * x;
            if (bpp <= 8) {
                int bit = x * bpp;
                uint8_t index = static_cast<uint8_t>((source[bit / 8] >> (8 - bpp - bit % 8)) & ((1 << bpp) - 1));
                uint32_t c = palette_[index];
                p[0] = blue_of(c), p[1] = green_of(c), p[2] = red_of(c), p[3] = 255;
            } else if (bpp == 24) {
                p[0] = source[3 * x], p[1] = source[3 * x + 1], p[2] = source[3 * x + 2], p[3] = 255;
            } else {
                uint32_t value = bpp == 16 ? static_cast<uint32_t>(source[2 * x] | source[2 * x + 1] << 8)
                                           : static_cast<uint32_t>(source[4 * x] | source[4 * x + 1] << 8 |
                                                                   source[4 * x + 2] << 16 | source[4 * x + 3] << 24);
                p[0] = masks_[2].get(value), p[1] = masks_[1].get(value), p[2] = masks_[0].get(value);
                p[3] = h_.masks[3] ? masks_[3].get(value) : icon_ && bpp == 32 ? source[4 * x + 3] : 255;
            }
        }
        return true;
    }

    bool make_row(int y, uint8_t* pixels, std::string& error) override {
        if (!stored_row(top_down_ ? y : height() - 1 - y, pixels)) return fail("bitmap pixels cut short", error);
        if (cut_by_mask_) apply_mask_row(y, pixels);
        return true;
    }

    // An icon's mask rows lie bottom row first; an icon without its mask, or without the
    // mask rows from one on, stays opaque there.
    void apply_mask_row(int y, uint8_t* pixels) {
        for (int x = 0; x < width(); ++x) pixels[4 * x + 3] = 255;
        const uint64_t mask_stride = (static_cast<uint64_t>(width()) + 31) / 32 * 4;
        const int stored = height() - 1 - y;
        byte_reader& in = *reader_;
        if (run_length_ && !rle_end_ok_) return;
        in.seek_afresh(mask_at_ + static_cast<uint64_t>(stored) * mask_stride);
        const uint8_t* mask = in.take(static_cast<size_t>(mask_stride));
        if (!mask) return;
        for (int x = 0; x < width(); ++x)
            if (mask[x / 8] & (0x80 >> (x % 8))) pixels[4 * x + 3] = 0;
    }

    const char* prefix_;
    std::optional<source_window> window_;
    std::optional<byte_reader> reader_;
    dib_header h_;
    bool top_down_ = false, run_length_ = false, icon_ = false, cut_by_mask_ = false;
    std::vector<uint32_t> palette_;
    channel_mask masks_[4];
    uint64_t stride_ = 0, pixels_at_ = 0, mask_at_ = 0;
    std::vector<rle_entry> rle_rows_;
    uint64_t rle_end_ = 0;
    bool rle_end_ok_ = true;
};

}  // namespace

std::unique_ptr<row_decoder> make_bmp_row_decoder() { return std::make_unique<dib_row_decoder>("BMP: "); }

std::unique_ptr<row_decoder> start_icon_bitmap(byte_source& input, uint64_t offset, uint64_t size, std::string& error) {
    auto decoder = std::make_unique<dib_row_decoder>("");
    if (!decoder->start_bitmap(input, offset, size, 0, true, error)) return nullptr;
    return decoder;
}

bool encode_bmp(pixel_rows& image, const byte_output& output, std::string& error) {
    const bool alpha = image.has_alpha();
    const int width = image.width(), height = image.height();
    uint32_t header = alpha ? 108 : 40;
    size_t bpp = alpha ? 4 : 3;
    size_t stride = (static_cast<size_t>(width) * bpp + 3) / 4 * 4;
    uint32_t offset = 14 + header;
    bytes out;
    byte_writer w(out);
    w.text("BM");
    w.le32(offset + static_cast<uint32_t>(stride * static_cast<size_t>(height)));
    w.le32(0);
    w.le32(offset);
    w.le32(header);
    w.le32(static_cast<uint32_t>(width));
    w.le32(static_cast<uint32_t>(height));
    w.le16(1);
    w.le16(static_cast<uint32_t>(bpp * 8));
    w.le32(alpha ? BI_BITFIELDS : BI_RGB);
    w.le32(static_cast<uint32_t>(stride * static_cast<size_t>(height)));
    w.le32(2835), w.le32(2835), w.le32(0), w.le32(0);  // 72 dpi
    if (alpha) {
        w.le32(0x00FF0000), w.le32(0x0000FF00), w.le32(0x000000FF), w.le32(0xFF000000);
        w.text("BGRs");
        for (int i = 0; i < 12; ++i) w.le32(0);  // endpoints and gamma, unused for sRGB
    }
    return place_rows_bottom_up(image, bpp, stride, out, error) && put_file(out, output, error);
}

}  // namespace gfx::codecs
