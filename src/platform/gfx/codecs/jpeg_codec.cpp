// JPEG through libjpeg-turbo's 6b interface, decoded straight to BGRA. libjpeg leaves by
// longjmp on errors, so the functions that call it hold only plain values and pointers; a
// warning that means the data is cut short or corrupt counts as an error.
#include <stdio.h>  // jpeglib.h needs FILE and size_t first

#include <jerror.h>
#include <jpeglib.h>

#include <csetjmp>
#include <cstdlib>
#include <new>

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

struct jpeg_read_state {
    const uint8_t* data;
    size_t size;
    raster* image;
    std::string error;
    uint8_t* cmyk_row;  // here, not a local: it changes after setjmp
};

// Adobe writes CMYK inverted; that is what such files hold in practice.
void cmyk_row_to_bgra(const uint8_t* cmyk, uint8_t* bgra, int width, bool inverted) {
    for (int x = 0; x < width; ++x, cmyk += 4, bgra += 4) {
        int c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        bgra[0] = static_cast<uint8_t>(y * k / 255);
        bgra[1] = static_cast<uint8_t>(m * k / 255);
        bgra[2] = static_cast<uint8_t>(c * k / 255);
        bgra[3] = 255;
    }
}

bool allocate(jpeg_read_state* s, int width, int height) {
    try {
        *s->image = raster(width, height, false);
        return true;
    } catch (const std::bad_alloc&) {
        s->error = "out of memory";
        return false;
    }
}

bool run_jpeg_decode(jpeg_read_state* s, jpeg_failure* failure) {
    jpeg_decompress_struct cinfo;
    cinfo.err = &failure->manager;
    if (setjmp(failure->jump)) {
        std::free(s->cmyk_row);
        s->cmyk_row = nullptr;
        jpeg_destroy_decompress(&cinfo);
        s->error = failure->message;
        return false;
    }
    jpeg_create_decompress(&cinfo);
    cinfo.mem->max_memory_to_use = static_cast<long>(max_image_pixels() * 8);
    jpeg_mem_src(&cinfo, s->data, static_cast<unsigned long>(s->size));
    jpeg_read_header(&cinfo, TRUE);
    bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
    s->error = check_image_size(cinfo.image_width, cinfo.image_height);
    if (!s->error.empty() || !allocate(s, static_cast<int>(cinfo.image_width), static_cast<int>(cinfo.image_height))) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    if (cmyk) s->cmyk_row = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(cinfo.image_width) * 4));
    jpeg_start_decompress(&cinfo);
    while (cinfo.output_scanline < cinfo.output_height) {
        uint8_t* row = s->image->row(static_cast<int>(cinfo.output_scanline));
        JSAMPROW target = s->cmyk_row ? s->cmyk_row : row;
        jpeg_read_scanlines(&cinfo, &target, 1);
        if (s->cmyk_row) cmyk_row_to_bgra(s->cmyk_row, row, s->image->width, cinfo.saw_Adobe_marker);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::free(s->cmyk_row);
    s->cmyk_row = nullptr;
    return true;
}

struct jpeg_write_state {
    const raster* image;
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
    cinfo.image_width = static_cast<JDIMENSION>(s->image->width);
    cinfo.image_height = static_cast<JDIMENSION>(s->image->height);
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, jpeg_quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(s->image->row(static_cast<int>(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

}  // namespace

bool decode_jpeg(const uint8_t* data, size_t size, raster& out, std::string& error) {
    jpeg_read_state s{data, size, &out, {}, nullptr};
    jpeg_failure failure;
    init_failure(&failure);
    if (run_jpeg_decode(&s, &failure)) return true;
    out = raster();
    error = "JPEG: " + s.error;
    return false;
}

bool encode_jpeg(const raster& image, bytes& out, std::string& error) {
    jpeg_write_state s{&image, nullptr, 0};
    jpeg_failure failure;
    init_failure(&failure);
    bool ok = run_jpeg_encode(&s, &failure);
    if (ok)
        out.assign(s.buffer, s.buffer + s.size);
    else
        error = std::string("JPEG: ") + failure.message;
    std::free(s.buffer);
    return ok;
}

}  // namespace gfx::codecs
