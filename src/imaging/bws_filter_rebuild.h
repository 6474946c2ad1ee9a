// The filter editor's picture, rebuilt from its file on every change: brightness and
// contrast, then saturation, then the active filters of the history, in this order. The
// three tone settings are 0..100 with 50 meaning unchanged.
// The picture is made one row at a time, from the file's rows through every step, so it
// stands in memory only where its rows are put: a kernel holds as many rows as it is high.
// A picture made before may be carried on instead, in its own memory, by the steps that
// follow those it was made with.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "imaging/bws_kernel_rows.h"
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

class filtered_rows final : public gfx::pixel_rows {
public:
    filtered_rows();
    ~filtered_rows() override;

    // False with the reason when the file gives no picture; the failure is traced as a
    // failed load.
    bool open(const std::string& file, std::string& error);
    // The rows are those of pixels, made before (3 bytes a pixel, or 4 with alpha); with
    // make_room on the same pixels the results are written over them.
    void carry_on(gfx::pixel_buffer& pixels);
    // From here on every row is made into pixels.top_row(y), whatever space next() is
    // given; false with the reason when there is no memory for them. The memory of pixels
    // is reused when it fits.
    bool make_room(gfx::pixel_buffer& pixels, std::string& error);

    // The editor's steps; each step adds its message to the status, and each filter a
    // trace line with its number. The first `carried` steps are already in the rows.
    void add_editor_steps(const filter_tones& tones, std::span<const std::string> filters, cl_filter_status& status,
                          int carried = 0);
    void add_table(const tone_table& table);
    void add_saturation(int offset);
    // A square kernel (see kernel_rows.h); the result is opaque from here on.
    void add_kernel(const int* kernel, int size, int divisor, int offset);
    // The named filter of the text; false, and nothing added, for a text that names none.
    bool add_named_filter(const std::string& text);

    // The file's alpha survives when no kernel or gamma step was added: 4 bytes a pixel
    // (blue, green, red, alpha), else 3; shape() says which.

    // The next result row, from the top; no step may be added after the first. Null when
    // the file fails further down: the failure is traced and error() says why.
    const uint8_t* next(uint8_t* space) override;
    int rows_made() const { return next_row_; }
    bool failed() const { return failed_; }

private:
    struct step;
    class pixel_step_rows;
    void start();
    void set_alpha(bool alpha) { shape_.has_alpha = alpha, shape_.pixel_bytes = alpha ? 4 : 3; }

    std::string file_;
    gfx::file_rows file_rows_;
    gfx::pixel_buffer* carried_ = nullptr;  // the picture carried on, or null for the file's
    gfx::pixel_buffer* room_ = nullptr;     // where the rows are made, or null
    std::vector<step> steps_;
    // The stages from the source to the last step, each reading the one before it.
    std::vector<std::unique_ptr<gfx::pixel_rows>> stages_;
    int next_row_ = 0;
    bool failed_ = false;
};

// Saves the rows to output in format, as the encoder asks for them. False with the reason
// when the encoder or the file failed (rows.failed() tells which); the output then stays
// as it was.
bool save_filtered_rows(filtered_rows& rows, const std::string& output, gfx::image_format format, std::string& error);
