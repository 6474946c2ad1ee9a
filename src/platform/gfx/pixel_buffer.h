// The pixel memory of one picture, held once: rows of 1, 3 or 4 bytes a pixel, each row
// padded to four bytes, the bottom row first in memory. Copies share the memory; a copy
// that is about to write asks for memory of its own first (make_own), which copies only
// while another copy still shares it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace gfx {

class pixel_buffer {
public:
    // Memory for width x height pixels, not cleared: the caller writes every row. Memory
    // that no other copy shares is kept when it is large enough and not twice too large.
    bool allocate(int width, int height, int pixel_bytes, std::string& error);
    void release();
    // False when memory of its own could not be had.
    bool make_own();
    // Four bytes a pixel become three in the same memory, the fourth of each dropped;
    // false, unchanged, when the memory is shared and no own memory could be had.
    bool drop_fourth_bytes();
    bool empty() const { return !block_; }
    bool shared() const { return block_ && block_.use_count() > 1; }

    int width() const { return width_; }
    int height() const { return height_; }
    int pixel_bytes() const { return bytes_; }
    size_t stride() const { return stride_; }
    // Row y counted from the bottom row; writers call make_own first.
    uint8_t* bottom_row(int y) const { return memory_ + static_cast<size_t>(y) * stride_; }
    // Row y counted from the top row.
    uint8_t* top_row(int y) const { return bottom_row(height_ - 1 - y); }
    // Row y counted from the top row, for the one writer that fills a fresh picture from
    // the top down (a decoder): a large picture's memory gets its pages a band at a time as
    // the rows reach it, so a file whose data ends early costs only the rows it held.
    uint8_t* row_to_fill(int y);

private:
    struct block;
    std::shared_ptr<block> block_;
    uint8_t* memory_ = nullptr;  // the block's memory
    int width_ = 0, height_ = 0, bytes_ = 0;
    size_t stride_ = 0;
};

}  // namespace gfx
