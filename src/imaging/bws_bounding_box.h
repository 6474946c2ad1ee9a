// The box around the pixels that count. It starts inverted (minima at the far edges,
// maxima at 0), so with no counting pixel its crop has no pixels, except that a 1 x 1
// image always crops to itself.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/gfx/pixel_rows.h"

struct bounding_box {
    int xmin, ymin, xmax = 0, ymax = 0;

    bounding_box(int width, int height) : xmin(width - 1), ymin(height - 1) {}
    void add(int x, int y) {
        xmin = std::min(xmin, x), ymin = std::min(ymin, y);
        xmax = std::max(xmax, x), ymax = std::max(ymax, y);
    }
    int width() const { return xmax - xmin + 1; }
    int height() const { return ymax - ymin + 1; }
};

// The box of the pixels that count, from rows handed over one at a time, top row first:
// in each row the pixels left and right of the columns found so far, and the ones between
// only until one counts.
class row_box {
public:
    row_box(int width, int height) : width_(width), height_(height), left_(width) {}

    // counts(x) says whether pixel x of row y counts.
    template <class Counts>
    void add_row(int y, Counts counts) {
        int x = 0;
        while (x < left_ && !counts(x)) ++x;
        bool row_counts = x < left_;
        if (row_counts) left_ = x;
        x = width_ - 1;
        while (x > right_ && !counts(x)) --x;
        if (x > right_) right_ = x, row_counts = true;
        for (x = left_; !row_counts && x <= right_; ++x) row_counts = counts(x);
        if (!row_counts) return;
        if (top_ < 0) top_ = y;
        bottom_ = y;
    }

    bounding_box box() const {
        bounding_box box(width_, height_);
        if (top_ < 0) return box;
        box.add(left_, top_);
        box.add(right_, bottom_);
        return box;
    }

private:
    int width_, height_;
    int left_, right_ = -1, top_ = -1, bottom_ = -1;
};

// The box of the pixels of rows for which counts(pixel) holds, reading every row once;
// false when a row could not be read.
template <class Counts>
bool find_box_in_rows(gfx::pixel_rows& rows, Counts counts, bounding_box& box) {
    row_box found(rows.width(), rows.height());
    std::vector<uint8_t> space(rows.shape().row_bytes());
    const ptrdiff_t bytes = rows.pixel_bytes();
    for (int y = 0; y < rows.height(); ++y) {
        const uint8_t* row = rows.next(space.data());
        if (!row) return false;
        found.add_row(y, [&](int x) { return counts(row + x * bytes); });
    }
    box = found.box();
    return true;
}
