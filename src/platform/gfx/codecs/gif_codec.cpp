// GIF through giflib over memory. Read: the first frame, placed on its logical screen
// (filled with the background colour), as colours without transparency, as indexed
// pictures load. Written: one frame; a picture of at most 256 colours keeps them exactly,
// any other is quantised to 256 colours by giflib.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <new>

#include "platform/gfx/codecs/codec_set.h"
#include "platform/gfx/image_limits.h"

namespace gfx::codecs {

namespace {

int gif_read(GifFileType* gif, GifByteType* buffer, int length) {
    auto* m = static_cast<codec_memory*>(gif->UserData);
    size_t n = std::min(static_cast<size_t>(std::max(length, 0)), m->size - m->pos);
    std::memcpy(buffer, m->data + m->pos, n);
    m->pos += n;
    return static_cast<int>(n);
}

int gif_write(GifFileType* gif, const GifByteType* buffer, int length) {
    auto* m = static_cast<codec_memory*>(gif->UserData);
    try {
        m->target->insert(m->target->end(), buffer, buffer + length);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return length;
}

std::string gif_error_text(int code) {
    const char* text = GifErrorString(code);
    return std::string("GIF: ") + (text ? text : "damaged data");
}

bool read_first_frame(GifFileType* gif, raster& out, std::string& error) {
    GifRecordType record;
    do {
        if (DGifGetRecordType(gif, &record) == GIF_ERROR) return false;
        if (record == EXTENSION_RECORD_TYPE) {
            int code;
            GifByteType* block;
            if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
            while (block)
                if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
        } else if (record == TERMINATE_RECORD_TYPE) {
            error = "GIF: no image in the file";
            return false;
        }
    } while (record != IMAGE_DESC_RECORD_TYPE);
    if (DGifGetImageDesc(gif) == GIF_ERROR) return false;

    const GifImageDesc& frame = gif->Image;
    const ColorMapObject* map = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
    if (!map) {
        error = "GIF: no colour table";
        return false;
    }
    int64_t width = gif->SWidth > 0 ? gif->SWidth : frame.Width;
    int64_t height = gif->SHeight > 0 ? gif->SHeight : frame.Height;
    if (!allocate_raster(out, width, height, false, error)) {
        error = "GIF: " + error;
        return false;
    }
    if (error = check_image_size(frame.Width, frame.Height); !error.empty()) {
        error = "GIF: frame: " + error;
        return false;
    }
    GifColorType background = gif->SColorMap && gif->SBackGroundColor < gif->SColorMap->ColorCount
                                  ? gif->SColorMap->Colors[gif->SBackGroundColor]
                                  : GifColorType{0, 0, 0};
    for (size_t i = 0; i < out.pixels.size(); i += 4)
        out.pixels[i] = background.Blue, out.pixels[i + 1] = background.Green, out.pixels[i + 2] = background.Red;

    std::vector<GifPixelType> line(static_cast<size_t>(frame.Width));
    std::vector<int> rows;
    if (frame.Interlace) {
        for (int start : {0, 4, 2, 1})
            for (int y = start; y < frame.Height; y += start == 0 ? 8 : start == 4 ? 8 : start == 2 ? 4 : 2)
                rows.push_back(y);
    } else {
        for (int y = 0; y < frame.Height; ++y) rows.push_back(y);
    }
    for (int row : rows) {
        if (DGifGetLine(gif, line.data(), frame.Width) == GIF_ERROR) return false;
        int y = frame.Top + row;
        if (y < 0 || y >= out.height) continue;
        for (int x = 0; x < frame.Width; ++x) {
            int px = frame.Left + x;
            if (px < 0 || px >= out.width || line[static_cast<size_t>(x)] >= map->ColorCount) continue;
            const GifColorType& c = map->Colors[line[static_cast<size_t>(x)]];
            uint8_t* p = out.at(px, y);
            p[0] = c.Blue, p[1] = c.Green, p[2] = c.Red;
        }
    }
    return true;
}

// The picture's own colours when there are at most 256 of them.
bool exact_palette(const raster& image, std::vector<GifColorType>& colours, std::vector<GifByteType>& indices) {
    std::map<uint32_t, GifByteType> seen;
    indices.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
    for (size_t i = 0; i < indices.size(); ++i) {
        const uint8_t* p = image.pixels.data() + 4 * i;
        uint32_t key = rgb(p[2], p[1], p[0]);
        auto found = seen.find(key);
        if (found == seen.end()) {
            if (seen.size() == 256) return false;
            found = seen.emplace(key, static_cast<GifByteType>(seen.size())).first;
            colours.push_back({p[2], p[1], p[0]});
        }
        indices[i] = found->second;
    }
    return true;
}

bool quantised_palette(const raster& image, std::vector<GifColorType>& colours, std::vector<GifByteType>& indices) {
    size_t count = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
    std::vector<GifByteType> red(count), green(count), blue(count);
    for (size_t i = 0; i < count; ++i)
        blue[i] = image.pixels[4 * i], green[i] = image.pixels[4 * i + 1], red[i] = image.pixels[4 * i + 2];
    int size = 256;
    colours.assign(256, GifColorType{0, 0, 0});
    indices.assign(count, 0);
    if (GifQuantizeBuffer(static_cast<unsigned>(image.width), static_cast<unsigned>(image.height), &size, red.data(),
                          green.data(), blue.data(), indices.data(), colours.data()) == GIF_ERROR)
        return false;
    return true;
}

}  // namespace

bool decode_gif(const uint8_t* data, size_t size, raster& out, std::string& error) {
    codec_memory m{data, size, 0, nullptr, {}};
    int code = 0;
    GifFileType* gif = DGifOpen(&m, gif_read, &code);
    if (!gif) {
        error = gif_error_text(code);
        return false;
    }
    bool ok = read_first_frame(gif, out, error);
    if (!ok && error.empty()) error = gif_error_text(gif->Error);
    DGifCloseFile(gif, &code);
    if (!ok) out = raster();
    return ok;
}

bool encode_gif(const raster& image, bytes& out, std::string& error) {
    if (image.width > 65535 || image.height > 65535) {
        error = "GIF: the image is too large for the format";
        return false;
    }
    std::vector<GifColorType> colours;
    std::vector<GifByteType> indices;
    if (!exact_palette(image, colours, indices)) {
        colours.clear();
        if (!quantised_palette(image, colours, indices)) {
            error = "GIF: cannot reduce the colours";
            return false;
        }
    }
    int bits = 1;
    while ((1 << bits) < static_cast<int>(colours.size())) ++bits;
    colours.resize(size_t{1} << bits, GifColorType{0, 0, 0});
    out.clear();
    codec_memory m{nullptr, 0, 0, &out, {}};
    int code = 0;
    GifFileType* gif = EGifOpen(&m, gif_write, &code);
    if (!gif) {
        error = gif_error_text(code);
        return false;
    }
    ColorMapObject* map = GifMakeMapObject(1 << bits, colours.data());
    bool ok = map && EGifPutScreenDesc(gif, image.width, image.height, bits, 0, map) != GIF_ERROR &&
              EGifPutImageDesc(gif, 0, 0, image.width, image.height, false, nullptr) != GIF_ERROR;
    for (int y = 0; ok && y < image.height; ++y)
        ok = EGifPutLine(gif, indices.data() + static_cast<size_t>(y) * static_cast<size_t>(image.width), image.width) !=
             GIF_ERROR;
    if (!ok) error = gif_error_text(gif->Error);
    GifFreeMapObject(map);
    if (EGifCloseFile(gif, &code) == GIF_ERROR && ok) {
        ok = false;
        error = gif_error_text(code);
    }
    return ok;
}

}  // namespace gfx::codecs
