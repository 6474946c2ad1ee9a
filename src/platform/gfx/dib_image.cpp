#include "platform/gfx/dib_image.h"

#include <new>

#include "platform/gfx/image_limits.h"

namespace gfx {

bool dib_image::Create(int width, int height, int bits_per_pixel, unsigned flags) {
    Destroy();
    if (bits_per_pixel != 24 && bits_per_pixel != 32) {
        last_error_ = "unsupported depth " + std::to_string(bits_per_pixel);
        return false;
    }
    last_error_ = check_image_size(width, height);
    if (!last_error_.empty()) return false;
    int stride = (width * (bits_per_pixel / 8) + 3) / 4 * 4;
    try {
        memory_.assign(static_cast<size_t>(stride) * static_cast<size_t>(height), 0);
    } catch (const std::bad_alloc&) {
        last_error_ = "out of memory";
        return false;
    }
    width_ = width;
    height_ = height;
    bpp_ = bits_per_pixel;
    stride_ = stride;
    alpha_ = bits_per_pixel == 32 && (flags & create_alpha_channel);
    return true;
}

void dib_image::Destroy() {
    std::vector<uint8_t>().swap(memory_);
    width_ = height_ = bpp_ = stride_ = 0;
    alpha_ = false;
}

uint8_t* dib_image::GetBits() {
    return IsNull() ? nullptr : memory_.data() + static_cast<size_t>(height_ - 1) * static_cast<size_t>(stride_);
}

const uint8_t* dib_image::row(int y) const {
    return memory_.data() + static_cast<size_t>(height_ - 1 - y) * static_cast<size_t>(stride_);
}

int32_t dib_image::Load(const std::string& path) {
    Destroy();
    raster image;
    if (!load_image(path, image_format::unknown, image, last_error_) || !assign_raster(image)) {
        Destroy();
        return image_failed;
    }
    return image_ok;
}

int32_t dib_image::Save(const std::string& path) const {
    image_format format = platform_format_for_name(path);
    if (format == image_format::unknown) {
        last_error_ = "no encoder for the file name " + path;
        return image_failed;
    }
    return Save(path, format);
}

int32_t dib_image::Save(const std::string& path, image_format format) const {
    if (IsNull()) {
        last_error_ = "no image to save";
        return image_failed;
    }
    raster image;
    try {
        image = to_raster();
    } catch (const std::bad_alloc&) {
        last_error_ = "out of memory";
        return image_failed;
    }
    return save_image(image, path, format, last_error_) ? image_ok : image_failed;
}

raster dib_image::to_raster() const {
    raster image(width_, height_, alpha_);
    size_t bytes = static_cast<size_t>(bpp_ / 8);
    for (int y = 0; y < height_; ++y) {
        const uint8_t* source = row(y);
        uint8_t* target = image.row(y);
        for (int x = 0; x < width_; ++x, source += bytes, target += 4) {
            target[0] = source[0], target[1] = source[1], target[2] = source[2];
            target[3] = alpha_ ? source[3] : 255;
        }
    }
    return image;
}

bool dib_image::assign_raster(const raster& image) {
    if (!Create(image.width, image.height, image.has_alpha ? 32 : 24, image.has_alpha ? create_alpha_channel : 0))
        return false;
    size_t bytes = static_cast<size_t>(bpp_ / 8);
    for (int y = 0; y < height_; ++y) {
        const uint8_t* source = image.row(y);
        uint8_t* target = memory_.data() + static_cast<size_t>(height_ - 1 - y) * static_cast<size_t>(stride_);
        for (int x = 0; x < width_; ++x, source += 4, target += bytes) {
            target[0] = source[0], target[1] = source[1], target[2] = source[2];
            if (bytes == 4) target[3] = source[3];
        }
    }
    return true;
}

}  // namespace gfx
