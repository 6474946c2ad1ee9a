// Square-kernel convolution made one result row at a time, from source rows taken once
// each from the top down, so a picture can be filtered in place or on its way from one
// file to another with only a window of rows in memory. A neighbour outside the picture
// reads pixel (0, 0), so the top-left colour bleeds into every border.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/gfx/pixel_rows.h"

class kernel_rows final : public gfx::pixel_rows {
public:
    // kernel is size x size weights, row by row, the top row lying above the pixel. A
    // channel becomes its weighted sum divided by divisor (toward zero; 0 divides by
    // nothing), plus offset, clamped to 0..255. The rows are the source's, opaque.
    kernel_rows(const int* kernel, int size, int divisor, int offset, gfx::pixel_rows& source);
    // The result rows of a band of the picture, from first_row down: the source gives its
    // rows from first_row - size / 2 on (from row 0 where that lies above the picture), and
    // corner is the source's pixel (0, 0), the colour outside the picture.
    kernel_rows(const int* kernel, int size, int divisor, int offset, gfx::pixel_rows& source, int first_row,
                const uint8_t* corner);
    ~kernel_rows() override;

    // The next result row, made into space: the first three bytes of each pixel are
    // written, any others stay. Every source row a result needs is read before it is
    // written, so space may be where the source row lies. Null when a source row could
    // not be had.
    const uint8_t* next(uint8_t* space) override;

private:
    struct state;
    std::unique_ptr<state> state_;
};
