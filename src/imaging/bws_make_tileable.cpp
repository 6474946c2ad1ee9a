// Making a texture repeat without seams: the image is blended with a copy of itself moved
// by half its size, each weighted by a mask that is high at its own centre and low at its
// border, so the input's seams (in the middle of the moved copy) are covered by the input
// and the result's borders, taken from the input's middle, wrap without a seam. Only the
// input's colours stand whole in memory: each of the five files is written from rows made as the
// encoder asks for them, the five side by side on the image workers.
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "foundation/files/bws_folders.h"
#include "foundation/trace/bws_message_names.h"
#include "foundation/trace/bws_trace.h"
#include "imaging/bws_fast_image.h"
#include "imaging/bws_image_methods.h"
#include "imaging/bws_image_numbers.h"
#include "platform/gfx/image_codec.h"
#include "platform/gfx/worker_pool.h"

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

// The rows of one W x H picture of 24 bits, row y made by fill(y, row) into the reader's space.
class made_rows final : public gfx::pixel_rows {
public:
    using maker = std::function<void(int y, uint8_t* row)>;
    made_rows(int width, int height, maker fill) : pixel_rows({width, height, 3, false}), fill_(std::move(fill)) {}
    const uint8_t* next(uint8_t* space) override {
        fill_(next_row_++, space);
        return space;
    }

private:
    maker fill_;
    int next_row_ = 0;
};

// Saves each picture to its file, side by side on the image workers where they are free,
// else one after the other; answers whether the last was saved.
bool save_side_by_side(std::vector<std::pair<made_rows*, std::string>> pictures) {
    std::vector<char> saved(pictures.size(), 0);
    gfx::run_side_by_side(pictures.size(), [&](size_t i) {
        std::string error;
        saved[i] = gfx::save_image_by_name(*pictures[i].first, pictures[i].second, error);
    });
    return saved.back() != 0;
}

// The input's colours, 3 bytes a pixel (the alpha plays no part), decoded on a thread of
// their own; a failure is traced as a failed load.
bool load_colours(const std::string& input, gfx::pixel_buffer& pixels) {
    gfx::file_rows file;
    std::string error;
    if (file.open(input, error)) {
        file.use_pixel_bytes(3);
        if (gfx::decode_into(file, pixels, error)) return true;
    }
    trace_load_failure(input, error);
    return false;
}

void put_grey(uint8_t* pixel, int value) { pixel[0] = pixel[1] = pixel[2] = int_to_channel(value); }

}  // namespace

bool make_tileable(const std::string& input, const std::string& output, const std::string& mode) {
    const char* method = "SEXT_calls::dll_call_make_tileable";
    gfx::pixel_buffer source;
    if (!load_colours(input, source)) {
        BWS_TRACE(method, TRACE_KIND_ERROR)("Could not load image: %s", name_for_message(input));
        return false;
    }
    // An odd last column or row is dropped, so the copy moves by exactly half.
    const int width = source.width() & ~1, height = source.height() & ~1;
    if (width < 2 || height < 2) {
        BWS_TRACE(method, TRACE_KIND_ERROR)("Image too small to make tileable: %s", name_for_message(input));
        return false;
    }
    const int half_width = width / 2, half_height = height / 2;
    const bool radial = mode == "r";
    const std::string kind = radial ? "radial" : "linear";
    const tile_mask mask(width, height, radial);

    // Pixel x of the input's row y, and of the moved copy's row y: the input's pixel half
    // a width and half a height on, wrapping around.
    auto own = [&](int y) { return source.top_row(y); };
    auto moved = [&](int y) { return source.top_row((y + half_height) % height); };
    auto at = [&](const uint8_t* row, int x) { return row + static_cast<ptrdiff_t>(x) * 3; };
    auto moved_at = [&](const uint8_t* row, int x) { return at(row, (x + half_width) % width); };

    // M: the weight of each pixel; N: the weight at the place its moved pixel came from.
    // Each picture's rows are made by the thread that saves it, with weights of its own.
    auto weights = [&](int y, std::vector<int>& m, std::vector<int>& n) {
        m.resize(static_cast<size_t>(width)), n.resize(static_cast<size_t>(width));
        mask.row(y, 0, m);
        mask.row((y + half_height) % height, half_width, n);
    };
    made_rows shifted(width, height, [&](int y, uint8_t* row) {
        const uint8_t* from = moved(y);
        for (int x = 0; x < width; ++x, row += 3) std::copy_n(moved_at(from, x), 3, row);
    });
    std::vector<int> mask_weights(static_cast<size_t>(width));
    made_rows mask_rows(width, height, [&](int y, uint8_t* row) {
        mask.row(y, 0, mask_weights);
        for (int x = 0; x < width; ++x, row += 3) put_grey(row, mask_weights[x]);
    });
    // The merge images hold each picture's share of the red channel.
    std::vector<int> m1, n1, m2, n2, m3, n3;
    made_rows merge1(width, height, [&](int y, uint8_t* row) {
        weights(y, m1, n1);
        const uint8_t* from = own(y);
        for (int x = 0; x < width; ++x, row += 3) put_grey(row, at(from, x)[2] * m1[x] / (m1[x] + n1[x]));
    });
    made_rows merge2(width, height, [&](int y, uint8_t* row) {
        weights(y, m2, n2);
        const uint8_t* from = moved(y);
        for (int x = 0; x < width; ++x, row += 3) put_grey(row, moved_at(from, x)[2] * n2[x] / (m2[x] + n2[x]));
    });
    made_rows result(width, height, [&](int y, uint8_t* row) {
        weights(y, m3, n3);
        const uint8_t *mine = own(y), *theirs = moved(y);
        for (int x = 0; x < width; ++x, row += 3) {
            const uint8_t *a = at(mine, x), *b = moved_at(theirs, x);
            // Summed before the one division, so equal colours blend back to themselves.
            for (int c = 0; c < 3; ++c) row[c] = int_to_channel((b[c] * n3[x] + a[c] * m3[x]) / (m3[x] + n3[x]));
        }
    });

    // The working images are kept beside each other in the private temporary folder for a
    // look at how the blend came about; only the result decides the answer.
    const std::string temporary = get_temporary_directory();
    if (save_side_by_side({{&shifted, temporary + "diagonal.png"},
                           {&mask_rows, temporary + kind + "_mask.png"},
                           {&merge1, temporary + kind + "_merge1.png"},
                           {&merge2, temporary + kind + "_merge2.png"},
                           {&result, output}}))
        return true;
    BWS_TRACE(method, TRACE_KIND_ERROR)("Could not save image: %s", name_for_message(output));
    return false;
}
