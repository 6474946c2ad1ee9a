// Square-kernel convolution made one result row at a time, from source rows taken once
// each from the top down, so a picture can be filtered in place or on its way from one
// file to another with only a window of rows in memory. A neighbour outside the picture
// reads pixel (0, 0), so the top-left colour bleeds into every border.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class kernel_rows {
public:
    // Writes source row y (width pixels of pixel_bytes bytes, blue, green, red first) to
    // into; false when the row cannot be had.
    using row_source = std::function<bool(int y, uint8_t* into)>;

    // kernel is size x size weights, row by row, the top row lying above the pixel. A
    // channel becomes its weighted sum divided by divisor (toward zero; 0 divides by
    // nothing), plus offset, clamped to 0..255.
    kernel_rows(const int* kernel, int size, int divisor, int offset, int width, int height, int pixel_bytes,
                row_source source);
    ~kernel_rows();
    kernel_rows(const kernel_rows&) = delete;
    kernel_rows& operator=(const kernel_rows&) = delete;

    // The next result row, from the top: the first three bytes of each pixel of target
    // are written, any others stay. Every source row a result needs is read before it is
    // written, so target may be the source row itself. False when a source row could
    // not be had.
    bool next(uint8_t* target);

private:
    struct state;
    std::unique_ptr<state> state_;
};
