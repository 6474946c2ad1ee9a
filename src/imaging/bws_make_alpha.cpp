// Cutting a key colour out into transparency (one image, or two that differ where a
// shadow falls), and cropping an alpha image to its visible pixels. The output is always
// a 32-bit PNG with alpha, whatever its name says. The inputs are read a row at a time,
// each decoded on a thread of its own.
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/trace/bws_message_names.h"
#include "foundation/trace/bws_trace.h"
#include "imaging/bws_bounding_box.h"
#include "imaging/bws_fast_image.h"
#include "imaging/bws_image_methods.h"
#include "platform/gfx/image_codec.h"
#include "platform/gfx/threaded_rows.h"

namespace {

constexpr uint8_t opaque = 255;
constexpr uint8_t differing = 100;

struct alpha_pixel {
    COLORREF color;
    uint8_t alpha;
};

// The input files of an alpha job, read a row at a time and in step. A trimmed output
// opens them a second time for the rows it writes, so no picture is ever held whole.
class alpha_inputs {
public:
    alpha_inputs(std::vector<std::string> names, const char* method)
        : names_(std::move(names)), method_(method), files_(names_.size()), ahead_(names_.size()),
          spaces_(names_.size()), rows_(names_.size()) {}

    // Opens every input in order, up to the first that cannot be read (traced). Opened
    // again, the rows start over; a picture whose size changed in between is unreadable.
    bool open() {
        const bool again = !sizes_.empty();
        for (auto& reader : ahead_) reader.reset();
        for (size_t i = 0; i < names_.size(); ++i) {
            std::string error;
            files_[i] = std::make_unique<gfx::file_rows>();
            if (!files_[i]->open(names_[i], error)) return failed(i, error);
            std::pair<int, int> size{files_[i]->width(), files_[i]->height()};
            if (!again) sizes_.push_back(size);
            if (again && size != sizes_[i]) return failed(i, "the picture changed while it was read");
        }
        for (size_t i = 0; i < names_.size(); ++i) {
            ahead_[i] = std::make_unique<gfx::threaded_rows>(*files_[i]);
            spaces_[i].resize(files_[i]->shape().row_bytes());
        }
        return true;
    }
    bool same_sizes() const { return std::all_of(sizes_.begin(), sizes_.end(), [&](auto s) { return s == sizes_[0]; }); }
    int width() const { return sizes_[0].first; }
    int height() const { return sizes_[0].second; }

    // Reads the next row of every input; false when one cannot be read (traced).
    bool read_row() {
        for (size_t i = 0; i < files_.size(); ++i)
            if (!(rows_[i] = ahead_[i]->next(spaces_[i].data()))) return failed(i, ahead_[i]->error());
        return true;
    }
    // Pixel x of input i's current row: blue, green, red, alpha.
    const uint8_t* pixel(size_t i, int x) const { return rows_[i] + static_cast<ptrdiff_t>(x) * 4; }

private:
    bool failed(size_t i, const std::string& error) {
        trace_load_failure(names_[i], error);
        BWS_TRACE(method_, TRACE_KIND_ERROR)("Could not create load image : %s", name_for_message(names_[i]));
        return false;
    }

    std::vector<std::string> names_;
    const char* method_;
    std::vector<std::unique_ptr<gfx::file_rows>> files_;
    std::vector<std::unique_ptr<gfx::threaded_rows>> ahead_;  // each file's rows, read ahead
    std::vector<std::vector<uint8_t>> spaces_;
    std::vector<const uint8_t*> rows_;
    std::vector<std::pair<int, int>> sizes_;
};

COLORREF colour_of(const uint8_t* pixel) { return gfx::rgb(pixel[2], pixel[1], pixel[0]); }

// The output pixels of rule(x) over the box, a row of the inputs at a time; the rows above
// the box are read and passed over.
template <class Rule>
class alpha_rows final : public gfx::pixel_rows {
public:
    alpha_rows(alpha_inputs& inputs, const bounding_box& box, Rule& rule)
        : pixel_rows({box.width(), box.height(), 4, true}), inputs_(inputs), box_(box), rule_(rule) {}

    const uint8_t* next(uint8_t* space) override {
        for (; skipped_ < box_.ymin; ++skipped_)
            if (!inputs_.read_row()) return nullptr;
        if (!inputs_.read_row()) return nullptr;
        uint8_t* p = space;
        for (int x = box_.xmin; x <= box_.xmax; ++x, p += 4) {
            alpha_pixel out = rule_(x);
            p[0] = gfx::blue_of(out.color), p[1] = gfx::green_of(out.color);
            p[2] = gfx::red_of(out.color), p[3] = out.alpha;
        }
        return space;
    }

private:
    alpha_inputs& inputs_;
    bounding_box box_;
    Rule& rule_;
    int skipped_ = 0;
};

// Writes the output of rule(x), the output pixel for pixel x of the inputs' current rows,
// as a 32-bit PNG with alpha; with trim only the box of the pixels that are not fully
// transparent, found in a first reading. Rows are made one at a time as the encoder
// takes them.
template <class Rule>
bool write_alpha_output(alpha_inputs& inputs, const std::string& output, bool trim, const char* method, Rule rule) {
    const int width = inputs.width(), height = inputs.height();
    bounding_box box(width, height);
    if (trim) {
        row_box found(width, height);
        for (int y = 0; y < height; ++y) {
            if (!inputs.read_row()) return false;
            found.add_row(y, [&](int x) { return rule(x).alpha != 0; });
        }
        box = found.box();
        if (!inputs.open()) return false;
    } else {
        box.add(0, 0);
        box.add(width - 1, height - 1);
    }
    alpha_rows<Rule> rows(inputs, box, rule);
    std::string error;
    if (box.width() > 0 && box.height() > 0 && gfx::save_image(rows, output, gfx::image_format::png, error)) {
        if (trim) last_trimmed_size() = {box.width(), box.height()};
        return true;
    }
    BWS_TRACE(method, TRACE_KIND_ERROR)(trim ? "Cannot save trimmed Alpha Image: %s" : "Cannot save Alpha Image: %s",
                                        name_for_message(output));
    return false;
}

}  // namespace

bool make_alpha(const std::string& input, const std::string& output, bool trim, COLORREF key) {
    const char* method = "SEXT_calls::dll_call_make_alpha";
    alpha_inputs inputs({input}, method);
    if (!inputs.open()) return false;
    return write_alpha_output(inputs, output, trim, method, [&](int x) {
        COLORREF c = colour_of(inputs.pixel(0, x));
        return c == key ? alpha_pixel{alpha_transparent_color, 0} : alpha_pixel{c, opaque};
    });
}

bool make_alpha2(const std::string& first, const std::string& second, const std::string& output, bool trim,
                 COLORREF key) {
    const char* method = "SEXT_calls::dll_call_make_alpha2";
    alpha_inputs inputs({first, second}, method);
    if (!inputs.open()) return false;
    if (!inputs.same_sizes()) {
        BWS_TRACE(method, TRACE_KIND_ERROR)("%s", "Cannot create alpha image. Input images are not the same size");
        return false;
    }
    return write_alpha_output(inputs, output, trim, method, [&](int x) {
        COLORREF c1 = colour_of(inputs.pixel(0, x)), c2 = colour_of(inputs.pixel(1, x));
        if (c1 == key) return alpha_pixel{alpha_transparent_color, 0};
        return c1 == c2 ? alpha_pixel{c1, opaque} : alpha_pixel{c2, differing};
    });
}

bool trim_alpha(const std::string& input, const std::string& output) {
    const char* method = "SEXT_calls::dll_call_trim_alpha";
    alpha_inputs inputs({input}, method);
    if (!inputs.open()) return false;
    // Pictures without alpha read as opaque.
    return write_alpha_output(inputs, output, true, method, [&](int x) {
        const uint8_t* p = inputs.pixel(0, x);
        return alpha_pixel{colour_of(p), p[3]};
    });
}
