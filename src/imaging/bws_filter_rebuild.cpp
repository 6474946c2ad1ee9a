#include "imaging/bws_filter_rebuild.h"

#include <algorithm>
#include <cstring>

#include "foundation/trace/bws_trace.h"
#include "imaging/bws_file_fingerprint.h"
#include "imaging/bws_fast_image.h"
#include "imaging/bws_filter_history.h"
#include "imaging/bws_named_filters.h"
#include "platform/gfx/threaded_rows.h"

struct filtered_rows::step {
    enum kind_t { table, saturation, kernel } kind = table;
    tone_table values{};  // the channel table, or the saturation table
    std::vector<int> weights;
    int size = 0, divisor = 0, offset = 0;
};

// The steps in the order add_editor_steps takes them.
std::vector<std::string> editor_origin(const std::string& file, const filter_tones& tones,
                                       std::span<const std::string> filters) {
    std::vector<std::string> origin{file, file_fingerprint(file)};
    if (tones.brightness != 50 || tones.contrast != 50)
        origin.push_back(format_text("tones %d %d", tones.brightness, tones.contrast));
    if (tones.saturation != 50) origin.push_back(format_text("saturation %d", tones.saturation));
    for (const std::string& filter : filters) origin.push_back("filter " + filter);
    return origin;
}

int steps_carried(const std::vector<std::string>& before, const std::vector<std::string>& now) {
    constexpr size_t file_names = 2;
    if (before.size() < file_names || now.size() < before.size() || now[1].empty()) return -1;
    if (!std::equal(before.begin(), before.end(), now.begin())) return -1;
    return static_cast<int>(before.size() - file_names);
}

// The steps that work on each pixel alone, from first to last, on the rows of a stage,
// made into the reader's space.
class filtered_rows::pixel_step_rows final : public gfx::pixel_rows {
public:
    pixel_step_rows(gfx::pixel_rows& rows, const std::vector<step>& steps, size_t first, size_t last)
        : pixel_rows(rows.shape()), rows_(rows), steps_(steps), first_(first), last_(last) {}
    const uint8_t* next(uint8_t* space) override;

private:
    gfx::pixel_rows& rows_;
    const std::vector<step>& steps_;
    size_t first_, last_;
};

filtered_rows::filtered_rows() = default;
filtered_rows::~filtered_rows() = default;

bool filtered_rows::open(const std::string& file, std::string& error) {
    file_ = file;
    if (!file_rows_.open(file, error) || file_rows_.width() <= 0) {
        trace_load_failure(file, error);
        return false;
    }
    shape_ = {file_rows_.width(), file_rows_.height(), 4, false};
    set_alpha(file_rows_.has_alpha());
    return true;
}

void filtered_rows::carry_on(gfx::pixel_buffer& pixels) {
    carried_ = &pixels;
    shape_ = {pixels.width(), pixels.height(), 4, false};
    set_alpha(pixels.pixel_bytes() == 4);
}

bool filtered_rows::make_room(gfx::pixel_buffer& pixels, std::string& error) {
    room_ = &pixels;
    if (carried_ != &pixels) return pixels.allocate(width(), height(), pixel_bytes(), error);
    if (pixels.pixel_bytes() == pixel_bytes() || pixels.drop_fourth_bytes()) return true;
    error = "out of memory";
    return false;
}

void filtered_rows::add_editor_steps(const filter_tones& tones, std::span<const std::string> filters,
                                     cl_filter_status& status, int carried) {
    int step = 0;
    auto fresh = [&step, carried] { return step++ >= carried; };
    if (tones.brightness != 50 || tones.contrast != 50) {
        if (tones.brightness != 50) status.add(format_text("Brightness: %d", tones.brightness));
        if (tones.contrast != 50) status.add(format_text("Contrast: %d", tones.contrast));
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
    if (!steps_.empty() && steps_.back().kind == step::table) {
        for (uint8_t& v : steps_.back().values) v = table[v];
        return;
    }
    steps_.push_back({step::table, table, {}, 0, 0, 0});
}

void filtered_rows::add_saturation(int offset) { steps_.push_back({step::saturation, saturation_table(offset), {}, 0, 0, 0}); }

void filtered_rows::add_kernel(const int* kernel, int size, int divisor, int offset) {
    const size_t taps = size > 0 ? static_cast<size_t>(size) * static_cast<size_t>(size) : 0;
    steps_.push_back({step::kernel, {}, std::vector<int>(kernel, kernel + taps), size, divisor, offset});
    set_alpha(false);
}

bool filtered_rows::add_named_filter(const std::string& text) {
    named_filter filter;
    if (!find_named_filter(text, filter)) return false;
    if (filter.size == 0) {
        add_table(gamma_table(filter.g));
        set_alpha(false);
    } else {
        add_kernel(filter.weights, filter.size, filter.divisor, filter.offset);
    }
    return true;
}

const uint8_t* filtered_rows::pixel_step_rows::next(uint8_t* space) {
    const uint8_t* row = rows_.next(space);
    if (!row) {
        error_ = rows_.error();
        return nullptr;
    }
    if (row != space) std::memcpy(space, row, shape().row_bytes());
    const size_t bytes = static_cast<size_t>(pixel_bytes()), count = shape().row_bytes();
    for (size_t s = first_; s < last_; ++s) {
        const tone_table& t = steps_[s].values;
        if (steps_[s].kind == step::saturation) {
            for (size_t i = 0; i < count; i += bytes) saturate_pixel(space + i, t);
        } else if (bytes == 3) {
            for (size_t i = 0; i < count; ++i) space[i] = t[space[i]];
        } else {
            for (size_t i = 0; i < count; i += 4) space[i] = t[space[i]], space[i + 1] = t[space[i + 1]], space[i + 2] = t[space[i + 2]];
        }
    }
    return space;
}

// Each kernel takes the rows of the steps before it; the steps that work on pixels alone
// run on the rows a kernel (or the source) gives.
void filtered_rows::start() {
    if (carried_) {
        const gfx::pixel_buffer& p = *carried_;
        stages_.push_back(std::make_unique<gfx::view_rows>(gfx::pixel_view{
            p.width(), p.height(), p.pixel_bytes(), has_alpha(), p.top_row(0), -static_cast<ptrdiff_t>(p.stride()), nullptr}));
    } else {
        // The file's alpha is dropped on the way in when the steps drop it; the file is
        // read and decoded on a thread of its own.
        file_rows_.use_pixel_bytes(pixel_bytes());
        stages_.push_back(std::make_unique<gfx::threaded_rows>(file_rows_));
    }
    size_t first = 0;
    while (first < steps_.size() && steps_[first].kind != step::kernel) ++first;
    stages_.push_back(std::make_unique<pixel_step_rows>(*stages_.back(), steps_, 0, first));
    while (first < steps_.size()) {
        const step& kernel = steps_[first];
        size_t last = first + 1;
        while (last < steps_.size() && steps_[last].kind != step::kernel) ++last;
        stages_.push_back(
            std::make_unique<kernel_rows>(kernel.weights.data(), kernel.size, kernel.divisor, kernel.offset, *stages_.back()));
        stages_.push_back(std::make_unique<pixel_step_rows>(*stages_.back(), steps_, first + 1, last));
        first = last;
    }
}

const uint8_t* filtered_rows::next(uint8_t* space) {
    if (failed_) return nullptr;
    if (stages_.empty()) start();
    if (room_) space = room_->row_to_fill(next_row_);
    if (!gfx::next_into(*stages_.back(), space)) {
        failed_ = true;
        error_ = stages_.back()->error();
        trace_load_failure(file_, error_);
        return nullptr;
    }
    ++next_row_;
    return space;
}

bool save_filtered_rows(filtered_rows& rows, const std::string& output, gfx::image_format format, std::string& error) {
    if (gfx::save_image(rows, output, format, error)) return true;
    if (rows.failed()) error = rows.error();
    return false;
}
