// Laying a second image over the first by the second's alpha, over the area they share.
// Both files are read a row at a time as the merged rows are written, so neither picture
// stands whole in memory.
#include <algorithm>
#include <vector>

#include "foundation/trace/bws_trace.h"
#include "imaging/bws_fast_image.h"
#include "imaging/bws_image_methods.h"
#include "platform/gfx/image_codec.h"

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

}  // namespace

bool merge_alpha_image(const std::string& first, const std::string& second, const std::string& output) {
    const char* method = "SEXT_calls::dll_call_merge_alpha_image";
    gfx::file_rows base, over;
    std::string error;
    // A damaged file may show only at a row: it is reported as the load failure it is.
    auto load_failed = [&](const std::string& name, const std::string& why, const char* text) {
        trace_load_failure(name, why);
        BWS_TRACE(method, TRACE_KIND_ERROR)(text, name);
        return false;
    };
    if (!base.open(first, error)) return load_failed(first, error, "Could not load image1: %s");
    if (!over.open(second, error)) return load_failed(second, error, "Could not load image2: %s");
    const int width = std::min(base.width(), over.width());
    const int height = std::min(base.height(), over.height());
    std::vector<uint8_t> line(static_cast<size_t>(base.width()) * 4);
    bool over_failed = false;
    // Past the shared rows the second file is still read to its end, so damage there fails
    // the merge as loading it whole did.
    auto over_row = [&](int y) { return over_failed ? nullptr : over.row(y); };
    gfx::pixel_rows merged{base.width(), base.height(), 4, base.has_alpha(), [&](int y) -> const uint8_t* {
                               const uint8_t* row = base.row(y);
                               if (!row) return nullptr;
                               std::copy(row, row + line.size(), line.begin());
                               if (y < height) {
                                   const uint8_t* top = over_row(y);
                                   if (!top) return over_failed = true, nullptr;
                                   merge_row(line.data(), top, width);
                               }
                               if (y + 1 == base.height())
                                   for (int rest = height; rest < over.height(); ++rest)
                                       if (!over_row(rest)) return over_failed = true, nullptr;
                               return line.data();
                           }};
    if (gfx::save_image_by_name(merged, output, error)) return true;
    if (!base.error().empty()) return load_failed(first, base.error(), "Could not load image1: %s");
    if (over_failed) return load_failed(second, over.error(), "Could not load image2: %s");
    // The write decides the answer, so a caller never takes a missing file for a merged one.
    BWS_TRACE(method, TRACE_KIND_ERROR)("Could not save image: %s", output);
    return false;
}
