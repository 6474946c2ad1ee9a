// Portable any-maps, our own reader and writer. Read: P1 to P6, ASCII or binary, any
// maximum value up to 65535 (scaled to 8 bits). Written: P6 with maximum 255.
#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>

#include "platform/gfx/codecs/bgra_row_decoder.h"
#include "platform/gfx/codecs/byte_io.h"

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

// A portable any-map a row at a time, its samples read in order.
class pnm_row_decoder final : public bgra_row_decoder {
public:
    bool start(byte_source& input, std::string& error) override {
        reader_.emplace(input);
        byte_reader& in = *reader_;
        kind_ = in.u8() == 'P' ? in.u8() - '0' : 0;
        if (kind_ < 1 || kind_ > 6) {
            error = "PNM: not a PNM file";
            return false;
        }
        int64_t width = header_number(in), height = header_number(in);
        maxval_ = kind_ == 1 || kind_ == 4 ? 1 : header_number(in);
        if (width <= 0 || height <= 0 || maxval_ <= 0 || maxval_ > 65535) {
            error = "PNM: damaged header";
            return false;
        }
        if (take_shape(width, height, false, error)) return true;
        error = "PNM: " + error;
        return false;
    }

private:
    int64_t sample() {
        byte_reader& in = *reader_;
        if (kind_ == 1) {
            int64_t bit = bit_digit(in);
            return bit < 0 ? -1 : 1 - bit;
        }
        if (kind_ <= 3) return header_number(in);
        return maxval_ > 255 ? in.be16() : in.u8();
    }

    bool make_row(int, uint8_t* pixels, std::string& error) override {
        byte_reader& in = *reader_;
        const int channels = kind_ == 3 || kind_ == 6 ? 3 : 1;
        const uint8_t* bits = kind_ == 4 ? in.take((static_cast<size_t>(width()) + 7) / 8) : nullptr;
        for (int x = 0; x < width(); ++x) {
            uint8_t value[3];
            for (int c = 0; c < channels; ++c) {
                int64_t v = kind_ == 4 ? (bits && !(bits[x / 8] & (0x80 >> (x % 8)))) : sample();
                if (v < 0 || !in.ok()) {
                    error = "PNM: pixels cut short or damaged";
                    return false;
                }
                value[c] = static_cast<uint8_t>((std::min(v, maxval_) * 255 + maxval_ / 2) / maxval_);
            }
            uint8_t* p = pixels + 4 * x;
            if (channels == 1) value[1] = value[2] = value[0];
            p[2] = value[0], p[1] = value[1], p[0] = value[2], p[3] = 255;
        }
        return true;
    }

    std::optional<byte_reader> reader_;
    int kind_ = 0;
    int64_t maxval_ = 0;
};

}  // namespace

std::unique_ptr<row_decoder> make_pnm_row_decoder() { return std::make_unique<pnm_row_decoder>(); }

bool encode_pnm(pixel_rows& image, const byte_output& output, std::string& error) {
    const int width = image.width(), height = image.height();
    bytes out;
    byte_writer w(out);
    w.text(("P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n").c_str());
    bgra_rows rows(image);
    for (int y = 0; y < height; ++y) {
        const uint8_t* p = rows.next(error);
        if (!p) return false;
        for (int x = 0; x < width; ++x, p += 4) w.u8(p[2]), w.u8(p[1]), w.u8(p[0]);
        if (!put_file(out, output, error)) return false;
        out.clear();
    }
    return true;
}

}  // namespace gfx::codecs
