// PGX, the one-component test format of JPEG 2000, our own reader and writer. Read: any
// depth up to 16 bits, either byte order, signed or unsigned, scaled to an 8-bit grey.
// Written: 8-bit unsigned grey, the brightness of each pixel.
#include <cctype>
#include <memory>
#include <optional>

#include "platform/gfx/codecs/bgra_row_decoder.h"
#include "platform/gfx/codecs/byte_io.h"

namespace gfx::codecs {

namespace {

// Only spaces and tabs are skipped; a newline is left in place, because start requires one right
// after the height.
void skip_blanks(byte_reader& in) {
    while (in.peek() == ' ' || in.peek() == '\t') in.u8();
}

// A decimal number after blanks; -1 when there is none.
int64_t read_decimal(byte_reader& in) {
    skip_blanks(in);
    // The value stays -1 until the first digit, so a field with no digits returns -1; for "12" it
    // goes 0*10+1 = 1, then 1*10+2 = 12.
    int64_t value = -1;
    while (in.peek() >= 0 && std::isdigit(in.peek())) {
        value = (value < 0 ? 0 : value) * 10 + (in.u8() - '0');
        // A number past 2^32 returns -1 at once, before it can grow further; start then refuses it
        // as a damaged header.
        if (value > (int64_t{1} << 32)) return -1;
    }
    return value;
}

// A PGX picture a row at a time; the file must hold every sample.
class pgx_row_decoder final : public bgra_row_decoder {
public:
    bool start(byte_source& input, std::string& error) override {
        reader_.emplace(input);
        byte_reader& in = *reader_;
        if (in.u8() != 'P' || in.u8() != 'G') {
            error = "PGX: not a PGX file";
            return false;
        }
        skip_blanks(in);
        uint8_t a = in.u8(), b = in.u8();
        // "ML" marks big-endian samples and "LM" little-endian; any other pair is refused.
        big_endian_ = a == 'M' && b == 'L';
        if (!big_endian_ && !(a == 'L' && b == 'M')) {
            error = "PGX: damaged header";
            return false;
        }
        skip_blanks(in);
        // The sign is optional: only '-' makes the samples signed, while '+' or no sign leaves
        // them unsigned.
        if (in.peek() == '+' || in.peek() == '-') signed_ = in.u8() == '-';
        int64_t depth = read_decimal(in), width = read_decimal(in), height = read_decimal(in);
        // Each field must be present (not -1), the depth must be 1 to 16, and exactly one newline
        // must follow the height.
        if (!in.ok() || depth < 1 || depth > 16 || width < 1 || height < 1 || in.u8() != '\n') {
            error = "PGX: damaged header";
            return false;
        }
        if (!take_shape(width, height, false, error)) {
            error = "PGX: " + error;
            return false;
        }
        depth_ = static_cast<int>(depth);
        sample_bytes_ = depth > 8 ? 2 : 1;
        // The whole sample block must be present before any row is made; the product is taken in
        // 64 bits.
        if (in.left() < sample_bytes_ * static_cast<uint64_t>(width) * static_cast<uint64_t>(height)) {
            error = "PGX: pixels cut short";
            return false;
        }
        return true;
    }

private:
    // The row index is unused: each call takes the next width samples from where the reader
    // stands.
    bool make_row(int, uint8_t* pixels, std::string& error) override {
        const uint8_t* samples = reader_->take(sample_bytes_ * static_cast<size_t>(width()));
        if (!samples) {
            error = "PGX: pixels cut short";
            return false;
        }
        // top is the largest value depth bits can hold; a depth of 12 gives 4095.
        const int64_t top = (int64_t{1} << depth_) - 1;
        for (int x = 0; x < width(); ++x) {
            const uint8_t* s = samples + static_cast<size_t>(x) * sample_bytes_;
            int64_t v = sample_bytes_ == 1 ? s[0] : big_endian_ ? (s[0] << 8 | s[1]) : (s[1] << 8 | s[0]);
            v &= top;
            // With a depth of 8, -128 (0x80) becomes 0 and 127 (0x7F) becomes 255.
            if (signed_) v ^= int64_t{1} << (depth_ - 1);  // two's complement to offset binary
            // This scales to 0..255 with rounding: for a depth of 12 and v = 2048, (522240 + 2047)
            // / 4095 = 128.
            uint8_t grey = static_cast<uint8_t>((v * 255 + top / 2) / top);
            uint8_t* p = pixels + 4 * x;
            p[0] = p[1] = p[2] = grey, p[3] = 255;
        }
        return true;
    }

    std::optional<byte_reader> reader_;
    bool big_endian_ = false, signed_ = false;
    int depth_ = 0;
    size_t sample_bytes_ = 1;
};

}  // namespace

std::unique_ptr<row_decoder> make_pgx_row_decoder() { return std::make_unique<pgx_row_decoder>(); }

bool encode_pgx(pixel_rows& image, const byte_output& output, std::string& error) {
    const int width = image.width(), height = image.height();
    bytes out;
    byte_writer w(out);
    // The header always says big-endian, unsigned and 8 bits, whatever the source.
    w.text(("PG ML +8 " + std::to_string(width) + " " + std::to_string(height) + "\n").c_str());
    bgra_rows rows(image);
    for (int y = 0; y < height; ++y) {
        const uint8_t* p = rows.next(error);
        if (!p) return false;
        // The rows come as B, G, R, A, so the weights 114, 587 and 299 (summing to 1000) apply to
        // blue, green and red; adding 500 rounds the result, so white stays 255.
        for (int x = 0; x < width; ++x, p += 4) w.u8(static_cast<uint32_t>((p[0] * 114 + p[1] * 587 + p[2] * 299 + 500) / 1000));
        // Each row, with the header ahead of the first, goes out before the next row is read, so
        // only one row is held at a time.
        if (!put_file(out, output, error)) return false;
        out.clear();
    }
    return true;
}

}  // namespace gfx::codecs
