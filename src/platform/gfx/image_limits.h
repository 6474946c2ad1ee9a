// Bounds that every decoder checks before it allocates, so a damaged or hostile file
// cannot make the library ask for gigabytes.
#pragma once

#include <cstdint>
#include <string>

namespace gfx {

// Largest picture a decoder accepts, in pixels: $LUMIVANE_MAX_IMAGE_PIXELS when it holds a
// positive number, else 134217728 (128 Mi pixels, a 512 MiB raster). Either side may be at
// most 65535 pixels in any case.
uint64_t max_image_pixels();
constexpr int max_image_side = 65535;
// Largest file a loader reads into memory.
constexpr uint64_t max_image_file_bytes = uint64_t{1} << 30;

// An empty text when width x height may be allocated, else the reason.
std::string check_image_size(int64_t width, int64_t height);

}  // namespace gfx
