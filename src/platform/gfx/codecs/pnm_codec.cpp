// Portable any-maps, our own reader and writer. Read: P1 to P6, ASCII or binary, any
// maximum value up to 65535 (scaled to 8 bits). Written: P6 with maximum 255.
#include <algorithm>
#include <cctype>

#include "platform/gfx/codecs/byte_io.h"
#include "platform/gfx/codecs/codec_set.h"

namespace gfx::codecs {

namespace {

// The first byte after blanks and "#" comments.
uint8_t first_after_blanks(byte_reader& in) {
    uint8_t c = in.u8();
    while (in.ok() && (std::isspace(c) || c == '#')) {
        if (c == '#')
            while (in.ok() && c != '\n' && c != '\r') c = in.u8();
        c = in.u8();
    }
    return c;
}

// A decimal number and the one blank after it; -1 when there is none.
int64_t header_number(byte_reader& in) {
    uint8_t c = first_after_blanks(in);
    if (!in.ok() || !std::isdigit(c)) return -1;
    int64_t value = c - '0';
    while (in.peek() >= 0 && std::isdigit(in.peek()) && value < (int64_t{1} << 32)) value = value * 10 + (in.u8() - '0');
    if (in.peek() >= 0 && std::isspace(in.peek())) in.u8();
    return value;
}

// One "0" or "1" of an ASCII bitmap, where the digits need no blanks between them.
int64_t bit_digit(byte_reader& in) {
    uint8_t c = first_after_blanks(in);
    return in.ok() && (c == '0' || c == '1') ? c - '0' : -1;
}

}  // namespace

bool decode_pnm(const uint8_t* data, size_t size, raster& out, std::string& error) {
    byte_reader in(data, size);
    int kind = in.u8() == 'P' ? in.u8() - '0' : 0;
    if (kind < 1 || kind > 6) {
        error = "PNM: not a PNM file";
        return false;
    }
    int64_t width = header_number(in), height = header_number(in);
    int64_t maxval = kind == 1 || kind == 4 ? 1 : header_number(in);
    if (width <= 0 || height <= 0 || maxval <= 0 || maxval > 65535) {
        error = "PNM: damaged header";
        return false;
    }
    if (!allocate_raster(out, width, height, false, error)) {
        error = "PNM: " + error;
        return false;
    }
    int channels = kind == 3 || kind == 6 ? 3 : 1;
    bool ascii = kind <= 3;
    auto sample = [&]() -> int64_t {
        if (kind == 1) {
            int64_t bit = bit_digit(in);
            return bit < 0 ? -1 : 1 - bit;
        }
        if (ascii) return header_number(in);
        return maxval > 255 ? in.be16() : in.u8();
    };
    for (int y = 0; y < out.height; ++y) {
        const uint8_t* bits = kind == 4 ? in.take((static_cast<size_t>(out.width) + 7) / 8) : nullptr;
        for (int x = 0; x < out.width; ++x) {
            uint8_t value[3];
            for (int c = 0; c < channels; ++c) {
                int64_t v = kind == 4 ? (bits && !(bits[x / 8] & (0x80 >> (x % 8)))) : sample();
                if (v < 0 || !in.ok()) {
                    error = "PNM: pixels cut short or damaged";
                    out = raster();
                    return false;
                }
                value[c] = static_cast<uint8_t>((std::min(v, maxval) * 255 + maxval / 2) / maxval);
            }
            uint8_t* p = out.at(x, y);
            if (channels == 1) value[1] = value[2] = value[0];
            p[2] = value[0], p[1] = value[1], p[0] = value[2];
        }
    }
    return true;
}

bool encode_pnm(const raster& image, bytes& out, std::string&) {
    out.clear();
    byte_writer w(out);
    w.text(("P6\n" + std::to_string(image.width) + " " + std::to_string(image.height) + "\n255\n").c_str());
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = image.at(x, y);
            w.u8(p[2]), w.u8(p[1]), w.u8(p[0]);
        }
    return true;
}

}  // namespace gfx::codecs
