// Truevision TGA, our own reader and writer. Read: colour-mapped, true-colour and grey
// images, raw or run-length, 8 to 32 bits, any origin; 32-bit pixels carry alpha when
// the header declares 8 attribute bits. Written: raw 24 or 32 bits with the TGA 2.0
// footer, so the format is found again from the content.
#include <cstring>

#include "platform/gfx/codecs/byte_io.h"
#include "platform/gfx/codecs/codec_set.h"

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

}  // namespace

bool decode_tga(const uint8_t* data, size_t size, raster& out, std::string& error) {
    byte_reader in(data, size);
    tga_header h{};
    h.id_length = in.u8(), h.map_type = in.u8(), h.image_type = in.u8();
    h.map_first = in.le16(), h.map_length = in.le16(), h.map_bits = in.u8();
    in.skip(4);
    h.width = in.le16(), h.height = in.le16(), h.bits = in.u8(), h.descriptor = in.u8();
    if (!in.ok() || !valid_header(h)) {
        error = "TGA: not a TGA file or an unsupported layout";
        return false;
    }
    in.skip(h.id_length);
    std::vector<uint32_t> map;
    if (h.map_type == 1) {
        size_t entry = (h.map_bits + 7u) / 8;
        map.assign(static_cast<size_t>(h.map_first) + h.map_length, 0xFF000000u);
        for (size_t i = 0; i < h.map_length; ++i) {
            const uint8_t* p = in.take(entry);
            if (!p) break;
            map[h.map_first + i] = read_pixel(p, h.map_bits);
        }
    }
    bool alpha = h.bits == 32 && (h.descriptor & 0x0F) >= 8;
    if (!in.ok() || !allocate_raster(out, h.width, h.height, alpha, error)) {
        if (error.empty()) error = "colour map cut short";
        error = "TGA: " + error;
        out = raster();
        return false;
    }
    bool rle = h.image_type >= 9;
    bool mapped = h.image_type == 1 || h.image_type == 9;
    size_t pixel_bytes = (h.bits + 7u) / 8;
    size_t total = static_cast<size_t>(h.width) * h.height;
    size_t done = 0;
    auto store = [&](const uint8_t* p) {
        uint32_t c = mapped ? (p[0] < map.size() ? map[p[0]] : 0xFF000000u) : read_pixel(p, h.bits);
        if (!alpha) c |= 0xFF000000u;
        int stored_row = static_cast<int>(done / h.width), x = static_cast<int>(done % h.width);
        int y = (h.descriptor & 0x20) ? stored_row : h.height - 1 - stored_row;
        if (h.descriptor & 0x10) x = h.width - 1 - x;
        uint8_t* q = out.at(x, y);
        q[0] = blue_of(c), q[1] = green_of(c), q[2] = red_of(c), q[3] = static_cast<uint8_t>(c >> 24);
        ++done;
    };
    while (done < total) {
        size_t count = 1;
        bool run = false;
        if (rle) {
            uint8_t packet = in.u8();
            run = packet & 0x80;
            count = (packet & 0x7Fu) + 1;
        }
        if (run) {
            const uint8_t* p = in.take(pixel_bytes);
            for (size_t i = 0; p && i < count && done < total; ++i) store(p);
        } else {
            for (size_t i = 0; i < count && done < total; ++i) {
                const uint8_t* p = in.take(pixel_bytes);
                if (!p) break;
                store(p);
            }
        }
        if (!in.ok()) {
            error = "TGA: pixels cut short";
            out = raster();
            return false;
        }
    }
    return true;
}

bool encode_tga(const raster& image, bytes& out, std::string& error) {
    if (image.width > 65535 || image.height > 65535) {
        error = "TGA: the image is too large for the format";
        return false;
    }
    size_t bpp = image.has_alpha ? 4 : 3;
    out.clear();
    byte_writer w(out);
    w.u8(0), w.u8(0), w.u8(2);
    w.le16(0), w.le16(0), w.u8(0);
    w.le16(0), w.le16(0);
    w.le16(static_cast<uint32_t>(image.width)), w.le16(static_cast<uint32_t>(image.height));
    w.u8(static_cast<uint32_t>(bpp * 8));
    w.u8(image.has_alpha ? 8 : 0);
    for (int y = image.height - 1; y >= 0; --y)
        for (int x = 0; x < image.width; ++x) w.append(image.at(x, y), bpp);
    w.le32(0), w.le32(0);
    w.append(reinterpret_cast<const uint8_t*>("TRUEVISION-XFILE.\0"), 18);
    return true;
}

}  // namespace gfx::codecs
