#include "imaging/bws_filter_rebuild.h"

#include "foundation/trace/bws_trace.h"
#include "imaging/bws_fast_image.h"
#include "imaging/bws_filter_history.h"

bool rebuild_filtered_image(cl_fast_image& image, const std::string& file, const filter_tones& tones,
                            std::span<const std::string> filters, cl_filter_status& status) {
    if (image.Load(file) < 0 || image.GetWidth() <= 0) return false;
    if (tones.brightness != 50 || tones.contrast != 50) {
        if (tones.brightness != 50) status.add(format_text("Brightness: %d", tones.brightness));
        if (tones.contrast != 50) status.add(format_text("Contrast: %d", tones.contrast));
        image.brightness_contrast(brightness_offset(tones.brightness), contrast_percent(tones.contrast));
    }
    if (tones.saturation != 50) {
        status.add(format_text("Saturation: %d", tones.saturation));
        image.saturate(saturation_offset(tones.saturation), 1);
    }
    int number = 0;
    for (const std::string& filter : filters) {
        status.add(filter);
        BWS_TRACE("cl_dialog_command::dc_image_filters")("Filter %d: %s", number++, filter);
        image.apply_filter(filter);
    }
    return true;
}
