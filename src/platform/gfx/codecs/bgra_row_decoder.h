// The row decoder of one of our own formats: each row made as B, G, R, A, 4 bytes a pixel,
// and narrowed where the rows are asked for with 3.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/codecs/codec_set.h"

namespace gfx::codecs {

class bgra_row_decoder : public row_decoder {
public:
    int width() const final { return width_; }
    int height() const final { return height_; }
    bool has_alpha() const final { return alpha_; }
    bool begin(int pixel_bytes, std::string& error) final;
    bool read_row(uint8_t* row, std::string& error) final;

protected:
    // The size the header declares; false with the reason when the limits refuse it.
    bool take_shape(int64_t width, int64_t height, bool alpha, std::string& error);
    // Row y, counted from the top and asked for in order, as width() pixels; alpha is 255
    // where the picture has none.
    virtual bool make_row(int y, uint8_t* pixels, std::string& error) = 0;

private:
    int width_ = 0, height_ = 0;
    bool alpha_ = false;
    int pixel_bytes_ = 4;
    int next_row_ = 0;
    std::vector<uint8_t> line_;  // the row of 4 bytes a pixel when 3 are asked for
};

}  // namespace gfx::codecs
