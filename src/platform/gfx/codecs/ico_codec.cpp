// Windows icons, our own reader and writer. Read: the largest image of the file (bitmap
// or embedded PNG), with its transparency. Written: one 32-bit image of at most 256 x 256
// with its alpha and the matching one-bit mask.
#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

#include "platform/gfx/codecs/byte_io.h"
#include "platform/gfx/codecs/codec_set.h"

namespace gfx::codecs {

namespace {

// The largest image of an icon file, read by the decoder of its kind.
class ico_row_decoder final : public row_decoder {
public:
    // Reads the 6-byte header: reserved 0, type 1 (icon) or 2 (cursor), and at least one image.
    bool start(byte_source& input, std::string& error) override {
        byte_reader in(input);
        uint16_t reserved = in.le16(), type = in.le16(), count = in.le16();
        if (!in.ok() || reserved != 0 || (type != 1 && type != 2) || count == 0) {
            error = "ICO: not an icon file";
            return false;
        }
        uint32_t best_offset = 0, best_size = 0;
        uint64_t best_area = 0;
        int best_bits = -1;
        // Each 16-byte directory entry gives width and height in a byte (0 meaning 256), four
        // skipped bytes, bit count, data length and offset. The largest area wins, ties go to more
        // bits, and on a full tie the first entry stays.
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
        // The chosen image must lie wholly inside the file and hold at least 8 bytes, so its first
        // four can tell a PNG from a bitmap; the subtraction keeps offset plus size from
        // overflowing.
        const uint64_t size = input.size();
        uint8_t magic[4];
        if (!in.ok() || best_offset >= size || best_size > size - best_offset || best_size < 8 ||
            !input.read_at(best_offset, magic, sizeof magic)) {
            error = "ICO: damaged directory";
            return false;
        }
        // An embedded PNG is decoded from a source_window over its bytes alone; window_ is
        // declared before image_ so it outlives the decoder reading through it.
        if (std::memcmp(magic, "\x89PNG", 4) == 0) {
            window_.emplace(input, best_offset, best_size);
            image_ = make_png_row_decoder();
            if (!image_->start(*window_, error)) image_.reset();
        } else {
            image_ = start_icon_bitmap(input, best_offset, best_size, error);
        }
        // Both paths leave image_ null with error set on failure, and failed prefixes the reason.
        return image_ || failed(error);
    }
    // These forward to the chosen image and need a successful start, since image_ is null
    // otherwise.
    int width() const override { return image_->width(); }
    int height() const override { return image_->height(); }
    bool has_alpha() const override { return image_->has_alpha(); }
    bool begin(int pixel_bytes, std::string& error) override {
        return image_->begin(pixel_bytes, error) || failed(error);
    }
    bool read_row(uint8_t* row, std::string& error) override { return image_->read_row(row, error) || failed(error); }

private:
    static bool failed(std::string& error) {
        error = "ICO: " + error;
        return false;
    }

    std::optional<source_window> window_;
    std::unique_ptr<row_decoder> image_;
};

}  // namespace

std::unique_ptr<row_decoder> make_ico_row_decoder() { return std::make_unique<ico_row_decoder>(); }

bool encode_ico(pixel_rows& image, const byte_output& output, std::string& error) {
    const int width = image.width(), height = image.height();
    // The directory stores each size in one byte, with 0 standing for 256.
    if (width > 256 || height > 256) {
        error = "ICO: an icon is at most 256 x 256 pixels";
        return false;
    }
    const bool alpha = image.has_alpha();
    // The pixels and the mask are both stored bottom row first: the picture, small as an
    // icon is, is gathered first.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    bgra_rows rows(image);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rows.next(error);
        if (!row) return false;
        std::memcpy(pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 4, row, static_cast<size_t>(width) * 4);
    }
    auto at = [&](int x, int y) { return pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4; };
    // Mask rows are padded to whole 32-bit words: width 33 gives (33 + 31) / 32 * 4 = 8 bytes.
    size_t mask_stride = (static_cast<size_t>(width) + 31) / 32 * 4;
    size_t pixel_bytes = pixels.size();
    // Bitmap size is the 40-byte header, 4 bytes a pixel and the mask: 16 x 16 gives 40 + 1024 + 4
    // x 16 = 1128.
    size_t dib_size = 40 + pixel_bytes + mask_stride * static_cast<size_t>(height);
    bytes out;
    byte_writer w(out);
    // Reserved 0, type 1 (icon), one image.
    w.le16(0), w.le16(1), w.le16(1);
    w.u8(width == 256 ? 0u : static_cast<uint32_t>(width));
    w.u8(height == 256 ? 0u : static_cast<uint32_t>(height));
    // No palette count, reserved byte, one plane, 32 bits a pixel.
    w.u8(0), w.u8(0), w.le16(1), w.le16(32);
    // The image starts at 22, right after the 6-byte header and its one 16-byte entry.
    w.le32(static_cast<uint32_t>(dib_size)), w.le32(22);
    // The bitmap header's height is doubled because it covers the pixel rows and the mask rows
    // together.
    w.le32(40), w.le32(static_cast<uint32_t>(width)), w.le32(static_cast<uint32_t>(height) * 2);
    w.le16(1), w.le16(32);
    // Compression and the other five remaining header fields are all 0.
    for (int i = 0; i < 6; ++i) w.le32(0);
    // Pixels are written bottom row first; a picture without alpha is stored fully opaque.
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = at(x, y);
            w.u8(p[0]), w.u8(p[1]), w.u8(p[2]), w.u8(alpha ? p[3] : 255u);
        }
    std::vector<uint8_t> mask(mask_stride);
    // A bit is set for each fully transparent pixel, the leftmost pixel in the high bit: x 10 sets
    // 0x20 in byte 1. Without alpha the mask stays all zero.
    for (int y = height - 1; y >= 0; --y) {
        std::fill(mask.begin(), mask.end(), 0);
        for (int x = 0; x < width && alpha; ++x)
            if (at(x, y)[3] == 0) mask[static_cast<size_t>(x) / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
        w.append(mask.data(), mask.size());
    }
    return put_file(out, output, error);
}

}  // namespace gfx::codecs
