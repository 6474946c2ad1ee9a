/*
 * Bounds picture sizes: sides of 1 to 65535, and a pixel count no larger than the environment
 * limit or 1 << 27.
 */
#include "platform/gfx/image_limits.h"

#include "platform/sys/env_numbers.h"

namespace gfx {

uint64_t max_image_pixels() { return sys::positive_env_number("LUMIVANE_MAX_IMAGE_PIXELS", uint64_t{1} << 27); }

std::string check_image_size(int64_t width, int64_t height) {
    if (width <= 0 || height <= 0)
        return "image has no pixels (" + std::to_string(width) + " x " + std::to_string(height) + ")";
    // The product is reached only when both sides are at most 65535, so it stays below 2^32.
    if (width > max_image_side || height > max_image_side ||
        static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > max_image_pixels())
        return "image of " + std::to_string(width) + " x " + std::to_string(height) +
               " pixels exceeds the configured limit";
    return {};
}

}  // namespace gfx
