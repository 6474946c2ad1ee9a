// JPEG 2000 through OpenJPEG over memory: JP2 files and bare codestreams. Read: grey,
// grey with alpha, RGB and RGBA, any precision (scaled to 8 bits), subsampled components
// spread over the full grid. Written: lossless (reversible 5/3), RGB or RGBA.
#include <openjpeg.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "platform/gfx/codecs/bgra_row_decoder.h"
#include "platform/gfx/image_limits.h"

namespace gfx::codecs {

namespace {

OPJ_SIZE_T opj_read(void* buffer, OPJ_SIZE_T length, void* user) {
    auto* m = static_cast<codec_memory*>(user);
    const uint64_t size = m->input->size();
    if (m->pos >= size) return static_cast<OPJ_SIZE_T>(-1);
    size_t n = static_cast<size_t>(std::min<uint64_t>(length, size - m->pos));
    if (!m->input->read_at(m->pos, static_cast<uint8_t*>(buffer), n)) return static_cast<OPJ_SIZE_T>(-1);
    m->pos += n;
    return n;
}

OPJ_SIZE_T opj_write(void* buffer, OPJ_SIZE_T length, void* user) {
    auto* m = static_cast<codec_memory*>(user);
    try {
        if (m->pos + length > m->target->size()) m->target->resize(m->pos + length);
    } catch (const std::bad_alloc&) {
        return static_cast<OPJ_SIZE_T>(-1);
    }
    std::memcpy(m->target->data() + m->pos, buffer, length);
    m->pos += length;
    return length;
}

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

OPJ_BOOL opj_seek(OPJ_OFF_T offset, void* user) {
    auto* m = static_cast<codec_memory*>(user);
    if (offset < 0 || (!m->target && static_cast<uint64_t>(offset) > m->input->size())) return OPJ_FALSE;
    m->pos = static_cast<uint64_t>(offset);
    return OPJ_TRUE;
}

void on_opj_error(const char* message, void* user) {
    auto* m = static_cast<codec_memory*>(user);
    if (m->error.empty() && message) {
        m->error = message;
        while (!m->error.empty() && m->error.back() == '\n') m->error.pop_back();
    }
}

void on_opj_quiet(const char*, void*) {}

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

void install_handlers(opj_codec_t* codec, codec_memory& m) {
    opj_set_error_handler(codec, on_opj_error, &m);
    opj_set_warning_handler(codec, on_opj_quiet, &m);
    opj_set_info_handler(codec, on_opj_quiet, &m);
}

uint8_t to_byte(const opj_image_comp_t& c, OPJ_INT32 v) {
    int64_t value = v;
    if (c.sgnd) value += int64_t{1} << (c.prec - 1);
    int64_t top = (int64_t{1} << c.prec) - 1;
    value = std::clamp<int64_t>(value, 0, top);
    return static_cast<uint8_t>((value * 255 + top / 2) / top);
}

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

// A JPEG 2000 picture decoded by OpenJPEG when it is opened, its rows made from the
// decoded components as they are asked for.
class jpeg2000_row_decoder final : public bgra_row_decoder {
public:
    explicit jpeg2000_row_decoder(OPJ_CODEC_FORMAT format) : format_(format) {}
    ~jpeg2000_row_decoder() override {
        if (image_) opj_image_destroy(image_);
    }
    jpeg2000_row_decoder(const jpeg2000_row_decoder&) = delete;
    jpeg2000_row_decoder& operator=(const jpeg2000_row_decoder&) = delete;

    bool start(byte_source& input, std::string& error) override {
        codec_memory m;
        m.input = &input;
        opj_codec_t* codec = opj_create_decompress(format_);
        opj_stream_t* stream = memory_stream(m, true);
        opj_dparameters_t parameters;
        opj_set_default_decoder_parameters(&parameters);
        bool ok = codec && stream;
        if (ok) {
            install_handlers(codec, m);
            ok = opj_setup_decoder(codec, &parameters) && opj_read_header(stream, codec, &image_) && image_ &&
                 components_usable(image_, m.error);
            int64_t width = image_ ? static_cast<int64_t>(image_->x1) - image_->x0 : 0;
            int64_t height = image_ ? static_cast<int64_t>(image_->y1) - image_->y0 : 0;
            if (ok && !(m.error = check_image_size(width, height)).empty()) ok = false;
            ok = ok && opj_decode(codec, stream, image_) && opj_end_decompress(codec, stream) && decoded(m.error) &&
                 take_shape(width, height, image_->numcomps == 2 || image_->numcomps == 4, m.error);
        }
        if (stream) opj_stream_destroy(stream);
        if (codec) opj_destroy_codec(codec);
        if (!ok) error = "JPEG 2000: " + (m.error.empty() ? std::string("damaged data") : m.error);
        return ok;
    }

private:
    bool decoded(std::string& error) const {
        for (OPJ_UINT32 i = 0; i < image_->numcomps; ++i)
            if (!image_->comps[i].data) {
                error = "no decoded data";
                return false;
            }
        return true;
    }

    // Subsampled components are spread over the full grid.
    uint8_t sample(OPJ_UINT32 index, int x, int y) const {
        const opj_image_comp_t& c = image_->comps[index];
        OPJ_UINT32 cx = std::min<OPJ_UINT32>(static_cast<OPJ_UINT32>(x) / c.dx, c.w - 1);
        OPJ_UINT32 cy = std::min<OPJ_UINT32>(static_cast<OPJ_UINT32>(y) / c.dy, c.h - 1);
        return to_byte(c, c.data[static_cast<size_t>(cy) * c.w + cx]);
    }

    bool make_row(int y, uint8_t* pixels, std::string&) override {
        const bool colour = image_->numcomps >= 3;
        for (int x = 0; x < width(); ++x) {
            uint8_t* p = pixels + 4 * x;
            p[2] = sample(0, x, y);
            p[1] = colour ? sample(1, x, y) : p[2];
            p[0] = colour ? sample(2, x, y) : p[2];
            p[3] = has_alpha() ? sample(image_->numcomps - 1, x, y) : 255;
        }
        return true;
    }

    OPJ_CODEC_FORMAT format_;
    opj_image_t* image_ = nullptr;
};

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
    const int channel_of[4] = {2, 1, 0, 3};
    bgra_rows rows(source);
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
    parameters.tcp_numlayers = 1;
    parameters.tcp_rates[0] = 0;  // lossless
    parameters.cp_disto_alloc = 1;
    parameters.tcp_mct = 1;
    // Each resolution level halves the picture; small pictures have room for fewer levels.
    int smaller_side = std::min(width, height);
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
    if (stream) opj_stream_destroy(stream);
    if (codec) opj_destroy_codec(codec);
    opj_image_destroy(image);
    if (!ok) error = "JPEG 2000: " + (m.error.empty() ? std::string("cannot encode the image") : m.error);
    return ok && put_file(out, output, error);
}

}  // namespace

std::unique_ptr<row_decoder> make_jp2_row_decoder() { return std::make_unique<jpeg2000_row_decoder>(OPJ_CODEC_JP2); }

bool encode_jp2(pixel_rows& image, const byte_output& output, std::string& error) {
    return encode_jpeg2000(image, OPJ_CODEC_JP2, output, error);
}

std::unique_ptr<row_decoder> make_jpc_row_decoder() { return std::make_unique<jpeg2000_row_decoder>(OPJ_CODEC_J2K); }

bool encode_jpc(pixel_rows& image, const byte_output& output, std::string& error) {
    return encode_jpeg2000(image, OPJ_CODEC_J2K, output, error);
}

}  // namespace gfx::codecs
