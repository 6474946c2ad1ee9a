// PNG read through libpng's classic interface with explicit transforms: 16-bit samples are
// scaled (not treated as linear light), everything becomes 8-bit BGR or BGRA. Writing is
// png_encoder.cpp's. libpng reports errors by longjmp, so the functions that call it hold
// only plain pointers and keep every object with a destructor in a state record owned by
// their caller.
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <memory>
#include <new>

#include "platform/gfx/codecs/codec_set.h"
#include "platform/gfx/codecs/png_plain_rows.h"
#include "platform/gfx/image_limits.h"

namespace gfx::codecs {

namespace {

// Bounds on what libpng keeps of ancillary chunks (text, palettes, ICC profiles): the
// largest single allocation, as libpng's own safe build sets it, and the number of chunks
// it stores. A larger chunk is skipped with a warning; the picture still loads.
constexpr png_alloc_size_t png_chunk_bytes_max = 8000000;
constexpr png_uint_32 png_chunks_kept_max = 1000;

// One decode: what libpng's callbacks reach, the reader and what the header said. The
// functions that call libpng each set their own return point for its errors and hold no
// object with a destructor.
struct png_state {
    byte_source* input = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    png_uint_32 width = 0, height = 0, rows_read = 0;
    uint64_t bytes_read = 0;  // of the file, by libpng
    int depth = 0, type = 0;
    bool has_trns = false, palette = false, alpha = false, interlaced = false;
    uint64_t image_data_bytes = 0;  // in the IDAT chunks
    // An interlaced picture, whose rows are complete only after the last pass, stands
    // whole in memory: its rows and where each begins.
    std::vector<uint8_t> whole;
    std::vector<png_bytep> rows;
    size_t row_bytes = 0;
    std::string error;

    ~png_state() {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
};

[[noreturn]] void on_png_error(png_structp png, png_const_charp message) {
    static_cast<png_state*>(png_get_error_ptr(png))->error.assign(message ? message : "PNG error");
    png_longjmp(png, 1);
}

void on_png_warning(png_structp, png_const_charp) {}

void read_png_bytes(png_structp png, png_bytep dest, png_size_t length) {
    png_state* s = static_cast<png_state*>(png_get_io_ptr(png));
    if (!s->input->read(dest, length)) png_error(png, "truncated PNG data");
    s->bytes_read += length;
}

// Walks the chunk list up to IEND before libpng sees it. A damaged length would make
// libpng allocate what the chunk claims before it learns the bytes are not there. Counts
// the bytes of image data on the way.
std::string check_chunk_lengths(byte_source& input, uint64_t& image_data_bytes) {
    const uint64_t size = input.size();
    uint64_t pos = 8;
    uint8_t p[8];
    while (size - pos >= 8 && input.read_at(pos, p, sizeof p)) {
        uint32_t length = static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
                          static_cast<uint32_t>(p[2]) << 8 | p[3];
        std::string type(reinterpret_cast<const char*>(p + 4), 4);
        uint64_t left = size - pos - 8;
        if (length > PNG_UINT_31_MAX || length > left || left - length < 4)
            return "chunk " + type + " claims " + std::to_string(length) + " bytes where the file holds " +
                   std::to_string(left >= 4 ? left - 4 : 0);
        if (type == "IEND") break;
        if (type == "IDAT") image_data_bytes += length;
        pos += 12 + uint64_t{length};
    }
    return {};
}

// An interlaced picture is taken whole, so one whose image data cannot fill its passes is
// refused first: deflate gives at most 1032 bytes for each byte it is given.
void refuse_unfillable_passes(png_state* s) {
    constexpr uint64_t most_inflated_per_byte = 1032;
    const unsigned pixel_bits = static_cast<unsigned>(s->depth) * png_get_channels(s->png, s->info);
    uint64_t needed = 0;
    for (int pass = 0; pass < 7; ++pass) {
        const uint64_t columns = PNG_PASS_COLS(s->width, pass), rows = PNG_PASS_ROWS(s->height, pass);
        if (columns > 0 && rows > 0) needed += rows * (1 + (columns * pixel_bits + 7) / 8);
    }
    if (needed > s->image_data_bytes * most_inflated_per_byte)
        s->error = "image data cut short: " + std::to_string(s->image_data_bytes) + " bytes cannot fill a picture of " +
                   std::to_string(s->width) + " x " + std::to_string(s->height);
}

// Reads the header up to the image data and checks the size.
bool begin_png_decode(png_state* s) {
    s->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, s, on_png_error, on_png_warning);
    if (s->png) s->info = png_create_info_struct(s->png);
    if (!s->info) {
        s->error = "cannot start the PNG decoder";
        return false;
    }
    png_structp png = s->png;
    png_infop info = s->info;
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_user_limits(png, max_image_side, max_image_side);
    png_set_chunk_malloc_max(png, png_chunk_bytes_max);
    png_set_chunk_cache_max(png, png_chunks_kept_max);
    // Every image data chunk's CRC is checked, so a damaged file is found without the zlib
    // stream's own checksum, which costs a pass over every inflated byte.
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_set_read_fn(png, s, read_png_bytes);
    png_read_info(png, info);
    s->width = png_get_image_width(png, info);
    s->height = png_get_image_height(png, info);
    s->depth = png_get_bit_depth(png, info);
    s->type = png_get_color_type(png, info);
    s->error = check_image_size(s->width, s->height);
    s->has_trns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    // Palette pictures load as their colours; their tRNS entries are not kept.
    s->palette = s->type == PNG_COLOR_TYPE_PALETTE;
    s->alpha = (s->type & PNG_COLOR_MASK_ALPHA) != 0 || (s->has_trns && !s->palette);
    s->interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    if (s->error.empty() && s->interlaced) refuse_unfillable_passes(s);
    return s->error.empty();
}

// Sets the transforms to B, G, R[, A] rows of pixel_bytes bytes a pixel.
bool set_png_transforms(png_state* s, int pixel_bytes) {
    png_structp png = s->png;
    if (setjmp(png_jmpbuf(png))) return false;
    const int type = s->type;
    if (s->depth == 16) png_set_scale_16(png);
    if (s->palette) png_set_palette_to_rgb(png);
    if (s->palette && s->has_trns) png_set_strip_alpha(png);  // the expansion would add the tRNS alpha
    if ((type & PNG_COLOR_MASK_COLOR) == 0 && s->depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if ((type & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
    if (s->has_trns && !s->palette) png_set_tRNS_to_alpha(png);
    if (!s->alpha && pixel_bytes == 4) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, s->info);
    if (png_get_rowbytes(png, s->info) != static_cast<size_t>(s->width) * static_cast<size_t>(pixel_bytes))
        png_error(png, "unexpected PNG row layout");
    return true;
}

// The memory of an interlaced picture is taken here, before the decode proper, so nothing
// past setjmp can throw.
bool prepare_whole(png_state* s, int pixel_bytes) {
    s->row_bytes = static_cast<size_t>(s->width) * static_cast<size_t>(pixel_bytes);
    try {
        s->whole.resize(s->row_bytes * s->height);
        s->rows.resize(s->height);
    } catch (const std::bad_alloc&) {
        s->error = "out of memory";
        return false;
    }
    for (png_uint_32 y = 0; y < s->height; ++y) s->rows[y] = s->whole.data() + s->row_bytes * y;
    return true;
}

bool read_png_image(png_state* s) {
    if (setjmp(png_jmpbuf(s->png))) return false;
    png_read_image(s->png, s->rows.data());
    png_read_end(s->png, nullptr);
    return true;
}

// The last row also reads the rest of the file, so damage after the pixels is found as a
// whole decode finds it.
bool read_png_row(png_state* s, uint8_t* row) {
    if (s->interlaced) {
        std::memcpy(row, s->rows[s->rows_read++], s->row_bytes);
        return true;
    }
    if (setjmp(png_jmpbuf(s->png))) return false;
    png_read_row(s->png, row, nullptr);
    if (++s->rows_read == s->height) png_read_end(s->png, nullptr);
    return true;
}

// The checks made before libpng sees the data.
bool check_png(png_state* s, std::string& error) {
    uint8_t signature[8];
    if (!s->input->read_at(0, signature, sizeof signature) || png_sig_cmp(signature, 0, sizeof signature) != 0) {
        error = "not a PNG file";
        return false;
    }
    std::string damage = check_chunk_lengths(*s->input, s->image_data_bytes);
    if (!damage.empty()) {
        error = "PNG: " + damage;
        return false;
    }
    return true;
}

// PNG of any layout; a plain picture's rows are read by png_plain_rows while it can.
class png_row_decoder final : public row_decoder {
public:
    bool start(byte_source& input, std::string& error) override {
        state_ = std::make_unique<png_state>();
        state_->input = &input;
        if (!check_png(state_.get(), error)) return false;
        if (begin_png_decode(state_.get())) return true;
        error = "PNG: " + state_->error;
        return false;
    }
    int width() const override { return static_cast<int>(state_->width); }
    int height() const override { return static_cast<int>(state_->height); }
    bool has_alpha() const override { return state_->alpha; }
    bool begin(int pixel_bytes, std::string& error) override {
        png_state* s = state_.get();
        if (!set_png_transforms(s, pixel_bytes) ||
            (s->interlaced && !(prepare_whole(s, pixel_bytes) && read_png_image(s)))) {
            error = "PNG: " + s->error;
            return false;
        }
        // libpng has read up to the first image data, where the plain reader starts.
        if (png_plain_rows::reads(s->type, s->depth, s->interlaced, s->has_trns, pixel_bytes))
            plain_ = std::make_unique<png_plain_rows>(*s->input, s->bytes_read, s->width, s->height, s->type, pixel_bytes);
        return true;
    }
    bool read_row(uint8_t* row, std::string& error) override {
        // Where the plain reader gives up, libpng, still where it stopped before the image
        // data, reads the rows given so far again, each dropped, then this one.
        png_uint_32 libpng_rows = 1;
        if (plain_) {
            if (read_plain_row(row)) return true;
            plain_.reset();
            libpng_rows += plain_given_;
        }
        for (; libpng_rows > 0; --libpng_rows)
            if (!read_png_row(state_.get(), row)) {
                error = "PNG: " + state_->error;
                return false;
            }
        return true;
    }

private:
    bool read_plain_row(uint8_t* row) {
        const bool last = plain_given_ + 1 == state_->height;
        if (!plain_->read_row(row) || (last && !plain_->rest_is_plain())) return false;
        ++plain_given_;
        return true;
    }

    std::unique_ptr<png_state> state_;
    std::unique_ptr<png_plain_rows> plain_;
    png_uint_32 plain_given_ = 0;
};

}  // namespace

std::unique_ptr<row_decoder> make_png_row_decoder() { return std::make_unique<png_row_decoder>(); }

}  // namespace gfx::codecs
