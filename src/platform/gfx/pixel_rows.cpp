#include "platform/gfx/pixel_rows.h"

#include <cstring>

namespace gfx {

pixel_rows rows_of(const raster& image) {
    return {image.width, image.height, 4, image.has_alpha, [&image](int y) { return image.row(y); }};
}

bool to_raster(const pixel_rows& rows, raster& image) {
    image = raster(rows.width, rows.height, rows.has_alpha);
    for (int y = 0; y < rows.height; ++y) {
        const uint8_t* source = rows.row(y);
        if (!source) return false;
        uint8_t* target = image.row(y);
        if (rows.pixel_bytes == 4 && rows.has_alpha) {
            std::memcpy(target, source, static_cast<size_t>(rows.width) * 4);
            continue;
        }
        for (int x = 0; x < rows.width; ++x, source += rows.pixel_bytes, target += 4)
            target[0] = source[0], target[1] = source[1], target[2] = source[2];
    }
    return true;
}

bool copy_into(const raster& image, pixel_target& target, std::string& error) {
    if (!target.allocate(image.width, image.height, image.has_alpha, error)) return false;
    const size_t bytes = static_cast<size_t>(target.pixel_bytes());
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* source = image.row(y);
        uint8_t* row = target.row(y);
        if (bytes == 4) {
            std::memcpy(row, source, static_cast<size_t>(image.width) * 4);
            if (!image.has_alpha)
                for (int x = 0; x < image.width; ++x) row[4 * x + 3] = 255;
            continue;
        }
        for (int x = 0; x < image.width; ++x, source += 4, row += bytes)
            row[0] = source[0], row[1] = source[1], row[2] = source[2];
    }
    return true;
}

}  // namespace gfx
