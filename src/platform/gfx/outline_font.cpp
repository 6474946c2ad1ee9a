#include "platform/gfx/outline_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb-ft.h>
#include <hb.h>
#include <fcntl.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/gfx/utf8_text.h"
#include "platform/sys/file_calls.h"
#include "platform/sys/regular_file.h"

namespace gfx {
namespace {

constexpr FT_Int32 load_flags = FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP;
// The slant of a face drawn italic from an upright file: about 12 degrees.
constexpr FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000};
// Outline fonts larger than this many pixels are drawn at this size.
constexpr int largest_height = 1000;

int pixels(FT_Pos value_26_6) { return static_cast<int>((value_26_6 + 32) >> 6); }

// A long text is shaped a piece at a time, so a label of a megabyte costs the memory of one
// piece rather than tens of bytes a character. A piece ends after a blank where it has one
// in its second half, where no kerning or joining reaches across, else at a character.
constexpr size_t piece_bytes = 16384;

size_t piece_end(const std::string& text, size_t start) {
    if (text.size() - start <= piece_bytes) return text.size();
    const size_t limit = start + piece_bytes;
    const size_t blank = text.rfind(' ', limit - 1);
    if (blank != std::string::npos && blank >= start + piece_bytes / 2) return blank + 1;
    size_t end = limit;
    while (end > start + 1 && is_continuation_byte(text[end])) --end;
    return end;
}

// One FreeType library for every font; each font keeps it alive until the font is gone.
struct ft_library {
    FT_Library handle = nullptr;
    ft_library() {
        if (FT_Init_FreeType(&handle)) handle = nullptr;
    }
    ~ft_library() {
        if (handle) FT_Done_FreeType(handle);
    }
    ft_library(const ft_library&) = delete;
    ft_library& operator=(const ft_library&) = delete;
};

std::shared_ptr<ft_library> shared_library() {
    static const std::shared_ptr<ft_library> library = std::make_shared<ft_library>();
    return library;
}

struct glyph_image {
    int left = 0, top = 0;  // top: rows above the baseline
    int width = 0, rows = 0;
    std::vector<uint8_t> coverage;
};

void blend(uint8_t* p, Color color, int alpha) {
    p[0] = static_cast<uint8_t>((blue_of(color) * alpha + p[0] * (255 - alpha) + 127) / 255);
    p[1] = static_cast<uint8_t>((green_of(color) * alpha + p[1] * (255 - alpha) + 127) / 255);
    p[2] = static_cast<uint8_t>((red_of(color) * alpha + p[2] * (255 - alpha) + 127) / 255);
    p[3] = 255;
}

class outline_font final : public text_font {
public:
    outline_font(std::shared_ptr<ft_library> library, FT_Face face, const font_file& file, bool underline)
        : library_(std::move(library)), face_(face), hb_(hb_ft_font_create_referenced(face)),
          buffer_(hb_buffer_create()), embolden_(file.embolden), slant_(file.slant), underline_(underline) {
        hb_ft_font_set_load_flags(hb_, load_flags);
        // Ascent and descent rounded each, as the platform's text metrics are.
        const FT_Size_Metrics& m = face->size->metrics;
        ascent_ = pixels(FT_MulFix(face->ascender, m.y_scale));
        height_ = std::max(1, ascent_ + pixels(FT_MulFix(-face->descender, m.y_scale)));
        underline_row_ = std::clamp(ascent_ + pixels(FT_MulFix(-face->underline_position, m.y_scale)), 0, height_ - 1);
        underline_thickness_ = std::max(1, pixels(FT_MulFix(face->underline_thickness, m.y_scale)));
        // A synthetic bold thickens every stroke by a twenty-fourth of the em, at least a pixel.
        bold_extra_ = std::max(1, pixels(FT_MulFix(face->units_per_EM, m.y_scale) / 24));
    }
    ~outline_font() override {
        hb_buffer_destroy(buffer_);
        hb_font_destroy(hb_);
        FT_Done_Face(face_);
    }
    outline_font(const outline_font&) = delete;
    outline_font& operator=(const outline_font&) = delete;

    int height() const override { return height_; }
    int ascent() const override { return ascent_; }
    int underline_row() const override { return underline_row_; }

    int advance(const std::string& text) const override {
        return shape(text, [](const placed&) {});
    }

    void draw(raster& target, int x, int y, const std::string& text, Color color, const rect& clip) const override {
        const rect bounds = clip.intersect({0, 0, target.width, target.height});
        const int baseline = y + ascent_;
        const int width = shape(text, [&](const placed& p) {
            const glyph_image& g = glyph(p.glyph);
            const int left = x + p.x + g.left, top = baseline + p.y - g.top;
            for (int row = std::max(0, bounds.top - top); row < g.rows && top + row < bounds.bottom; ++row) {
                const uint8_t* coverage = g.coverage.data() + static_cast<size_t>(row) * static_cast<size_t>(g.width);
                for (int col = std::max(0, bounds.left - left); col < g.width && left + col < bounds.right; ++col)
                    if (coverage[col]) blend(target.at(left + col, top + row), color, coverage[col]);
            }
        });
        if (!underline_) return;
        for (int ty = y + underline_row_; ty < y + underline_row_ + underline_thickness_; ++ty)
            for (int tx = x; tx < x + width; ++tx)
                if (bounds.contains(tx, ty)) blend(target.at(tx, ty), color, 255);
    }

private:
    struct placed {
        unsigned glyph;
        int x, y;  // from the pen's start on the baseline, y down
    };

    // Hands each glyph of the text with its place to visit, a piece of the text at a time,
    // and answers the width; pens move by whole pixels, as the platform's text output does,
    // so measuring and drawing agree.
    template <class Visit>
    int shape(const std::string& text, Visit&& visit) const {
        int pen = 0;
        for (size_t start = 0, end = 0; start < text.size(); start = end) {
            end = piece_end(text, start);
            const std::u32string chars = code_points(text.substr(start, end - start));
            hb_buffer_clear_contents(buffer_);
            hb_buffer_add_utf32(buffer_, reinterpret_cast<const uint32_t*>(chars.data()), static_cast<int>(chars.size()),
                                0, static_cast<int>(chars.size()));
            hb_buffer_guess_segment_properties(buffer_);
            hb_shape(hb_, buffer_, nullptr, 0);
            unsigned count = 0;
            const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer_, &count);
            const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer_, &count);
            for (unsigned i = 0; i < count; ++i) {
                visit(placed{info[i].codepoint, pen + pixels(pos[i].x_offset), -pixels(pos[i].y_offset)});
                int step = pixels(pos[i].x_advance);
                if (embolden_ && step > 0) step += bold_extra_;
                pen += step;
            }
        }
        return pen;
    }

    const glyph_image& glyph(unsigned id) const {
        auto [it, fresh] = glyphs_.try_emplace(id);
        glyph_image& g = it->second;
        if (!fresh || FT_Load_Glyph(face_, id, load_flags)) return g;
        FT_GlyphSlot slot = face_->glyph;
        if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
            if (embolden_) FT_Outline_EmboldenXY(&slot->outline, bold_extra_ * 64, 0);
            if (slant_) FT_Outline_Transform(&slot->outline, &shear);
        }
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL)) return g;
        const FT_Bitmap& b = slot->bitmap;
        if (b.pixel_mode != FT_PIXEL_MODE_GRAY || b.pitch < 0) return g;
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.width = static_cast<int>(b.width);
        g.rows = static_cast<int>(b.rows);
        g.coverage.resize(static_cast<size_t>(g.width) * static_cast<size_t>(g.rows));
        for (int row = 0; row < g.rows; ++row)
            std::copy_n(b.buffer + static_cast<size_t>(row) * static_cast<size_t>(b.pitch), g.width,
                        g.coverage.begin() + static_cast<std::ptrdiff_t>(row) * g.width);
        return g;
    }

    std::shared_ptr<ft_library> library_;
    FT_Face face_;
    hb_font_t* hb_;
    hb_buffer_t* buffer_;
    bool embolden_, slant_, underline_;
    int ascent_ = 0, height_ = 0, underline_row_ = 0, underline_thickness_ = 1, bold_extra_ = 1;
    mutable std::unordered_map<unsigned, glyph_image> glyphs_;
};

}  // namespace

std::unique_ptr<text_font> load_outline_font(const font_file& file, const font_face& face) {
    std::shared_ptr<ft_library> library = shared_library();
    FT_Face ft = nullptr;
    // FreeType's own open would wait on a FIFO without a writer: only a regular file is given to it.
    sys::open_failure refused;
    const int checked = sys::open_regular_file(file.path, O_RDONLY, 0, refused);
    if (checked < 0) return nullptr;
    sys::file_calls_in_use().close(checked);
    if (!library->handle || FT_New_Face(library->handle, file.path.c_str(), file.index, &ft)) return nullptr;
    const int height = face.height == 0 ? -default_character_height : std::clamp(face.height, -largest_height, largest_height);
    // A negative LOGFONT height is the em, a positive one the whole cell (ascent + descent).
    FT_Size_RequestRec request{height < 0 ? FT_SIZE_REQUEST_TYPE_NOMINAL : FT_SIZE_REQUEST_TYPE_REAL_DIM, 0,
                               static_cast<FT_Long>(std::abs(height)) * 64, 0, 0};
    if (!FT_IS_SCALABLE(ft) || FT_Request_Size(ft, &request)) {
        FT_Done_Face(ft);
        return nullptr;
    }
    return std::make_unique<outline_font>(std::move(library), ft, file, face.underline);
}

}  // namespace gfx
