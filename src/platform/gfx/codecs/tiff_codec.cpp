// TIFF through libtiff over memory. The common layouts are read by tiff_samples.h; any
// other goes through libtiff's RGBA interface, whose premultiplied result is turned back
// into straight alpha. Every road keeps the stored pixel order, whatever the Orientation
// tag says. Written: 8-bit RGB or RGBA (unassociated alpha), LZW.
#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/gfx/codecs/codec_set.h"
#include "platform/gfx/codecs/tiff_samples.h"
#include "platform/gfx/image_limits.h"

namespace gfx::codecs {

namespace {

tsize_t tiff_read(thandle_t h, tdata_t buffer, tsize_t length) {
    auto* m = static_cast<codec_memory*>(h);
    if (!m->data || length < 0) return 0;
    size_t n = std::min(static_cast<size_t>(length), m->pos < m->size ? m->size - m->pos : 0);
    std::memcpy(buffer, m->data + m->pos, n);
    m->pos += n;
    return static_cast<tsize_t>(n);
}

tsize_t tiff_write(thandle_t h, tdata_t buffer, tsize_t length) {
    auto* m = static_cast<codec_memory*>(h);
    if (!m->target || length < 0) return 0;
    size_t n = static_cast<size_t>(length);
    try {
        if (m->pos + n > m->target->size()) m->target->resize(m->pos + n);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    std::memcpy(m->target->data() + m->pos, buffer, n);
    m->pos += n;
    m->size = m->target->size();
    return length;
}

toff_t tiff_seek(thandle_t h, toff_t offset, int whence) {
    auto* m = static_cast<codec_memory*>(h);
    uint64_t base = whence == SEEK_CUR ? m->pos : whence == SEEK_END ? m->size : 0;
    uint64_t target = base + offset;
    if (target > (uint64_t{1} << 40)) return static_cast<toff_t>(-1);
    m->pos = static_cast<size_t>(target);
    return target;
}

int tiff_close(thandle_t) { return 0; }
toff_t tiff_size(thandle_t h) { return static_cast<codec_memory*>(h)->size; }
int tiff_map(thandle_t, tdata_t*, toff_t*) { return 0; }
void tiff_unmap(thandle_t, tdata_t, toff_t) {}

int on_tiff_error(TIFF*, void* user, const char* module, const char* format, va_list args) {
    auto* m = static_cast<codec_memory*>(user);
    if (m->error.empty()) {
        char text[512];
        std::vsnprintf(text, sizeof text, format, args);
        m->error = std::string(module ? module : "TIFF") + ": " + text;
    }
    return 1;
}

int on_tiff_warning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

TIFF* open_tiff(codec_memory& m, const char* mode) {
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, on_tiff_error, &m);
    TIFFOpenOptionsSetWarningHandlerExtR(options, on_tiff_warning, &m);
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, static_cast<tmsize_t>(std::min<uint64_t>(max_image_pixels() * 8, INT64_MAX)));
    TIFF* tif = TIFFClientOpenExt("memory", mode, &m, tiff_read, tiff_write, tiff_seek, tiff_close, tiff_size,
                                  tiff_map, tiff_unmap, options);
    TIFFOpenOptionsFree(options);
    return tif;
}

void unpremultiply(raster& image) {
    for (size_t i = 0; i < image.pixels.size(); i += 4) {
        unsigned a = image.pixels[i + 3];
        for (size_t c = 0; c < 3 && a && a < 255; ++c)
            image.pixels[i + c] = static_cast<uint8_t>(std::min(255u, (image.pixels[i + c] * 255u + a / 2) / a));
    }
}

bool read_through_rgba(TIFF* tif, const tiff_layout& l, raster& out, codec_memory& m) {
    std::vector<uint32_t> abgr;
    try {
        abgr.resize(static_cast<size_t>(l.width) * l.height);
    } catch (const std::bad_alloc&) {
        m.error = "out of memory";
        return false;
    }
    // Asking for the file's own orientation keeps the stored order, as every other road does.
    uint16_t orientation = ORIENTATION_TOPLEFT;
    TIFFGetFieldDefaulted(tif, TIFFTAG_ORIENTATION, &orientation);
    if (!TIFFReadRGBAImageOriented(tif, l.width, l.height, abgr.data(), orientation, 0)) {
        if (m.error.empty()) m.error = "cannot read the image";
        return false;
    }
    for (size_t i = 0; i < abgr.size(); ++i) {
        uint32_t v = abgr[i];
        uint8_t* p = out.pixels.data() + 4 * i;
        p[0] = static_cast<uint8_t>(TIFFGetB(v)), p[1] = static_cast<uint8_t>(TIFFGetG(v));
        p[2] = static_cast<uint8_t>(TIFFGetR(v)), p[3] = l.alpha ? static_cast<uint8_t>(TIFFGetA(v)) : 255;
    }
    if (l.alpha) unpremultiply(out);
    return true;
}

}  // namespace

bool decode_tiff(const uint8_t* data, size_t size, raster& out, std::string& error) {
    codec_memory m;
    m.data = data;
    m.size = size;
    TIFF* tif = open_tiff(m, "rm");
    if (!tif) {
        error = "TIFF: " + (m.error.empty() ? std::string("not a TIFF file") : m.error);
        return false;
    }
    tiff_layout l;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &l.width);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &l.height);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &l.samples);
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &l.bits);
    TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &l.planar);
    TIFFGetFieldDefaulted(tif, TIFFTAG_PHOTOMETRIC, &l.photometric);
    if (TIFFGetField(tif, TIFFTAG_EXTRASAMPLES, &l.extra_count, &l.extra) && l.extra_count > 0) {
        l.alpha = l.extra[0] == EXTRASAMPLE_ASSOCALPHA || l.extra[0] == EXTRASAMPLE_UNASSALPHA;
        l.associated = l.extra[0] == EXTRASAMPLE_ASSOCALPHA;
    }
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLEFORMAT, &l.sample_format);
    bool ok = allocate_raster(out, l.width, l.height, l.alpha, m.error);
    if (ok && l.photometric == PHOTOMETRIC_CIELAB && !reads_own_samples(l)) {
        m.error = "CIELab pictures are read with 8-bit samples and at most one alpha sample only";
        ok = false;
    }
    if (ok) ok = reads_own_samples(l) ? read_own_samples(tif, l, out, m) : read_through_rgba(tif, l, out, m);
    TIFFClose(tif);
    if (!ok) {
        out = raster();
        error = "TIFF: " + m.error;
    }
    return ok;
}

bool encode_tiff(const raster& image, bytes& out, std::string& error) {
    out.clear();
    codec_memory m;
    m.target = &out;
    TIFF* tif = open_tiff(m, "w");
    if (!tif) {
        error = "TIFF: cannot start the encoder";
        return false;
    }
    uint16_t samples = image.has_alpha ? 4 : 3;
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(image.width));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(image.height));
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0));
    if (image.has_alpha) {
        uint16_t extra = EXTRASAMPLE_UNASSALPHA;
        TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, &extra);
    }
    std::vector<uint8_t> line(static_cast<size_t>(image.width) * samples);
    bool ok = true;
    for (int y = 0; y < image.height && ok; ++y) {
        const uint8_t* p = image.row(y);
        for (int x = 0; x < image.width; ++x, p += 4) {
            uint8_t* q = line.data() + static_cast<size_t>(x) * samples;
            q[0] = p[2], q[1] = p[1], q[2] = p[0];
            if (image.has_alpha) q[3] = p[3];
        }
        ok = TIFFWriteScanline(tif, line.data(), static_cast<uint32_t>(y), 0) == 1;
    }
    ok = TIFFFlush(tif) == 1 && ok;
    TIFFClose(tif);
    if (!ok) error = "TIFF: " + (m.error.empty() ? std::string("cannot write the image") : m.error);
    return ok;
}

}  // namespace gfx::codecs
