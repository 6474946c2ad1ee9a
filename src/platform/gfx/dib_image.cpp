/*
 * Implements the platform bitmap over a pixel_buffer whose rows are stored bottom row first. Every
 * path that allocates, releases or hands over the pixels also sets the depth and alpha flag, so an
 * empty buffer always goes with depth 0 and no alpha. Loading lets a decoder fill the buffer in
 * place and then records the depth it implies. Both saves go through one wrapper that checks for
 * pixels and turns allocation failure into image_failed; the encoders read the rows through a
 * top-down view.
 */
#include "platform/gfx/dib_image.h"

#include <cstring>
#include <new>

namespace gfx {

bool dib_image::Create(int width, int height, int bits_per_pixel, unsigned flags) {
    if (!allocate(width, height, bits_per_pixel, flags)) return false;
    // Every byte of the block is zeroed, padding included: stride times height, starting from the
    // lowest-addressed row.
    std::memset(pixels_.bottom_row(0), 0, pixels_.stride() * static_cast<size_t>(GetHeight()));
    return true;
}

bool dib_image::allocate(int width, int height, int bits_per_pixel, unsigned flags) {
    // Reset before the depth check, so a failed allocate leaves depth 0 and no alpha.
    bpp_ = 0;
    alpha_ = false;
    if (bits_per_pixel != 24 && bits_per_pixel != 32) {
        pixels_.release();
        last_error_ = "unsupported depth " + std::to_string(bits_per_pixel);
        return false;
    }
    if (!pixels_.allocate(width, height, bits_per_pixel / 8, last_error_)) return false;
    bpp_ = bits_per_pixel;
    // The alpha flag is kept only for 32 bits; a 24-bit image with create_alpha_channel gets no
    // alpha.
    alpha_ = bits_per_pixel == 32 && (flags & create_alpha_channel);
    return true;
}

void dib_image::Destroy() {
    pixels_.release();
    bpp_ = 0;
    alpha_ = false;
}

pixel_buffer dib_image::take_pixels() {
    pixel_buffer taken = std::move(pixels_);
    // The buffer has already been moved out, so Destroy only resets the depth and alpha flag.
    Destroy();
    return taken;
}


uint8_t* dib_image::GetBits() { return IsNull() ? nullptr : row(0); }

int32_t dib_image::Load(const std::string& path) {
    // Decoders write straight into the bitmap: 32 bits for a picture with alpha, else 24.
    bool alpha = false;
    Destroy();
    if (!load_image(path, image_format::unknown, pixels_, alpha, last_error_)) {
        // Destroyed again so that a failed load leaves an empty image with depth 0.
        Destroy();
        return image_failed;
    }
    bpp_ = alpha ? 32 : 24;
    alpha_ = alpha;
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
    return save([&] {
        view_rows rows(view());
        return save_image_by_name(rows, path, last_error_);
    });
}

int32_t dib_image::Save(const std::string& path, image_format format) const {
    return save([&] {
        view_rows rows(view());
        return save_image(rows, path, format, last_error_);
    });
}

pixel_view dib_image::view() const {
    if (IsNull()) return {};
    // The view starts at the top row and steps by minus the stride, so the encoders see rows top
    // row first.
    return {GetWidth(), GetHeight(), bpp_ / 8, alpha_, pixels_.top_row(0), -static_cast<ptrdiff_t>(pixels_.stride()), nullptr};
}

}  // namespace gfx
