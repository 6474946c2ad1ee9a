#include "platform/gfx/image_codec.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <new>

#include "platform/gfx/codecs/codec_set.h"
#include "platform/gfx/image_file_io.h"
#include "platform/gfx/threaded_rows.h"
#include "platform/sys/file_replace.h"

namespace gfx {

namespace {

using decoder = bool (*)(const uint8_t*, size_t, raster&, std::string&);
using encoder = bool (*)(const raster&, codecs::bytes&, std::string&);
using row_encoder = bool (*)(pixel_rows&, codecs::bytes&, std::string&);

struct codec_entry {
    image_format format;
    const char* name;
    decoder decode;
    encoder encode;
    row_encoder encode_rows;  // null: the rows are gathered into a raster first
};

// ORDER: none; looked up by format.
constexpr codec_entry codec_table[] = {
    {image_format::png, "PNG", codecs::decode_png, codecs::encode_png, nullptr},
    {image_format::jpeg, "JPEG", codecs::decode_jpeg, codecs::encode_jpeg, codecs::encode_jpeg},
    {image_format::bmp, "BMP", codecs::decode_bmp, codecs::encode_bmp, nullptr},
    {image_format::gif, "GIF", codecs::decode_gif, codecs::encode_gif, nullptr},
    {image_format::tiff, "TIFF", codecs::decode_tiff, codecs::encode_tiff, codecs::encode_tiff},
    {image_format::tga, "TGA", codecs::decode_tga, codecs::encode_tga, nullptr},
    {image_format::ico, "ICO", codecs::decode_ico, codecs::encode_ico, nullptr},
    {image_format::pcx, "PCX", codecs::decode_pcx, codecs::encode_pcx, nullptr},
    {image_format::wbmp, "WBMP", codecs::decode_wbmp, codecs::encode_wbmp, nullptr},
    {image_format::pnm, "PNM", codecs::decode_pnm, codecs::encode_pnm, nullptr},
    {image_format::ras, "RAS", codecs::decode_ras, codecs::encode_ras, nullptr},
    {image_format::pgx, "PGX", codecs::decode_pgx, codecs::encode_pgx, nullptr},
    {image_format::jp2, "JP2", codecs::decode_jp2, codecs::encode_jp2, nullptr},
    {image_format::jpc, "JPC", codecs::decode_jpc, codecs::encode_jpc, nullptr},
};

const codec_entry* find_codec(image_format format) {
    for (const auto& entry : codec_table)
        if (entry.format == format) return &entry;
    return nullptr;
}

bool starts_with(const uint8_t* data, size_t size, const char* magic, size_t length) {
    return size >= length && std::memcmp(data, magic, length) == 0;
}

std::string lower_extension(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string ext = path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

// The decoder that reads a file of format a row at a time, or null for a format that is
// read whole.
std::unique_ptr<codecs::row_decoder> row_decoder_for(image_format format) {
    switch (format) {
    case image_format::png: return std::make_unique<codecs::png_row_decoder>();
    case image_format::jpeg: return codecs::make_jpeg_row_decoder();
    case image_format::tiff: return codecs::make_tiff_row_decoder();
    default: return nullptr;
    }
}

// Opens path as file and hands the file to streamed when a row decoder reads its format
// (PNG, JPEG, TIFF); other formats are read whole and handed to decode_whole, which may let
// go of the bytes once they are decoded.
template <class Streamed, class Whole>
bool load_file(const std::string& path, image_file& file, Streamed streamed, Whole decode_whole, std::string& error) {
    if (!file.open(path, error)) return false;
    uint8_t head[8];
    image_format format =
        file.read_at(0, head, sizeof head) ? sniff_image_format(head, sizeof head) : image_format::unknown;
    bool ok = false;
    if (row_decoder_for(format)) {
        ok = streamed(file, format);
    } else {
        file_bytes data;
        file.read_all(data);
        ok = decode_whole(data);
    }
    if (!ok) error += ": " + path;
    return ok;
}

// The picture of file into out, straight from the disk into its rows.
bool decode_streamed(image_file& file, image_format format, raster& out, std::string& error) {
    // libpng's whole-picture read also takes interlaced rows.
    if (format == image_format::png) return codecs::decode_png(file, out, error);
    std::unique_ptr<codecs::row_decoder> decoder = row_decoder_for(format);
    return decoder->start(file, error) && codecs::decode_rows(*decoder, out, error);
}

// Decodes bytes into a raster, then lets go of them.
bool decode_and_free(file_bytes& data, image_format hint, raster& image, std::string& error) {
    bool ok = decode_image(data.data(), data.size(), hint, image, error);
    file_bytes().swap(data);
    return ok;
}

// Collects an encoder's many small pieces into few large writes.
class buffered_output {
public:
    explicit buffered_output(sys::file_sink& sink) : sink_(sink) { buffer_.reserve(capacity); }
    codecs::byte_output output() {
        return [this](const uint8_t* data, size_t size) {
            if (buffer_.size() + size > capacity && !flush()) return false;
            if (size >= capacity) return sink_.write(data, size);
            buffer_.insert(buffer_.end(), data, data + size);
            return true;
        };
    }
    bool flush() {
        bool written = sink_.write(buffer_.data(), buffer_.size());
        buffer_.clear();
        return written;
    }

private:
    static constexpr size_t capacity = size_t{256} << 10;
    sys::file_sink& sink_;
    std::vector<uint8_t> buffer_;
};

}  // namespace

image_format sniff_image_format(const uint8_t* data, size_t size) {
    if (starts_with(data, size, "\x89PNG\r\n\x1a\n", 8)) return image_format::png;
    if (starts_with(data, size, "\xFF\xD8\xFF", 3)) return image_format::jpeg;
    if (starts_with(data, size, "GIF87a", 6) || starts_with(data, size, "GIF89a", 6)) return image_format::gif;
    if (starts_with(data, size, "II*\0", 4) || starts_with(data, size, "MM\0*", 4)) return image_format::tiff;
    if (starts_with(data, size, "BM", 2)) return image_format::bmp;
    if (starts_with(data, size, "\0\0\0\x0CjP  \r\n\x87\n", 12)) return image_format::jp2;
    if (starts_with(data, size, "\xFF\x4F\xFF\x51", 4)) return image_format::jpc;
    if (starts_with(data, size, "\x59\xA6\x6A\x95", 4)) return image_format::ras;
    if (starts_with(data, size, "PG", 2) && size > 3 && (data[3] == 'M' || data[3] == 'L')) return image_format::pgx;
    if (size > 2 && data[0] == 'P' && data[1] >= '1' && data[1] <= '6' && std::isspace(data[2])) return image_format::pnm;
    // Cursors ("\0\0\2\0") are left out: that is also how many TGA files begin.
    if (starts_with(data, size, "\0\0\1\0", 4) && size > 6 && (data[4] | data[5]) != 0) return image_format::ico;
    if (size > 128 && data[0] == 0x0A && data[1] <= 5 && data[2] <= 1) return image_format::pcx;
    if (size >= 26 && std::memcmp(data + size - 18, "TRUEVISION-XFILE.\0", 18) == 0) return image_format::tga;
    return image_format::unknown;
}

bool decode_image(const uint8_t* data, size_t size, image_format hint, raster& out, std::string& error) {
    out = raster();
    image_format format = sniff_image_format(data, size);
    if (format == image_format::unknown) format = hint;
    // TGA and WBMP have no signature: with nothing else to go on, a file that passes the
    // header checks of one of them is taken as that format, TGA first (its checks are stricter).
    if (format == image_format::unknown &&
        (codecs::decode_tga(data, size, out, error) || codecs::decode_wbmp(data, size, out, error)))
        return true;
    const codec_entry* codec = find_codec(format);
    if (!codec) {
        error = "unknown or unsupported image format";
        return false;
    }
    return codec->decode(data, size, out, error);
}

bool encode_image(const raster& image, image_format format, std::vector<uint8_t>& out, std::string& error) {
    const codec_entry* codec = find_codec(format);
    if (!codec || !codec->encode) {
        error = "no encoder for image format " + std::to_string(static_cast<int>(format));
        return false;
    }
    if (image.empty()) {
        error = std::string(codec->name) + ": the image has no pixels";
        return false;
    }
    return codec->encode(image, out, error);
}

bool load_image(const std::string& path, image_format hint, raster& out, std::string& error) {
    out = raster();
    image_file file;
    bool ok = load_file(
        path, file,
        [&](image_file& file, image_format format) { return decode_streamed(file, format, out, error); },
        [&](file_bytes& data) { return decode_image(data.data(), data.size(), hint, out, error); }, error);
    if (!ok) out = raster();
    return ok;
}

bool save_image(const raster& image, const std::string& path, image_format format, std::string& error) {
    view_rows rows(image);
    return save_image(rows, path, format, error);
}

bool load_image(const std::string& path, image_format hint, pixel_buffer& pixels, bool& alpha, std::string& error) {
    file_rows rows;
    if (!rows.open(path, error, hint)) return false;
    alpha = rows.has_alpha();
    rows.use_pixel_bytes(alpha ? 4 : 3);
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
        if (each) each(row);
    }
    return true;
}

bool save_image(pixel_rows& image, const std::string& path, image_format format, std::string& error) {
    if (format == image_format::png)
        return sys::replace_file(
            path,
            [&](sys::file_sink& out, std::string& why) {
                buffered_output buffer(out);
                return codecs::encode_png(image, buffer.output(), why) && buffer.flush();
            },
            error);
    const codec_entry* codec = find_codec(format);
    std::vector<uint8_t> data;
    bool encoded = false;
    if (codec && codec->encode_rows && (image.width() <= 0 || image.height() <= 0)) {
        error = std::string(codec->name) + ": the image has no pixels";
    } else if (codec && codec->encode_rows) {
        encoded = codec->encode_rows(image, data, error);
    } else {
        raster whole;
        if (!read_all(image, whole)) {
            error = "the picture's rows could not be read";
            return false;
        }
        encoded = encode_image(whole, format, data, error);
    }
    return encoded &&
           sys::replace_file(path, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), error);
}

bool save_image_by_name(pixel_rows& image, const std::string& path, std::string& error) {
    image_format format = platform_format_for_name(path);
    if (format != image_format::unknown) return save_image(image, path, format, error);
    error = "no encoder for the file name " + path;
    return false;
}

struct file_rows::reading {
    image_file file;
    std::unique_ptr<codecs::row_decoder> decoder;  // null: the picture stands whole
    raster whole;
    std::vector<uint8_t> line;  // a decoded row that is converted on its way out
    int next_row = 0;
    bool failed = false;
};

file_rows::file_rows() = default;
file_rows::~file_rows() = default;

bool file_rows::open(const std::string& path, std::string& error, image_format hint) {
    reading_ = std::make_unique<reading>();
    reading& r = *reading_;
    bool ok = load_file(
        path, r.file,
        [&](image_file& file, image_format format) {
            if (format == image_format::png && codecs::png_interlaced(file)) return codecs::decode_png(file, r.whole, error);
            r.decoder = row_decoder_for(format);
            return r.decoder->start(file, error);
        },
        [&](file_bytes& data) { return decode_and_free(data, hint, r.whole, error); }, error);
    if (!ok) {
        reading_.reset();
        shape_ = {};
        return false;
    }
    if (r.decoder)
        shape_ = {r.decoder->width(), r.decoder->height(), 4, r.decoder->has_alpha()};
    else
        shape_ = {r.whole.width, r.whole.height, 4, r.whole.has_alpha};
    error_.clear();
    return true;
}

void file_rows::use_pixel_bytes(int bytes) { shape_.pixel_bytes = bytes; }

const uint8_t* file_rows::next(uint8_t* space) {
    if (!reading_ || reading_->failed) return nullptr;
    reading& r = *reading_;
    if (r.next_row >= height()) {
        error_ = "no rows left";
        return nullptr;
    }
    const int y = r.next_row++;
    if (!r.decoder) {
        if (pixel_bytes() == 4) return r.whole.row(y);
        convert_row(r.whole.row(y), 4, space, pixel_bytes(), width());
        return space;
    }
    // A decoder gives 3 bytes a pixel only for a picture without alpha.
    const int decoded_bytes = has_alpha() ? 4 : pixel_bytes();
    if (y == 0) {
        if (!r.decoder->begin(decoded_bytes, error_)) return r.failed = true, nullptr;
        if (decoded_bytes != pixel_bytes()) r.line.resize(static_cast<size_t>(width()) * 4);
    }
    uint8_t* target = decoded_bytes == pixel_bytes() ? space : r.line.data();
    if (!r.decoder->read_row(target, error_)) return r.failed = true, nullptr;
    if (target != space) convert_row(target, decoded_bytes, space, pixel_bytes(), width());
    return space;
}

bool has_readable_header(const std::string& path) {
    image_file file;
    std::string error;
    uint8_t head[8];
    if (!file.open(path, error) || !file.read_at(0, head, sizeof head)) return false;
    std::unique_ptr<codecs::row_decoder> decoder = row_decoder_for(sniff_image_format(head, sizeof head));
    return decoder && decoder->start(file, error);
}

image_format platform_format_for_name(const std::string& path) {
    struct name_row { const char* extension; image_format format; };
    static constexpr name_row rows[] = {
        {"bmp", image_format::bmp}, {"dib", image_format::bmp}, {"rle", image_format::bmp},
        {"jpg", image_format::jpeg}, {"jpeg", image_format::jpeg}, {"jpe", image_format::jpeg},
        {"jfif", image_format::jpeg}, {"gif", image_format::gif}, {"tif", image_format::tiff},
        {"tiff", image_format::tiff}, {"png", image_format::png},
    };
    std::string ext = lower_extension(path);
    for (const auto& row : rows)
        if (ext == row.extension) return row.format;
    return image_format::unknown;
}

bool load_png(const std::string& path, raster& out, std::string* error) {
    std::string reason;
    out = raster();
    image_file file;
    bool ok = file.open(path, reason) && codecs::decode_png(file, out, reason);
    if (!ok) out = raster();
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
