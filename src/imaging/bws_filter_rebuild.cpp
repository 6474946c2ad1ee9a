#include "imaging/bws_filter_rebuild.h"

#include <algorithm>
#include <cstring>

#include "foundation/trace/bws_trace.h"
#include "imaging/bws_file_fingerprint.h"
#include "imaging/bws_fast_image.h"
#include "imaging/bws_filter_history.h"
#include "imaging/bws_named_filters.h"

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

filtered_rows::filtered_rows() = default;
filtered_rows::~filtered_rows() = default;

bool filtered_rows::open(const std::string& file, std::string& error) {
    file_ = file;
    if (!source_.open(file, error) || source_.width() <= 0) {
        trace_load_failure(file, error);
        return false;
    }
    width_ = source_.width();
    height_ = source_.height();
    alpha_ = source_.has_alpha();
    return true;
}

void filtered_rows::carry_on(gfx::pixel_buffer& pixels) {
    carried_ = &pixels;
    width_ = pixels.width();
    height_ = pixels.height();
    alpha_ = pixels.pixel_bytes() == 4;
}

bool filtered_rows::make_room(gfx::pixel_buffer& pixels, std::string& error) {
    if (carried_ != &pixels) return pixels.allocate(width_, height_, pixel_bytes(), error);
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
    alpha_ = false;
}

bool filtered_rows::add_named_filter(const std::string& text) {
    named_filter filter;
    if (!find_named_filter(text, filter)) return false;
    if (filter.size == 0) {
        add_table(gamma_table(filter.g));
        alpha_ = false;
    } else {
        add_kernel(filter.weights, filter.size, filter.divisor, filter.offset);
    }
    return true;
}

bool filtered_rows::read_source_row(int y, uint8_t* target) {
    if (carried_) {
        const uint8_t* p = carried_->top_row(y);
        if (p != target) std::memcpy(target, p, static_cast<size_t>(width_) * static_cast<size_t>(pixel_bytes()));
        return true;
    }
    // Rows that keep their alpha are decoded straight into the target.
    const uint8_t* p = alpha_ ? (source_.row_into(y, target) ? target : nullptr) : source_.row(y);
    if (!p) {
        if (!failed_) trace_load_failure(file_, source_.error());
        failed_ = true;
        return false;
    }
    if (!alpha_)
        for (int x = 0; x < width_; ++x, p += 4, target += 3) target[0] = p[0], target[1] = p[1], target[2] = p[2];
    return true;
}

void filtered_rows::apply_pixel_steps(size_t first, size_t last, uint8_t* row) const {
    const size_t bytes = static_cast<size_t>(pixel_bytes()), count = static_cast<size_t>(width_) * bytes;
    for (size_t s = first; s < last; ++s) {
        const tone_table& t = steps_[s].values;
        if (steps_[s].kind == step::saturation) {
            for (size_t i = 0; i < count; i += bytes) saturate_pixel(row + i, t);
        } else if (bytes == 3) {
            for (size_t i = 0; i < count; ++i) row[i] = t[row[i]];
        } else {
            for (size_t i = 0; i < count; i += 4) row[i] = t[row[i]], row[i + 1] = t[row[i + 1]], row[i + 2] = t[row[i + 2]];
        }
    }
}

// Each kernel takes the rows of the steps before it; the steps that work on pixels alone
// run on the rows a kernel (or the file) gives.
void filtered_rows::start() {
    size_t first = 0;
    while (first < steps_.size() && steps_[first].kind != step::kernel) ++first;
    made_ = [this, first](int y, uint8_t* target) {
        if (!read_source_row(y, target)) return false;
        apply_pixel_steps(0, first, target);
        return true;
    };
    while (first < steps_.size()) {
        const step& kernel = steps_[first];
        size_t last = first + 1;
        while (last < steps_.size() && steps_[last].kind != step::kernel) ++last;
        kernels_.push_back(std::make_unique<kernel_rows>(kernel.weights.data(), kernel.size, kernel.divisor, kernel.offset,
                                                         width_, height_, pixel_bytes(), std::move(made_)));
        made_ = [this, rows = kernels_.back().get(), first, last](int, uint8_t* target) {
            if (!rows->next(target)) return false;
            apply_pixel_steps(first + 1, last, target);
            return true;
        };
        first = last;
    }
}

bool filtered_rows::next(uint8_t* target) {
    if (failed_) return false;
    if (!made_) start();
    if (!made_(next_row_, target)) {
        failed_ = true;
        return false;
    }
    ++next_row_;
    return true;
}

bool save_filtered_rows(filtered_rows& rows, const std::function<uint8_t*(int y)>& into, const std::string& output,
                        gfx::image_format format, std::string& error) {
    gfx::pixel_rows encoded{rows.width(), rows.height(), rows.pixel_bytes(), rows.has_alpha(), [&](int y) -> const uint8_t* {
                                while (rows.rows_made() <= y)
                                    if (!rows.next(into(rows.rows_made()))) return nullptr;
                                return into(y);
                            }};
    if (gfx::save_image(encoded, output, format, error)) return true;
    if (rows.failed()) error = rows.error();
    return false;
}
