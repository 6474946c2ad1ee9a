// Windows bitmaps, our own reader and writer. Read: core and info headers up to V5, 1 to
// 32 bits, RLE4/RLE8 and bit fields; a 32-bit bitmap carries alpha only when its header
// names an alpha mask. Written: 24 bits, or 32 bits with an alpha mask (V4 header) when the
// picture has alpha, so a saved alpha picture loads back with its alpha.
#include <bit>
#include <cstring>

#include "platform/gfx/codecs/byte_io.h"
#include "platform/gfx/codecs/codec_set.h"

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

// Expands run-length data into one palette index per pixel, bottom row first.
void decode_rle(byte_reader& in, int bits, int width, int height, std::vector<uint8_t>& index) {
    int x = 0, y = 0;
    auto put = [&](uint8_t value) {
        if (x < width && y < height) index[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = value;
        ++x;
    };
    while (in.ok() && y < height) {
        uint8_t count = in.u8();
        uint8_t value = in.u8();
        if (!in.ok()) return;
        if (count > 0) {
            for (int i = 0; i < count; ++i)
                put(bits == 8 ? value : static_cast<uint8_t>(i % 2 == 0 ? value >> 4 : value & 15));
        } else if (value == 0) {
            x = 0, ++y;
        } else if (value == 1) {
            return;
        } else if (value == 2) {
            x += in.u8();
            y += in.u8();
        } else {
            size_t stored = bits == 8 ? value : (value + 1u) / 2;
            const uint8_t* run = in.take(stored);
            if (!run) return;
            for (int i = 0; i < value; ++i)
                put(bits == 8 ? run[i] : static_cast<uint8_t>(i % 2 == 0 ? run[i / 2] >> 4 : run[i / 2] & 15));
            if (stored % 2) in.u8();
        }
    }
}

// An icon's 32-bit pixels carry its alpha; other icons, and 32-bit ones whose alpha is
// zero everywhere, are cut out by the one-bit mask that follows the pixels.
void apply_icon_mask(byte_reader& in, raster& out, bool channel_alpha) {
    if (channel_alpha) {
        for (size_t i = 3; i < out.pixels.size(); i += 4)
            if (out.pixels[i] != 0) return;
    }
    for (size_t i = 3; i < out.pixels.size(); i += 4) out.pixels[i] = 255;
    size_t mask_stride = (static_cast<size_t>(out.width) + 31) / 32 * 4;
    for (int stored_row = 0; stored_row < out.height; ++stored_row) {
        const uint8_t* mask = in.take(mask_stride);
        if (!mask) return;  // an icon without its mask stays opaque
        int y = out.height - 1 - stored_row;
        for (int x = 0; x < out.width; ++x)
            if (mask[x / 8] & (0x80 >> (x % 8))) out.at(x, y)[3] = 0;
    }
}

}  // namespace

bool decode_dib(const uint8_t* data, size_t size, size_t pixel_offset, bool icon, raster& out, std::string& error) {
    byte_reader in(data, size);
    dib_header h;
    if (!read_header(in, h, error)) return false;
    int64_t height = h.height < 0 ? -h.height : h.height;
    if (icon) height /= 2;
    bool top_down = h.height < 0;
    if (h.compression == BI_RLE8 || h.compression == BI_RLE4) top_down = false;

    std::vector<uint32_t> palette;
    if (h.bpp <= 8) {
        size_t count = h.colors_used ? h.colors_used : size_t{1} << h.bpp;
        if (count > 256) {
            error = "bitmap palette too large";
            return false;
        }
        size_t entry = h.core ? 3 : 4;
        for (size_t i = 0; i < count; ++i) {
            const uint8_t* p = in.take(entry);
            if (!p) {
                error = "bitmap palette cut short";
                return false;
            }
            palette.push_back(rgb(p[2], p[1], p[0]));
        }
        palette.resize(256, 0);
    }
    if (pixel_offset) in.seek(pixel_offset);
    bool run_length = h.compression == BI_RLE8 || h.compression == BI_RLE4;
    if (!run_length && h.width > 0 && height > 0) {
        // Uncompressed rows have a known size: a header that promises more than the file
        // holds is refused before the picture is allocated.
        uint64_t stride = (static_cast<uint64_t>(h.width) * static_cast<uint64_t>(h.bpp) + 31) / 32 * 4;
        if (in.left() / stride < static_cast<uint64_t>(height)) {
            error = "bitmap pixels cut short: the header promises " + std::to_string(height) + " rows of " +
                    std::to_string(stride) + " bytes, the file holds " + std::to_string(in.left()) + " bytes";
            return false;
        }
    }
    bool alpha = icon || h.masks[3] != 0;
    if (!allocate_raster(out, h.width, height, alpha, error)) return false;
    int width = out.width, rows = out.height;

    std::vector<uint8_t> rle_index;
    if (run_length) {
        rle_index.assign(static_cast<size_t>(width) * static_cast<size_t>(rows), 0);
        decode_rle(in, h.bpp, width, rows, rle_index);
    }
    size_t stride = (static_cast<size_t>(width) * static_cast<size_t>(h.bpp) + 31) / 32 * 4;
    const channel_mask red(h.masks[0]), green(h.masks[1]), blue(h.masks[2]), alpha_mask(h.masks[3]);
    for (int stored_row = 0; stored_row < rows; ++stored_row) {
        int y = top_down ? stored_row : rows - 1 - stored_row;
        uint8_t* target = out.row(y);
        if (!rle_index.empty()) {
            const uint8_t* source = rle_index.data() + static_cast<size_t>(stored_row) * static_cast<size_t>(width);
            for (int x = 0; x < width; ++x) {
                uint32_t c = palette[source[x]];
                target[4 * x] = blue_of(c), target[4 * x + 1] = green_of(c), target[4 * x + 2] = red_of(c);
            }
            continue;
        }
        const uint8_t* source = in.take(stride);
        if (!source) {
            error = "bitmap pixels cut short";
            out = raster();
            return false;
        }
        for (int x = 0; x < width; ++x) {
            uint8_t* p = target + 4 * x;
            if (h.bpp <= 8) {
                int bit = x * h.bpp;
                uint8_t index = static_cast<uint8_t>((source[bit / 8] >> (8 - h.bpp - bit % 8)) & ((1 << h.bpp) - 1));
                uint32_t c = palette[index];
                p[0] = blue_of(c), p[1] = green_of(c), p[2] = red_of(c);
            } else if (h.bpp == 24) {
                std::memcpy(p, source + 3 * x, 3);
            } else {
                uint32_t value = h.bpp == 16 ? static_cast<uint32_t>(source[2 * x] | source[2 * x + 1] << 8)
                                             : static_cast<uint32_t>(source[4 * x] | source[4 * x + 1] << 8 |
                                                                     source[4 * x + 2] << 16 | source[4 * x + 3] << 24);
                p[0] = blue.get(value), p[1] = green.get(value), p[2] = red.get(value);
                p[3] = h.masks[3] ? alpha_mask.get(value) : icon && h.bpp == 32 ? source[4 * x + 3] : 255;
            }
        }
    }
    if (icon) apply_icon_mask(in, out, h.bpp == 32);
    return true;
}

bool decode_bmp(const uint8_t* data, size_t size, raster& out, std::string& error) {
    byte_reader in(data, size);
    if (in.u8() != 'B' || in.u8() != 'M') {
        error = "BMP: not a bitmap file";
        return false;
    }
    in.skip(8);
    uint32_t pixel_offset = in.le32();
    if (!in.ok() || pixel_offset < 26 || pixel_offset > size) {
        error = "BMP: damaged file header";
        return false;
    }
    if (decode_dib(data + 14, size - 14, pixel_offset - 14, false, out, error)) return true;
    out = raster();
    error = "BMP: " + error;
    return false;
}

bool encode_bmp(const raster& image, bytes& out, std::string&) {
    bool alpha = image.has_alpha;
    uint32_t header = alpha ? 108 : 40;
    size_t bpp = alpha ? 4 : 3;
    size_t stride = (static_cast<size_t>(image.width) * bpp + 3) / 4 * 4;
    uint32_t offset = 14 + header;
    out.clear();
    byte_writer w(out);
    w.text("BM");
    w.le32(offset + static_cast<uint32_t>(stride * static_cast<size_t>(image.height)));
    w.le32(0);
    w.le32(offset);
    w.le32(header);
    w.le32(static_cast<uint32_t>(image.width));
    w.le32(static_cast<uint32_t>(image.height));
    w.le16(1);
    w.le16(static_cast<uint32_t>(bpp * 8));
    w.le32(alpha ? BI_BITFIELDS : BI_RGB);
    w.le32(static_cast<uint32_t>(stride * static_cast<size_t>(image.height)));
    w.le32(2835), w.le32(2835), w.le32(0), w.le32(0);  // 72 dpi
    if (alpha) {
        w.le32(0x00FF0000), w.le32(0x0000FF00), w.le32(0x000000FF), w.le32(0xFF000000);
        w.text("BGRs");
        for (int i = 0; i < 12; ++i) w.le32(0);  // endpoints and gamma, unused for sRGB
    }
    std::vector<uint8_t> row(stride, 0);
    for (int y = image.height - 1; y >= 0; --y) {
        const uint8_t* source = image.row(y);
        for (int x = 0; x < image.width; ++x) std::memcpy(row.data() + bpp * static_cast<size_t>(x), source + 4 * x, bpp);
        w.append(row.data(), row.size());
    }
    return true;
}

}  // namespace gfx::codecs
