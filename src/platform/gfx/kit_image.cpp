#include "platform/gfx/kit_image.h"

#include <new>

#include "platform/gfx/image_limits.h"

namespace gfx {

namespace {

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
    last_error_ = check_image_size(width, height);
    if (!last_error_.empty()) return false;
    try {
        pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * (bits_per_pixel / 8), 0);
        if (bits_per_pixel == 8)
            for (int i = 0; i < 256; ++i) palette_.push_back(quad(static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i)));
    } catch (const std::bad_alloc&) {
        Destroy();
        last_error_ = "out of memory";
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

void kit_image::Destroy() {
    std::vector<uint8_t>().swap(pixels_);
    std::vector<uint8_t>().swap(alpha_);
    palette_.clear();
    width_ = height_ = 0;
}

uint32_t kit_image::GetPaletteColor(int index) const {
    return index >= 0 && index < GetNumColors() ? palette_[static_cast<size_t>(index)] : 0;
}

void kit_image::SetPaletteColor(int index, uint32_t rgbquad) {
    if (index >= 0 && index < GetNumColors()) palette_[static_cast<size_t>(index)] = rgbquad & 0xFFFFFF;
}

int kit_image::GetNearestIndex(uint32_t rgbquad) const {
    int best = 0;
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
    if (IsValid() && alpha_.empty()) alpha_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 255);
}

uint8_t kit_image::AlphaGet(int x, int y) const { return AlphaIsValid() && inside(x, y) ? alpha_[offset(x, y)] : 255; }

void kit_image::AlphaSet(int x, int y, uint8_t alpha) {
    if (AlphaIsValid() && inside(x, y)) alpha_[offset(x, y)] = alpha;
}

uint32_t kit_image::GetPixelColor(int x, int y) const {
    if (!IsValid() || !inside(x, y)) return 0;
    if (!palette_.empty()) return palette_[pixels_[offset(x, y)]];
    const uint8_t* p = pixels_.data() + 3 * offset(x, y);
    return quad(p[0], p[1], p[2]);
}

void kit_image::SetPixelColor(int x, int y, uint32_t rgbquad) {
    if (!IsValid() || !inside(x, y)) return;
    if (!palette_.empty()) {
        pixels_[offset(x, y)] = static_cast<uint8_t>(GetNearestIndex(rgbquad));
        return;
    }
    uint8_t* p = pixels_.data() + 3 * offset(x, y);
    p[0] = static_cast<uint8_t>(rgbquad), p[1] = static_cast<uint8_t>(rgbquad >> 8), p[2] = static_cast<uint8_t>(rgbquad >> 16);
}

uint8_t kit_image::GetPixelIndex(int x, int y) const {
    return !palette_.empty() && inside(x, y) ? pixels_[offset(x, y)] : 0;
}

void kit_image::SetPixelIndex(int x, int y, uint8_t index) {
    if (!palette_.empty() && inside(x, y) && index < palette_.size()) pixels_[offset(x, y)] = index;
}

bool kit_image::Load(const std::string& path, image_format format) {
    Destroy();
    raster image;
    if (!load_image(path, format, image, last_error_)) return false;
    return assign_raster(image);
}

bool kit_image::Save(const std::string& path, image_format format) const {
    if (!IsValid()) {
        last_error_ = "no image to save";
        return false;
    }
    raster image;
    try {
        image = to_raster();
    } catch (const std::bad_alloc&) {
        last_error_ = "out of memory";
        return false;
    }
    return save_image(image, path, format, last_error_);
}

raster kit_image::to_raster() const {
    raster image(width_, height_, AlphaIsValid());
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            uint32_t c = GetPixelColor(x, y);
            uint8_t* p = image.at(x, height_ - 1 - y);
            p[0] = static_cast<uint8_t>(c), p[1] = static_cast<uint8_t>(c >> 8), p[2] = static_cast<uint8_t>(c >> 16);
            p[3] = AlphaGet(x, y);
        }
    return image;
}

bool kit_image::assign_raster(const raster& image) {
    if (!Create(image.width, image.height, 24)) return false;
    if (image.has_alpha) AlphaCreate();
    for (int y = 0; y < height_; ++y) {
        const uint8_t* source = image.row(height_ - 1 - y);
        uint8_t* target = pixels_.data() + 3 * offset(0, y);
        for (int x = 0; x < width_; ++x, source += 4, target += 3) {
            target[0] = source[0], target[1] = source[1], target[2] = source[2];
            if (image.has_alpha) alpha_[offset(x, y)] = source[3];
        }
    }
    return true;
}

}  // namespace gfx
