// Truevision TGA, our own reader and writer. Read: colour-mapped, true-colour and grey
// images, raw or run-length, 8 to 32 bits, any origin; 32-bit pixels carry alpha when
// the header declares 8 attribute bits. Written: raw 24 or 32 bits with the TGA 2.0
// footer, so the format is found again from the content.
#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

#include "platform/gfx/codecs/bgra_row_decoder.h"
#include "platform/gfx/codecs/byte_io.h"

namespace gfx::codecs {

namespace {

struct tga_header {
    uint8_t id_length, map_type, image_type;
    uint16_t map_first, map_length;
    uint8_t map_bits;
    uint16_t width, height;
    uint8_t bits, descriptor;
};

uint32_t read_pixel(const uint8_t* p, int bits) {
    switch (bits) {
        case 8: return rgb(p[0], p[0], p[0]) | 0xFF000000u;
        case 15:
        case 16: {
            unsigned v = static_cast<unsigned>(p[0] | p[1] << 8);
            auto five = [](unsigned c) { return static_cast<uint8_t>((c & 31) * 255 / 31); };
            return rgb(five(v >> 10), five(v >> 5), five(v)) | 0xFF000000u;
        }
        case 24: return rgb(p[2], p[1], p[0]) | 0xFF000000u;
        default: return rgb(p[2], p[1], p[0]) | static_cast<uint32_t>(p[3]) << 24;
    }
}

bool valid_header(const tga_header& h) {
    bool mapped = h.image_type == 1 || h.image_type == 9;
    bool truecolor = h.image_type == 2 || h.image_type == 10;
    bool grey = h.image_type == 3 || h.image_type == 11;
    if (h.map_type > 1 || (mapped && h.map_type != 1) || h.width == 0 || h.height == 0) return false;
    if (h.map_type == 1 && h.map_bits != 15 && h.map_bits != 16 && h.map_bits != 24 && h.map_bits != 32) return false;
    if (mapped) return h.bits == 8;
    if (truecolor) return h.bits == 15 || h.bits == 16 || h.bits == 24 || h.bits == 32;
    return grey && h.bits == 8;
}

// A reader of pixels in order through raw data or run-length packets, which may run on
// from one row into the next. Its state at a pixel is kept so a row can be read again from
// there: rows stored bottom row first are asked for top row first.
struct tga_pixels {
    struct place {
        uint64_t offset = 0;  // of the next byte to read
        uint8_t left = 0;     // pixels left in the current packet
        bool run = false;
        uint8_t pixel[4] = {0, 0, 0, 0};  // the repeated pixel of a run
    };

    byte_reader& in;
    bool rle;
    size_t pixel_bytes;
    place at;

    place here() {
        at.offset = in.pos();
        return at;
    }
    void go_to(const place& p) {
        at = p;
        in.seek(p.offset);
    }
    // The next pixel's bytes, or null when the data ends.
    const uint8_t* next() {
        if (!rle) return in.take(pixel_bytes);
        if (at.left == 0 && !open_packet()) return nullptr;
        --at.left;
        return at.run ? at.pixel : in.take(pixel_bytes);
    }
    // Passes over count pixels of run-length data; false when the data ends first.
    bool skip(uint64_t count) {
        while (count > 0) {
            if (at.left == 0 && !open_packet()) return false;
            const uint8_t taken = static_cast<uint8_t>(std::min<uint64_t>(count, at.left));
            at.left = static_cast<uint8_t>(at.left - taken);
            count -= taken;
            if (!at.run) in.skip(taken * pixel_bytes);
            if (!in.ok()) return false;
        }
        return true;
    }

private:
    bool open_packet() {
        const uint8_t packet = in.u8();
        at.run = packet & 0x80;
        at.left = static_cast<uint8_t>((packet & 0x7Fu) + 1);
        if (at.run) {
            const uint8_t* p = in.take(pixel_bytes);
            if (p) std::memcpy(at.pixel, p, pixel_bytes);
        }
        return in.ok();
    }
};

class tga_row_decoder final : public bgra_row_decoder {
public:
    bool start(byte_source& input, std::string& error) override {
        reader_.emplace(input);
        byte_reader& in = *reader_;
        h_.id_length = in.u8(), h_.map_type = in.u8(), h_.image_type = in.u8();
        h_.map_first = in.le16(), h_.map_length = in.le16(), h_.map_bits = in.u8();
        in.skip(4);
        h_.width = in.le16(), h_.height = in.le16(), h_.bits = in.u8(), h_.descriptor = in.u8();
        if (!in.ok() || !valid_header(h_)) {
            error = "TGA: not a TGA file or an unsupported layout";
            return false;
        }
        in.skip(h_.id_length);
        if (h_.map_type == 1) {
            size_t entry = (h_.map_bits + 7u) / 8;
            map_.assign(static_cast<size_t>(h_.map_first) + h_.map_length, 0xFF000000u);
            for (size_t i = 0; i < h_.map_length; ++i) {
                const uint8_t* p = in.take(entry);
                if (!p) break;
                map_[h_.map_first + i] = read_pixel(p, h_.map_bits);
            }
        }
        alpha_ = h_.bits == 32 && (h_.descriptor & 0x0F) >= 8;
        if (!in.ok() || !take_shape(h_.width, h_.height, alpha_, error)) {
            if (error.empty()) error = "colour map cut short";
            error = "TGA: " + error;
            return false;
        }
        pixels_.emplace(tga_pixels{in, h_.image_type >= 9, (h_.bits + 7u) / 8, {}});
        // The data must hold every pixel: that is found before any row is made.
        if (!find_rows()) {
            error = "TGA: pixels cut short";
            return false;
        }
        return true;
    }

private:
    // Where each stored row begins; raw rows lie at known places and need no search.
    bool find_rows() {
        tga_pixels& pixels = *pixels_;
        data_at_ = reader_->pos();
        if (!pixels.rle) {
            const uint64_t needed = static_cast<uint64_t>(h_.width) * h_.height * pixels.pixel_bytes;
            return reader_->left() >= needed;
        }
        rows_.resize(h_.height);
        for (auto& row : rows_) {
            row = pixels.here();
            if (!pixels.skip(h_.width)) return false;
        }
        return true;
    }

    bool make_row(int y, uint8_t* out, std::string& error) override {
        tga_pixels& pixels = *pixels_;
        const int stored_row = (h_.descriptor & 0x20) ? y : h_.height - 1 - y;
        if (pixels.rle)
            pixels.go_to(rows_[static_cast<size_t>(stored_row)]);
        else
            pixels.go_to({data_at_ + static_cast<uint64_t>(stored_row) * h_.width * pixels.pixel_bytes});
        const bool mapped = h_.image_type == 1 || h_.image_type == 9;
        for (int i = 0; i < h_.width; ++i) {
            const uint8_t* p = pixels.next();
            if (!p) {
                error = "TGA: pixels cut short";
                return false;
            }
            uint32_t c = mapped ? (p[0] < map_.size() ? map_[p[0]] : 0xFF000000u) : read_pixel(p, h_.bits);
            if (!alpha_) c |= 0xFF000000u;
            const int x = (h_.descriptor & 0x10) ? h_.width - 1 - i : i;
            uint8_t* q = out + 4 * x;
            q[0] = blue_of(c), q[1] = green_of(c), q[2] = red_of(c), q[3] = static_cast<uint8_t>(c >> 24);
        }
        return true;
    }

    std::optional<byte_reader> reader_;
    std::optional<tga_pixels> pixels_;
    tga_header h_{};
    bool alpha_ = false;
    std::vector<uint32_t> map_;
    uint64_t data_at_ = 0;
    std::vector<tga_pixels::place> rows_;
};

}  // namespace

std::unique_ptr<row_decoder> make_tga_row_decoder() { return std::make_unique<tga_row_decoder>(); }

bool encode_tga(pixel_rows& image, const byte_output& output, std::string& error) {
    const int width = image.width(), height = image.height();
    if (width > 65535 || height > 65535) {
        error = "TGA: the image is too large for the format";
        return false;
    }
    const bool alpha = image.has_alpha();
    size_t bpp = alpha ? 4 : 3;
    bytes out;
    byte_writer w(out);
    w.u8(0), w.u8(0), w.u8(2);
    w.le16(0), w.le16(0), w.u8(0);
    w.le16(0), w.le16(0);
    w.le16(static_cast<uint32_t>(width)), w.le16(static_cast<uint32_t>(height));
    w.u8(static_cast<uint32_t>(bpp * 8));
    w.u8(alpha ? 8 : 0);
    if (!place_rows_bottom_up(image, bpp, static_cast<size_t>(width) * bpp, out, error)) return false;
    w.le32(0), w.le32(0);
    w.append(reinterpret_cast<const uint8_t*>("TRUEVISION-XFILE.\0"), 18);
    return put_file(out, output, error);
}

}  // namespace gfx::codecs
