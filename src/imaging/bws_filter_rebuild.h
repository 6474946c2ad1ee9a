// The filter editor's picture, rebuilt from its file on every change: brightness and
// contrast, then saturation, then the active filters of the history, in this order. The
// three tone settings are 0..100 with 50 meaning unchanged.
// The picture is made in the memory it is shown from: the file's rows are decoded into it
// (on a thread of their own) and go through the steps before the first kernel on their
// way in; each kernel then works over the picture in place, in bands of rows side by side,
// with the same result as on one thread. A picture made before may be carried on instead,
// in its own memory, by the steps that follow those it was made with.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "imaging/bws_tone_tables.h"
#include "platform/gfx/image_codec.h"
#include "platform/gfx/pixel_buffer.h"

class cl_filter_status;

struct filter_tones {
    int brightness = 50, contrast = 50, saturation = 50;
};

// Integer arithmetic that truncates toward zero: 49 gives a brightness of -5.
inline int brightness_offset(int value) { return (value - 50) * 255 / 50; }
inline int contrast_percent(int value) { return (value - 50) * 100 / 50; }
inline int saturation_offset(int value) { return (value - 50) * 255 / 50; }

// What the editor's picture is made from: the file's name and fingerprint, then one name
// for each step, in order. A picture made from a list carries on to any list it begins.
std::vector<std::string> editor_origin(const std::string& file, const filter_tones& tones,
                                       std::span<const std::string> filters);
// How many steps of now a picture made from before already holds; -1 when it cannot be
// carried on to now (another file or fingerprint, or other steps).
int steps_carried(const std::vector<std::string>& before, const std::vector<std::string>& now);

class filtered_rows {
public:
    filtered_rows();
    ~filtered_rows();
    filtered_rows(const filtered_rows&) = delete;
    filtered_rows& operator=(const filtered_rows&) = delete;

    // False with the reason when the file gives no picture; the failure is traced as a
    // failed load.
    bool open(const std::string& file, std::string& error);
    // The picture is that of pixels, made before from file (3 bytes a pixel, or 4 with
    // alpha); make() is then given the same pixels and writes the results over them.
    void carry_on(gfx::pixel_buffer& pixels, const std::string& file);

    // The editor's steps; each step adds its message to the status, and each filter a
    // trace line with its number. The first `carried` steps are already in the picture.
    void add_editor_steps(const filter_tones& tones, std::span<const std::string> filters, cl_filter_status& status,
                          int carried = 0);
    void add_table(const tone_table& table);
    void add_saturation(int offset);
    // A square kernel (see kernel_rows.h); the result is opaque from here on.
    void add_kernel(const int* kernel, int size, int divisor, int offset);
    // The named filter of the text; false, and nothing added, for a text that names none.
    bool add_named_filter(const std::string& text);

    // The file's alpha survives when no kernel or gamma step was added: 4 bytes a pixel
    // (blue, green, red, alpha), else 3.
    const gfx::row_shape& shape() const { return shape_; }
    int width() const { return shape_.width; }
    int height() const { return shape_.height; }
    int pixel_bytes() const { return shape_.pixel_bytes; }
    bool has_alpha() const { return shape_.has_alpha; }

    // Makes the picture in pixels, whose memory is reused when it fits; no step may be
    // added afterwards. False with the reason when there is no memory for it or the file
    // fails further down; the failure is traced as a failed load.
    bool make(gfx::pixel_buffer& pixels, std::string& error);

private:
    struct step;
    // The picture carried on, with memory of its own at the steps' pixel bytes.
    bool make_room(gfx::pixel_buffer& pixels, std::string& error);
    // The file's rows into pixels, each through the steps before the first kernel.
    bool read_file(gfx::pixel_buffer& pixels, size_t kernel, std::string& error);
    // The first kernel at or after step `from`; the count of steps when there is none.
    size_t next_kernel(size_t from) const;
    // The steps that work on each pixel alone, from first to last, on one row.
    void apply_pixel_steps(size_t first, size_t last, uint8_t* row) const;
    void run_pixel_steps_in_bands(size_t first, size_t last, gfx::pixel_buffer& pixels) const;
    // The kernel of step `kernel`, then the steps that work on pixels alone up to last.
    void run_kernel_in_bands(size_t kernel, size_t last, gfx::pixel_buffer& pixels) const;
    void set_alpha(bool alpha) { shape_.has_alpha = alpha, shape_.pixel_bytes = alpha ? 4 : 3; }

    std::string file_;
    gfx::file_rows file_rows_;
    bool carried_ = false;  // the picture is made from the pixels given, not the file
    gfx::row_shape shape_;
    std::vector<step> steps_;
};
