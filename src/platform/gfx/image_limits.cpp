#include "platform/gfx/image_limits.h"

#include <cstdlib>
#include <string_view>

namespace gfx {

uint64_t max_image_pixels() {
    constexpr uint64_t fallback = uint64_t{1} << 27;
    const char* text = std::getenv("LUMIVANE_MAX_IMAGE_PIXELS");
    if (!text || !*text) return fallback;
    char* end = nullptr;
    unsigned long long value = std::strtoull(text, &end, 10);
    if (*end != '\0' || value == 0 || std::string_view(text).find('-') != std::string_view::npos) return fallback;
    return value;
}

std::string check_image_size(int64_t width, int64_t height) {
    if (width <= 0 || height <= 0)
        return "image has no pixels (" + std::to_string(width) + " x " + std::to_string(height) + ")";
    if (width > max_image_side || height > max_image_side ||
        static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > max_image_pixels())
        return "image of " + std::to_string(width) + " x " + std::to_string(height) +
               " pixels exceeds the configured limit";
    return {};
}

}  // namespace gfx
