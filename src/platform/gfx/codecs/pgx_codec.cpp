// PGX, the one-component test format of JPEG 2000, our own reader and writer. Read: any
// depth up to 16 bits, either byte order, signed or unsigned, scaled to an 8-bit grey.
// Written: 8-bit unsigned grey, the brightness of each pixel.
#include <cctype>

#include "platform/gfx/codecs/byte_io.h"
#include "platform/gfx/codecs/codec_set.h"

namespace gfx::codecs {

namespace {

void skip_blanks(byte_reader& in) {
    while (in.peek() == ' ' || in.peek() == '\t') in.u8();
}

// A decimal number after blanks; -1 when there is none.
int64_t read_decimal(byte_reader& in) {
    skip_blanks(in);
    int64_t value = -1;
    while (in.peek() >= 0 && std::isdigit(in.peek())) {
        value = (value < 0 ? 0 : value) * 10 + (in.u8() - '0');
        if (value > (int64_t{1} << 32)) return -1;
    }
    return value;
}

}  // namespace

bool decode_pgx(const uint8_t* data, size_t size, raster& out, std::string& error) {
    byte_reader in(data, size);
    if (in.u8() != 'P' || in.u8() != 'G') {
        error = "PGX: not a PGX file";
        return false;
    }
    skip_blanks(in);
    uint8_t a = in.u8(), b = in.u8();
    bool big_endian = a == 'M' && b == 'L';
    if (!big_endian && !(a == 'L' && b == 'M')) {
        error = "PGX: damaged header";
        return false;
    }
    skip_blanks(in);
    bool is_signed = false;
    if (in.peek() == '+' || in.peek() == '-') is_signed = in.u8() == '-';
    int64_t depth = read_decimal(in), width = read_decimal(in), height = read_decimal(in);
    if (!in.ok() || depth < 1 || depth > 16 || width < 1 || height < 1 || in.u8() != '\n') {
        error = "PGX: damaged header";
        return false;
    }
    if (!allocate_raster(out, width, height, false, error)) {
        error = "PGX: " + error;
        return false;
    }
    size_t bytes_per_sample = depth > 8 ? 2 : 1;
    const uint8_t* samples = in.take(bytes_per_sample * static_cast<size_t>(width) * static_cast<size_t>(height));
    if (!samples) {
        error = "PGX: pixels cut short";
        out = raster();
        return false;
    }
    int64_t top = (int64_t{1} << depth) - 1;
    for (size_t i = 0; i < static_cast<size_t>(width) * static_cast<size_t>(height); ++i) {
        const uint8_t* s = samples + i * bytes_per_sample;
        int64_t v = bytes_per_sample == 1 ? s[0] : big_endian ? (s[0] << 8 | s[1]) : (s[1] << 8 | s[0]);
        v &= top;
        if (is_signed) v ^= int64_t{1} << (depth - 1);  // two's complement to offset binary
        uint8_t grey = static_cast<uint8_t>((v * 255 + top / 2) / top);
        uint8_t* p = out.pixels.data() + 4 * i;
        p[0] = p[1] = p[2] = grey;
    }
    return true;
}

bool encode_pgx(const raster& image, bytes& out, std::string&) {
    out.clear();
    byte_writer w(out);
    w.text(("PG ML +8 " + std::to_string(image.width) + " " + std::to_string(image.height) + "\n").c_str());
    for (size_t i = 0; i < image.pixels.size(); i += 4) {
        const uint8_t* p = image.pixels.data() + i;
        w.u8(static_cast<uint32_t>((p[0] * 114 + p[1] * 587 + p[2] * 299 + 500) / 1000));
    }
    return true;
}

}  // namespace gfx::codecs
