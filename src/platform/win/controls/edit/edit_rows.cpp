/*
 * Lays out a text's rows on demand. piece_at cuts the text into pieces at line feeds, or at
 * piece_bytes inside a long line. piece_holding finds the piece around an offset by searching back
 * to its line start. rows_of word-breaks one piece. rows_from, row_start and rows_above walk from
 * piece to piece forward or backward, so only the pieces near the rows asked for are measured.
 */
#include "platform/win/controls/edit/edit_rows.h"

#include <algorithm>
#include <cstring>

#include "platform/gfx/draw_context.h"
#include "platform/gfx/utf8_text.h"

namespace ui {

edit_rows::piece edit_rows::piece_at(size_t begin) const {
    const size_t n = text_.size();
    begin = std::min(begin, n);
    const size_t limit = std::min(n, begin + piece_bytes);
    // One byte past limit is searched, so a line feed lying right at limit still ends this piece
    // instead of opening an empty one. For example, with begin 0 and a text of 5000 bytes, limit
    // is 2048 and 2049 bytes are searched.
    const size_t searched = std::min(n, limit + 1) - begin;
    if (const void* found = std::memchr(text_.data() + begin, '\n', searched)) {
        const size_t line_feed = static_cast<size_t>(static_cast<const char*>(found) - text_.data());
        size_t end = line_feed;
        // A carriage return before the line feed is left out of the row, while next still steps
        // past the line feed.
        if (end > begin && text_[end - 1] == '\r') --end;
        return {begin, end, line_feed + 1, false};
    }
    if (limit == n) return {begin, n, n, true};
    // A long line goes on in a new piece, never inside a character.
    size_t cut = limit;
    while (cut > begin && gfx::is_continuation_byte(text_[cut])) --cut;
    // If the search back reaches begin, the cut stays at limit so the piece is never empty and the
    // walk still moves on.
    if (cut == begin) cut = limit;
    return {begin, cut, cut, false};
}

edit_rows::piece edit_rows::piece_holding(size_t offset) const {
    offset = std::min(offset, text_.size());
    size_t line_start = 0;
    if (offset > 0)
        if (const void* found = memrchr(text_.data(), '\n', offset))
            line_start = static_cast<size_t>(static_cast<const char*>(found) - text_.data()) + 1;
    piece p = piece_at(line_start);
    while (!p.last && p.next == p.end && offset >= p.next) p = piece_at(p.next);
    return p;
}

std::vector<edit_row> edit_rows::rows_of(const piece& p) const {
    // Without a font the whole piece is a single row.
    if (!font_) return {{p.begin, p.end}};
    std::vector<edit_row> rows;
    for (const gfx::text_piece& part : gfx::word_break(text_.substr(p.begin, p.end - p.begin), std::max(1, width_), *font_))
        rows.push_back({p.begin + part.begin, p.begin + part.end});
    return rows;
}

std::vector<edit_row> edit_rows::rows_from(size_t top, int count) const {
    std::vector<edit_row> out;
    if (count <= 0) return out;
    for (piece p = piece_holding(top);; p = piece_at(p.next)) {
        for (const edit_row& row : rows_of(p)) {
            // Rows of the first piece that begin before top are skipped, so the output starts with
            // the row at top.
            if (row.begin < top) continue;
            out.push_back(row);
            if (static_cast<int>(out.size()) == count) return out;
        }
        if (p.last) return out;
    }
}

size_t edit_rows::row_start(size_t offset) const {
    const std::vector<edit_row> rows = rows_of(piece_holding(offset));
    // Keeps the last row of the piece that begins at or before offset.
    size_t start = rows.front().begin;
    for (const edit_row& row : rows)
        if (row.begin <= offset) start = row.begin;
    return start;
}

size_t edit_rows::rows_above(size_t start, int count) const {
    if (count <= 0) return start;
    piece p = piece_holding(start);
    for (;;) {
        const std::vector<edit_row> rows = rows_of(p);
        for (auto row = rows.rbegin(); row != rows.rend(); ++row)
            if (row->begin < start && --count == 0) return row->begin;
        // Having reached the text's start, nothing lies above, so 0 is the answer.
        if (p.begin == 0) return 0;
        // The byte before this piece belongs to the previous piece or to the previous line's end.
        p = piece_holding(p.begin - 1);
    }
}

}  // namespace ui
