/*
 * Helpers shared by the encoders. bgra_rows widens each row that pixel_rows gives to four bytes a
 * pixel when needed, place_rows_bottom_up writes those rows into a file buffer in reverse order,
 * and put_file hands a finished buffer to the output in one call.
 */
#include "platform/gfx/codecs/codec_set.h"

#include <cstring>

namespace gfx::codecs {

bgra_rows::bgra_rows(pixel_rows& rows)
    : rows_(rows), space_(rows.shape().row_bytes()), wide_(rows.pixel_bytes() == 4 ? 0 : static_cast<size_t>(rows.width()) * 4) {}

const uint8_t* bgra_rows::next(std::string& error) {
    const uint8_t* row = rows_.next(space_.data());
    if (!row) {
        error = "the picture's rows could not be read";
        return nullptr;
    }
    // wide_ is empty when the rows already carry four bytes a pixel, and the row is then returned
    // as read, with no copy.
    if (wide_.empty()) return row;
    convert_row(row, rows_.pixel_bytes(), wide_.data(), 4, rows_.width());
    return wide_.data();
}

bool place_rows_bottom_up(pixel_rows& image, size_t pixel_bytes, size_t stride, bytes& file, std::string& error) {
    const size_t at = file.size(), width = static_cast<size_t>(image.width());
    const int height = image.height();
    file.resize(at + stride * static_cast<size_t>(height), 0);
    bgra_rows rows(image);
    for (int y = 0; y < height; ++y) {
        const uint8_t* source = rows.next(error);
        if (!source) return false;
        // Picture row y lands in slot height-1-y: with height 4, the top row (y 0) goes to the
        // last slot, 3.
        uint8_t* target = file.data() + at + stride * static_cast<size_t>(height - 1 - y);
        for (size_t x = 0; x < width; ++x) std::memcpy(target + pixel_bytes * x, source + 4 * x, pixel_bytes);
    }
    return true;
}

bool put_file(const bytes& file, const byte_output& output, std::string& error) {
    if (output(file.data(), file.size())) return true;
    error = "cannot write the encoded picture";
    return false;
}

}  // namespace gfx::codecs
