// The imaging kit's picture: true colour (24 bits) or palette (up to 256 entries, 8-bit
// indices), with an optional alpha layer, addressed bottom-up: y = 0 is the bottom row.
// Colours travel as RGBQUAD words (blue in bits 0-7, red in bits 16-23). Loading and
// saving take the kit's format numbers (image_format); decoders find the format from the
// content whatever the number says.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/image_codec.h"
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
    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    int GetBpp() const { return palette_.empty() ? 24 : 8; }

    int GetNumColors() const { return static_cast<int>(palette_.size()); }
    uint32_t GetPaletteColor(int index) const;
    void SetPaletteColor(int index, uint32_t rgbquad);
    // The entry closest to the colour (sum of squared channel differences; first of equals).
    int GetNearestIndex(uint32_t rgbquad) const;

    bool AlphaIsValid() const { return !alpha_.empty(); }
    void AlphaCreate();  // opaque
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
    bool assign_raster(const raster& image);

private:
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    size_t offset(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x); }

    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;    // 3 bytes (B, G, R) or 1 index a pixel, bottom row first
    std::vector<uint32_t> palette_;  // RGBQUAD words; empty for true colour
    std::vector<uint8_t> alpha_;     // one byte a pixel when present
    mutable std::string last_error_;
};

}  // namespace gfx
