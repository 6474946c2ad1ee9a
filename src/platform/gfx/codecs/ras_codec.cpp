// Sun raster files, our own reader and writer. Read: 1, 8, 24 and 32 bits, with or without
// a colour map, standard, run-length or RGB order. Written: 24 bits, standard (BGR order).
#include <memory>
#include <optional>

#include "platform/gfx/codecs/bgra_row_decoder.h"
#include "platform/gfx/codecs/byte_io.h"

namespace gfx::codecs {

namespace {

// The header's type field; start rejects any value above RT_FORMAT_RGB, and RT_OLD is read like
// RT_STANDARD: no runs, blue first.
enum : uint32_t { RT_OLD = 0, RT_STANDARD = 1, RT_BYTE_ENCODED = 2, RT_FORMAT_RGB = 3 };

// A Sun raster picture a row at a time; run-length data is expanded as the rows need it,
// a run going on from one row into the next.
class ras_row_decoder final : public bgra_row_decoder {
public:
    bool start(byte_source& input, std::string& error) override {
        reader_.emplace(input);
        byte_reader& in = *reader_;
        uint32_t magic = in.be32(), width = in.be32(), height = in.be32();
        depth_ = in.be32();
        // The header's data length is skipped; the row size is worked out from width and depth
        // instead.
        in.be32();
        type_ = in.be32();
        uint32_t map_type = in.be32(), map_length = in.be32();
        if (!in.ok() || magic != 0x59A66A95 || (depth_ != 1 && depth_ != 8 && depth_ != 24 && depth_ != 32) ||
            type_ > RT_FORMAT_RGB || map_type > 1 || map_length > 768) {
            error = "RAS: not a Sun raster file or an unsupported layout";
            return false;
        }
        // A grey ramp by default, so an 8-bit file without a map shows each index as its grey, and
        // entries past a short map keep it.
        for (uint32_t i = 0; i < 256; ++i)
            map_[i] = rgb(static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i));
        // With 1 bit, index 0 is white and 1 is black unless a map replaces them.
        if (depth_ == 1) map_[0] = 0xFFFFFF, map_[1] = 0;
        // The map's bytes are taken even when map_type is 0, so the pixels start after them.
        const uint8_t* colours = in.take(map_length);
        // The map holds all reds, then all greens, then all blues; 768 bytes give 256 entries,
        // with entry i's red at i, green at 256 + i and blue at 512 + i.
        if (map_type == 1 && colours)
            for (uint32_t i = 0; i < map_length / 3; ++i)
                map_[i] = rgb(colours[i], colours[map_length / 3 + i], colours[2 * map_length / 3 + i]);
        if (!in.ok() || !take_shape(width, height, false, error)) {
            // An empty error means take_shape passed, so the reader ran out within the map.
            error = "RAS: " + (error.empty() ? std::string("colour map cut short") : error);
            return false;
        }
        // Each row is padded to a multiple of 16 bits: width 5 at depth 24 gives (120 + 15) / 16 *
        // 2 = 16 bytes.
        stride_ = (static_cast<size_t>(width) * depth_ + 15) / 16 * 2;
        // The size of run-length data is not known ahead, so only other types are checked here.
        if (type_ != RT_BYTE_ENCODED && in.left() < static_cast<uint64_t>(stride_) * height) {
            error = "RAS: pixels cut short";
            return false;
        }
        line_.resize(stride_);
        return true;
    }

private:
    // Run-length data: 0x80 n v repeats v n+1 times, 0x80 0 is a literal 0x80.
    bool expand_runs(uint8_t* out, size_t wanted) {
        byte_reader& in = *reader_;
        for (size_t made = 0; made < wanted;) {
            // run_left_ outlives the call, so a run that reaches past this row goes on into the
            // next.
            if (run_left_ > 0) {
                out[made++] = run_value_;
                --run_left_;
                continue;
            }
            uint8_t b = in.u8();
            // When the count after 0x80 is 0, control falls through and the 0x80 itself is
            // written.
            if (b == 0x80) {
                uint8_t n = in.u8();
                if (n != 0) {
                    run_value_ = in.u8();
                    // For example, 0x80 0x03 0x07 gives four bytes of 0x07.
                    run_left_ = n + 1;
                    if (!in.ok()) return false;
                    continue;
                }
            }
            if (!in.ok()) return false;
            out[made++] = b;
        }
        return true;
    }

    bool make_row(int, uint8_t* pixels, std::string& error) override {
        const uint8_t* row = line_.data();
        // Run-length rows are expanded into line_; other rows are read in place from the reader.
        if (type_ == RT_BYTE_ENCODED ? !expand_runs(line_.data(), stride_) : !(row = reader_->take(stride_))) {
            error = "RAS: pixels cut short";
            return false;
        }
        for (int x = 0; x < width(); ++x) {
            uint8_t* p = pixels + 4 * x;
            p[3] = 255;
            if (depth_ <= 8) {
                // With 1 bit, the highest bit of each byte is the leftmost pixel.
                uint8_t index = depth_ == 8 ? row[x] : static_cast<uint8_t>(row[x / 8] >> (7 - x % 8) & 1);
                p[0] = blue_of(map_[index]), p[1] = green_of(map_[index]), p[2] = red_of(map_[index]);
                continue;
            }
            // A 32-bit pixel starts with a pad byte, skipped by the + 1.
            const uint8_t* s = row + static_cast<size_t>(x) * (depth_ / 8) + (depth_ == 32 ? 1 : 0);
            bool rgb_order = type_ == RT_FORMAT_RGB;
            p[0] = rgb_order ? s[2] : s[0], p[1] = s[1], p[2] = rgb_order ? s[0] : s[2];
        }
        return true;
    }

    std::optional<byte_reader> reader_;
    uint32_t depth_ = 0, type_ = 0;
    uint32_t map_[256];
    size_t stride_ = 0;
    std::vector<uint8_t> line_;
    int run_left_ = 0;
    uint8_t run_value_ = 0;
};

}  // namespace

std::unique_ptr<row_decoder> make_ras_row_decoder() { return std::make_unique<ras_row_decoder>(); }

bool encode_ras(pixel_rows& image, const byte_output& output, std::string& error) {
    const int width = image.width(), height = image.height();
    // Rows are padded to an even byte count: width 5 gives 16 bytes.
    size_t stride = (static_cast<size_t>(width) * 3 + 1) / 2 * 2;
    bytes out;
    byte_writer w(out);
    w.be32(0x59A66A95), w.be32(static_cast<uint32_t>(width)), w.be32(static_cast<uint32_t>(height));
    // The length field counts the padded rows; the type is standard and there is no colour map.
    w.be32(24), w.be32(static_cast<uint32_t>(stride * static_cast<size_t>(height)));
    w.be32(RT_STANDARD), w.be32(0), w.be32(0);
    if (!put_file(out, output, error)) return false;
    std::vector<uint8_t> row(stride, 0);
    bgra_rows rows(image);
    for (int y = 0; y < height; ++y) {
        const uint8_t* p = rows.next(error);
        if (!p) return false;
        // Alpha is dropped; a row's pad byte is never written and stays 0.
        for (size_t x = 0; x < static_cast<size_t>(width); ++x, p += 4) row[3 * x] = p[0], row[3 * x + 1] = p[1], row[3 * x + 2] = p[2];
        if (!put_file(row, output, error)) return false;
    }
    return true;
}

}  // namespace gfx::codecs
