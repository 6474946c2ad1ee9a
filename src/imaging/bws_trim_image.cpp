// Cropping an image to its content and measuring that content: a pixel counts when it
// is not pure white. Both read the file a row at a time and keep no picture: the crop
// reads it a second time for the rows it writes. The file is decoded on a thread of its
// own while the rows are looked at or encoded.
#include <optional>
#include <vector>

#include "foundation/trace/bws_message_names.h"
#include "foundation/trace/bws_trace.h"
#include "imaging/bws_bounding_box.h"
#include "imaging/bws_fast_image.h"
#include "imaging/bws_image_methods.h"
#include "platform/gfx/image_codec.h"
#include "platform/gfx/threaded_rows.h"

namespace {

// A pixel counts unless it is pure white. A lambda, so the box search inlines it: called
// through a function pointer it cost a call for every pixel looked at.
constexpr auto counts = [](const uint8_t* pixel) { return (pixel[0] & pixel[1] & pixel[2]) != 255; };

// Opens name, traced as a failed load under method when it cannot be read.
bool open_measured(gfx::file_rows& rows, const std::string& name, const char* method) {
    std::string error;
    if (rows.open(name, error)) return true;
    trace_load_failure(name, error);
    BWS_TRACE(method, TRACE_KIND_ERROR)("Could not load image: %s", name_for_message(name));
    return false;
}

// The size and content box of name.
std::optional<image_extent> measure(const std::string& name, const char* method) {
    gfx::file_rows file;
    if (!open_measured(file, name, method)) return std::nullopt;
    gfx::threaded_rows rows(file);
    bounding_box box(rows.width(), rows.height());
    if (!find_box_in_rows(rows, counts, box)) {
        trace_load_failure(name, rows.error());
        BWS_TRACE(method, TRACE_KIND_ERROR)("Could not load image: %s", name_for_message(name));
        return std::nullopt;
    }
    return image_extent{rows.width(), rows.height(), box.xmin, box.ymin, box.xmax, box.ymax};
}

// The box's part of the source's rows, opaque: the crop is saved without alpha, as a copy
// of the picture without the alpha flag is.
class crop_rows final : public gfx::pixel_rows {
public:
    crop_rows(gfx::pixel_rows& source, const image_extent& box)
        : pixel_rows({box.xmax - box.xmin + 1, box.ymax - box.ymin + 1, source.pixel_bytes(), false}),
          source_(source), box_(box), space_(source.shape().row_bytes()) {}

    // The row is handed out where the source holds it.
    const uint8_t* next(uint8_t*) override {
        // Rows above the box are read and passed over.
        for (; skipped_ < box_.ymin; ++skipped_)
            if (!source_.next(space_.data())) return failed();
        const uint8_t* row = source_.next(space_.data());
        return row ? row + static_cast<ptrdiff_t>(box_.xmin) * pixel_bytes() : failed();
    }

private:
    const uint8_t* failed() {
        error_ = source_.error();
        return nullptr;
    }

    gfx::pixel_rows& source_;
    image_extent box_;
    std::vector<uint8_t> space_;
    int skipped_ = 0;
};

}  // namespace

trimmed_size& last_trimmed_size() {
    static trimmed_size size;
    return size;
}

bool trim_image(const std::string& input, const std::string& output) {
    const char* method = "SEXT_calls::dll_call_trim_image";
    std::optional<image_extent> extent = measure(input, method);
    if (!extent) return false;
    gfx::file_rows file;
    if (!open_measured(file, input, method)) return false;
    gfx::threaded_rows source(file);
    crop_rows crop(source, *extent);
    gfx::image_format format = gfx::platform_format_for_name(output);
    std::string error;
    const bool same_picture = file.width() == extent->width && file.height() == extent->height;
    if (crop.width() > 0 && crop.height() > 0 && same_picture && format != gfx::image_format::unknown &&
        gfx::save_image(crop, output, format, error)) {
        last_trimmed_size() = {crop.width(), crop.height()};
        return true;
    }
    BWS_TRACE(method, TRACE_KIND_ERROR)("Could not save image: %s", name_for_message(output));
    return false;
}

std::optional<image_extent> get_image_size(const std::string& file) {
    const char* method = "SEXT_calls::dll_call_get_image_size";
    std::optional<image_extent> extent = measure(file, method);
    if (extent)
        BWS_TRACE(method)("SIZE: %d, %d MIN: %d, %d MAX: %d, %d", extent->width, extent->height, extent->xmin,
                          extent->ymin, extent->xmax, extent->ymax);
    return extent;
}
