// Wireless bitmaps (type 0), our own reader and writer: one bit a pixel, 1 is white.
// Written pixels are white where their brightness is at least half.
#include "platform/gfx/codecs/byte_io.h"
#include "platform/gfx/codecs/codec_set.h"

namespace gfx::codecs {

namespace {

// A multi-byte integer: seven bits a byte, high bit set on every byte but the last.
uint64_t read_multibyte(byte_reader& in) {
    uint64_t value = 0;
    for (int i = 0; i < 5; ++i) {
        uint8_t b = in.u8();
        value = value << 7 | (b & 0x7Fu);
        if (!(b & 0x80)) return value;
    }
    in.seek(in.size() + 1);
    return 0;
}

void write_multibyte(byte_writer& w, uint32_t value) {
    uint8_t groups[5];
    int n = 0;
    do {
        groups[n++] = static_cast<uint8_t>(value & 0x7F);
        value >>= 7;
    } while (value);
    while (n > 1) w.u8(groups[--n] | 0x80u);
    w.u8(groups[0]);
}

}  // namespace

bool decode_wbmp(const uint8_t* data, size_t size, raster& out, std::string& error) {
    byte_reader in(data, size);
    uint64_t type = read_multibyte(in);
    uint8_t header = in.u8();
    while (in.ok() && (header & 0x80)) header = in.u8();  // extension headers are skipped
    uint64_t width = read_multibyte(in), height = read_multibyte(in);
    if (!in.ok() || type != 0 || width == 0 || height == 0) {
        error = "WBMP: not a wireless bitmap";
        return false;
    }
    if (!allocate_raster(out, static_cast<int64_t>(width), static_cast<int64_t>(height), false, error)) {
        error = "WBMP: " + error;
        return false;
    }
    size_t stride = (width + 7) / 8;
    for (int y = 0; y < out.height; ++y) {
        const uint8_t* row = in.take(stride);
        if (!row) {
            error = "WBMP: pixels cut short";
            out = raster();
            return false;
        }
        for (int x = 0; x < out.width; ++x) {
            uint8_t v = (row[x / 8] & (0x80 >> (x % 8))) ? 255 : 0;
            uint8_t* p = out.at(x, y);
            p[0] = p[1] = p[2] = v;
        }
    }
    return true;
}

bool encode_wbmp(const raster& image, bytes& out, std::string&) {
    out.clear();
    byte_writer w(out);
    w.u8(0), w.u8(0);
    write_multibyte(w, static_cast<uint32_t>(image.width));
    write_multibyte(w, static_cast<uint32_t>(image.height));
    std::vector<uint8_t> row((static_cast<size_t>(image.width) + 7) / 8);
    for (int y = 0; y < image.height; ++y) {
        std::fill(row.begin(), row.end(), 0);
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = image.at(x, y);
            if (p[0] * 114 + p[1] * 587 + p[2] * 299 >= 128000) row[static_cast<size_t>(x) / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
        }
        w.append(row.data(), row.size());
    }
    return true;
}

}  // namespace gfx::codecs
