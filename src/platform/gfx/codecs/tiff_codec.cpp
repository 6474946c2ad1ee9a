// TIFF through libtiff, read from the file as the decoder asks for its bytes. The common
// layouts are read a row or a band at a time by tiff_samples.h; any other goes through
// libtiff's RGBA interface a band of strips or tiles at a time, whose premultiplied result
// is turned back into straight alpha. Before anything is allocated, libtiff is asked
// whether it can read the picture and the size of its strips or tiles is checked against
// the limits, so a small file that declares huge pieces is refused at once. Every road keeps the stored
// pixel order, whatever the Orientation tag says. Written: 8-bit RGB or RGBA (unassociated
// alpha), LZW.
#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "platform/gfx/codecs/codec_set.h"
#include "platform/gfx/codecs/tiff_samples.h"
#include "platform/gfx/image_limits.h"

namespace gfx::codecs {

namespace {

// What libtiff's callbacks reach: the bytes read, or the vector written, with the position
// that seeks move, and libtiff's first error message.
struct tiff_io {
    byte_source* input = nullptr;
    bytes* output = nullptr;
    uint64_t pos = 0, size = 0;
    std::string error;
};

tsize_t tiff_read(thandle_t h, tdata_t buffer, tsize_t length) {
    auto* io = static_cast<tiff_io*>(h);
    if (!io->input || length < 0) return 0;
    uint64_t n = std::min<uint64_t>(static_cast<uint64_t>(length), io->pos < io->size ? io->size - io->pos : 0);
    if (!io->input->read_at(io->pos, static_cast<uint8_t*>(buffer), static_cast<size_t>(n))) return 0;
    io->pos += n;
    return static_cast<tsize_t>(n);
}

tsize_t tiff_write(thandle_t h, tdata_t buffer, tsize_t length) {
    auto* io = static_cast<tiff_io*>(h);
    if (!io->output || length < 0) return 0;
    size_t n = static_cast<size_t>(length);
    try {
        if (io->pos + n > io->output->size()) io->output->resize(io->pos + n);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    std::memcpy(io->output->data() + io->pos, buffer, n);
    io->pos += n;
    io->size = io->output->size();
    return length;
}

toff_t tiff_seek(thandle_t h, toff_t offset, int whence) {
    auto* io = static_cast<tiff_io*>(h);
    uint64_t base = whence == SEEK_CUR ? io->pos : whence == SEEK_END ? io->size : 0;
    uint64_t target = base + offset;
    if (target > (uint64_t{1} << 40)) return static_cast<toff_t>(-1);
    io->pos = target;
    return target;
}

int tiff_close(thandle_t) { return 0; }
toff_t tiff_size(thandle_t h) { return static_cast<tiff_io*>(h)->size; }
int tiff_map(thandle_t, tdata_t*, toff_t*) { return 0; }
void tiff_unmap(thandle_t, tdata_t, toff_t) {}

int on_tiff_error(TIFF*, void* user, const char* module, const char* format, va_list args) {
    auto* io = static_cast<tiff_io*>(user);
    if (io->error.empty()) {
        char text[512];
        std::vsnprintf(text, sizeof text, format, args);
        io->error = std::string(module ? module : "TIFF") + ": " + text;
    }
    return 1;
}

int on_tiff_warning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

// The largest single piece libtiff may allocate: that of the largest picture allowed.
uint64_t largest_piece() { return std::min<uint64_t>(max_image_pixels() * 8, INT64_MAX); }

TIFF* open_tiff(tiff_io& io, const char* mode) {
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, on_tiff_error, &io);
    TIFFOpenOptionsSetWarningHandlerExtR(options, on_tiff_warning, &io);
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, static_cast<tmsize_t>(largest_piece()));
    TIFF* tif = TIFFClientOpenExt("file", mode, &io, tiff_read, tiff_write, tiff_seek, tiff_close, tiff_size,
                                  tiff_map, tiff_unmap, options);
    TIFFOpenOptionsFree(options);
    return tif;
}

tiff_layout read_layout(TIFF* tif) {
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
    return l;
}

// Whether the picture may be read at all, asked before anything is allocated: its size,
// the size of one decoded strip or tile, and for the RGBA road libtiff's own verdict.
std::string refusal(TIFF* tif, const tiff_layout& l) {
    std::string size = check_image_size(l.width, l.height);
    if (!size.empty()) return size;
    if (l.photometric == PHOTOMETRIC_CIELAB && !reads_own_samples(l))
        return "CIELab pictures are read with 8-bit samples and at most one alpha sample only";
    uint64_t piece = TIFFIsTiled(tif) ? TIFFTileSize64(tif) : TIFFStripSize64(tif);
    if (piece == 0 || piece > largest_piece())
        return "strips or tiles of " + std::to_string(piece) + " bytes exceed the limit";
    char why[1024] = "";
    if (!reads_own_samples(l) && !TIFFRGBAImageOK(tif, why)) return why;
    return {};
}

// Another handle on the same bytes, for bands decoded beside those of the first: reading
// a file or bytes in memory at an offset keeps no state, so handles read side by side.
class tiff_reopened final : public tiff_handle {
public:
    explicit tiff_reopened(byte_source& input) {
        io_.input = &input;
        io_.size = input.size();
        tif_ = open_tiff(io_, "rm");
    }
    ~tiff_reopened() override {
        if (tif_) TIFFClose(tif_);
    }
    tiff_reopened(const tiff_reopened&) = delete;
    tiff_reopened& operator=(const tiff_reopened&) = delete;
    TIFF* tif() override { return tif_; }
    const std::string& error() const override { return io_.error; }

private:
    tiff_io io_;
    TIFF* tif_ = nullptr;
};

// libtiff's RGBA pixels, premultiplied, as straight B, G, R, A (255 without alpha).
void rgba_row_to_bgra(const uint32_t* abgr, uint8_t* row, uint32_t width, bool alpha, int pixel_bytes) {
    for (uint32_t x = 0; x < width; ++x, row += pixel_bytes) {
        const uint32_t v = abgr[x];
        row[0] = static_cast<uint8_t>(TIFFGetB(v)), row[1] = static_cast<uint8_t>(TIFFGetG(v));
        row[2] = static_cast<uint8_t>(TIFFGetR(v));
        if (pixel_bytes == 3) continue;
        const unsigned a = alpha ? TIFFGetA(v) : 255;
        row[3] = static_cast<uint8_t>(a);
        for (size_t c = 0; c < 3 && a && a < 255; ++c)
            row[c] = static_cast<uint8_t>(std::min(255u, (row[c] * 255u + a / 2) / a));
    }
}

// The layouts of no reader of our own, through libtiff's RGBA interface a band of strips or
// tiles at a time, so the picture stands in memory only where its rows are put. Asking for
// the file's own orientation keeps the stored order, as every other road does.
class tiff_rgba_rows {
public:
    tiff_rgba_rows(TIFF* tif, const tiff_layout& l, std::string& error) : tif_(tif), l_(l), error_(error) {}
    ~tiff_rgba_rows() {
        if (begun_) TIFFRGBAImageEnd(&image_);
    }
    tiff_rgba_rows(const tiff_rgba_rows&) = delete;
    tiff_rgba_rows& operator=(const tiff_rgba_rows&) = delete;

    bool start() {
        char why[1024] = "";
        // A piece that cannot be read ends the picture, as on the other roads.
        if (!TIFFRGBAImageBegin(&image_, tif_, 1, why)) return failed(why);
        begun_ = true;
        uint16_t orientation = ORIENTATION_TOPLEFT;
        TIFFGetFieldDefaulted(tif_, TIFFTAG_ORIENTATION, &orientation);
        image_.req_orientation = orientation;
        uint32_t rows = 0;
        if (TIFFIsTiled(tif_))
            TIFFGetField(tif_, TIFFTAG_TILELENGTH, &rows);
        else
            TIFFGetFieldDefaulted(tif_, TIFFTAG_ROWSPERSTRIP, &rows);
        band_rows_ = std::clamp<uint32_t>(rows, 1, l_.height);
        try {
            band_ = std::make_unique_for_overwrite<uint32_t[]>(static_cast<size_t>(l_.width) * band_rows_);
        } catch (const std::bad_alloc&) {
            return failed("out of memory");
        }
        return true;
    }
    bool read_row(uint32_t y, uint8_t* target, int pixel_bytes) {
        if (y < band_top_ || y >= band_top_ + band_rows_ || !band_ready_) {
            band_top_ = y / band_rows_ * band_rows_;
            image_.row_offset = static_cast<int>(band_top_);
            image_.col_offset = 0;
            const uint32_t rows = std::min(band_rows_, l_.height - band_top_);
            band_ready_ = TIFFRGBAImageGet(&image_, band_.get(), l_.width, rows) != 0;
            if (!band_ready_) return failed("cannot read the image");
        }
        rgba_row_to_bgra(band_.get() + static_cast<size_t>(y - band_top_) * l_.width, target, l_.width, l_.alpha,
                         pixel_bytes);
        return true;
    }

private:
    bool failed(const std::string& why) {
        if (error_.empty()) error_ = why;
        return false;
    }

    TIFF* tif_;
    const tiff_layout& l_;
    std::string& error_;
    TIFFRGBAImage image_{};
    bool begun_ = false, band_ready_ = false;
    uint32_t band_rows_ = 1, band_top_ = 0;
    std::unique_ptr<uint32_t[]> band_;  // written whole by each read before it is used
};

class tiff_row_decoder final : public row_decoder {
public:
    ~tiff_row_decoder() override {
        samples_.reset();  // its bands' workers end first
        if (tif_) TIFFClose(tif_);
    }

    bool start(byte_source& input, std::string& error) override {
        io_.input = &input;
        io_.size = input.size();
        tif_ = open_tiff(io_, "rm");
        if (!tif_) return failed(error, "not a TIFF file");
        l_ = read_layout(tif_);
        if (std::string refused = refusal(tif_, l_); !refused.empty()) {
            error = "TIFF: " + refused;
            return false;
        }
        if (!reads_own_samples(l_)) {
            rgba_ = std::make_unique<tiff_rgba_rows>(tif_, l_, io_.error);
            return rgba_->start() || failed(error, "");
        }
        samples_ = std::make_unique<tiff_sample_rows>(
            tif_, l_, io_.error, input, [&input] { return std::make_unique<tiff_reopened>(input); });
        return samples_->start() || failed(error, "");
    }
    int width() const override { return static_cast<int>(l_.width); }
    int height() const override { return static_cast<int>(l_.height); }
    bool has_alpha() const override { return l_.alpha; }
    bool begin(int pixel_bytes, std::string&) override {
        pixel_bytes_ = pixel_bytes;
        return true;
    }
    bool read_row(uint8_t* row, std::string& error) override {
        uint32_t y = next_++;
        const bool read = samples_ ? samples_->read_row(y, row, pixel_bytes_) : rgba_->read_row(y, row, pixel_bytes_);
        return read || failed(error, "");
    }

private:
    bool failed(std::string& error, const std::string& otherwise) {
        error = "TIFF: " + (io_.error.empty() ? otherwise : io_.error);
        return false;
    }

    tiff_io io_;
    TIFF* tif_ = nullptr;
    tiff_layout l_;
    std::unique_ptr<tiff_sample_rows> samples_;
    std::unique_ptr<tiff_rgba_rows> rgba_;
    uint32_t next_ = 0;
    int pixel_bytes_ = 4;
};

}  // namespace

std::unique_ptr<row_decoder> make_tiff_row_decoder() { return std::make_unique<tiff_row_decoder>(); }

bool encode_tiff(pixel_rows& image, const byte_output& output, std::string& error) {
    bytes out;
    tiff_io io;
    io.output = &out;
    TIFF* tif = open_tiff(io, "w");
    if (!tif) {
        error = "TIFF: cannot start the encoder";
        return false;
    }
    const int width = image.width(), height = image.height(), pixel_bytes = image.pixel_bytes();
    uint16_t samples = image.has_alpha() ? 4 : 3;
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(width));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(height));
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0));
    if (samples == 4) {
        uint16_t extra = EXTRASAMPLE_UNASSALPHA;
        TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, &extra);
    }
    std::vector<uint8_t> line(static_cast<size_t>(width) * samples), space(image.shape().row_bytes());
    bool ok = true, rows_read = true;
    for (int y = 0; y < height && ok; ++y) {
        const uint8_t* p = image.next(space.data());
        if (!p) {
            ok = rows_read = false;
            break;
        }
        for (int x = 0; x < width; ++x, p += pixel_bytes) {
            uint8_t* q = line.data() + static_cast<size_t>(x) * samples;
            q[0] = p[2], q[1] = p[1], q[2] = p[0];
            if (samples == 4) q[3] = p[3];
        }
        ok = TIFFWriteScanline(tif, line.data(), static_cast<uint32_t>(y), 0) == 1;
    }
    ok = TIFFFlush(tif) == 1 && ok;
    TIFFClose(tif);
    if (!rows_read)
        error = "the picture's rows could not be read";
    else if (!ok)
        error = "TIFF: " + (io.error.empty() ? std::string("cannot write the image") : io.error);
    return ok && put_file(out, output, error);
}

}  // namespace gfx::codecs
