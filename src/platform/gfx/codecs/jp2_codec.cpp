// JPEG 2000 through OpenJPEG over memory: JP2 files and bare codestreams. Read: grey,
// grey with alpha, RGB and RGBA, any precision (scaled to 8 bits), subsampled components
// spread over the full grid. Written: lossless (reversible 5/3), RGB or RGBA.
#include <openjpeg.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "platform/gfx/codecs/bgra_row_decoder.h"
#include "platform/gfx/codecs/jpeg2000_rows.h"
#include "platform/gfx/image_limits.h"

namespace gfx::codecs {

namespace {

// Copies up to length bytes from the source at pos and advances pos. It returns OpenJPEG's
// (OPJ_SIZE_T)-1 once pos is at or past the end, or when the read fails. For example, with a size
// of 100, pos 90 and a length of 64, it reads 10 bytes and pos becomes 100.
OPJ_SIZE_T opj_read(void* buffer, OPJ_SIZE_T length, void* user) {
    auto* m = static_cast<codec_memory*>(user);
    const uint64_t size = m->input->size();
    if (m->pos >= size) return static_cast<OPJ_SIZE_T>(-1);
    size_t n = static_cast<size_t>(std::min<uint64_t>(length, size - m->pos));
    if (!m->input->read_at(m->pos, static_cast<uint8_t*>(buffer), n)) return static_cast<OPJ_SIZE_T>(-1);
    m->pos += n;
    return n;
}

// Grows the target only when the write runs past its end, so a write after a backward seek
// overwrites bytes in place. Running out of memory returns (OPJ_SIZE_T)-1 before anything is
// copied.
OPJ_SIZE_T opj_write(void* buffer, OPJ_SIZE_T length, void* user) {
    auto* m = static_cast<codec_memory*>(user);
    try {
        // pos + length is the end of this write; the target is resized to it only if that is past
        // its size.
        if (m->pos + length > m->target->size()) m->target->resize(m->pos + length);
    } catch (const std::bad_alloc&) {
        return static_cast<OPJ_SIZE_T>(-1);
    }
    std::memcpy(m->target->data() + m->pos, buffer, length);
    m->pos += length;
    return length;
}

// Output streams (a target is set) may skip almost anywhere, since later writes grow the buffer;
// input streams stop at the source's size. A backward skip past the start fails with -1. A forward
// skip is cut at the limit, and the distance actually moved is returned: with a size of 100, pos
// 90 and an offset of 20, pos becomes 100 and 10 is returned.
OPJ_OFF_T opj_skip(OPJ_OFF_T offset, void* user) {
    auto* m = static_cast<codec_memory*>(user);
    uint64_t limit = m->target ? SIZE_MAX / 2 : m->input->size();
    if (offset < 0 && static_cast<uint64_t>(-offset) > m->pos) return -1;
    uint64_t target = m->pos + static_cast<uint64_t>(offset);
    if (offset > 0 && target > limit) target = limit;
    OPJ_OFF_T moved = static_cast<OPJ_OFF_T>(target) - static_cast<OPJ_OFF_T>(m->pos);
    m->pos = target;
    return moved;
}

// Negative positions are refused. On input a position past the size is refused too, but on output
// any position is accepted because opj_write grows the target.
OPJ_BOOL opj_seek(OPJ_OFF_T offset, void* user) {
    auto* m = static_cast<codec_memory*>(user);
    if (offset < 0 || (!m->target && static_cast<uint64_t>(offset) > m->input->size())) return OPJ_FALSE;
    m->pos = static_cast<uint64_t>(offset);
    return OPJ_TRUE;
}

// Keeps only the first error OpenJPEG reports, with its trailing newlines trimmed; it becomes the
// message shown to the caller.
void on_opj_error(const char* message, void* user) {
    auto* m = static_cast<codec_memory*>(user);
    if (m->error.empty() && message) {
        m->error = message;
        while (!m->error.empty() && m->error.back() == '\n') m->error.pop_back();
    }
}

// Warnings and info messages are dropped.
void on_opj_quiet(const char*, void*) {}

// The stream holds a pointer to m with no free function, so m must outlive the stream. An input
// stream is told the source's length; both directions get the skip and seek functions.
opj_stream_t* memory_stream(codec_memory& m, bool input) {
    opj_stream_t* stream = opj_stream_create(1 << 16, input ? OPJ_TRUE : OPJ_FALSE);
    if (!stream) return nullptr;
    opj_stream_set_user_data(stream, &m, nullptr);
    if (input) {
        opj_stream_set_user_data_length(stream, m.input->size());
        opj_stream_set_read_function(stream, opj_read);
    } else {
        opj_stream_set_write_function(stream, opj_write);
    }
    opj_stream_set_skip_function(stream, opj_skip);
    opj_stream_set_seek_function(stream, opj_seek);
    return stream;
}

// Installed before setup, so errors raised while reading the header or encoding land in m.error.
void install_handlers(opj_codec_t* codec, codec_memory& m) {
    opj_set_error_handler(codec, on_opj_error, &m);
    opj_set_warning_handler(codec, on_opj_quiet, &m);
    opj_set_info_handler(codec, on_opj_quiet, &m);
}

// Signed samples are shifted up by half their range, clamped to [0, 2^prec - 1] and scaled to
// 0..255 with rounding. For example, at 12-bit precision top is 4095 and an unsigned 2048 gives
// (2048 * 255 + 2047) / 4095 = 128.
uint8_t to_byte(const opj_image_comp_t& c, OPJ_INT32 v) {
    int64_t value = v;
    if (c.sgnd) value += int64_t{1} << (c.prec - 1);
    int64_t top = (int64_t{1} << c.prec) - 1;
    value = std::clamp<int64_t>(value, 0, top);
    return static_cast<uint8_t>((value * 255 + top / 2) / top);
}

// Rejects pictures with 0 or more than 4 components. A precision outside 1..31 or a zero step or
// size is also refused; this keeps the shifts in to_byte inside int64_t and the divisions by dx
// and dy defined. Each component's size must also pass check_image_size.
bool components_usable(const opj_image_t* image, std::string& error) {
    if (image->numcomps == 0 || image->numcomps > 4) {
        error = "unsupported number of components";
        return false;
    }
    for (OPJ_UINT32 i = 0; i < image->numcomps; ++i) {
        const opj_image_comp_t& c = image->comps[i];
        if (c.prec < 1 || c.prec > 31 || c.dx == 0 || c.dy == 0 || c.w == 0 || c.h == 0) {
            error = "unsupported component layout";
            return false;
        }
        std::string limit = check_image_size(c.w, c.h);
        if (!limit.empty()) {
            error = limit;
            return false;
        }
    }
    return true;
}

// One pass of OpenJPEG over the file: its codec, its stream and the picture its header
// declares, which a decode fills.
class jpeg2000_pass {
public:
    // The codec may be null if creation fails; read_header checks for that before any use.
    jpeg2000_pass(OPJ_CODEC_FORMAT format, byte_source& input) : codec_(opj_create_decompress(format)) {
        memory_.input = &input;
        stream_ = memory_stream(memory_, true);
    }
    ~jpeg2000_pass() {
        if (image_) opj_image_destroy(image_);
        if (stream_) opj_stream_destroy(stream_);
        if (codec_) opj_destroy_codec(codec_);
    }
    jpeg2000_pass(const jpeg2000_pass&) = delete;
    jpeg2000_pass& operator=(const jpeg2000_pass&) = delete;

    // True only when setup and header reading succeed and an image was returned.
    bool read_header() {
        if (!codec_ || !stream_) return false;
        install_handlers(codec_, memory_);
        opj_dparameters_t parameters;
        opj_set_default_decoder_parameters(&parameters);
        return opj_setup_decoder(codec_, &parameters) && opj_read_header(stream_, codec_, &image_) && image_;
    }
    // The rows from top to end of the reference grid, or the whole picture when they are
    // all of it; the last pass also reads what follows the picture.
    bool decode(OPJ_UINT32 top, OPJ_UINT32 end, bool last) {
        // No decode area is set when the whole picture is asked for, so that case decodes it
        // directly.
        if ((top != image_->y0 || end != image_->y1) &&
            !opj_set_decode_area(codec_, image_, static_cast<OPJ_INT32>(image_->x0), static_cast<OPJ_INT32>(top),
                                 static_cast<OPJ_INT32>(image_->x1), static_cast<OPJ_INT32>(end)))
            return false;
        // Only the last pass calls opj_end_decompress; the earlier passes stop after their own
        // area.
        if (!opj_decode(codec_, stream_, image_) || (last && !opj_end_decompress(codec_, stream_))) return false;
        for (OPJ_UINT32 i = 0; i < image_->numcomps; ++i)
            if (!image_->comps[i].data) {
                memory_.error = "no decoded data";
                return false;
            }
        return true;
    }
    opj_codec_t* codec() const { return codec_; }
    // Valid only after read_header has returned true.
    const opj_image_t& image() const { return *image_; }
    std::string& error() { return memory_.error; }

private:
    codec_memory memory_;
    opj_codec_t* codec_;
    opj_stream_t* stream_ = nullptr;
    opj_image_t* image_ = nullptr;
};

// Rounds a / b up, done in 64 bits so a + b - 1 cannot overflow: ceil_div(5, 2) is 3.
OPJ_UINT32 ceil_div(OPJ_UINT32 a, OPJ_UINT32 b) { return static_cast<OPJ_UINT32>((uint64_t{a} + b - 1) / b); }

// A JPEG 2000 picture decoded a band of tile rows at a time as its rows are asked for, so
// OpenJPEG holds a band, not the picture; each band is a new pass over the file, since a
// codec decodes one area of a tiled picture. A picture of one tile row is one band: on
// OpenJPEG 2.5 a decode of part of a tile took 1.2-3x the time of the whole tile, and
// bands of 1,024 rows of a 4096 x 4096 tile held 80 % of its memory.
class jpeg2000_row_decoder final : public bgra_row_decoder {
public:
    // A least_band_rows below 1 is taken as 1.
    jpeg2000_row_decoder(OPJ_CODEC_FORMAT format, int least_band_rows)
        : format_(format), least_band_rows_(static_cast<uint64_t>(std::max(least_band_rows, 1))) {}

    // The first pass reads the header, checks the components, and records the grid and each
    // component's row step. The tile origin and tile height then fix how many tile rows form a
    // band: at least 128 rows over 64-row tiles gives 2 tiles, and 512-row tiles give 1. The first
    // band is decoded on this same pass, so the header is read only once for it.
    bool start(byte_source& input, std::string& error) override {
        input_ = &input;
        auto pass = std::make_unique<jpeg2000_pass>(format_, input);
        bool ok = pass->read_header() && components_usable(&pass->image(), pass->error());
        if (ok) {
            const opj_image_t& image = pass->image();
            grid_ = {image.x0, image.y0, image.x1, image.y1};
            for (OPJ_UINT32 i = 0; i < image.numcomps; ++i) row_steps_.push_back(image.comps[i].dy);
            if (!(pass->error() = check_image_size(int64_t{grid_.x1} - grid_.x0, int64_t{grid_.y1} - grid_.y0)).empty())
                ok = false;
        }
        if (ok) {
            opj_codestream_info_v2_t* info = opj_get_cstr_info(pass->codec());
            ok = info != nullptr;
            if (ok) {
                tile_top_ = info->ty0, tile_rows_ = info->tdy;
                // Tiles per band is least_band_rows divided by the tile height, rounded up and
                // never below 1.
                band_tiles_ = std::max<uint64_t>(1, (least_band_rows_ + tile_rows_ - 1) / tile_rows_);
                opj_destroy_cstr_info(&info);
            }
        }
        ok = ok && decode_band(std::move(pass)) &&
             take_shape(int64_t{grid_.x1} - grid_.x0, int64_t{grid_.y1} - grid_.y0,
                        band_->image().numcomps == 2 || band_->image().numcomps == 4, band_->error());
        // decode_band always leaves its pass in band_, so once it has run band_ holds the error;
        // before that, the local pass still does.
        if (!ok) error = failure(band_ ? band_->error() : pass->error());
        return ok;
    }

private:
    struct reference_grid { OPJ_UINT32 x0, y0, x1, y1; };

    // An empty reason, as when OpenJPEG reported nothing, reads as damaged data.
    static std::string failure(const std::string& reason) {
        return "JPEG 2000: " + (reason.empty() ? std::string("damaged data") : reason);
    }

    // Row y of a component whose rows are step apart, counted from its first row, as the
    // whole picture's rows meet it: a subsampled component is spread over the full grid.
    OPJ_UINT32 component_row(OPJ_UINT32 step, uint64_t y) const {
        // first is the component's first row in its own coordinates and count is its number of
        // rows. y / step is clamped to the last row: with grid rows 0..5 and step 2, there are 3
        // rows and y = 4 meets row 2.
        const OPJ_UINT32 first = ceil_div(grid_.y0, step), count = ceil_div(grid_.y1, step) - first;
        return first + static_cast<OPJ_UINT32>(std::min<uint64_t>(y / step, count - 1));
    }

    // The reference grid's rows that hold the component rows the band's rows meet.
    std::pair<OPJ_UINT32, OPJ_UINT32> band_area() const {
        // A band that covers the whole picture returns the full grid, which makes decode skip
        // setting an area.
        if (band_top_ == 0 && band_end_ == uint64_t{grid_.y1} - grid_.y0) return {grid_.y0, grid_.y1};
        OPJ_UINT32 top = grid_.y1, end = grid_.y0;
        for (OPJ_UINT32 step : row_steps_) {
            // Each component's first and last rows are turned back into reference-grid rows; the
            // area is the union across components, capped at y1. With step 2 and band rows
            // 128..255 from y0 = 0, the component rows are 64..127 and the area is 128..256.
            top = std::min(top, component_row(step, band_top_) * step);
            end = static_cast<OPJ_UINT32>(
                std::max<uint64_t>(end, std::min<uint64_t>(grid_.y1, (component_row(step, band_end_ - 1) + uint64_t{1}) * step)));
        }
        return {top, end};
    }

    // Decodes the next band of whole tile rows, on pass when it has read the header, else
    // on a new pass.
    bool decode_band(std::unique_ptr<jpeg2000_pass> pass) {
        // The previous band is freed before the next pass allocates, so only one band's samples
        // are held at a time.
        band_.reset();
        const uint64_t band_height = band_tiles_ * tile_rows_;
        // Bands are aligned to the tile grid and clipped to the picture. With ty0 = 0, 64-row
        // tiles, 2 tiles per band and rows 0..300, band 0 is rows 0..128, band 1 is 128..256, and
        // band 2 is 256..300, the last.
        const uint64_t top = std::max<uint64_t>(grid_.y0, tile_top_ + band_index_ * band_height);
        const uint64_t end = std::min<uint64_t>(grid_.y1, tile_top_ + (band_index_ + 1) * band_height);
        ++band_index_;
        band_top_ = top - grid_.y0, band_end_ = end - grid_.y0;
        if (!pass) {
            pass = std::make_unique<jpeg2000_pass>(format_, *input_);
            // A failed header read still becomes band_, so its error reaches start or make_row.
            if (!pass->read_header()) {
                band_ = std::move(pass);
                return false;
            }
        }
        const auto [area_top, area_end] = band_area();
        // The pass is marked last when the band reaches the grid's bottom row.
        const bool ok = pass->decode(area_top, area_end, end == grid_.y1) && covers_band(pass->image(), pass->error());
        band_ = std::move(pass);
        return ok;
    }

    // Whether each decoded component holds the rows this band's rows meet.
    bool covers_band(const opj_image_t& image, std::string& error) const {
        for (OPJ_UINT32 i = 0; i < image.numcomps; ++i) {
            const opj_image_comp_t& c = image.comps[i];
            if (c.dy == 0 || component_row(c.dy, band_top_) < c.y0 || component_row(c.dy, band_end_ - 1) >= c.y0 + c.h) {
                error = "unsupported component layout";
                return false;
            }
        }
        return true;
    }

    uint8_t sample(const opj_image_comp_t& c, const OPJ_INT32* row, int x) const {
        // The column is x / dx, clamped to the last column, so a subsampled sample fills dx output
        // pixels.
        return to_byte(c, row[std::min<OPJ_UINT32>(static_cast<OPJ_UINT32>(x) / c.dx, c.w - 1)]);
    }

    bool make_row(int y, uint8_t* pixels, std::string& error) override {
        // A y at or past the band's end moves on by exactly one band, through a new pass over the
        // input.
        if (static_cast<uint64_t>(y) >= band_end_ && !decode_band(nullptr)) {
            error = failure(band_->error());
            return false;
        }
        const opj_image_t& image = band_->image();
        const OPJ_INT32* rows[4];
        const OPJ_UINT32 used = std::min<OPJ_UINT32>(image.numcomps, 4);
        for (OPJ_UINT32 i = 0; i < used; ++i) {
            const opj_image_comp_t& c = image.comps[i];
            // The component's row is offset by the decoded component's own first row, c.y0, and
            // counted in rows of c.w samples.
            rows[i] = c.data + static_cast<size_t>(component_row(c.dy, static_cast<uint64_t>(y)) - c.y0) * c.w;
        }
        // Component 0 is red, or grey when there are fewer than 3 components. Grey is copied to
        // all three colour bytes; output is B, G, R, A.
        const OPJ_UINT32 alpha = image.numcomps - 1;
        const bool colour = image.numcomps >= 3;
        for (int x = 0; x < width(); ++x) {
            uint8_t* p = pixels + 4 * x;
            p[2] = sample(image.comps[0], rows[0], x);
            p[1] = colour ? sample(image.comps[1], rows[1], x) : p[2];
            p[0] = colour ? sample(image.comps[2], rows[2], x) : p[2];
            p[3] = has_alpha() ? sample(image.comps[alpha], rows[alpha], x) : 255;
        }
        return true;
    }

    OPJ_CODEC_FORMAT format_;
    uint64_t least_band_rows_;
    byte_source* input_ = nullptr;
    reference_grid grid_{};
    std::vector<OPJ_UINT32> row_steps_;  // each component's dy, as the header declares it
    // tile_top_ is the tile grid's first row, tile_rows_ the tile height, band_tiles_ the tile
    // rows per band.
    uint64_t tile_top_ = 0, tile_rows_ = 1, band_tiles_ = 1;
    uint64_t band_index_ = 0, band_top_ = 0, band_end_ = 0;  // the band's rows counted from the picture's top
    // The current band's pass, which owns the decoded image make_row reads from.
    std::unique_ptr<jpeg2000_pass> band_;
};

// Builds an 8-bit sRGB image, with 3 components or 4 when the source has alpha, each over the full
// grid. BGRA rows are copied into planar component data, and the codestream is encoded in memory
// before put_file writes it.
bool encode_jpeg2000(pixel_rows& source, OPJ_CODEC_FORMAT format, const byte_output& output, std::string& error) {
    const int width = source.width(), height = source.height();
    const OPJ_UINT32 count = source.has_alpha() ? 4 : 3;
    opj_image_cmptparm_t parts[4];
    std::memset(parts, 0, sizeof parts);
    for (OPJ_UINT32 i = 0; i < count; ++i) {
        parts[i].dx = parts[i].dy = 1;
        parts[i].w = static_cast<OPJ_UINT32>(width);
        parts[i].h = static_cast<OPJ_UINT32>(height);
        parts[i].prec = 8;
    }
    opj_image_t* image = opj_image_create(count, parts, OPJ_CLRSPC_SRGB);
    if (!image) {
        error = "JPEG 2000: out of memory";
        return false;
    }
    image->x1 = static_cast<OPJ_UINT32>(width);
    image->y1 = static_cast<OPJ_UINT32>(height);
    if (count == 4) image->comps[3].alpha = 1;
    // Component c (R, G, B, A) takes byte channel_of[c] of each BGRA pixel.
    const int channel_of[4] = {2, 1, 0, 3};
    bgra_rows rows(source);
    // i is the offset of each row's first sample in the planar data, stepping one width at a time.
    for (size_t i = 0; i < static_cast<size_t>(width) * static_cast<size_t>(height); i += static_cast<size_t>(width)) {
        const uint8_t* p = rows.next(error);
        if (!p) {
            opj_image_destroy(image);
            return false;
        }
        for (size_t x = 0; x < static_cast<size_t>(width); ++x, p += 4)
            for (OPJ_UINT32 c = 0; c < count; ++c) image->comps[c].data[i + x] = p[channel_of[c]];
    }

    bytes out;
    codec_memory m;
    m.target = &out;
    opj_cparameters_t parameters;
    opj_set_default_encoder_parameters(&parameters);
    // One layer at rate 0, which asks for no rate limit, and the colour transform is switched on.
    parameters.tcp_numlayers = 1;
    parameters.tcp_rates[0] = 0;  // lossless
    parameters.cp_disto_alloc = 1;
    parameters.tcp_mct = 1;
    // Each resolution level halves the picture; small pictures have room for fewer levels.
    int smaller_side = std::min(width, height);
    // Levels grow while the smaller side shifted by their count stays above 0, up to 6. A side of
    // 20 ends at 5 (20 >> 5 is 0), and a side of 1 keeps 1.
    parameters.numresolution = 1;
    while (parameters.numresolution < 6 && (smaller_side >> parameters.numresolution) > 0) ++parameters.numresolution;
    opj_codec_t* codec = opj_create_compress(format);
    opj_stream_t* stream = memory_stream(m, false);
    bool ok = codec && stream;
    if (ok) {
        install_handlers(codec, m);
        ok = opj_setup_encoder(codec, &parameters, image) && opj_start_compress(codec, image, stream) &&
             opj_encode(codec, stream) && opj_end_compress(codec, stream);
    }
    // The stream and codec are freed before the image they read.
    if (stream) opj_stream_destroy(stream);
    if (codec) opj_destroy_codec(codec);
    opj_image_destroy(image);
    if (!ok) error = "JPEG 2000: " + (m.error.empty() ? std::string("cannot encode the image") : m.error);
    // Bytes are handed on only after a complete encode.
    return ok && put_file(out, output, error);
}

}  // namespace

// A bare codestream uses the J2K format, anything else the JP2 file format.
std::unique_ptr<row_decoder> make_jpeg2000_row_decoder(bool codestream, int least_band_rows) {
    return std::make_unique<jpeg2000_row_decoder>(codestream ? OPJ_CODEC_J2K : OPJ_CODEC_JP2, least_band_rows);
}

std::unique_ptr<row_decoder> make_jp2_row_decoder() { return make_jpeg2000_row_decoder(false); }

bool encode_jp2(pixel_rows& image, const byte_output& output, std::string& error) {
    return encode_jpeg2000(image, OPJ_CODEC_JP2, output, error);
}

std::unique_ptr<row_decoder> make_jpc_row_decoder() { return make_jpeg2000_row_decoder(true); }

bool encode_jpc(pixel_rows& image, const byte_output& output, std::string& error) {
    return encode_jpeg2000(image, OPJ_CODEC_J2K, output, error);
}

}  // namespace gfx::codecs
