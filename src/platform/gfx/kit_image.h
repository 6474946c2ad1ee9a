// The imaging kit's picture: true colour (24 bits, with an optional alpha layer) or
// palette (up to 256 entries, 8-bit indices), addressed bottom-up: y = 0 is the bottom
// row. Colours travel as RGBQUAD words (blue in bits 0-7, red in bits 16-23). Loading and
// saving take the kit's format numbers (image_format); decoders find the format from the
// content whatever the number says.
// The pixels are held once (pixel_buffer.h): a true-colour picture keeps 3 bytes a pixel,
// or 4 with its alpha beside the colour. A copy shares them until one of the two writes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/image_codec.h"
#include "platform/gfx/pixel_buffer.h"
#include "platform/gfx/pixel_view.h"
#include "platform/gfx/raster.h"

namespace gfx {

class kit_image {
public:
    kit_image() = default;
    kit_image(const kit_image&) = default;
    kit_image& operator=(const kit_image&) = default;
    virtual ~kit_image() = default;

    // bits_per_pixel 24, or 8 with a grey palette of 256 entries.
    bool Create(int width, int height, int bits_per_pixel);
    void Destroy();
    bool IsValid() const { return !pixels_.empty(); }
    int GetWidth() const { return pixels_.width(); }
    int GetHeight() const { return pixels_.height(); }
    int GetBpp() const { return palette_.empty() ? 24 : 8; }

    int GetNumColors() const { return static_cast<int>(palette_.size()); }
    uint32_t GetPaletteColor(int index) const;
    void SetPaletteColor(int index, uint32_t rgbquad);
    // The entry closest to the colour (sum of squared channel differences; first of equals).
    int GetNearestIndex(uint32_t rgbquad) const;

    bool AlphaIsValid() const { return alpha_; }
    // Opaque; a palette picture takes no alpha layer.
    void AlphaCreate();
    uint8_t AlphaGet(int x, int y) const;
    void AlphaSet(int x, int y, uint8_t alpha);

    // Coordinates outside the picture read 0 and write nothing.
    uint32_t GetPixelColor(int x, int y) const;
    // A palette picture stores the nearest entry; alpha is left as it is.
    void SetPixelColor(int x, int y, uint32_t rgbquad);
    uint8_t GetPixelIndex(int x, int y) const;
    void SetPixelIndex(int x, int y, uint8_t index);

    bool Load(const std::string& path, image_format format);
    bool Save(const std::string& path, image_format format) const;
    const std::string& GetLastError() const { return last_error_; }

    raster to_raster() const;
    // Takes true-colour pixels of 3 or 4 bytes (the fourth alpha when alpha says so).
    void assign_pixels(pixel_buffer pixels, bool alpha);
    // Hands the pixels over (for reuse of their memory); the picture is empty afterwards.
    pixel_buffer take_pixels();
    // The pixels where they lie, valid until the picture changes.
    pixel_view view() const;

private:
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < GetWidth() && y < GetHeight(); }
    const uint8_t* at(int x, int y) const {
        return pixels_.bottom_row(y) + static_cast<size_t>(x) * static_cast<size_t>(pixels_.pixel_bytes());
    }
    // The pixel to write, in memory no other copy shares; null when that cannot be had.
    uint8_t* writable(int x, int y);

    pixel_buffer pixels_;
    bool alpha_ = false;             // 4 bytes a pixel, the fourth alpha
    std::vector<uint32_t> palette_;  // RGBQUAD words; empty for true colour
    mutable std::string last_error_;
};

}  // namespace gfx
