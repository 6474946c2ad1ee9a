// Laying a second image over the first by the second's alpha, over the area they share.
// Both files are read a row at a time, each decoded on a thread of its own, as the merged
// rows are written, so neither picture stands whole in memory.
#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/trace/bws_message_names.h"
#include "foundation/trace/bws_trace.h"
#include "imaging/bws_fast_image.h"
#include "imaging/bws_image_methods.h"
#include "platform/gfx/image_codec.h"
#include "platform/gfx/threaded_rows.h"

namespace {

// Row of the first image with the row of the second laid over its first width pixels.
void merge_row(uint8_t* base, const uint8_t* over, int width) {
    for (int x = 0; x < width; ++x, base += 4, over += 4) {
        const int a = over[3];
        if (a < 5) continue;
        for (int c = 0; c < 3; ++c)
            base[c] = a >= 251 ? over[c] : static_cast<uint8_t>(((255 - a) * base[c] + a * over[c]) / 255);
    }
}

// The first picture's rows with the second's laid over them. Past the shared rows the
// second file is still read to its end, so damage there fails the merge as loading it
// whole did; failed_input() tells which file failed.
class merged_rows final : public gfx::pixel_rows {
public:
    merged_rows(gfx::pixel_rows& base, gfx::pixel_rows& over)
        : pixel_rows(base.shape()), base_(base), over_(over), shared_width_(std::min(base.width(), over.width())),
          shared_height_(std::min(base.height(), over.height())), space_(over.shape().row_bytes()) {}

    const uint8_t* next(uint8_t* space) override {
        const int y = next_row_++;
        if (!gfx::next_into(base_, space)) return failed(1, base_);
        if (y < shared_height_) {
            const uint8_t* top = over_.next(space_.data());
            if (!top) return failed(2, over_);
            merge_row(space, top, shared_width_);
        }
        if (y + 1 == height())
            for (int rest = shared_height_; rest < over_.height(); ++rest)
                if (!over_.next(space_.data())) return failed(2, over_);
        return space;
    }
    int failed_input() const { return failed_input_; }

private:
    const uint8_t* failed(int input, const gfx::pixel_rows& rows) {
        failed_input_ = input;
        error_ = rows.error();
        return nullptr;
    }

    gfx::pixel_rows &base_, &over_;
    int shared_width_, shared_height_;
    std::vector<uint8_t> space_;
    int next_row_ = 0, failed_input_ = 0;
};

}  // namespace

bool merge_alpha_image(const std::string& first, const std::string& second, const std::string& output) {
    const char* method = "SEXT_calls::dll_call_merge_alpha_image";
    gfx::file_rows base_file, over_file;
    std::string error;
    // A damaged file may show only at a row: it is reported as the load failure it is.
    auto load_failed = [&](const std::string& name, const std::string& why, const char* text) {
        trace_load_failure(name, why);
        BWS_TRACE(method, TRACE_KIND_ERROR)(text, name_for_message(name));
        return false;
    };
    if (!base_file.open(first, error)) return load_failed(first, error, "Could not load image1: %s");
    if (!over_file.open(second, error)) return load_failed(second, error, "Could not load image2: %s");
    gfx::threaded_rows base(base_file), over(over_file);
    merged_rows merged(base, over);
    if (gfx::save_image_by_name(merged, output, error)) return true;
    if (merged.failed_input() == 1) return load_failed(first, merged.error(), "Could not load image1: %s");
    if (merged.failed_input() == 2) return load_failed(second, merged.error(), "Could not load image2: %s");
    // The write decides the answer, so a caller never takes a missing file for a merged one.
    BWS_TRACE(method, TRACE_KIND_ERROR)("Could not save image: %s", name_for_message(output));
    return false;
}
