// JPEG through libjpeg-turbo's 6b interface, decoded a scanline at a time straight into
// the target's rows (B, G, R or B, G, R, A). libjpeg leaves by
// longjmp on errors, so the functions that call it hold only plain values and pointers; a
// warning that means the data is cut short or corrupt counts as an error.
#include <stdio.h>  // jpeglib.h needs FILE and size_t first

#include <jerror.h>
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "platform/gfx/codecs/codec_set.h"
#include "platform/gfx/image_limits.h"

namespace gfx::codecs {

namespace {

// Render materials are looked at closely; 90 keeps them free of visible blocks.
constexpr int jpeg_quality = 90;

struct jpeg_failure {
    jpeg_error_mgr manager;  // first, so libjpeg's pointer is also ours
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void on_jpeg_error(j_common_ptr cinfo) {
    auto* failure = reinterpret_cast<jpeg_failure*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, failure->message);
    longjmp(failure->jump, 1);
}

void on_jpeg_message(j_common_ptr cinfo, int level) {
    if (level >= 0) return;
    int code = cinfo->err->msg_code;
    if (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER || code == JWRN_HUFF_BAD_CODE ||
        code == JWRN_MUST_RESYNC || code == JWRN_NOT_SEQUENTIAL)
        on_jpeg_error(cinfo);
}

void init_failure(jpeg_failure* failure) {
    jpeg_std_error(&failure->manager);
    failure->manager.error_exit = on_jpeg_error;
    failure->manager.emit_message = on_jpeg_message;
    failure->message[0] = '\0';
}

// Adobe writes CMYK inverted; that is what such files hold in practice.
void cmyk_row_to_bgr(const uint8_t* cmyk, uint8_t* bgr, int width, int pixel_bytes, bool inverted) {
    for (int x = 0; x < width; ++x, cmyk += 4, bgr += pixel_bytes) {
        int c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        bgr[0] = static_cast<uint8_t>(y * k / 255);
        bgr[1] = static_cast<uint8_t>(m * k / 255);
        bgr[2] = static_cast<uint8_t>(c * k / 255);
        if (pixel_bytes == 4) bgr[3] = 255;
    }
}

// libjpeg's source over a byte_source, a buffer at a time. The end of the bytes is met
// as libjpeg's own memory source meets it: a warning (an error here) and a made-up end marker.
struct jpeg_input {
    jpeg_source_mgr manager;  // first, so libjpeg's pointer is also ours
    byte_source* input;
    uint64_t next;
    uint8_t buffer[64 << 10];
};

void init_source(j_decompress_ptr) {}

boolean fill_input_buffer(j_decompress_ptr cinfo) {
    auto* in = reinterpret_cast<jpeg_input*>(cinfo->src);
    uint64_t left = in->input->size() > in->next ? in->input->size() - in->next : 0;
    size_t count = static_cast<size_t>(std::min<uint64_t>(left, sizeof in->buffer));
    if (count == 0 || !in->input->read_at(in->next, in->buffer, count)) {
        WARNMS(cinfo, JWRN_JPEG_EOF);
        in->buffer[0] = 0xFF;
        in->buffer[1] = JPEG_EOI;
        count = 2;
    } else {
        in->next += count;
    }
    in->manager.next_input_byte = in->buffer;
    in->manager.bytes_in_buffer = count;
    return TRUE;
}

void skip_input_data(j_decompress_ptr cinfo, long count) {
    auto* in = reinterpret_cast<jpeg_input*>(cinfo->src);
    if (count <= 0) return;
    auto skip = static_cast<size_t>(count);
    if (skip <= in->manager.bytes_in_buffer) {
        in->manager.next_input_byte += skip;
        in->manager.bytes_in_buffer -= skip;
        return;
    }
    in->next += skip - in->manager.bytes_in_buffer;
    in->manager.bytes_in_buffer = 0;
}

void term_source(j_decompress_ptr) {}

// One decode: libjpeg's record, its error record and its source. The functions that call
// libjpeg set their own return point and hold no object with a destructor.
struct jpeg_state {
    jpeg_decompress_struct cinfo;
    jpeg_failure failure;
    jpeg_input source;
    bool created = false, cmyk = false;
    int pixel_bytes = 4;
    std::vector<uint8_t> cmyk_row;

    ~jpeg_state() {
        if (created) jpeg_destroy_decompress(&cinfo);
    }
};

bool read_jpeg_header(jpeg_state* s, byte_source* input) {
    init_failure(&s->failure);
    s->cinfo.err = &s->failure.manager;
    if (setjmp(s->failure.jump)) return false;
    jpeg_create_decompress(&s->cinfo);
    s->created = true;
    s->cinfo.mem->max_memory_to_use = static_cast<long>(max_image_pixels() * 8);
    jpeg_source_mgr& source = s->source.manager;
    source.init_source = init_source;
    source.fill_input_buffer = fill_input_buffer;
    source.skip_input_data = skip_input_data;
    source.resync_to_restart = jpeg_resync_to_restart;
    source.term_source = term_source;
    source.bytes_in_buffer = 0;
    source.next_input_byte = nullptr;
    s->source.input = input;
    s->source.next = 0;
    s->cinfo.src = &source;
    jpeg_read_header(&s->cinfo, TRUE);
    s->cmyk = s->cinfo.jpeg_color_space == JCS_CMYK || s->cinfo.jpeg_color_space == JCS_YCCK;
    return true;
}

bool start_jpeg_decompress(jpeg_state* s) {
    if (setjmp(s->failure.jump)) return false;
    s->cinfo.out_color_space = s->cmyk ? JCS_CMYK : s->pixel_bytes == 4 ? JCS_EXT_BGRA : JCS_EXT_BGR;
    jpeg_start_decompress(&s->cinfo);
    return true;
}

bool read_jpeg_row(jpeg_state* s, uint8_t* row) {
    if (setjmp(s->failure.jump)) return false;
    JSAMPROW target = s->cmyk ? s->cmyk_row.data() : row;
    jpeg_read_scanlines(&s->cinfo, &target, 1);
    if (s->cmyk)
        cmyk_row_to_bgr(target, row, static_cast<int>(s->cinfo.output_width), s->pixel_bytes, s->cinfo.saw_Adobe_marker);
    if (s->cinfo.output_scanline == s->cinfo.output_height) jpeg_finish_decompress(&s->cinfo);
    return true;
}

class jpeg_row_decoder final : public row_decoder {
public:
    bool start(byte_source& input, std::string& error) override {
        state_ = std::make_unique<jpeg_state>();
        if (!read_jpeg_header(state_.get(), &input)) return failed(error);
        error = check_image_size(state_->cinfo.image_width, state_->cinfo.image_height);
        if (error.empty()) return true;
        error = "JPEG: " + error;
        return false;
    }
    int width() const override { return static_cast<int>(state_->cinfo.image_width); }
    int height() const override { return static_cast<int>(state_->cinfo.image_height); }
    bool has_alpha() const override { return false; }
    bool begin(int pixel_bytes, std::string& error) override {
        state_->pixel_bytes = pixel_bytes;
        try {
            if (state_->cmyk) state_->cmyk_row.resize(static_cast<size_t>(width()) * 4);
        } catch (const std::bad_alloc&) {
            error = "JPEG: out of memory";
            return false;
        }
        return start_jpeg_decompress(state_.get()) || failed(error);
    }
    bool read_row(uint8_t* row, std::string& error) override {
        return read_jpeg_row(state_.get(), row) || failed(error);
    }

private:
    bool failed(std::string& error) {
        error = std::string("JPEG: ") + state_->failure.message;
        return false;
    }

    std::unique_ptr<jpeg_state> state_;
};

struct jpeg_write_state {
    pixel_rows* image;
    std::vector<uint8_t>* space;
    unsigned char* buffer;
    unsigned long size;
};

bool run_jpeg_encode(jpeg_write_state* s, jpeg_failure* failure) {
    jpeg_compress_struct cinfo;
    cinfo.err = &failure->manager;
    if (setjmp(failure->jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &s->buffer, &s->size);
    cinfo.image_width = static_cast<JDIMENSION>(s->image->width());
    cinfo.image_height = static_cast<JDIMENSION>(s->image->height());
    cinfo.input_components = s->image->pixel_bytes();
    cinfo.in_color_space = s->image->pixel_bytes() == 4 ? JCS_EXT_BGRX : JCS_EXT_BGR;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, jpeg_quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(s->image->next(s->space->data()));
        if (!row) {
            jpeg_destroy_compress(&cinfo);
            return false;
        }
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

}  // namespace

std::unique_ptr<row_decoder> make_jpeg_row_decoder() { return std::make_unique<jpeg_row_decoder>(); }

bool encode_jpeg(pixel_rows& image, const byte_output& output, std::string& error) {
    std::vector<uint8_t> space(image.shape().row_bytes());
    jpeg_write_state s{&image, &space, nullptr, 0};
    jpeg_failure failure;
    init_failure(&failure);
    bool ok = run_jpeg_encode(&s, &failure);
    if (!ok) {
        error = failure.message[0] ? std::string("JPEG: ") + failure.message : "the picture's rows could not be read";
    } else if (!output(s.buffer, s.size)) {
        error = "cannot write the encoded picture";
        ok = false;
    }
    std::free(s.buffer);
    return ok;
}

}  // namespace gfx::codecs
