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
