// A picture handed over a row at a time, top row first: the one way rows travel from a
// decoder through operations to an encoder or into a picture in memory, so no picture has
// to stand whole between them. Pixels are B, G, R (3 bytes) or B, G, R, A (4 bytes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/pixel_buffer.h"
#include "platform/gfx/pixel_view.h"
#include "platform/gfx/raster.h"

namespace gfx {

struct row_shape {
    int width = 0, height = 0;
    int pixel_bytes = 4;
    bool has_alpha = false;  // with 4 bytes: the fourth carries alpha, else it is padding
    size_t row_bytes() const { return static_cast<size_t>(width) * static_cast<size_t>(pixel_bytes); }
};

class pixel_rows {
public:
    explicit pixel_rows(const row_shape& shape = {}) : shape_(shape) {}
    virtual ~pixel_rows() = default;
    pixel_rows(const pixel_rows&) = delete;
    pixel_rows& operator=(const pixel_rows&) = delete;

    const row_shape& shape() const { return shape_; }
    int width() const { return shape_.width; }
    int height() const { return shape_.height; }
    int pixel_bytes() const { return shape_.pixel_bytes; }
    bool has_alpha() const { return shape_.has_alpha; }

    // The next row: made into space (shape().row_bytes() bytes of the caller's) or handed
    // out where it lies, valid until the next call. Null when it cannot be made; error()
    // then says why, and no row follows.
    virtual const uint8_t* next(uint8_t* space) = 0;
    const std::string& error() const { return error_; }
    // Whether every row handed out stays where it lies, unchanged, while these rows live,
    // so a reader may keep it without a copy.
    virtual bool rows_stay_put() const { return false; }

protected:
    row_shape shape_;
    std::string error_;
};

// The rows of a picture in memory, handed out where they lie; palette pixels become
// B, G, R in the caller's space.
class view_rows final : public pixel_rows {
public:
    explicit view_rows(const pixel_view& view);
    explicit view_rows(const raster& image);
    // A pixel buffer's rows: 4 bytes a pixel with alpha when alpha says so.
    view_rows(const pixel_buffer& pixels, bool alpha);
    const uint8_t* next(uint8_t* space) override;
    bool rows_stay_put() const override { return view_.pixel_bytes != 1; }

private:
    pixel_view view_;
    int next_row_ = 0;
};

// The next row of rows written into target (rows.shape().row_bytes() bytes); false as
// next() is null.
bool next_into(pixel_rows& rows, uint8_t* target);
// Every row gathered into out (alpha 255 where the rows carry none); false with
// rows.error() when a row could not be made.
bool read_all(pixel_rows& rows, raster& out);
// A row of width pixels from from_bytes to to_bytes (3 or 4) a pixel: a fourth byte
// added is 255, one dropped is lost.
void convert_row(const uint8_t* from, int from_bytes, uint8_t* to, int to_bytes, int width);

}  // namespace gfx
