// Making a texture repeat without seams: the image is blended with a copy of itself moved
// by half its size, each weighted by a mask that is high at its own centre and low at its
// border, so the input's seams (in the middle of the moved copy) are covered by the input
// and the result's borders, taken from the input's middle, wrap without a seam. Only the
// input stands whole in memory: each of the five files is written from rows made as the
// encoder asks for them.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "foundation/files/bws_folders.h"
#include "foundation/trace/bws_trace.h"
#include "imaging/bws_fast_image.h"
#include "imaging/bws_image_methods.h"
#include "imaging/bws_image_numbers.h"
#include "platform/gfx/image_codec.h"

namespace {

// Grey weights 1..255 that depend only on the position, computed for the upper-left
// quarter and mirrored into the other three.
class tile_mask {
public:
    tile_mask(int width, int height, bool radial)
        : width_(width), height_(height), half_width_(width / 2), half_height_(height / 2),
          quarter_(static_cast<size_t>(half_width_) * half_height_) {
        for (int y = 0; y < half_height_; ++y)
            for (int x = 0; x < half_width_; ++x) {
                double u;
                if (radial) {
                    double dx = x - half_width_, dy = y - half_height_;
                    u = 0.5 * std::sqrt(dx * dx / (double(width) * width) + dy * dy / (double(height) * height));
                } else {
                    u = std::max(double(half_width_ - x) / half_width_, double(half_height_ - y) / half_height_);
                }
                quarter_[static_cast<size_t>(y) * half_width_ + x] =
                    static_cast<uint8_t>(std::clamp(double_to_int(255 - 255 * u), 1, 255));
            }
    }

    // The weights of row y, from column `shift` on, wrapping around.
    void row(int y, int shift, std::vector<int>& out) const {
        const uint8_t* quarter = quarter_.data() + static_cast<size_t>(mirrored(y, height_, half_height_)) * half_width_;
        for (int x = 0; x < width_; ++x) out[x] = quarter[mirrored((x + shift) % width_, width_, half_width_)];
    }

private:
    static int mirrored(int v, int size, int half) { return v < half ? v : size - 1 - v; }

    int width_, height_, half_width_, half_height_;
    std::vector<uint8_t> quarter_;
};

// The rows of one W x H picture of 24 bits, each made by fill(y, row) into one line.
gfx::pixel_rows made_rows(int width, int height, std::vector<uint8_t>& line,
                          std::function<void(int y, uint8_t* row)> fill) {
    return {width, height, 3, false, [&line, fill = std::move(fill)](int y) {
                fill(y, line.data());
                return static_cast<const uint8_t*>(line.data());
            }};
}

void put_grey(uint8_t* pixel, int value) { pixel[0] = pixel[1] = pixel[2] = int_to_channel(value); }

}  // namespace

bool make_tileable(const std::string& input, const std::string& output, const std::string& mode) {
    const char* method = "SEXT_calls::dll_call_make_tileable";
    cl_fast_image source;
    if (source.Load(input) < 0) {
        BWS_TRACE(method, TRACE_KIND_ERROR)("Could not load image: %s", input);
        return false;
    }
    // An odd last column or row is dropped, so the copy moves by exactly half.
    const int width = source.GetWidth() & ~1, height = source.GetHeight() & ~1;
    if (width < 2 || height < 2) {
        BWS_TRACE(method, TRACE_KIND_ERROR)("Image too small to make tileable: %s", input);
        return false;
    }
    const int half_width = width / 2, half_height = height / 2;
    const bool radial = mode == "r";
    const std::string kind = radial ? "radial" : "linear";
    const int source_bytes = source.GetBPP() / 8;
    const tile_mask mask(width, height, radial);

    // Pixel x of the input's row y, and of the moved copy's row y: the input's pixel half
    // a width and half a height on, wrapping around.
    auto own = [&](int y) { return source.row(y); };
    auto moved = [&](int y) { return source.row((y + half_height) % height); };
    auto at = [&](const uint8_t* row, int x) { return row + static_cast<ptrdiff_t>(x) * source_bytes; };
    auto moved_at = [&](const uint8_t* row, int x) { return at(row, (x + half_width) % width); };

    // M: the weight of each pixel; N: the weight at the place its moved pixel came from.
    std::vector<int> m(static_cast<size_t>(width)), n(static_cast<size_t>(width));
    auto weights = [&](int y) {
        mask.row(y, 0, m);
        mask.row((y + half_height) % height, half_width, n);
    };
    std::vector<uint8_t> line(static_cast<size_t>(width) * 3);
    gfx::pixel_rows shifted = made_rows(width, height, line, [&](int y, uint8_t* row) {
        const uint8_t* from = moved(y);
        for (int x = 0; x < width; ++x, row += 3) std::copy_n(moved_at(from, x), 3, row);
    });
    gfx::pixel_rows mask_rows = made_rows(width, height, line, [&](int y, uint8_t* row) {
        mask.row(y, 0, m);
        for (int x = 0; x < width; ++x, row += 3) put_grey(row, m[x]);
    });
    // The merge images hold each picture's share of the red channel.
    gfx::pixel_rows merge1 = made_rows(width, height, line, [&](int y, uint8_t* row) {
        weights(y);
        const uint8_t* from = own(y);
        for (int x = 0; x < width; ++x, row += 3) put_grey(row, at(from, x)[2] * m[x] / (m[x] + n[x]));
    });
    gfx::pixel_rows merge2 = made_rows(width, height, line, [&](int y, uint8_t* row) {
        weights(y);
        const uint8_t* from = moved(y);
        for (int x = 0; x < width; ++x, row += 3) put_grey(row, moved_at(from, x)[2] * n[x] / (m[x] + n[x]));
    });
    gfx::pixel_rows result = made_rows(width, height, line, [&](int y, uint8_t* row) {
        weights(y);
        const uint8_t *mine = own(y), *theirs = moved(y);
        for (int x = 0; x < width; ++x, row += 3) {
            const uint8_t *a = at(mine, x), *b = moved_at(theirs, x);
            // Summed before the one division, so equal colours blend back to themselves.
            for (int c = 0; c < 3; ++c) row[c] = int_to_channel((b[c] * n[x] + a[c] * m[x]) / (m[x] + n[x]));
        }
    });

    // The working images are kept beside each other in the private temporary folder for a
    // look at how the blend came about; only the result decides the answer.
    const std::string temporary = get_temporary_directory();
    std::string error;
    gfx::save_image_by_name(shifted, temporary + "diagonal.png", error);
    gfx::save_image_by_name(mask_rows, temporary + kind + "_mask.png", error);
    gfx::save_image_by_name(merge1, temporary + kind + "_merge1.png", error);
    gfx::save_image_by_name(merge2, temporary + kind + "_merge2.png", error);
    if (gfx::save_image_by_name(result, output, error)) return true;
    BWS_TRACE(method, TRACE_KIND_ERROR)("Could not save image: %s", output);
    return false;
}
