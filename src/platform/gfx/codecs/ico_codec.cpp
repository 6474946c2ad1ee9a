// Windows icons, our own reader and writer. Read: the largest image of the file (bitmap
// or embedded PNG), with its transparency. Written: one 32-bit image of at most 256 x 256
// with its alpha and the matching one-bit mask.
#include <algorithm>
#include <cstring>

#include "platform/gfx/codecs/byte_io.h"
#include "platform/gfx/codecs/codec_set.h"

namespace gfx::codecs {

bool decode_ico(const uint8_t* data, size_t size, raster& out, std::string& error) {
    byte_reader in(data, size);
    uint16_t reserved = in.le16(), type = in.le16(), count = in.le16();
    if (!in.ok() || reserved != 0 || (type != 1 && type != 2) || count == 0) {
        error = "ICO: not an icon file";
        return false;
    }
    uint32_t best_offset = 0, best_size = 0;
    uint64_t best_area = 0;
    int best_bits = -1;
    for (int i = 0; i < count; ++i) {
        uint32_t width = in.u8(), height = in.u8();
        in.skip(4);
        int bits = in.le16();
        uint32_t length = in.le32(), offset = in.le32();
        if (!in.ok()) break;
        uint64_t area = uint64_t{width ? width : 256} * (height ? height : 256);
        if (area > best_area || (area == best_area && bits > best_bits)) {
            best_area = area, best_bits = bits, best_offset = offset, best_size = length;
        }
    }
    if (!in.ok() || best_offset >= size || best_size > size - best_offset || best_size < 8) {
        error = "ICO: damaged directory";
        return false;
    }
    const uint8_t* image = data + best_offset;
    bool ok = std::memcmp(image, "\x89PNG", 4) == 0 ? decode_png(image, best_size, out, error)
                                                    : decode_dib(image, best_size, 0, true, out, error);
    if (!ok) {
        out = raster();
        error = "ICO: " + error;
    }
    return ok;
}

bool encode_ico(const raster& image, bytes& out, std::string& error) {
    if (image.width > 256 || image.height > 256) {
        error = "ICO: an icon is at most 256 x 256 pixels";
        return false;
    }
    size_t mask_stride = (static_cast<size_t>(image.width) + 31) / 32 * 4;
    size_t pixel_bytes = static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
    size_t dib_size = 40 + pixel_bytes + mask_stride * static_cast<size_t>(image.height);
    out.clear();
    byte_writer w(out);
    w.le16(0), w.le16(1), w.le16(1);
    w.u8(image.width == 256 ? 0u : static_cast<uint32_t>(image.width));
    w.u8(image.height == 256 ? 0u : static_cast<uint32_t>(image.height));
    w.u8(0), w.u8(0), w.le16(1), w.le16(32);
    w.le32(static_cast<uint32_t>(dib_size)), w.le32(22);
    w.le32(40), w.le32(static_cast<uint32_t>(image.width)), w.le32(static_cast<uint32_t>(image.height) * 2);
    w.le16(1), w.le16(32);
    for (int i = 0; i < 6; ++i) w.le32(0);
    for (int y = image.height - 1; y >= 0; --y)
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = image.at(x, y);
            w.u8(p[0]), w.u8(p[1]), w.u8(p[2]), w.u8(image.has_alpha ? p[3] : 255u);
        }
    std::vector<uint8_t> mask(mask_stride);
    for (int y = image.height - 1; y >= 0; --y) {
        std::fill(mask.begin(), mask.end(), 0);
        for (int x = 0; x < image.width && image.has_alpha; ++x)
            if (image.at(x, y)[3] == 0) mask[static_cast<size_t>(x) / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
        w.append(mask.data(), mask.size());
    }
    return true;
}

}  // namespace gfx::codecs
