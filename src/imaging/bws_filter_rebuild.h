// The filter editor's picture, rebuilt from its file on every change: brightness and
// contrast, then saturation, then the active filters of the history, in this order. The
// three tone settings are 0..100 with 50 meaning unchanged.
#pragma once

#include <span>
#include <string>

class cl_fast_image;
class cl_filter_status;

struct filter_tones {
    int brightness = 50, contrast = 50, saturation = 50;
};

// Integer arithmetic that truncates toward zero: 49 gives a brightness of -5.
inline int brightness_offset(int value) { return (value - 50) * 255 / 50; }
inline int contrast_percent(int value) { return (value - 50) * 100 / 50; }
inline int saturation_offset(int value) { return (value - 50) * 255 / 50; }

// False when the file gives no picture; each step applied adds its message to the status.
bool rebuild_filtered_image(cl_fast_image& image, const std::string& file, const filter_tones& tones,
                            std::span<const std::string> filters, cl_filter_status& status);
