/*
 * Loads and saves pictures through a table of codecs. For reading, file_rows opens a file or wraps
 * memory, start_decoder picks a decoder from the sniffed signature, the caller's hint or trial
 * starts, and next pulls one row at a time, converting 4-byte rows to 3 bytes where asked. The
 * whole-picture helpers read every row into a raster, or into a pixel_buffer directly or through
 * threaded_rows. For writing, encoder_for finds the codec and refuses empty images, and the codec
 * writes through a byte_output callback that appends to a vector or goes through a buffer into
 * sys::replace_file.
 */
#include "platform/gfx/image_codec.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <new>
#include <optional>

#include "platform/gfx/codec_table.h"
#include "platform/gfx/image_file_io.h"
#include "platform/gfx/threaded_rows.h"
#include "platform/sys/file_replace.h"

namespace gfx {

namespace {

// Linear search; the first entry with the format wins, and null comes back when none has it.
const codec_entry* find_codec(image_format format) {
    for (const codec_entry& entry : every_codec())
        if (entry.format == format) return &entry;
    return nullptr;
}

// Checks the length first, so a short head is never compared past its size.
bool starts_with(const uint8_t* data, size_t size, const char* magic, size_t length) {
    return size >= length && std::memcmp(data, magic, length) == 0;
}

std::string lower_extension(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    size_t dot = path.rfind('.');
    // A dot before the last separator belongs to a directory: "a.d/file" gives an empty extension,
    // and "x/Pic.JPG" gives "jpg".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string ext = path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

// The decoder of the picture input holds, started: the format found from its content, else
// the hint's. Null with the reason when it is damaged, refused or of no format known.
std::unique_ptr<row_decoder> start_decoder(byte_source& input, image_format hint, std::string& error) {
    image_format format = sniff_image_format(input);
    // A signature found in the content always beats the hint; the hint only fills in when sniffing
    // finds nothing.
    if (format == image_format::unknown) format = hint;
    // TGA and WBMP have no signature: with nothing else to go on, a file that passes the
    // header checks of one of them is taken as that format, TGA first (its checks are stricter).
    if (format == image_format::unknown)
        for (image_format guess : {image_format::tga, image_format::wbmp}) {
            std::unique_ptr<row_decoder> decoder = find_codec(guess)->decoder();
            std::string refused;
            // Each guess gets a fresh decoder and its refusal reason is dropped; if both refuse,
            // format stays unknown and the lookup below reports that.
            if (decoder->start(input, refused)) return decoder;
        }
    const codec_entry* codec = find_codec(format);
    if (!codec) {
        error = "unknown or unsupported image format";
        return nullptr;
    }
    std::unique_ptr<row_decoder> decoder = codec->decoder();
    if (!decoder->start(input, error)) return nullptr;
    return decoder;
}

// The codec that encodes image in format; null with the reason when there is none or the
// image has no pixels.
const codec_entry* encoder_for(const pixel_rows& image, image_format format, std::string& error) {
    const codec_entry* codec = find_codec(format);
    if (!codec) {
        error = "no encoder for image format " + std::to_string(static_cast<int>(format));
        return nullptr;
    }
    // Checked after the codec lookup so that the message can name the codec.
    if (image.width() <= 0 || image.height() <= 0) {
        error = std::string(codec->name) + ": the image has no pixels";
        return nullptr;
    }
    return codec;
}

// Every row of rows into out; false with the reason, out empty, when one is missing.
bool read_whole(file_rows& rows, raster& out, std::string& error) {
    if (read_all(rows, out)) return true;
    error = rows.error();
    // Reset so that a failed read never leaves a partly filled raster behind.
    out = raster();
    return false;
}

// Collects an encoder's many small pieces into few large writes.
class buffered_output {
public:
    explicit buffered_output(sys::file_sink& sink) : sink_(sink) { buffer_.reserve(capacity); }
    byte_output output() {
        return [this](const uint8_t* data, size_t size) {
            // A piece that would overflow the buffer flushes it first, and a failed flush fails
            // this write.
            if (buffer_.size() + size > capacity && !flush()) return false;
            // A piece of the full capacity or more goes straight to the sink. The buffer is empty
            // by this point, so bytes keep their order.
            if (size >= capacity) return sink_.write(data, size);
            buffer_.insert(buffer_.end(), data, data + size);
            return true;
        };
    }
    bool flush() {
        // Writes even an empty buffer, and clears it whether or not the write succeeded.
        bool written = sink_.write(buffer_.data(), buffer_.size());
        buffer_.clear();
        return written;
    }

private:
    // 256 << 10 is 262144 bytes.
    static constexpr size_t capacity = size_t{256} << 10;
    sys::file_sink& sink_;
    std::vector<uint8_t> buffer_;
};

}  // namespace

byte_output append_to(std::vector<uint8_t>& out) {
    // The callable keeps a reference to out, so out must outlive it; appending never reports
    // failure.
    return [&out](const uint8_t* data, size_t size) {
        out.insert(out.end(), data, data + size);
        return true;
    };
}

image_format sniff_image_format(byte_source& input) {
    const uint64_t size = input.size();
    uint8_t head[16];
    // At most 16 bytes are read; a shorter input gives a smaller held, and each check below is
    // guarded by it.
    const size_t held = static_cast<size_t>(std::min<uint64_t>(size, sizeof head));
    if (!input.read_at(0, head, held)) return image_format::unknown;
    const uint8_t* data = head;
    if (starts_with(data, held, "\x89PNG\r\n\x1a\n", 8)) return image_format::png;
    if (starts_with(data, held, "\xFF\xD8\xFF", 3)) return image_format::jpeg;
    if (starts_with(data, held, "GIF87a", 6) || starts_with(data, held, "GIF89a", 6)) return image_format::gif;
    if (starts_with(data, held, "II*\0", 4) || starts_with(data, held, "MM\0*", 4)) return image_format::tiff;
    if (starts_with(data, held, "BM", 2)) return image_format::bmp;
    if (starts_with(data, held, "\0\0\0\x0CjP  \r\n\x87\n", 12)) return image_format::jp2;
    if (starts_with(data, held, "\xFF\x4F\xFF\x51", 4)) return image_format::jpc;
    if (starts_with(data, held, "\x59\xA6\x6A\x95", 4)) return image_format::ras;
    if (starts_with(data, held, "PG", 2) && held > 3 && (data[3] == 'M' || data[3] == 'L')) return image_format::pgx;
    if (held > 2 && data[0] == 'P' && data[1] >= '1' && data[1] <= '6' && std::isspace(data[2])) return image_format::pnm;
    // Cursors ("\0\0\2\0") are left out: that is also how many TGA files begin.
    if (starts_with(data, held, "\0\0\1\0", 4) && held > 6 && (data[4] | data[5]) != 0) return image_format::ico;
    // Needs more than 128 bytes in the input, which also guarantees that the head holds all 16
    // bytes read here.
    if (size > 128 && data[0] == 0x0A && data[1] <= 5 && data[2] <= 1) return image_format::pcx;
    constexpr char tga_footer[] = "TRUEVISION-XFILE.";  // and its closing 0
    uint8_t tail[sizeof tga_footer];
    // sizeof tail includes the footer's closing zero, so the last bytes of the input must match it
    // exactly, zero included.
    if (size >= 26 && input.read_at(size - sizeof tail, tail, sizeof tail) && std::memcmp(tail, tga_footer, sizeof tail) == 0)
        return image_format::tga;
    return image_format::unknown;
}

image_format sniff_image_format(const uint8_t* data, size_t size) {
    memory_source input(data, size);
    return sniff_image_format(input);
}

bool decode_image(const uint8_t* data, size_t size, image_format hint, raster& out, std::string& error) {
    // Cleared first so that every failure, including a failed open, leaves out empty.
    out = raster();
    file_rows rows;
    // Short-circuits: no row is read when open fails, and open has already set error.
    return rows.open(data, size, error, hint) && read_whole(rows, out, error);
}

bool encode_image(const raster& image, image_format format, std::vector<uint8_t>& out, std::string& error) {
    out.clear();
    view_rows rows(image);
    const codec_entry* codec = encoder_for(rows, format, error);
    return codec && codec->encode(rows, append_to(out), error);
}

bool load_image(const std::string& path, image_format hint, raster& out, std::string& error) {
    out = raster();
    file_rows rows;
    if (!rows.open(path, error, hint)) return false;
    if (read_whole(rows, out, error)) return true;
    // Only read failures get the path here; file_rows::open adds it to its own failures.
    error += ": " + path;
    return false;
}

bool save_image(const raster& image, const std::string& path, image_format format, std::string& error) {
    view_rows rows(image);
    return save_image(rows, path, format, error);
}

bool load_image(const std::string& path, image_format hint, pixel_buffer& pixels, bool& alpha, std::string& error) {
    file_rows rows;
    if (!rows.open(path, error, hint)) return false;
    alpha = rows.has_alpha();
    // Set before the allocation so that the buffer's row size matches what next writes.
    rows.use_pixel_bytes(alpha ? 4 : 3);
    // A failed allocation throws bad_alloc here, which becomes an error instead of escaping.
    try {
        if (!pixels.allocate(rows.width(), rows.height(), rows.pixel_bytes(), error)) return false;
    } catch (const std::bad_alloc&) {
        error = "out of memory";
        return false;
    }
    for (int y = 0; y < rows.height(); ++y)
        if (!next_into(rows, pixels.row_to_fill(y))) {
            error = rows.error() + ": " + path;
            return false;
        }
    return true;
}

bool decode_into(file_rows& file, pixel_buffer& pixels, std::string& error, const std::function<void(uint8_t* row)>& each) {
    try {
        if (!pixels.allocate(file.width(), file.height(), file.pixel_bytes(), error)) return false;
    } catch (const std::bad_alloc&) {
        error = "out of memory";
        return false;
    }
    // The rows are decoded straight into the picture; the thread that decodes them is the
    // one that gives the picture its pages.
    threaded_rows rows(file, [&pixels](int y) { return pixels.row_to_fill(y); });
    for (int y = 0; y < rows.height(); ++y) {
        uint8_t* row = pixels.top_row(y);
        if (!rows.next(row)) {
            error = rows.error();
            return false;
        }
        // Runs on this thread after each row is complete, in row order.
        if (each) each(row);
    }
    return true;
}

bool save_image(pixel_rows& image, const std::string& path, image_format format, std::string& error) {
    // Refusal happens before replace_file, so a missing codec or an empty image touches no file.
    const codec_entry* codec = encoder_for(image, format, error);
    return codec && sys::replace_file(
                        path,
                        [&](sys::file_sink& out, std::string& why) {
                            buffered_output buffer(out);
                            // The flush after a successful encode pushes the last partial buffer
                            // out; a failed encode skips it, and the false result reaches
                            // replace_file.
                            return codec->encode(image, buffer.output(), why) && buffer.flush();
                        },
                        error);
}

bool save_image_by_name(pixel_rows& image, const std::string& path, std::string& error) {
    image_format format = platform_format_for_name(path);
    if (format != image_format::unknown) return save_image(image, path, format, error);
    error = "no encoder for the file name " + path;
    return false;
}

// Holds either the opened file or the memory source, which the decoder reads from, and so must
// live as long as the decoder does.
struct file_rows::reading {
    image_file file;
    std::optional<memory_source> memory;
    std::unique_ptr<row_decoder> decoder;
    std::vector<uint8_t> line;  // a decoded row that is converted on its way out
    int next_row = 0;
    bool failed = false;
};

file_rows::file_rows() = default;
file_rows::~file_rows() = default;

bool file_rows::open(const std::string& path, std::string& error, image_format hint) {
    // Each open discards any earlier reading state, position and failure included.
    reading_ = std::make_unique<reading>();
    if (!reading_->file.open(path, error)) {
        reading_.reset();
        // shape_ is reset so that a failed open leaves no size from an earlier picture behind.
        shape_ = {};
        return false;
    }
    if (start(reading_->file, error, hint)) return true;
    error += ": " + path;
    return false;
}

bool file_rows::open(const uint8_t* data, size_t size, std::string& error, image_format hint) {
    reading_ = std::make_unique<reading>();
    // The memory source lives inside the reading state, so it lasts as long as the decoder; the
    // bytes it points at must stay valid, as the header requires.
    return start(reading_->memory.emplace(data, size), error, hint);
}

bool file_rows::start(byte_source& input, std::string& error, image_format hint) {
    reading_->decoder = start_decoder(input, hint, error);
    const row_decoder* decoder = reading_->decoder.get();
    if (!decoder) {
        reading_.reset();
        shape_ = {};
        return false;
    }
    // Rows start at 4 bytes a pixel; use_pixel_bytes may lower that before the first row.
    shape_ = {decoder->width(), decoder->height(), 4, decoder->has_alpha()};
    error_.clear();
    return true;
}

void file_rows::use_pixel_bytes(int bytes) { shape_.pixel_bytes = bytes; }

const uint8_t* file_rows::next(uint8_t* space) {
    // After one failure, every later call returns null without touching the decoder again.
    if (!reading_ || reading_->failed) return nullptr;
    reading& r = *reading_;
    if (r.next_row >= height()) {
        error_ = "no rows left";
        return nullptr;
    }
    const int y = r.next_row++;
    // A decoder gives 3 bytes a pixel only for a picture without alpha.
    const int decoded_bytes = has_alpha() ? 4 : pixel_bytes();
    if (y == 0) {
        // begin runs only at row 0 with the byte count fixed here, so changing pixel bytes after
        // the first row breaks this arrangement.
        if (!r.decoder->begin(decoded_bytes, error_)) return r.failed = true, nullptr;
        // The scratch line is sized only when a conversion is needed, at width times 4.
        if (decoded_bytes != pixel_bytes()) r.line.resize(static_cast<size_t>(width()) * 4);
    }
    uint8_t* target = decoded_bytes == pixel_bytes() ? space : r.line.data();
    if (!r.decoder->read_row(target, error_)) return r.failed = true, nullptr;
    if (target != space) convert_row(target, decoded_bytes, space, pixel_bytes(), width());
    return space;
}

bool may_load_later(const std::string& path) {
    image_file file;
    std::string error;
    if (!file.open(path, error)) return false;
    const image_format format = sniff_image_format(file);
    // JPEG 2000 is refused before any decoder starts; for other formats the answer is whether a
    // decoder starts, and that decoder is then dropped.
    return format != image_format::jp2 && format != image_format::jpc && start_decoder(file, image_format::unknown, error);
}

image_format platform_format_for_name(const std::string& path) {
    struct name_row { const char* extension; image_format format; };
    static constexpr name_row rows[] = {
        {"bmp", image_format::bmp}, {"dib", image_format::bmp}, {"rle", image_format::bmp},
        {"jpg", image_format::jpeg}, {"jpeg", image_format::jpeg}, {"jpe", image_format::jpeg},
        {"jfif", image_format::jpeg}, {"gif", image_format::gif}, {"tif", image_format::tiff},
        {"tiff", image_format::tiff}, {"png", image_format::png},
    };
    // The extension comes back lower-cased, which matches the lower-case table.
    std::string ext = lower_extension(path);
    for (const auto& row : rows)
        if (ext == row.extension) return row.format;
    return image_format::unknown;
}

bool load_png(const std::string& path, raster& out, std::string* error) {
    std::string reason;
    bool ok = load_image(path, image_format::png, out, reason);
    // The reason is copied whether or not loading succeeded.
    if (error) *error = reason;
    return ok;
}

bool save_png(const raster& image, const std::string& path, std::string* error) {
    std::string reason;
    bool ok = save_image(image, path, image_format::png, reason);
    if (error) *error = reason;
    return ok;
}

}  // namespace gfx
