// The library's working image for pixel-by-pixel work: a platform bitmap of 24 or 32 bits
// with a cached view of its pixel memory, so a pixel is read and written straight in memory
// and the row address is recomputed only when the row changes. Pixels enter and leave as
// COLORREF (or RGBQUAD for the colour-space work); row 0 is the top row.
#pragma once

#include <cstdint>
#include <string>

#include "imaging/bws_color_space.h"
#include "platform/gfx/dib_image.h"

class cl_fast_image : public gfx::dib_image {
public:
    cl_fast_image();
    ~cl_fast_image() override;

    void reset();
    bool create(int width, int height, int bits_per_pixel, unsigned flags = 0);
    // Answers the platform's result (negative: failure), traced as "Failed to load image".
    int32_t Load(const std::string& path);
    bool make_high_color();
    // Takes size, depth (at least 24 bits) and pixels of source; the alpha flag is not taken.
    bool copy_from(const cl_fast_image& source);

    void refresh_pixel_view();
    void select_row(int y);

    // Outside the image: the message box "Error in GetPixel" (see pixel_error_scope) and white.
    COLORREF get_pixel(int x, int y);
    // Writes outside the image are ignored.
    void set_pixel(int x, int y, COLORREF color);
    void set_pixel_rgb(int x, int y, uint8_t red, uint8_t green, uint8_t blue);
    void set_alpha(int x, int y, uint8_t alpha);
    uint8_t get_alpha(int x, int y);
    RGBQUAD get_pixel_rgbquad(int x, int y);
    void set_pixel_rgbquad(int x, int y, RGBQUAD color);
    std::string debug_text();

    bool swap_grey_background();
    bool brightness_contrast(int brightness, int contrast);
    bool saturate(int offset, int mode);
    bool gamma(float g);
    bool apply_kernel(const int* kernel, int size, int divisor, int offset);
    // One named filter of the filter editor; false for a name it does not know.
    bool apply_filter(const std::string& filter);

    // Finds the image named name in the image folders of application_code, falling back
    // to the common code "comm"; the two last texts are not used.
    bool load_from_application(const std::string& application_code, const std::string& image_name,
                               const std::string& = {}, const std::string& = {});

private:
    void clear_pixel_view();
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < GetWidth() && y < GetHeight(); }
    uint8_t* address(int x, int y);

    uint8_t* row0 = nullptr;
    uint8_t* row_ptr = nullptr;
    uint8_t* pixel_ptr = nullptr;
    int bytes_per_pixel = 0;
    int current_row = -1;
    int pitch = 0;
    int view_bpp = 0;
};

// The trace of a picture that could not be loaded, as Load writes it.
void trace_load_failure(const std::string& path, const std::string& reason);

// While one of these lives, a run of bad pixel reads shows "Error in GetPixel" only once,
// so a faulty loop cannot flood the user with boxes. Every operation that loops over
// pixels opens one; a single read outside any scope shows its own box.
class pixel_error_scope {
public:
    pixel_error_scope();
    ~pixel_error_scope();
    pixel_error_scope(const pixel_error_scope&) = delete;
    pixel_error_scope& operator=(const pixel_error_scope&) = delete;
};
