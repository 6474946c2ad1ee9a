// Sun raster files, our own reader and writer. Read: 1, 8, 24 and 32 bits, with or without
// a colour map, standard, run-length or RGB order. Written: 24 bits, standard (BGR order).
#include "platform/gfx/codecs/byte_io.h"
#include "platform/gfx/codecs/codec_set.h"

namespace gfx::codecs {

namespace {

enum : uint32_t { RT_OLD = 0, RT_STANDARD = 1, RT_BYTE_ENCODED = 2, RT_FORMAT_RGB = 3 };

// Run-length data: 0x80 n v repeats v n+1 times, 0x80 0 is a literal 0x80.
bool expand_runs(byte_reader& in, std::vector<uint8_t>& out, size_t wanted) {
    while (out.size() < wanted && in.ok()) {
        uint8_t b = in.u8();
        if (b != 0x80) {
            out.push_back(b);
            continue;
        }
        uint8_t n = in.u8();
        if (n == 0) {
            out.push_back(0x80);
            continue;
        }
        uint8_t v = in.u8();
        for (int i = 0; i <= n && out.size() < wanted; ++i) out.push_back(v);
    }
    return out.size() == wanted && in.ok();
}

}  // namespace

bool decode_ras(const uint8_t* data, size_t size, raster& out, std::string& error) {
    byte_reader in(data, size);
    uint32_t magic = in.be32(), width = in.be32(), height = in.be32(), depth = in.be32();
    in.be32();
    uint32_t type = in.be32(), map_type = in.be32(), map_length = in.be32();
    if (!in.ok() || magic != 0x59A66A95 || (depth != 1 && depth != 8 && depth != 24 && depth != 32) ||
        type > RT_FORMAT_RGB || map_type > 1 || map_length > 768) {
        error = "RAS: not a Sun raster file or an unsupported layout";
        return false;
    }
    uint32_t map[256];
    for (uint32_t i = 0; i < 256; ++i) map[i] = rgb(static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i));
    if (depth == 1) map[0] = 0xFFFFFF, map[1] = 0;
    const uint8_t* colours = in.take(map_length);
    if (map_type == 1 && colours)
        for (uint32_t i = 0; i < map_length / 3; ++i)
            map[i] = rgb(colours[i], colours[map_length / 3 + i], colours[2 * map_length / 3 + i]);
    if (!in.ok() || !allocate_raster(out, width, height, false, error)) {
        error = "RAS: " + (error.empty() ? std::string("colour map cut short") : error);
        out = raster();
        return false;
    }
    size_t stride = (static_cast<size_t>(width) * depth + 15) / 16 * 2;
    std::vector<uint8_t> pixels;
    const uint8_t* rows = nullptr;
    if (type == RT_BYTE_ENCODED) {
        if (expand_runs(in, pixels, stride * height)) rows = pixels.data();
    } else {
        rows = in.take(stride * height);
    }
    if (!rows) {
        error = "RAS: pixels cut short";
        out = raster();
        return false;
    }
    for (int y = 0; y < out.height; ++y) {
        const uint8_t* row = rows + stride * static_cast<size_t>(y);
        for (int x = 0; x < out.width; ++x) {
            uint8_t* p = out.at(x, y);
            if (depth <= 8) {
                uint8_t index = depth == 8 ? row[x] : static_cast<uint8_t>(row[x / 8] >> (7 - x % 8) & 1);
                p[0] = blue_of(map[index]), p[1] = green_of(map[index]), p[2] = red_of(map[index]);
                continue;
            }
            const uint8_t* s = row + static_cast<size_t>(x) * (depth / 8) + (depth == 32 ? 1 : 0);
            bool rgb_order = type == RT_FORMAT_RGB;
            p[0] = rgb_order ? s[2] : s[0], p[1] = s[1], p[2] = rgb_order ? s[0] : s[2];
        }
    }
    return true;
}

bool encode_ras(const raster& image, bytes& out, std::string&) {
    size_t stride = (static_cast<size_t>(image.width) * 3 + 1) / 2 * 2;
    out.clear();
    byte_writer w(out);
    w.be32(0x59A66A95), w.be32(static_cast<uint32_t>(image.width)), w.be32(static_cast<uint32_t>(image.height));
    w.be32(24), w.be32(static_cast<uint32_t>(stride * static_cast<size_t>(image.height)));
    w.be32(RT_STANDARD), w.be32(0), w.be32(0);
    std::vector<uint8_t> row(stride, 0);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = image.at(x, y);
            row[3 * static_cast<size_t>(x)] = p[0], row[3 * static_cast<size_t>(x) + 1] = p[1], row[3 * static_cast<size_t>(x) + 2] = p[2];
        }
        w.append(row.data(), row.size());
    }
    return true;
}

}  // namespace gfx::codecs
