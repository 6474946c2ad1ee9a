// GIF through giflib over memory. Read: the first frame, placed on its logical screen
// (filled with the background colour), as colours without transparency, as indexed
// pictures load. Written: one frame; a picture of at most 256 colours keeps them exactly,
// any other is quantised to 256 colours by giflib.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <new>

#include "platform/gfx/codecs/bgra_row_decoder.h"
#include "platform/gfx/image_limits.h"

namespace gfx::codecs {

namespace {

// giflib's read callback: copies up to length bytes from the input at pos, fewer near the end, and
// a negative length reads nothing. A failed read returns 0 and leaves pos where it was.
int gif_read(GifFileType* gif, GifByteType* buffer, int length) {
    auto* in = static_cast<codec_memory*>(gif->UserData);
    const size_t count = static_cast<size_t>(
        std::min<uint64_t>(static_cast<uint64_t>(std::max(length, 0)), in->input->size() - in->pos));
    if (count > 0 && !in->input->read_at(in->pos, buffer, count)) return 0;
    in->pos += count;
    return static_cast<int>(count);
}

// giflib's write callback appends to the target vector; running out of memory is reported as 0
// bytes written, so no exception crosses into the C library.
int gif_write(GifFileType* gif, const GifByteType* buffer, int length) {
    auto* m = static_cast<codec_memory*>(gif->UserData);
    try {
        m->target->insert(m->target->end(), buffer, buffer + length);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return length;
}

// A null text from GifErrorString falls back to a fixed phrase, so the message is never empty.
std::string gif_error_text(int code) {
    const char* text = GifErrorString(code);
    return std::string("GIF: ") + (text ? text : "damaged data");
}

// The most pixels LZW data of this many bytes can give: each code takes at least a bit, and
// the n-th code gives at most n pixels, never more than the 4096 of the longest string.
uint64_t most_lzw_pixels(uint64_t bytes) {
    // Example: 2 bytes give 16 codes and at most 16 x 17 / 2 = 136 pixels; past 4096 codes each
    // further code adds at most 4096.
    constexpr uint64_t longest = 4096;
    const uint64_t codes = bytes * 8;
    if (codes <= longest) return codes * (codes + 1) / 2;
    return longest * (longest + 1) / 2 + (codes - longest) * longest;
}

// The first frame of a GIF file placed on its logical screen, a row at a time. Rows of a
// frame stored without interlace are decoded as they are asked for; an interlaced frame
// is decoded whole at the first row, into one byte a pixel.
class gif_row_decoder final : public bgra_row_decoder {
public:
    // The handle is closed only if DGifOpen gave one; the close's error code is not used.
    ~gif_row_decoder() override {
        int code = 0;
        if (gif_) DGifCloseFile(gif_, &code);
    }

    bool start(byte_source& input, std::string& error) override {
        // input_ must point at the source before DGifOpen, which reads the header through
        // gif_read; the source has to outlive the decoder.
        input_.input = &input;
        int code = 0;
        gif_ = DGifOpen(&input_, gif_read, &code);
        if (!gif_) {
            error = gif_error_text(code);
            return false;
        }
        // A giflib failure inside find_first_frame leaves error empty, and giflib's own code is
        // then reported.
        if (find_first_frame(error)) return true;
        if (error.empty()) error = gif_error_text(gif_->Error);
        return false;
    }

private:
    bool find_first_frame(std::string& error) {
        GifRecordType record;
        // Extension records are skipped block by block until the first image descriptor; a
        // terminator before one means the file has no frame.
        do {
            if (DGifGetRecordType(gif_, &record) == GIF_ERROR) return false;
            if (record == EXTENSION_RECORD_TYPE) {
                int code;
                GifByteType* block;
                if (DGifGetExtension(gif_, &code, &block) == GIF_ERROR) return false;
                while (block)
                    if (DGifGetExtensionNext(gif_, &block) == GIF_ERROR) return false;
            } else if (record == TERMINATE_RECORD_TYPE) {
                error = "GIF: no image in the file";
                return false;
            }
        } while (record != IMAGE_DESC_RECORD_TYPE);
        if (DGifGetImageDesc(gif_) == GIF_ERROR) return false;

        const GifImageDesc& frame = gif_->Image;
        // A frame's local colour table wins over the global one.
        map_ = frame.ColorMap ? frame.ColorMap : gif_->SColorMap;
        if (!map_) {
            error = "GIF: no colour table";
            return false;
        }
        // The picture takes the logical screen's size; a screen of zero width or height falls back
        // to the frame's size.
        if (!take_shape(gif_->SWidth > 0 ? gif_->SWidth : frame.Width, gif_->SHeight > 0 ? gif_->SHeight : frame.Height,
                        false, error)) {
            error = "GIF: " + error;
            return false;
        }
        // The frame is checked on its own too, since its size need not match the screen's.
        if (error = check_image_size(frame.Width, frame.Height); !error.empty()) {
            error = "GIF: frame: " + error;
            return false;
        }
        // A frame the data cannot fill is refused before any of it is decoded.
        const uint64_t pixels = static_cast<uint64_t>(frame.Width) * static_cast<uint64_t>(frame.Height);
        // input_.pos is where giflib stopped after the image descriptor, so the bytes left bound
        // the LZW data: a 100 x 100 frame with 2 bytes left is refused, as 10000 > 136.
        if (pixels > most_lzw_pixels(input_.input->size() - input_.pos)) {
            error = "GIF: pixels cut short: the data cannot fill a frame of " + std::to_string(frame.Width) + " x " +
                    std::to_string(frame.Height) + " pixels";
            return false;
        }
        // The background index is used only when the global table holds it; otherwise the
        // background is black.
        background_ = gif_->SColorMap && gif_->SBackGroundColor < gif_->SColorMap->ColorCount
                          ? gif_->SColorMap->Colors[gif_->SBackGroundColor]
                          : GifColorType{0, 0, 0};
        return true;
    }

    // Frame row r, asked for in order; null when the data fails.
    const GifPixelType* frame_row(int r) {
        const GifImageDesc& frame = gif_->Image;
        const size_t width = static_cast<size_t>(frame.Width);
        // Rows stored in order are read into one line buffer up to row r, each overwriting the
        // last; asking again for the row last read decodes nothing.
        if (!frame.Interlace) {
            line_.resize(width);
            for (; rows_read_ <= r; ++rows_read_)
                if (DGifGetLine(gif_, line_.data(), frame.Width) == GIF_ERROR) return nullptr;
            return line_.data();
        }
        // An interlaced frame stores its rows in four passes (every 8th row from 0, every 8th from
        // 4, every 4th from 2, every 2nd from 1), so the whole frame is decoded at the first
        // request; rows_read_ set to Height marks it done.
        if (rows_read_ == 0) {
            lines_.resize(width * static_cast<size_t>(frame.Height));
            for (int start : {0, 4, 2, 1})
                for (int y = start; y < frame.Height; y += start == 0 ? 8 : start == 4 ? 8 : start == 2 ? 4 : 2)
                    if (DGifGetLine(gif_, lines_.data() + width * static_cast<size_t>(y), frame.Width) == GIF_ERROR)
                        return nullptr;
            rows_read_ = frame.Height;
        }
        return lines_.data() + width * static_cast<size_t>(r);
    }

    // Each row starts as the opaque background colour and the frame's pixels are laid over it at
    // its Left offset; pixels off the screen and indices past the colour table keep the
    // background.
    bool make_row(int y, uint8_t* pixels, std::string& error) override {
        for (int x = 0; x < width(); ++x)
            pixels[4 * x] = background_.Blue, pixels[4 * x + 1] = background_.Green, pixels[4 * x + 2] = background_.Red,
                       pixels[4 * x + 3] = 255;
        const GifImageDesc& frame = gif_->Image;
        // r is the row within the frame: with Top 10, screen row 12 is frame row 2, and screen
        // rows outside the frame decode nothing.
        const int r = y - frame.Top;
        if (r >= 0 && r < frame.Height) {
            const GifPixelType* line = frame_row(r);
            if (!line) return failed(error);
            for (int x = 0; x < frame.Width; ++x) {
                const int px = frame.Left + x;
                if (px < 0 || px >= width() || line[x] >= map_->ColorCount) continue;
                const GifColorType& c = map_->Colors[line[x]];
                pixels[4 * px] = c.Blue, pixels[4 * px + 1] = c.Green, pixels[4 * px + 2] = c.Red;
            }
        }
        // The frame's rows below the screen are decoded too: damage there fails the picture.
        if (y == height() - 1 && !frame_row(frame.Height - 1)) return failed(error);
        return true;
    }

    // Reports giflib's last error for this decoder's handle.
    bool failed(std::string& error) {
        error = gif_error_text(gif_->Error);
        return false;
    }

    codec_memory input_;
    GifFileType* gif_ = nullptr;
    const ColorMapObject* map_ = nullptr;
    GifColorType background_{0, 0, 0};
    // Frame rows decoded so far; for an interlaced frame, Height once the whole frame is in
    // lines_.
    int rows_read_ = 0;
    // line_ holds the last row of a frame stored in order; lines_ holds a whole interlaced frame,
    // one byte a pixel.
    std::vector<GifPixelType> line_, lines_;
};

// A picture's colours in one plane each, gathered from its rows.
struct colour_planes {
    int width = 0, height = 0;
    std::vector<GifByteType> red, green, blue;
};

// Splits each BGRA row into separate red, green and blue planes, row after row, the form
// GifQuantizeBuffer takes; alpha is dropped.
bool gather_planes(pixel_rows& image, colour_planes& planes, std::string& error) {
    planes.width = image.width(), planes.height = image.height();
    const size_t width = static_cast<size_t>(planes.width), count = width * static_cast<size_t>(planes.height);
    planes.red.resize(count), planes.green.resize(count), planes.blue.resize(count);
    bgra_rows rows(image);
    for (size_t i = 0; i < count; i += width) {
        const uint8_t* p = rows.next(error);
        if (!p) return false;
        for (size_t x = 0; x < width; ++x, p += 4)
            planes.blue[i + x] = p[0], planes.green[i + x] = p[1], planes.red[i + x] = p[2];
    }
    return true;
}

// The picture's own colours when there are at most 256 of them.
bool exact_palette(const colour_planes& planes, std::vector<GifColorType>& colours, std::vector<GifByteType>& indices) {
    // Colours get indices in order of first appearance; a 257th distinct colour stops the scan and
    // returns false, leaving colours and indices part-filled for the caller to replace.
    std::map<uint32_t, GifByteType> seen;
    indices.resize(planes.red.size());
    for (size_t i = 0; i < indices.size(); ++i) {
        uint32_t key = rgb(planes.red[i], planes.green[i], planes.blue[i]);
        auto found = seen.find(key);
        if (found == seen.end()) {
            if (seen.size() == 256) return false;
            found = seen.emplace(key, static_cast<GifByteType>(seen.size())).first;
            colours.push_back({planes.red[i], planes.green[i], planes.blue[i]});
        }
        indices[i] = found->second;
    }
    return true;
}

bool quantised_palette(colour_planes& planes, std::vector<GifColorType>& colours, std::vector<GifByteType>& indices) {
    // The size GifQuantizeBuffer writes back is not used, so the table stays 256 entries long,
    // black past what the quantiser fills, and is written with 8 bits.
    int size = 256;
    colours.assign(256, GifColorType{0, 0, 0});
    indices.assign(planes.red.size(), 0);
    return GifQuantizeBuffer(static_cast<unsigned>(planes.width), static_cast<unsigned>(planes.height), &size,
                             planes.red.data(), planes.green.data(), planes.blue.data(), indices.data(),
                             colours.data()) != GIF_ERROR;
}

}  // namespace

std::unique_ptr<row_decoder> make_gif_row_decoder() { return std::make_unique<gif_row_decoder>(); }

bool encode_gif(pixel_rows& image, const byte_output& output, std::string& error) {
    const int width = image.width(), height = image.height();
    // GIF stores the screen's and the image's width and height in 16 bits.
    if (width > 65535 || height > 65535) {
        error = "GIF: the image is too large for the format";
        return false;
    }
    colour_planes planes;
    if (!gather_planes(image, planes, error)) return false;
    std::vector<GifColorType> colours;
    std::vector<GifByteType> indices;
    if (!exact_palette(planes, colours, indices)) {
        colours.clear();
        if (!quantised_palette(planes, colours, indices)) {
            error = "GIF: cannot reduce the colours";
            return false;
        }
    }
    // bits is the smallest count, at least 1, whose power of two holds every colour: 1 or 2
    // colours give 1 bit, 3 give 2, 5 give 3; the table is padded with black to that power of two.
    int bits = 1;
    while ((1 << bits) < static_cast<int>(colours.size())) ++bits;
    colours.resize(size_t{1} << bits, GifColorType{0, 0, 0});
    bytes out;
    codec_memory m;
    m.target = &out;
    int code = 0;
    // giflib writes the whole file into out through gif_write; output gets nothing until the file
    // is closed and complete.
    GifFileType* gif = EGifOpen(&m, gif_write, &code);
    if (!gif) {
        error = gif_error_text(code);
        return false;
    }
    ColorMapObject* map = GifMakeMapObject(1 << bits, colours.data());
    // Screen and image are both width x height at the origin, not interlaced, background index 0;
    // a null map stops the chain before any writing.
    bool ok = map && EGifPutScreenDesc(gif, width, height, bits, 0, map) != GIF_ERROR &&
              EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) != GIF_ERROR;
    for (int y = 0; ok && y < height; ++y)
        ok = EGifPutLine(gif, indices.data() + static_cast<size_t>(y) * static_cast<size_t>(width), width) !=
             GIF_ERROR;
    // The message is taken before the close, which frees gif.
    if (!ok) error = gif_error_text(gif->Error);
    GifFreeMapObject(map);
    // A failing close counts only if nothing failed before, so the first error's message is kept.
    if (EGifCloseFile(gif, &code) == GIF_ERROR && ok) {
        ok = false;
        error = gif_error_text(code);
    }
    return ok && put_file(out, output, error);
}

}  // namespace gfx::codecs
