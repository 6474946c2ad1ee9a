#include "platform/gfx/dib_image.h"

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/gfx/image_limits.h"

namespace gfx {

namespace {

// Large bitmaps are filled in a few huge pages instead of thousands of small ones: the
// page faults of a fresh 4096 x 4096 bitmap cost more than the copy that fills it.
dib_image::pixel_memory allocate_pixels(size_t bytes) {
    constexpr size_t huge_page = size_t{2} << 20;
    if (bytes < huge_page) return dib_image::pixel_memory(static_cast<uint8_t*>(std::malloc(bytes)));
    size_t rounded = (bytes + huge_page - 1) / huge_page * huge_page;
    auto* memory = static_cast<uint8_t*>(std::aligned_alloc(huge_page, rounded));
    if (memory) madvise(memory, rounded, MADV_HUGEPAGE);
    return dib_image::pixel_memory(memory);
}

}  // namespace

// Decoders write straight into the bitmap: 32 bits for a picture with alpha, else 24.
class dib_image::load_target : public pixel_target {
public:
    explicit load_target(dib_image& image) : image_(image) {}
    bool allocate(int width, int height, bool alpha, std::string& error) override {
        bool ok = image_.allocate(width, height, alpha ? 32 : 24, alpha ? create_alpha_channel : 0);
        if (!ok) error = image_.last_error_;
        return ok;
    }
    int pixel_bytes() const override { return image_.bpp_ / 8; }
    uint8_t* row(int y) override { return image_.row(y); }

private:
    dib_image& image_;
};

bool dib_image::Create(int width, int height, int bits_per_pixel, unsigned flags) {
    if (!allocate(width, height, bits_per_pixel, flags)) return false;
    std::memset(memory_.get(), 0, static_cast<size_t>(stride_) * static_cast<size_t>(height_));
    return true;
}

bool dib_image::allocate(int width, int height, int bits_per_pixel, unsigned flags) {
    Destroy();
    if (bits_per_pixel != 24 && bits_per_pixel != 32) {
        last_error_ = "unsupported depth " + std::to_string(bits_per_pixel);
        return false;
    }
    last_error_ = check_image_size(width, height);
    if (!last_error_.empty()) return false;
    int stride = (width * (bits_per_pixel / 8) + 3) / 4 * 4;
    memory_ = allocate_pixels(static_cast<size_t>(stride) * static_cast<size_t>(height));
    if (!memory_) {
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
    memory_.reset();
    width_ = height_ = bpp_ = stride_ = 0;
    alpha_ = false;
}

uint8_t* dib_image::GetBits() { return IsNull() ? nullptr : row(0); }

int32_t dib_image::Load(const std::string& path) {
    Destroy();
    load_target target(*this);
    if (!load_image(path, target, last_error_)) {
        Destroy();
        return image_failed;
    }
    return image_ok;
}

template <class Write>
int32_t dib_image::save(Write write) const {
    if (IsNull()) {
        last_error_ = "no image to save";
        return image_failed;
    }
    try {
        return write() ? image_ok : image_failed;
    } catch (const std::bad_alloc&) {
        last_error_ = "out of memory";
        return image_failed;
    }
}

int32_t dib_image::Save(const std::string& path) const {
    return save([&] { return save_image_by_name(rows(), path, last_error_); });
}

int32_t dib_image::Save(const std::string& path, image_format format) const {
    return save([&] { return save_image(rows(), path, format, last_error_); });
}

pixel_rows dib_image::rows() const {
    return {width_, height_, bpp_ / 8, alpha_, [this](int y) { return row(y); }};
}

}  // namespace gfx
