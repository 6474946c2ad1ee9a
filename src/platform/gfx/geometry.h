// Rectangles and points in pixels: right and bottom are exclusive, as in Windows.
#pragma once

namespace gfx {

struct rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    // Zero or negative width or height counts as empty, so {5,0,5,10} is empty.
    bool empty() const { return right <= left || bottom <= top; }
    // Half-open: {0,0,10,10} contains (9,9) but not (10,0).
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    rect offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    // Negative dx or dy shrinks the rectangle instead.
    rect inflate(int dx, int dy) const { return {left - dx, top - dy, right + dx, bottom + dy}; }
    rect intersect(const rect& o) const;
    bool operator==(const rect&) const = default;
};

struct point {
    int x = 0, y = 0;
    bool operator==(const point&) const = default;
};

inline rect rect::intersect(const rect& o) const {
    rect r{left > o.left ? left : o.left, top > o.top ? top : o.top, right < o.right ? right : o.right,
           bottom < o.bottom ? bottom : o.bottom};
    // Disjoint rectangles collapse to zero size instead of a negative one: {0,0,5,5} with
    // {8,0,10,5} gives {8,0,8,5}, which empty() reports.
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
    return r;
}

}  // namespace gfx
