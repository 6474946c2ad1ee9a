// Wireless bitmaps (type 0), our own reader and writer: one bit a pixel, 1 is white.
// Written pixels are white where their brightness is at least half.
#include <memory>
#include <optional>

#include "platform/gfx/codecs/bgra_row_decoder.h"
#include "platform/gfx/codecs/byte_io.h"

namespace gfx::codecs {

namespace {

// A multi-byte integer: seven bits a byte, high bit set on every byte but the last.
uint64_t read_multibyte(byte_reader& in) {
    // Seven bits are gathered per byte, high bits first; for example, the bytes 0x81 0x00 give
    // 128. At most five bytes are read.
    uint64_t value = 0;
    for (int i = 0; i < 5; ++i) {
        uint8_t b = in.u8();
        value = value << 7 | (b & 0x7Fu);
        if (!(b & 0x80)) return value;
    }
    // A value still going after five bytes is given up on: the reader is put beyond its end and 0
    // is answered.
    in.seek(in.size() + 1);
    return 0;
}

// Groups are collected low first, then written high first with the continuation bit set on all but
// the last. For example, 200 becomes 0x81 0x48. A 32-bit value needs at most five groups.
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

// A wireless bitmap a row at a time; the file must hold every row.
class wbmp_row_decoder final : public bgra_row_decoder {
public:
    bool start(byte_source& input, std::string& error) override {
        reader_.emplace(input);
        byte_reader& in = *reader_;
        // The header order is type, the fixed header byte with any extension bytes, then width,
        // then height.
        uint64_t type = read_multibyte(in);
        uint8_t header = in.u8();
        while (in.ok() && (header & 0x80)) header = in.u8();  // extension headers are skipped
        uint64_t width = read_multibyte(in), height = read_multibyte(in);
        if (!in.ok() || type != 0 || width == 0 || height == 0) {
            error = "WBMP: not a wireless bitmap";
            return false;
        }
        if (!take_shape(static_cast<int64_t>(width), static_cast<int64_t>(height), false, error)) {
            error = "WBMP: " + error;
            return false;
        }
        // Rows are (width + 7) / 8 bytes, so 10 pixels take 2. Dividing the bytes left by the row
        // size, rather than multiplying, means width times height cannot overflow.
        if (in.left() / ((width + 7) / 8) < height) {
            error = "WBMP: pixels cut short";
            return false;
        }
        return true;
    }

private:
    bool make_row(int, uint8_t* pixels, std::string& error) override {
        const uint8_t* row = reader_->take((static_cast<size_t>(width()) + 7) / 8);
        if (!row) {
            error = "WBMP: pixels cut short";
            return false;
        }
        for (int x = 0; x < width(); ++x) {
            // The high bit of each byte is the leftmost of its eight pixels.
            uint8_t v = (row[x / 8] & (0x80 >> (x % 8))) ? 255 : 0;
            uint8_t* p = pixels + 4 * x;
            p[0] = p[1] = p[2] = v, p[3] = 255;
        }
        return true;
    }

    std::optional<byte_reader> reader_;
};

}  // namespace

std::unique_ptr<row_decoder> make_wbmp_row_decoder() { return std::make_unique<wbmp_row_decoder>(); }

bool encode_wbmp(pixel_rows& image, const byte_output& output, std::string& error) {
    const int width = image.width(), height = image.height();
    bytes out;
    byte_writer w(out);
    // Type 0 followed by a fixed header byte of 0.
    w.u8(0), w.u8(0);
    write_multibyte(w, static_cast<uint32_t>(width));
    write_multibyte(w, static_cast<uint32_t>(height));
    // The header is sent first, then each row as soon as it is packed.
    if (!put_file(out, output, error)) return false;
    std::vector<uint8_t> row((static_cast<size_t>(width) + 7) / 8);
    bgra_rows rows(image);
    for (int y = 0; y < height; ++y) {
        const uint8_t* source = rows.next(error);
        if (!source) return false;
        std::fill(row.begin(), row.end(), 0);
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = source + 4 * x;
            // The weights add up to 1000, so full white sums to 255000. The threshold of 128000 is
            // about half of that; blue is weighted 114 and red 299.
            if (p[0] * 114 + p[1] * 587 + p[2] * 299 >= 128000) row[static_cast<size_t>(x) / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
        }
        if (!put_file(row, output, error)) return false;
    }
    return true;
}

}  // namespace gfx::codecs
