/*
 * Keeps a picture in a pixel_buffer with either a palette or an alpha flag. Rows are read
 * bottom-up through at(). Every write passes through writable(), which first gives this picture
 * memory of its own, so copies sharing the buffer never see the change. Load and Save hand the
 * pixels to load_image and save_image; view() presents them top row first.
 */
#include "platform/gfx/kit_image.h"

#include <cstring>
#include <memory>
#include <new>

namespace gfx {

namespace {

// Packs an RGBQUAD with the top byte zero; quad(1, 2, 3) is 0x030201.
uint32_t quad(uint8_t blue, uint8_t green, uint8_t red) {
    return static_cast<uint32_t>(blue) | static_cast<uint32_t>(green) << 8 | static_cast<uint32_t>(red) << 16;
}

}  // namespace

bool kit_image::Create(int width, int height, int bits_per_pixel) {
    Destroy();
    if (bits_per_pixel != 24 && bits_per_pixel != 8) {
        last_error_ = "unsupported depth " + std::to_string(bits_per_pixel);
        return false;
    }
    try {
        // Three bytes a pixel for 24 bits and one for 8; allocate also rejects sizes outside the
        // image limits.
        if (!pixels_.allocate(width, height, bits_per_pixel / 8, last_error_)) return false;
        // The bottom row lies at the lowest address, so this clears every row.
        std::memset(pixels_.bottom_row(0), 0, pixels_.stride() * static_cast<size_t>(height));
        // Entry i is grey: quad(i, i, i).
        if (bits_per_pixel == 8)
            for (int i = 0; i < 256; ++i) palette_.push_back(quad(static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i)));
    } catch (const std::bad_alloc&) {
        Destroy();
        last_error_ = "out of memory";
        return false;
    }
    return true;
}

void kit_image::Destroy() {
    pixels_.release();
    palette_.clear();
    alpha_ = false;
}

uint32_t kit_image::GetPaletteColor(int index) const {
    return index >= 0 && index < GetNumColors() ? palette_[static_cast<size_t>(index)] : 0;
}

void kit_image::SetPaletteColor(int index, uint32_t rgbquad) {
    // The top byte is masked off, so entries keep the zero byte that quad gives.
    if (index >= 0 && index < GetNumColors()) palette_[static_cast<size_t>(index)] = rgbquad & 0xFFFFFF;
}

int kit_image::GetNearestIndex(uint32_t rgbquad) const {
    int best = 0;
    // -1 means no entry has been measured yet; the strict less-than keeps the first of equals. For
    // the palette {0x000000, 0xFFFFFF}, 0x808080 gives 49152 and then 48387, so the answer is 1.
    // An empty palette answers 0.
    long best_distance = -1;
    for (size_t i = 0; i < palette_.size(); ++i) {
        long distance = 0;
        for (int shift : {0, 8, 16}) {
            long d = static_cast<long>(palette_[i] >> shift & 0xFF) - static_cast<long>(rgbquad >> shift & 0xFF);
            distance += d * d;
        }
        if (best_distance < 0 || distance < best_distance) {
            best = static_cast<int>(i);
            best_distance = distance;
        }
    }
    return best;
}

void kit_image::AlphaCreate() {
    // Makes no change when there is no picture, the layer already exists, or the picture has a
    // palette.
    if (!IsValid() || alpha_ || !palette_.empty()) return;
    pixel_buffer wide;
    // When allocation fails the picture stays 3 bytes a pixel and last_error_ holds the reason.
    if (!wide.allocate(GetWidth(), GetHeight(), 4, last_error_)) return;
    for (int y = 0; y < GetHeight(); ++y) {
        const uint8_t* source = pixels_.bottom_row(y);
        uint8_t* target = wide.bottom_row(y);
        for (int x = 0; x < GetWidth(); ++x, source += pixels_.pixel_bytes(), target += 4)
            target[0] = source[0], target[1] = source[1], target[2] = source[2], target[3] = 255;
    }
    pixels_ = std::move(wide);
    alpha_ = true;
}

// Without an alpha layer, or outside the picture, every pixel reads as opaque.
uint8_t kit_image::AlphaGet(int x, int y) const { return alpha_ && inside(x, y) ? at(x, y)[3] : 255; }

void kit_image::AlphaSet(int x, int y, uint8_t alpha) {
    if (!alpha_ || !inside(x, y)) return;
    if (uint8_t* p = writable(x, y)) p[3] = alpha;
}

uint8_t* kit_image::writable(int x, int y) {
    // A shared block is copied first; if that copy fails the write is skipped.
    if (!pixels_.make_own()) return nullptr;
    return const_cast<uint8_t*>(at(x, y));
}

uint32_t kit_image::GetPixelColor(int x, int y) const {
    if (!IsValid() || !inside(x, y)) return 0;
    const uint8_t* p = at(x, y);
    // A palette pixel is one index byte into the palette.
    if (!palette_.empty()) return palette_[*p];
    return quad(p[0], p[1], p[2]);
}

void kit_image::SetPixelColor(int x, int y, uint32_t rgbquad) {
    if (!IsValid() || !inside(x, y)) return;
    uint8_t* p = writable(x, y);
    if (!p) return;
    if (!palette_.empty()) {
        *p = static_cast<uint8_t>(GetNearestIndex(rgbquad));
        return;
    }
    // Only blue, green and red are written, so an alpha byte keeps its value.
    p[0] = static_cast<uint8_t>(rgbquad), p[1] = static_cast<uint8_t>(rgbquad >> 8), p[2] = static_cast<uint8_t>(rgbquad >> 16);
}

uint8_t kit_image::GetPixelIndex(int x, int y) const { return !palette_.empty() && inside(x, y) ? *at(x, y) : 0; }

void kit_image::SetPixelIndex(int x, int y, uint8_t index) {
    // An index past the palette's end is ignored.
    if (palette_.empty() || !inside(x, y) || index >= palette_.size()) return;
    if (uint8_t* p = writable(x, y)) *p = index;
}

bool kit_image::Load(const std::string& path, image_format format) {
    Destroy();
    // Decoders write straight into the picture's rows: 4 bytes for a picture with alpha, else 3.
    if (load_image(path, format, pixels_, alpha_, last_error_)) return true;
    // Clearing again after a failure leaves an empty picture rather than a partly decoded one.
    Destroy();
    return false;
}

bool kit_image::Save(const std::string& path, image_format format) const {
    if (!IsValid()) {
        last_error_ = "no image to save";
        return false;
    }
    try {
        view_rows rows(view());
        return save_image(rows, path, format, last_error_);
    } catch (const std::bad_alloc&) {
        last_error_ = "out of memory";
        return false;
    }
}

pixel_view kit_image::view() const {
    if (!IsValid()) return {};
    // Starting at the top row with a negative stride gives top-down rows over bottom-up memory;
    // the palette pointer is null for true colour.
    return {GetWidth(), GetHeight(), pixels_.pixel_bytes(), alpha_, pixels_.top_row(0),
            -static_cast<ptrdiff_t>(pixels_.stride()), palette_.empty() ? nullptr : palette_.data()};
}

raster kit_image::to_raster() const {
    raster image(GetWidth(), GetHeight(), alpha_);
    const pixel_view pixels = view();
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) pixels.read(x, y, image.at(x, y));
    return image;
}

void kit_image::assign_pixels(pixel_buffer pixels, bool alpha) {
    Destroy();
    pixels_ = std::move(pixels);
    // Destroy has cleared the palette, so the picture becomes true colour, and alpha holds only
    // with 4 bytes a pixel.
    alpha_ = alpha && pixels_.pixel_bytes() == 4;
}

pixel_buffer kit_image::take_pixels() {
    // The pixels are moved out before Destroy so that its release cannot free them.
    pixel_buffer taken = std::move(pixels_);
    Destroy();
    return taken;
}

}  // namespace gfx
