// The box around the pixels that count. It starts inverted (minima at the far edges,
// maxima at 0), so with no counting pixel its crop has no pixels, except that a 1 x 1
// image always crops to itself.
#pragma once

#include <algorithm>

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

// The box of the pixels for which counts(x, y) holds, the same box a test of every pixel
// gives, but found reading only what can still change it: whole rows from the top and the
// bottom until one counts, then in the rows between only the pixels left and right of the
// columns found so far.
template <class Counts>
bounding_box find_box(int width, int height, Counts counts) {
    bounding_box box(width, height);
    auto first_in_row = [&](int y, int from, int to) {  // first counting x in [from, to), or to
        for (int x = from; x < to; ++x)
            if (counts(x, y)) return x;
        return to;
    };
    auto last_in_row = [&](int y, int above) {  // last counting x above `above`, or above
        for (int x = width - 1; x > above; --x)
            if (counts(x, y)) return x;
        return above;
    };
    int top = 0;
    while (top < height && first_in_row(top, 0, width) == width) ++top;
    if (top == height) return box;
    int bottom = height - 1;
    while (bottom > top && first_in_row(bottom, 0, width) == width) --bottom;
    int left = width, right = -1;
    for (int y = top; y <= bottom; ++y) {
        left = first_in_row(y, 0, left);
        right = last_in_row(y, right);
    }
    box.add(left, top);
    box.add(right, bottom);
    return box;
}
