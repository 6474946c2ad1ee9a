// ZSoft PCX, our own reader and writer. Read: 1-bit, 2- and 4-bit and 8-bit palette
// pictures (the 256-colour palette at the end, or grey without it), 16-colour planar and
// 24-bit three-plane pictures, run-length or raw. Written: 24 bits in three planes, run-length.
#include <algorithm>

#include "platform/gfx/codecs/byte_io.h"
#include "platform/gfx/codecs/codec_set.h"

namespace gfx::codecs {

namespace {

void write_run(byte_writer& w, uint8_t value, int count) {
    if (count > 1 || value >= 0xC0) w.u8(0xC0u | static_cast<uint32_t>(count));
    w.u8(value);
}

}  // namespace

bool decode_pcx(const uint8_t* data, size_t size, raster& out, std::string& error) {
    byte_reader in(data, size);
    uint8_t maker = in.u8(), version = in.u8(), encoding = in.u8(), bits = in.u8();
    int64_t xmin = in.le16(), ymin = in.le16(), xmax = in.le16(), ymax = in.le16();
    in.skip(4);
    const uint8_t* ega = in.take(48);
    in.u8();
    int planes = in.u8();
    size_t line_bytes = in.le16();
    bool layout_ok = (bits == 8 && (planes == 1 || planes == 3 || planes == 4)) || (bits == 1 && (planes == 1 || planes == 4)) ||
                     ((bits == 2 || bits == 4) && planes == 1);
    if (!in.ok() || maker != 0x0A || version > 5 || encoding > 1 || !layout_ok || xmax < xmin || ymax < ymin ||
        line_bytes * 8 < static_cast<size_t>(xmax - xmin + 1) * bits || line_bytes > 65536) {
        error = "PCX: not a PCX file or an unsupported layout";
        return false;
    }
    if (!allocate_raster(out, xmax - xmin + 1, ymax - ymin + 1, false, error)) {
        error = "PCX: " + error;
        return false;
    }
    uint32_t palette[256];
    for (int i = 0; i < 256; ++i) palette[i] = rgb(static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i));
    if (bits * planes <= 4)
        for (int i = 0; i < 16; ++i) palette[i] = rgb(ega[3 * i], ega[3 * i + 1], ega[3 * i + 2]);
    if (bits == 1 && planes == 1) palette[0] = 0, palette[1] = 0xFFFFFF;
    if (bits == 8 && planes == 1 && size >= 769 && data[size - 769] == 0x0C)
        for (int i = 0; i < 256; ++i) {
            const uint8_t* p = data + size - 768 + 3 * i;
            palette[i] = rgb(p[0], p[1], p[2]);
        }
    in.seek(128);
    std::vector<uint8_t> line(line_bytes * static_cast<size_t>(planes));
    for (int y = 0; y < out.height; ++y) {
        for (size_t filled = 0; filled < line.size();) {
            uint8_t b = in.u8();
            size_t count = 1;
            if (encoding == 1 && b >= 0xC0) {
                count = b & 0x3Fu;
                b = in.u8();
            }
            if (!in.ok()) {
                error = "PCX: pixels cut short";
                out = raster();
                return false;
            }
            for (; count > 0 && filled < line.size(); --count) line[filled++] = b;
        }
        for (int x = 0; x < out.width; ++x) {
            uint8_t* p = out.at(x, y);
            if (bits == 8 && planes >= 3) {
                p[2] = line[static_cast<size_t>(x)];
                p[1] = line[line_bytes + static_cast<size_t>(x)];
                p[0] = line[2 * line_bytes + static_cast<size_t>(x)];
                continue;
            }
            int index = 0;
            for (int plane = 0; plane < planes; ++plane) {
                size_t bit = static_cast<size_t>(x) * bits;
                int value = line[plane * line_bytes + bit / 8] >> (8 - bits - bit % 8) & ((1 << bits) - 1);
                index |= value << (plane * bits);
            }
            uint32_t c = palette[index & 0xFF];
            p[0] = blue_of(c), p[1] = green_of(c), p[2] = red_of(c);
        }
    }
    return true;
}

bool encode_pcx(const raster& image, bytes& out, std::string& error) {
    if (image.width > 65535 || image.height > 65535) {
        error = "PCX: the image is too large for the format";
        return false;
    }
    size_t line_bytes = (static_cast<size_t>(image.width) + 1) / 2 * 2;
    out.clear();
    byte_writer w(out);
    w.u8(0x0A), w.u8(5), w.u8(1), w.u8(8);
    w.le16(0), w.le16(0), w.le16(static_cast<uint32_t>(image.width - 1)), w.le16(static_cast<uint32_t>(image.height - 1));
    w.le16(72), w.le16(72);
    for (int i = 0; i < 48; ++i) w.u8(0);
    w.u8(0), w.u8(3), w.le16(static_cast<uint32_t>(line_bytes)), w.le16(1);
    while (w.size() < 128) w.u8(0);
    std::vector<uint8_t> plane(line_bytes, 0);
    for (int y = 0; y < image.height; ++y)
        for (int channel : {2, 1, 0}) {
            for (int x = 0; x < image.width; ++x) plane[static_cast<size_t>(x)] = image.at(x, y)[channel];
            for (size_t i = 0; i < plane.size();) {
                size_t run = 1;
                while (i + run < plane.size() && run < 63 && plane[i + run] == plane[i]) ++run;
                write_run(w, plane[i], static_cast<int>(run));
                i += run;
            }
        }
    return true;
}

}  // namespace gfx::codecs
