// The platform's device-independent bitmap, in the shape of a desktop image class: 24 or
// 32 bits per pixel (byte order blue, green, red[, alpha]), rows padded to four bytes and
// stored bottom row first, so the pitch from one row to the next lower row is negative and
// row y lies at bits() + y * pitch(). Loading and saving go through image_codec.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/gfx/image_codec.h"
#include "platform/gfx/pixel_buffer.h"
#include "platform/gfx/pixel_view.h"
#include "platform/gfx/raster.h"

namespace gfx {

// Result codes of load and save, as the platform's image class answers them.
constexpr int32_t image_ok = 0;
constexpr int32_t image_failed = static_cast<int32_t>(0x80004005u);  // E_FAIL

class dib_image {
public:
    static constexpr unsigned create_alpha_channel = 1;

    dib_image() = default;
    dib_image(const dib_image&) = delete;
    dib_image& operator=(const dib_image&) = delete;
    virtual ~dib_image() = default;

    // Only 24 and 32 bits are made; width and height within image_limits.h.
    bool Create(int width, int height, int bits_per_pixel, unsigned flags = 0);
    void Destroy();
    bool IsNull() const { return pixels_.empty(); }
    int GetWidth() const { return pixels_.width(); }
    int GetHeight() const { return pixels_.height(); }
    int GetBPP() const { return bpp_; }
    int GetPitch() const { return -static_cast<int>(pixels_.stride()); }
    uint8_t* GetBits();
    const uint8_t* GetBits() const { return const_cast<dib_image*>(this)->GetBits(); }
    bool has_alpha_channel() const { return alpha_; }
    // The fourth bytes stay, but the picture is treated and saved as opaque from now on.
    void forget_alpha_channel() { alpha_ = false; }

    // Hands the pixels over whole, without a copy; the image is empty afterwards.
    pixel_buffer take_pixels();

    // Decodes the file (format from the content): a picture with alpha becomes 32 bits with
    // the alpha flag, any other 24 bits. Answers image_ok or image_failed.
    int32_t Load(const std::string& path);
    // Encoder chosen from the file name (platform_format_for_name), or the given format.
    int32_t Save(const std::string& path) const;
    int32_t Save(const std::string& path, image_format format) const;
    const std::string& last_error() const { return last_error_; }

    // Row y (0 is the top row), straight in the bitmap's memory; y must lie inside.
    uint8_t* row(int y) { return pixels_.top_row(y); }
    const uint8_t* row(int y) const { return const_cast<dib_image*>(this)->row(y); }
    // The pixels where they lie (alpha only with the alpha flag).
    pixel_view view() const;

private:
    // Answers write()'s success as a result code, for an image that has pixels.
    template <class Write>
    int32_t save(Write write) const;
    // Create without clearing the pixels, for a caller about to write every row.
    bool allocate(int width, int height, int bits_per_pixel, unsigned flags);

    int bpp_ = 0;
    bool alpha_ = false;
    pixel_buffer pixels_;
    mutable std::string last_error_;
};

}  // namespace gfx
