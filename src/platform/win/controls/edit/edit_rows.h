// The rows a multi-line edit control shows: its lines, each broken at blanks to the
// control's width unless it scrolls sideways. Rows are laid out only from a row on, as far
// as they are asked for, so painting a long text costs what shows, not the whole text. A
// line longer than `piece_bytes` is laid out in pieces of that many bytes, each starting
// a row; a row's tabs reach the next tab stop (edit_tab_stops.h). Internal to the window
// layer.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/text_font.h"
#include "platform/win/controls/edit/edit_tab_stops.h"

namespace ui {

// Bytes [begin, end) of the text, without the line end.
struct edit_row {
    size_t begin = 0, end = 0;
};

class edit_rows {
public:
    static constexpr size_t piece_bytes = 2048;

    // Without a font the lines are not broken; the font must outlive the rows.
    edit_rows(const std::string& text, const gfx::text_font* wrap_font, int width, int tab_stop = 0)
        : text_(text), width_(width) {
        if (wrap_font) font_.emplace(*wrap_font, tab_stop);
    }

    // Up to `count` rows, from the row that starts at `top` on.
    std::vector<edit_row> rows_from(size_t top, int count) const;
    // Where the row that holds `offset` starts.
    size_t row_start(size_t offset) const;
    // Where the row `count` rows above the one starting at `start` starts; 0 at the top.
    size_t rows_above(size_t start, int count) const;

private:
    struct piece {
        size_t begin = 0, end = 0, next = 0;  // next: where the following piece starts
        bool last = false;                     // no piece follows
    };
    piece piece_at(size_t begin) const;
    piece piece_holding(size_t offset) const;
    std::vector<edit_row> rows_of(const piece& p) const;

    const std::string& text_;
    std::optional<tab_stop_font> font_;
    int width_;
};

}  // namespace ui
