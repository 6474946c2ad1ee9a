/*
 * Rebuilds the filter editor's picture as a list of steps: tone tables, saturation and kernels.
 * The pixels are made either from the file's rows or carried on from pixels already filtered.
 * editor_origin and steps_carried compare the recipe of an earlier make with the current one, and
 * add_editor_steps skips the steps whose effect is already carried. make first produces pixels
 * with every step before the first kernel applied. It then runs each kernel in row bands, each
 * band followed by the pixel steps up to the next kernel. Steps added after make are not applied.
 */
#include "imaging/bws_filter_rebuild.h"

#include <algorithm>
#include <map>

#include "foundation/trace/bws_trace.h"
#include "imaging/bws_file_fingerprint.h"
#include "imaging/bws_fast_image.h"
#include "imaging/bws_filter_history.h"
#include "imaging/bws_kernel_rows.h"
#include "imaging/bws_named_filters.h"
#include "platform/gfx/row_bands.h"

// kind decides which fields matter: values for table and saturation, and weights, size, divisor
// and offset for kernel.
struct filtered_rows::step {
    enum kind_t { table, saturation, kernel } kind = table;
    tone_table values{};  // the channel table, or the saturation table
    std::vector<int> weights;
    int size = 0, divisor = 0, offset = 0;
};

// The steps in the order add_editor_steps takes them.
std::vector<std::string> editor_origin(const std::string& file, const filter_tones& tones,
                                       std::span<const std::string> filters) {
    // An unreadable file gives an empty fingerprint, which steps_carried then refuses.
    std::vector<std::string> origin{file, file_fingerprint(file)};
    // A neutral 50 adds no entry, exactly as add_editor_steps adds no step under the same
    // conditions. This keeps entry i + 2 matched with step i.
    if (tones.brightness != 50 || tones.contrast != 50)
        origin.push_back(format_text("tones %d %d", tones.brightness, tones.contrast));
    if (tones.saturation != 50) origin.push_back(format_text("saturation %d", tones.saturation));
    for (const std::string& filter : filters) origin.push_back("filter " + filter);
    return origin;
}

// For example, before {file, fp, "tones 60 50"} and now {file, fp, "tones 60 50", "filter a"} give
// 1, one step already carried. A shorter now, any difference in the shared prefix or an empty
// fingerprint gives -1.
int steps_carried(const std::vector<std::string>& before, const std::vector<std::string>& now) {
    constexpr size_t file_names = 2;
    // The size checks come first, so now[1] is known to exist.
    if (before.size() < file_names || now.size() < before.size() || now[1].empty()) return -1;
    if (!std::equal(before.begin(), before.end(), now.begin())) return -1;
    return static_cast<int>(before.size() - file_names);
}

namespace {

// The rows a band of a kernel reads: its own where they lie, which it reads before it
// writes over them, and those of the bands beside it as they were before any band began.
class band_source final : public gfx::pixel_rows {
public:
    band_source(const gfx::row_shape& shape, const gfx::pixel_buffer& pixels, int top, int end, int first_read,
                const std::map<int, std::vector<uint8_t>>& kept)
        : pixel_rows(shape), pixels_(pixels), top_(top), end_(end), next_row_(first_read), kept_(kept) {}
    const uint8_t* next(uint8_t*) override {
        const int y = next_row_++;
        // Rows are handed out in order starting at first_read. A row of the band comes from the
        // live buffer, and a row outside it comes from kept, where at throws if that row was never
        // kept.
        return y >= top_ && y < end_ ? pixels_.top_row(y) : kept_.at(y).data();
    }

private:
    const gfx::pixel_buffer& pixels_;
    int top_, end_, next_row_;
    const std::map<int, std::vector<uint8_t>>& kept_;
};

}  // namespace

filtered_rows::filtered_rows() = default;
filtered_rows::~filtered_rows() = default;

bool filtered_rows::open(const std::string& file, std::string& error) {
    file_ = file;
    // A file that opens but reports a width of 0 or less also counts as a failed load.
    if (!file_rows_.open(file, error) || file_rows_.width() <= 0) {
        trace_load_failure(file, error);
        return false;
    }
    shape_ = {file_rows_.width(), file_rows_.height(), 4, false};
    set_alpha(file_rows_.has_alpha());
    return true;
}

// Only the shape and alpha are recorded; make_room prepares the pixels when make runs.
void filtered_rows::carry_on(gfx::pixel_buffer& pixels, const std::string& file) {
    file_ = file;
    carried_ = true;
    shape_ = {pixels.width(), pixels.height(), 4, false};
    set_alpha(pixels.pixel_bytes() == 4);
}

bool filtered_rows::make_room(gfx::pixel_buffer& pixels, std::string& error) {
    // make_own comes first. When the buffer's bytes per pixel differ from the steps', its fourth
    // bytes are dropped in place, and either failure is reported as out of memory.
    if (pixels.make_own() && (pixels.pixel_bytes() == pixel_bytes() || pixels.drop_fourth_bytes())) return true;
    error = "out of memory";
    return false;
}

void filtered_rows::add_editor_steps(const filter_tones& tones, std::span<const std::string> filters,
                                     cl_filter_status& status, int carried) {
    int step = 0;
    // Steps are counted in origin order. The first carried ones still add their status text but
    // are not added again, because their effect is already in the carried pixels.
    auto fresh = [&step, carried] { return step++ >= carried; };
    if (tones.brightness != 50 || tones.contrast != 50) {
        if (tones.brightness != 50) status.add(format_text("Brightness: %d", tones.brightness));
        if (tones.contrast != 50) status.add(format_text("Contrast: %d", tones.contrast));
        // Brightness and contrast make one step, matching the single "tones" entry in
        // editor_origin.
        if (fresh())
            add_table(brightness_contrast_table(brightness_offset(tones.brightness), contrast_percent(tones.contrast)));
    }
    if (tones.saturation != 50) {
        status.add(format_text("Saturation: %d", tones.saturation));
        if (fresh()) add_saturation(saturation_offset(tones.saturation));
    }
    int number = 0;
    for (const std::string& filter : filters) {
        status.add(filter);
        BWS_TRACE("cl_dialog_command::dc_image_filters")("Filter %d: %s", number++, filter);
        if (fresh()) add_named_filter(filter);
    }
}

// Tables that follow each other are made one.
void filtered_rows::add_table(const tone_table& table) {
    // For example, tables a then b become one table with c[v] = b[a[v]], so one pass does both.
    if (!steps_.empty() && steps_.back().kind == step::table) {
        for (uint8_t& v : steps_.back().values) v = table[v];
        return;
    }
    steps_.push_back({step::table, table, {}, 0, 0, 0});
}

void filtered_rows::add_saturation(int offset) { steps_.push_back({step::saturation, saturation_table(offset), {}, 0, 0, 0}); }

void filtered_rows::add_kernel(const int* kernel, int size, int divisor, int offset) {
    // A size of 0 or less stores no weights.
    const size_t taps = size > 0 ? static_cast<size_t>(size) * static_cast<size_t>(size) : 0;
    steps_.push_back({step::kernel, {}, std::vector<int>(kernel, kernel + taps), size, divisor, offset});
    set_alpha(false);
}

bool filtered_rows::add_named_filter(const std::string& text) {
    named_filter filter;
    if (!find_named_filter(text, filter)) return false;
    // A size of 0 marks a gamma curve, kept as a table so it merges with neighbouring tables.
    if (filter.size == 0) {
        add_table(gamma_table(filter.g));
        set_alpha(false);
    } else {
        add_kernel(filter.weights, filter.size, filter.divisor, filter.offset);
    }
    return true;
}

size_t filtered_rows::next_kernel(size_t from) const {
    while (from < steps_.size() && steps_[from].kind != step::kernel) ++from;
    return from;
}

void filtered_rows::apply_pixel_steps(size_t first, size_t last, uint8_t* row) const {
    const size_t bytes = static_cast<size_t>(pixel_bytes()), count = shape_.row_bytes();
    for (size_t s = first; s < last; ++s) {
        const tone_table& t = steps_[s].values;
        if (steps_[s].kind == step::saturation) {
            for (size_t i = 0; i < count; i += bytes) saturate_pixel(row + i, t);
        } else if (bytes == 3) {
            // At 3 bytes every byte is a colour channel; at 4 bytes the fourth byte is left
            // untouched.
            for (size_t i = 0; i < count; ++i) row[i] = t[row[i]];
        } else {
            for (size_t i = 0; i < count; i += 4) row[i] = t[row[i]], row[i + 1] = t[row[i + 1]], row[i + 2] = t[row[i + 2]];
        }
    }
}

bool filtered_rows::read_file(gfx::pixel_buffer& pixels, size_t kernel, std::string& error) {
    // The file's alpha is dropped on the way in when the steps drop it.
    file_rows_.use_pixel_bytes(pixel_bytes());
    // The steps before the first kernel run on each row as it is decoded, so no second pass over
    // the rows is needed for them.
    return gfx::decode_into(file_rows_, pixels, error, [&](uint8_t* row) { apply_pixel_steps(0, kernel, row); });
}

void filtered_rows::run_pixel_steps_in_bands(size_t first, size_t last, gfx::pixel_buffer& pixels) const {
    if (first == last) return;
    gfx::for_row_bands(gfx::row_band_starts(height()), [&](int top, int end) {
        for (int y = top; y < end; ++y) apply_pixel_steps(first, last, pixels.top_row(y));
    });
}

void filtered_rows::run_kernel_in_bands(size_t kernel, size_t last, gfx::pixel_buffer& pixels) const {
    const step& k = steps_[kernel];
    // For example, size 5 reads 2 rows above and 2 below, while size 4 reads 2 above and 1 below.
    const int above = std::max(k.size, 0) / 2, below = std::max(k.size - above - 1, 0);
    const std::vector<int> starts = gfx::row_band_starts(height());
    // The corner is taken before any band writes, so every band pads with the original top-left
    // pixel.
    const std::vector<uint8_t> corner(pixels.top_row(0), pixels.top_row(0) + pixel_bytes());
    // Each band writes its results over its own rows, so the rows it reads beyond them are
    // kept as they are before any band starts.
    std::map<int, std::vector<uint8_t>> kept;
    auto keep = [&](int y) {
        if (y >= 0 && y < height() && !kept.count(y)) kept[y].assign(pixels.top_row(y), pixels.top_row(y) + shape_.row_bytes());
    };
    for (size_t band = 0; band + 1 < starts.size(); ++band) {
        // Only rows next to a band boundary are copied: those just above each band's start and
        // those just below its end that lie inside the image.
        for (int y = starts[band] - above; y < starts[band]; ++y) keep(y);
        for (int y = starts[band + 1]; y < starts[band + 1] + below; ++y) keep(y);
    }
    gfx::for_row_bands(starts, [&](int top, int end) {
        // Reading starts at the first needed row above the band, clamped at row 0.
        band_source source(shape_, pixels, top, end, std::max(top - above, 0), kept);
        kernel_rows rows(k.weights.data(), k.size, k.divisor, k.offset, source, top, corner.data());
        for (int y = top; y < end; ++y) {
            uint8_t* row = pixels.top_row(y);
            rows.next(row);
            // After the kernel, the pixel steps up to the next kernel run on the row while it is
            // still at hand.
            apply_pixel_steps(kernel + 1, last, row);
        }
    });
}

bool filtered_rows::make(gfx::pixel_buffer& pixels, std::string& error) {
    const size_t first_kernel = next_kernel(0);
    const bool made = carried_ ? make_room(pixels, error) : read_file(pixels, first_kernel, error);
    // Carried pixels were never decoded, so the leading pixel steps run here; read_file applies
    // them during decoding instead.
    if (made && carried_) run_pixel_steps_in_bands(0, first_kernel, pixels);
    if (!made) {
        trace_load_failure(file_, error);
        return false;
    }
    // Each kernel runs over the whole picture before the next one starts, since the next reads the
    // finished rows around it.
    for (size_t kernel = first_kernel; kernel < steps_.size();) {
        const size_t last = next_kernel(kernel + 1);
        run_kernel_in_bands(kernel, last, pixels);
        kernel = last;
    }
    return true;
}
