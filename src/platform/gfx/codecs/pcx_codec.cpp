// ZSoft PCX, our own reader and writer. Read: 1-bit, 2- and 4-bit and 8-bit palette
// pictures (the 256-colour palette at the end, or grey without it), 16-colour planar and
// 24-bit three-plane pictures, run-length or raw. Written: 24 bits in three planes, run-length.
#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

#include "platform/gfx/codecs/bgra_row_decoder.h"
#include "platform/gfx/codecs/byte_io.h"

namespace gfx::codecs {

namespace {

// A count byte is written for runs longer than 1, and for any byte at or above 0xC0, since a lone
// one would read back as a count. A single 0xC5 becomes C1 C5. Counts stay at or below 63, which
// the caller keeps.
void write_run(byte_writer& w, uint8_t value, int count) {
    if (count > 1 || value >= 0xC0) w.u8(0xC0u | static_cast<uint32_t>(count));
    w.u8(value);
}

// A PCX picture a row at a time: each row is its planes' run-length data, in order.
class pcx_row_decoder final : public bgra_row_decoder {
public:
    // Parses the fixed 128-byte header: the 0x0A maker byte, a version up to 5, and raw (0) or
    // run-length (1) encoding. Only the listed bit-depth and plane pairs are accepted. A plane's
    // line must hold the width's bits: a 100-pixel 1-bit row needs at least 13 bytes.
    bool start(byte_source& input, std::string& error) override {
        reader_.emplace(input);
        byte_reader& in = *reader_;
        uint8_t maker = in.u8(), version = in.u8();
        encoding_ = in.u8(), bits_ = in.u8();
        int64_t xmin = in.le16(), ymin = in.le16(), xmax = in.le16(), ymax = in.le16();
        in.skip(4);
        uint8_t ega[48];
        // The 16 header colours, three bytes each; a short read is caught by in.ok() below.
        const uint8_t* ega_stored = in.take(sizeof ega);
        if (ega_stored) std::memcpy(ega, ega_stored, sizeof ega);
        in.u8();
        planes_ = in.u8();
        line_bytes_ = in.le16();
        bool layout_ok = (bits_ == 8 && (planes_ == 1 || planes_ == 3 || planes_ == 4)) ||
                         (bits_ == 1 && (planes_ == 1 || planes_ == 4)) || ((bits_ == 2 || bits_ == 4) && planes_ == 1);
        if (!in.ok() || maker != 0x0A || version > 5 || encoding_ > 1 || !layout_ok || xmax < xmin || ymax < ymin ||
            line_bytes_ * 8 < static_cast<size_t>(xmax - xmin + 1) * bits_ || line_bytes_ > 65536) {
            error = "PCX: not a PCX file or an unsupported layout";
            return false;
        }
        if (!take_shape(xmax - xmin + 1, ymax - ymin + 1, false, error)) {
            error = "PCX: " + error;
            return false;
        }
        // The palette starts as a grey ramp. Pictures of up to 4 bits per pixel take the 16 header
        // colours, and 1-bit single-plane pictures are forced to black and white.
        for (int i = 0; i < 256; ++i)
            palette_[i] = rgb(static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i));
        if (bits_ * planes_ <= 4)
            for (int i = 0; i < 16; ++i) palette_[i] = rgb(ega[3 * i], ega[3 * i + 1], ega[3 * i + 2]);
        if (bits_ == 1 && planes_ == 1) palette_[0] = 0, palette_[1] = 0xFFFFFF;
        // A 256-colour palette follows the pixels, after a 12.
        const uint64_t size = input.size();
        // One marker byte and 256 three-byte colours, read from the end of the file.
        uint8_t colours[769];
        if (bits_ == 8 && planes_ == 1 && size >= sizeof colours &&
            input.read_at(size - sizeof colours, colours, sizeof colours) && colours[0] == 0x0C)
            for (int i = 0; i < 256; ++i) {
                const uint8_t* p = colours + 1 + 3 * i;
                palette_[i] = rgb(p[0], p[1], p[2]);
            }
        // The pixel data starts right after the 128-byte header.
        in.seek(128);
        // line_ holds one row of every plane, one plane after another.
        line_.resize(line_bytes_ * static_cast<size_t>(planes_));
        return true;
    }

private:
    // Rows are read in file order whatever y is asked for. With run-length encoding, a byte at or
    // above 0xC0 gives a count in its low 6 bits, then the value. A run that passes the row's end
    // is cut there, and a 0xC0 count writes nothing.
    bool make_row(int, uint8_t* pixels, std::string& error) override {
        byte_reader& in = *reader_;
        for (size_t filled = 0; filled < line_.size();) {
            uint8_t b = in.u8();
            size_t count = 1;
            if (encoding_ == 1 && b >= 0xC0) {
                count = b & 0x3Fu;
                b = in.u8();
            }
            if (!in.ok()) {
                error = "PCX: pixels cut short";
                return false;
            }
            for (; count > 0 && filled < line_.size(); --count) line_[filled++] = b;
        }
        for (int x = 0; x < width(); ++x) {
            uint8_t* p = pixels + 4 * x;
            p[3] = 255;
            // Three or four 8-bit planes hold red, green and blue in the first three; a fourth
            // plane is not read.
            if (bits_ == 8 && planes_ >= 3) {
                p[2] = line_[static_cast<size_t>(x)];
                p[1] = line_[line_bytes_ + static_cast<size_t>(x)];
                p[0] = line_[2 * line_bytes_ + static_cast<size_t>(x)];
                continue;
            }
            int index = 0;
            for (int plane = 0; plane < planes_; ++plane) {
                size_t bit = static_cast<size_t>(x) * bits_;
                // Pixels are packed from the high bit down. At 4 bits, x = 3 starts at bit 12, so
                // it is the low nibble of byte 1. Plane p supplies the index bits at p * bits_, so
                // 4 one-bit planes give a 16-colour index.
                int value = line_[static_cast<size_t>(plane) * line_bytes_ + bit / 8] >> (8 - bits_ - bit % 8) & ((1 << bits_) - 1);
                index |= value << (plane * bits_);
            }
            uint32_t c = palette_[index & 0xFF];
            p[0] = blue_of(c), p[1] = green_of(c), p[2] = red_of(c);
        }
        return true;
    }

    std::optional<byte_reader> reader_;
    uint8_t encoding_ = 0, bits_ = 0;
    int planes_ = 0;
    size_t line_bytes_ = 0;
    uint32_t palette_[256];
    std::vector<uint8_t> line_;
};

}  // namespace

std::unique_ptr<row_decoder> make_pcx_row_decoder() { return std::make_unique<pcx_row_decoder>(); }

// Writes a version 5, run-length, 8-bit, three-plane picture.
bool encode_pcx(pixel_rows& image, const byte_output& output, std::string& error) {
    const int width = image.width(), height = image.height();
    if (width > 65535 || height > 65535) {
        error = "PCX: the image is too large for the format";
        return false;
    }
    // The line length is the width rounded up to even: 5 gives 6. The pad byte stays 0 because
    // only the first width bytes of plane are rewritten.
    size_t line_bytes = (static_cast<size_t>(width) + 1) / 2 * 2;
    bytes out;
    byte_writer w(out);
    w.u8(0x0A), w.u8(5), w.u8(1), w.u8(8);
    w.le16(0), w.le16(0), w.le16(static_cast<uint32_t>(width - 1)), w.le16(static_cast<uint32_t>(height - 1));
    w.le16(72), w.le16(72);
    for (int i = 0; i < 48; ++i) w.u8(0);
    // Writes the reserved byte, 3 planes, the line length and 1; the header is then padded with
    // zeros to 128 bytes.
    w.u8(0), w.u8(3), w.le16(static_cast<uint32_t>(line_bytes)), w.le16(1);
    while (w.size() < 128) w.u8(0);
    std::vector<uint8_t> plane(line_bytes, 0);
    bgra_rows rows(image);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rows.next(error);
        if (!row) return false;
        // Each row is written as its red, green and blue planes, taken from BGRA bytes 2, 1 and 0.
        for (int channel : {2, 1, 0}) {
            for (int x = 0; x < width; ++x) plane[static_cast<size_t>(x)] = row[4 * x + channel];
            for (size_t i = 0; i < plane.size();) {
                size_t run = 1;
                while (i + run < plane.size() && run < 63 && plane[i + run] == plane[i]) ++run;
                write_run(w, plane[i], static_cast<int>(run));
                i += run;
            }
        }
        // Each row's bytes go to put_file and out is emptied, so out holds at most the header and
        // one row.
        if (!put_file(out, output, error)) return false;
        out.clear();
    }
    return true;
}

}  // namespace gfx::codecs
