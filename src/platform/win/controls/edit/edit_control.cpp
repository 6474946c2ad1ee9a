// The EDIT class: single- and multi-line text with a selection, a limit for typing,
// read-only and password styles. Setting the text (WM_SETTEXT) sends EN_UPDATE and
// EN_CHANGE, as the platform's edit control does. A person types one character at a time
// (WM_CHAR, Backspace among them) and moves the caret with the arrow, Home and End keys,
// Ctrl with an arrow by words, in a multi-line control also a row or a page up and down;
// the caret's row stays in sight. The mouse places the caret, Shift+click and a drag
// select, a double click selects a word. Ctrl+Z (WM_UNDO) takes the last change back, and
// again puts it back in.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>

#include "platform/gfx/utf8_text.h"
#include "platform/win/controls/controls.h"
#include "platform/win/controls/edit/edit_caret.h"
#include "platform/win/controls/edit/edit_control.h"
#include "platform/win/controls/edit/edit_rows.h"
#include "platform/win/controls/edit/edit_tab_stops.h"
#include "platform/win/controls/html_view.h"
#include "platform/win/core/clipboard.h"
#include "platform/win/core/fonts.h"
#include "platform/win/core/metrics.h"
#include "platform/win/core/mouse.h"
#include "platform/win/core/painting.h"
#include "platform/win/core/scroll_bars.h"
#include "platform/win/core/standard_classes.h"
#include "platform/win/core/timers.h"
#include "platform/win/win_styles.h"

namespace ui {
namespace {

constexpr int default_limit = 30000;
// While a drag holds the mouse beyond the text's edge, the field scrolls on at this beat.
constexpr unsigned drag_timer_id = 0xFFF3, drag_repeat_ms = 50;

struct edit_model : detail::class_data {
    int sel_start = 0, sel_end = 0;
    int limit = default_limit;
    bool modified = false;
    char password = 0;
    size_t top = 0;  // where the first row shown starts (multi-line)
    int shift = 0;   // how far text that scrolls sideways is moved left, in pixels
    bool dragging = false;  // the left button, pressed in the field, selects as it moves
    Point drag_mouse;       // where the dragging mouse last was, in client coordinates
    // The one change Ctrl+Z takes back: the text and selection before it.
    struct text_state {
        std::string text;
        int sel_start = 0, sel_end = 0;
    };
    std::optional<text_state> undo;
    int typing_end = -1;  // where characters typed one after another left the caret; -1 after anything else
};

int text_length(Hwnd hwnd) { return static_cast<int>(stored_text(hwnd).size()); }

void clamp_selection(Hwnd hwnd, edit_model& m) {
    int n = text_length(hwnd);
    m.sel_start = std::clamp(m.sel_start, 0, n);
    m.sel_end = std::clamp(m.sel_end, 0, n);
}

void changed(Hwnd hwnd) {
    notify_parent_command(hwnd, EN_UPDATE);
    notify_parent_command(hwnd, EN_CHANGE);
}

// What typing can put into the control: its case style, digits only, one line.
std::string typed_form(Hwnd hwnd, const std::string& text) {
    uint32_t style = window_style(hwnd);
    std::string out;
    for (char c : text) {
        if (!(style & ES_MULTILINE) && (c == '\r' || c == '\n')) continue;
        if ((style & ES_NUMBER) && !std::isdigit(static_cast<unsigned char>(c))) continue;
        if (style & ES_UPPERCASE) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (style & ES_LOWERCASE) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        out += c;
    }
    return out;
}

int line_count(const std::string& text) {
    return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

bool is_multi_line(Hwnd hwnd) { return (window_style(hwnd) & ES_MULTILINE) != 0; }

// The area the text is drawn in.
Rect text_area(Hwnd hwnd) { return client_rect(hwnd).inflate(-1, -1); }

Hfont font_handle_of(Hwnd hwnd) { return static_cast<Hfont>(send_message(hwnd, WM_GETFONT)); }

const gfx::text_font& plain_font_of(Hwnd hwnd) { return gfx::font_for(face_of(font_handle_of(hwnd))); }

// The tab stops of a multi-line control; a single line has none.
int tab_stop_of(Hwnd hwnd) { return is_multi_line(hwnd) ? tab_stop_width(font_cell(font_handle_of(hwnd)).cx) : 0; }

// What measures and draws the control's text.
tab_stop_font text_font_of(Hwnd hwnd) { return {plain_font_of(hwnd), tab_stop_of(hwnd)}; }

// The rows of a multi-line control: broken to its width unless it scrolls sideways.
edit_rows rows_of(Hwnd hwnd, const std::string& text) {
    const bool wraps = !(window_style(hwnd) & ES_AUTOHSCROLL);
    return edit_rows(text, wraps ? &plain_font_of(hwnd) : nullptr, text_area(hwnd).width(), tab_stop_of(hwnd));
}

int rows_in_sight(Hwnd hwnd) { return std::max(1, text_area(hwnd).height() / std::max(1, text_font_of(hwnd).height())); }

// The vertical bar counts lines, as the text's rows are laid out only where they show:
// its page is the lines that the rows in sight belong to, so a text of long lines broken
// into many rows still has a thumb to drag.
void tell_scroll_bar(Hwnd hwnd, const edit_model& m) {
    if (!(window_style(hwnd) & WS_VSCROLL)) return;
    const std::string& text = stored_text(hwnd);
    const size_t top = std::min(m.top, text.size());
    const std::vector<edit_row> shown = rows_of(hwnd, text).rows_from(top, rows_in_sight(hwnd));
    const auto line_feeds = [&](size_t from, size_t to) {
        return static_cast<int>(std::count(text.begin() + static_cast<long>(from), text.begin() + static_cast<long>(to), '\n'));
    };
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMax = line_count(text) - 1;
    info.nPage = static_cast<unsigned>(1 + line_feeds(top, shown.empty() ? top : shown.back().end));
    info.nPos = line_feeds(0, top);
    set_scroll_info(hwnd, SB_VERT, info);
}

void set_top(Hwnd hwnd, edit_model& m, size_t top) {
    m.top = is_multi_line(hwnd) ? rows_of(hwnd, stored_text(hwnd)).row_start(top) : 0;
    tell_scroll_bar(hwnd, m);
}

// What a single-line control shows of `part` of its text: one mark a character when
// masked, no line ends.
std::string single_line_form(const std::string& part, char password) {
    if (password) return std::string(static_cast<size_t>(gfx::character_count(part)), password);
    std::string out;
    std::copy_if(part.begin(), part.end(), std::back_inserter(out), [](char c) { return c != '\r' && c != '\n'; });
    return out;
}

// The mark a masked single line shows for each character; none for a multi-line control.
char mask_of(Hwnd hwnd, const edit_model& m) { return is_multi_line(hwnd) ? 0 : m.password; }

unsigned alignment_of(Hwnd hwnd) {
    const uint32_t style = window_style(hwnd);
    return (style & ES_CENTER) ? gfx::DT_CENTER : (style & ES_RIGHT) ? gfx::DT_RIGHT : gfx::DT_LEFT;
}

// Where a row `width` pixels wide starts in `area`.
int row_left(const Rect& area, int width, unsigned align) {
    return align == gfx::DT_CENTER ? area.left + (area.width() - width) / 2
           : align == gfx::DT_RIGHT ? area.right - width
                                    : area.left;
}

// How far into `row` of the stored text the boundary `at` is drawn.
int width_into_row(const gfx::text_font& font, const std::string& text, edit_row row, size_t at, char mask) {
    return font.advance(single_line_form(text.substr(row.begin, std::clamp(at, row.begin, row.end) - row.begin), mask));
}

// The rows of text in sight, moved left by what scrolls sideways: a single line is one row.
Rect across_of(Hwnd hwnd, const edit_model& m) { return text_area(hwnd).offset(-m.shift, 0); }

size_t caret_of(const std::string& text, int at) { return static_cast<size_t>(std::clamp(at, 0, static_cast<int>(text.size()))); }

// The row that holds the caret at `at`.
edit_row caret_row(Hwnd hwnd, const std::string& text, size_t at) {
    if (!is_multi_line(hwnd)) return {0, text.size()};
    const edit_rows rows = rows_of(hwnd, text);
    return rows.rows_from(rows.row_start(at), 1).front();
}

// Text that scrolls sideways keeps the caret in sight: past either edge it moves so that
// the caret stands a third of the width inside, as the platform's edit does.
void keep_caret_across(Hwnd hwnd, edit_model& m) {
    const uint32_t style = window_style(hwnd);
    if (!(style & ES_AUTOHSCROLL) || (style & (ES_CENTER | ES_RIGHT))) {
        m.shift = 0;
        return;
    }
    const std::string& text = stored_text(hwnd);
    const size_t end = caret_of(text, m.sel_end);
    const int caret = width_into_row(text_font_of(hwnd), text, caret_row(hwnd, text, end), end, mask_of(hwnd, m));
    const int width = std::max(1, text_area(hwnd).width());
    if (caret < m.shift) m.shift = std::max(0, caret - width / 3);
    else if (caret >= m.shift + width) m.shift = caret - width + width / 3;
}

// Scrolls the least that brings the caret's row into sight, and the caret across.
void scroll_to_caret(Hwnd hwnd, edit_model& m) {
    keep_caret_across(hwnd, m);
    if (!is_multi_line(hwnd)) return;
    const std::string& text = stored_text(hwnd);
    const edit_rows rows = rows_of(hwnd, text);
    const size_t caret = rows.row_start(caret_of(text, m.sel_end));
    const size_t top = rows.row_start(std::min(m.top, text.size()));
    if (caret < top) {
        set_top(hwnd, m, caret);
        return;
    }
    const int room = rows_in_sight(hwnd);
    for (const edit_row& row : rows.rows_from(top, room))
        if (row.begin == caret) {
            set_top(hwnd, m, top);
            return;
        }
    set_top(hwnd, m, rows.rows_above(caret, room - 1));
}

void scroll_rows(Hwnd hwnd, edit_model& m, Wparam w) {
    const std::string& text = stored_text(hwnd);
    const edit_rows rows = rows_of(hwnd, text);
    const int room = rows_in_sight(hwnd);
    // Never further down than the top of the last page, as SB_BOTTOM goes.
    const size_t last_top = rows.rows_above(rows.row_start(text.size()), room - 1);
    auto down = [&](int count) {
        const std::vector<edit_row> next = rows.rows_from(m.top, count + 1);
        return std::min(next.empty() ? m.top : next.back().begin, std::max(m.top, last_top));
    };
    switch (low_word(w)) {
    case SB_LINEUP: set_top(hwnd, m, rows.rows_above(m.top, 1)); break;
    case SB_LINEDOWN: set_top(hwnd, m, down(1)); break;
    case SB_PAGEUP: set_top(hwnd, m, rows.rows_above(m.top, room)); break;
    case SB_PAGEDOWN: set_top(hwnd, m, down(room)); break;
    case SB_TOP: set_top(hwnd, m, 0); break;
    case SB_BOTTOM: set_top(hwnd, m, last_top); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
        size_t at = 0;
        for (unsigned line = high_word(w); line > 0 && at < text.size(); --line) {
            const size_t line_feed = text.find('\n', at);
            if (line_feed == std::string::npos) break;
            at = line_feed + 1;
        }
        set_top(hwnd, m, at);
        break;
    }
    default: break;
    }
}

// Characters typed one after another at the caret are one change for Ctrl+Z, as the
// platform's edit box counts them; any other change is one of its own.
void replace_selection(Hwnd hwnd, edit_model& m, const std::string& text, bool typed = false) {
    clamp_selection(hwnd, m);
    // Anything that moves the caret or selects ends the typing, so the selection here is
    // none or the character a backspace takes.
    const bool goes_on_typing = typed && m.typing_end >= 0 && m.sel_end == m.typing_end;
    if (!goes_on_typing) m.undo = edit_model::text_state{stored_text(hwnd), m.sel_start, m.sel_end};
    std::string current = stored_text(hwnd);
    int a = std::min(m.sel_start, m.sel_end), b = std::max(m.sel_start, m.sel_end);
    current.replace(static_cast<size_t>(a), static_cast<size_t>(b - a), text);
    store_text(hwnd, current);
    m.sel_start = m.sel_end = a + static_cast<int>(text.size());
    m.typing_end = typed ? m.sel_end : -1;
    m.modified = true;
    scroll_to_caret(hwnd, m);
    changed(hwnd);
}

// Ctrl+Z: the text before the last change comes back with its selection, and the text it
// replaces becomes the change to take back, so Ctrl+Z again does the change once more.
void undo_change(Hwnd hwnd, edit_model& m) {
    if (!m.undo || (window_style(hwnd) & ES_READONLY)) return;
    const edit_model::text_state back = *m.undo;
    m.undo = edit_model::text_state{stored_text(hwnd), m.sel_start, m.sel_end};
    store_text(hwnd, back.text);
    m.sel_start = back.sel_start;
    m.sel_end = back.sel_end;
    clamp_selection(hwnd, m);
    m.typing_end = -1;
    m.modified = true;
    scroll_to_caret(hwnd, m);
    changed(hwnd);
}

// A caret step of `step` (one of the shared steps through text) from `at`.
int stepped(const std::string& text, int at, size_t (*step)(const std::string&, size_t)) {
    return static_cast<int>(step(text, caret_of(text, at)));
}

// WM_CHAR: the character replaces the selection; Backspace takes the selection, else the
// character before the caret. Typing past the limit changes nothing and says EN_MAXTEXT.
void type_character(Hwnd hwnd, edit_model& m, unsigned code) {
    const uint32_t style = window_style(hwnd);
    if (style & ES_READONLY) return;
    clamp_selection(hwnd, m);
    if (code == VK_BACK) {
        if (m.sel_start == m.sel_end) m.sel_start = stepped(stored_text(hwnd), m.sel_end, previous_character);
        if (m.sel_start != m.sel_end) replace_selection(hwnd, m, "", true);
        return;
    }
    // A multi-line control takes line ends and tab characters; other control characters
    // type nothing.
    const bool line_end = code == '\r' && (style & ES_MULTILINE);
    if (code < 0x20 && !line_end && !(code == '\t' && (style & ES_MULTILINE))) return;
    const std::string typed = line_end ? "\r\n" : typed_form(hwnd, gfx::utf8_of(code));
    if (typed.empty()) return;
    const int kept = text_length(hwnd) - std::abs(m.sel_end - m.sel_start);
    if (kept + static_cast<int>(typed.size()) > m.limit) {
        notify_parent_command(hwnd, EN_MAXTEXT);
        return;
    }
    replace_selection(hwnd, m, typed, true);
}

// The caret `count` rows below `at` (above for a negative count), as near as the row lets
// it to where it stood across.
int caret_rows_away(Hwnd hwnd, int at, int count) {
    const std::string& text = stored_text(hwnd);
    const edit_rows rows = rows_of(hwnd, text);
    const size_t caret = static_cast<size_t>(at), start = rows.row_start(caret);
    const std::vector<edit_row> below = count > 0 ? rows.rows_from(start, count + 1) : std::vector<edit_row>{};
    const size_t target = count > 0 ? below.back().begin : rows.rows_above(start, -count);
    const edit_row row = rows.rows_from(target, 1).front();
    const gfx::text_font& font = text_font_of(hwnd);
    const int across = font.advance(text.substr(start, caret - start));
    return static_cast<int>(
        boundary_at(text, row.begin, row.end, across, [&](size_t p) { return width_into_row(font, text, row, p, 0); }));
}

// WM_KEYDOWN: the caret keys (with Shift they move the selection's end, with Ctrl the
// arrows step by words and Home and End go to the text's ends) and Delete. In a multi-line
// control Home and End go to the ends of the caret's row.
void press_key(Hwnd hwnd, edit_model& m, int vk) {
    clamp_selection(hwnd, m);
    const std::string& text = stored_text(hwnd);
    const bool extend = is_key_down(VK_SHIFT), by_words = is_key_down(VK_CONTROL);
    const edit_row row = by_words ? edit_row{0, text.size()} : caret_row(hwnd, text, caret_of(text, m.sel_end));
    int to = m.sel_end;
    switch (vk) {
    case VK_LEFT: to = stepped(text, m.sel_end, by_words ? previous_word_start : previous_character); break;
    case VK_RIGHT: to = stepped(text, m.sel_end, by_words ? next_word_start : next_character); break;
    case VK_HOME: to = static_cast<int>(row.begin); break;
    case VK_END: to = static_cast<int>(row.end); break;
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT: {
        if (!is_multi_line(hwnd)) return;
        const int rows = vk == VK_UP || vk == VK_DOWN ? 1 : rows_in_sight(hwnd);
        to = caret_rows_away(hwnd, m.sel_end, vk == VK_UP || vk == VK_PRIOR ? -rows : rows);
        break;
    }
    case VK_DELETE:
        if (window_style(hwnd) & ES_READONLY) return;
        if (m.sel_start == m.sel_end) m.sel_end = stepped(text, m.sel_end, next_character);
        if (m.sel_start != m.sel_end) replace_selection(hwnd, m, "");
        return;
    default: return;
    }
    m.sel_end = to;
    if (!extend) m.sel_start = to;
    m.typing_end = -1;
    scroll_to_caret(hwnd, m);
}

// The caret position for a client point: on the row under it (beyond the rows in sight,
// the row there), at the character boundary nearest the point, or with `nearest` false
// before the character that the point is on.
size_t offset_at(Hwnd hwnd, const edit_model& m, Point p, bool nearest) {
    const std::string& text = stored_text(hwnd);
    const gfx::text_font& font = text_font_of(hwnd);
    const Rect area = text_area(hwnd);
    edit_row row{0, text.size()};
    if (is_multi_line(hwnd)) {
        const edit_rows rows = rows_of(hwnd, text);
        const size_t top = rows.row_start(std::min(m.top, text.size()));
        const int below_top = p.y - area.top, height = std::max(1, font.height());
        const int index = below_top < 0 ? -((height - 1 - below_top) / height) : below_top / height;
        row = index < 0 ? rows.rows_from(rows.rows_above(top, -index), 1).front() : rows.rows_from(top, index + 1).back();
    }
    const char mask = mask_of(hwnd, m);
    const int left = row_left(across_of(hwnd, m), width_into_row(font, text, row, row.end, mask), alignment_of(hwnd));
    return boundary_at(
        text, row.begin, row.end, p.x - left, [&](size_t at) { return width_into_row(font, text, row, at, mask); }, nearest);
}

// A press of the left button puts the caret at the point, or with Shift the selection's
// end, and the field follows the mouse until the button comes up.
void press_mouse(Hwnd hwnd, edit_model& m, Point p, bool extend) {
    clamp_selection(hwnd, m);
    m.sel_end = static_cast<int>(offset_at(hwnd, m, p, true));
    if (!extend) m.sel_start = m.sel_end;
    m.typing_end = -1;
    scroll_to_caret(hwnd, m);
    m.dragging = true;
    m.drag_mouse = p;
    set_capture(hwnd);
}

// Where a drag selects without scrolling: the text's area, down to its last whole row.
Rect drag_area(Hwnd hwnd) {
    Rect area = text_area(hwnd);
    if (is_multi_line(hwnd))
        area.bottom = std::min(area.bottom, area.top + rows_in_sight(hwnd) * std::max(1, text_font_of(hwnd).height()));
    return area;
}

// Where a drag to `p` puts the selection's end: under the mouse, and with the mouse beyond
// that area one row or character past the one at its edge, so the field scrolls on toward
// the mouse.
int drag_end(Hwnd hwnd, const edit_model& m, Point p) {
    const Rect area = drag_area(hwnd);
    const Point edge{std::clamp(p.x, area.left, area.right - 1), std::clamp(p.y, area.top, area.bottom - 1)};
    const int at = static_cast<int>(offset_at(hwnd, m, edge, true));
    if (is_multi_line(hwnd)) return p.y == edge.y ? at : caret_rows_away(hwnd, at, p.y < edge.y ? -1 : 1);
    return p.x == edge.x ? at : stepped(stored_text(hwnd), at, p.x < edge.x ? previous_character : next_character);
}

// While the mouse stays beyond the edge the timer drags on, one step a beat.
void drag_to(Hwnd hwnd, edit_model& m, Point p) {
    m.drag_mouse = p;
    m.sel_end = drag_end(hwnd, m, p);
    scroll_to_caret(hwnd, m);
    if (drag_area(hwnd).contains(p.x, p.y)) kill_timer(hwnd, drag_timer_id);
    else set_timer(hwnd, drag_timer_id, drag_repeat_ms);
}

void end_drag(Hwnd hwnd, edit_model& m) {
    m.dragging = false;
    kill_timer(hwnd, drag_timer_id);
}

void select_word(Hwnd hwnd, edit_model& m, Point p) {
    const text_span word = word_at(stored_text(hwnd), offset_at(hwnd, m, p, false));
    m.sel_start = static_cast<int>(word.begin);
    m.sel_end = static_cast<int>(word.end);
    scroll_to_caret(hwnd, m);
}

// One row at `y`: the part of it inside the selection on the highlight. The row is drawn
// whole both times, so its tabs reach the same stops in and out of the selection.
void draw_row(gfx::draw_context& dc, const gfx::text_font& font, const Rect& area, int y, const std::string& text,
              edit_row row, int sel_a, int sel_b, unsigned align, Color plain_text) {
    const std::string line = text.substr(row.begin, row.end - row.begin);
    const int x = row_left(area, font.advance(line), align);
    const size_t a = std::clamp<size_t>(static_cast<size_t>(std::max(0, sel_a)), row.begin, row.end) - row.begin;
    const size_t b = std::clamp<size_t>(static_cast<size_t>(std::max(0, sel_b)), row.begin, row.end) - row.begin;
    dc.set_text_color(plain_text);
    dc.text_out(x, y, line, font);
    if (a >= b) return;
    const Rect lit{x + font.advance(line.substr(0, a)), y, x + font.advance(line.substr(0, b)), y + font.height()};
    const gfx::rect kept_clip = dc.clip();
    const Color kept_background = dc.background();
    dc.fill_rect(lit, sys_color(COLOR_HIGHLIGHT));
    dc.intersect_clip(lit);
    dc.set_background(sys_color(COLOR_HIGHLIGHT));
    dc.set_text_color(sys_color(COLOR_HIGHLIGHTTEXT));
    dc.text_out(x, y, line, font);
    dc.set_text_color(plain_text);
    dc.set_background(kept_background);
    dc.set_clip(kept_clip);
}

// The caret, one pixel wide, where it stands on its row while that row shows: `rows` are
// the rows in sight of a multi-line control, from the top of `across`; a single line has
// none but its one.
void draw_caret(gfx::draw_context& dc, const gfx::text_font& font, const edit_model& m, const Rect& across,
                const std::string& text, const std::vector<edit_row>& rows, char mask, unsigned align, Color color) {
    const size_t caret = caret_of(text, m.sel_end);
    std::optional<edit_row> row;
    int y = across.top;
    if (rows.empty()) row = edit_row{0, text.size()};
    // The last row that reaches the caret: a word cut at a row's end goes on below.
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].begin <= caret && caret <= rows[i].end) {
            row = rows[i];
            y = across.top + static_cast<int>(i) * font.height();
        }
    if (!row) return;
    const int left = row_left(across, width_into_row(font, text, *row, row->end, mask), align);
    const int x = std::min(left + width_into_row(font, text, *row, caret, mask), across.right + m.shift - 1);
    dc.fill_rect({x, y, x + 1, y + font.height()}, color);
}

// Only the rows that show are laid out and drawn. The selection shows while the control
// has the focus, and always with ES_NOHIDESEL.
void paint(Hwnd hwnd, gfx::draw_context& dc, const edit_model& m) {
    Rect r = client_rect(hwnd);
    uint32_t style = window_style(hwnd);
    bool plain = is_effectively_enabled(hwnd) && !(style & ES_READONLY);
    Color field = prepare_control_colors(hwnd, dc, plain ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC,
                                         sys_color(plain ? COLOR_WINDOW : COLOR_BTNFACE));
    dc.fill_rect(r, field);
    const std::string& stored = stored_text(hwnd);
    // A masked text shows one mark a character, a single line shows no line ends: the
    // selection counts what shows.
    const bool masked = m.password && !(style & ES_MULTILINE);
    const bool drops_line_ends = !(style & ES_MULTILINE) && stored.find_first_of("\r\n") != std::string::npos;
    auto shown_form = [&](const std::string& part) { return single_line_form(part, masked ? m.password : 0); };
    std::string changed_text;
    if (masked || drops_line_ends) changed_text = shown_form(stored);
    const std::string& text = masked || drops_line_ends ? changed_text : stored;
    auto shown = [&](int at) {
        const size_t end = static_cast<size_t>(std::clamp(at, 0, static_cast<int>(stored.size())));
        return masked || drops_line_ends ? static_cast<int>(shown_form(stored.substr(0, end)).size()) : static_cast<int>(end);
    };
    const bool selection_shows = focus() == hwnd || (style & ES_NOHIDESEL);
    const int sel_a = selection_shows ? shown(std::min(m.sel_start, m.sel_end)) : 0;
    const int sel_b = selection_shows ? shown(std::max(m.sel_start, m.sel_end)) : 0;
    const Rect inside = r.inflate(-1, -1);
    const unsigned align = alignment_of(hwnd);
    const Color plain_text = dc.text_color();
    const gfx::rect saved_clip = dc.clip();
    dc.intersect_clip(inside);
    const tab_stop_font font = text_font_of(hwnd);
    const int line_height = font.height();
    const std::vector<edit_row> rows =
        (style & ES_MULTILINE) ? rows_of(hwnd, text).rows_from(std::min(m.top, text.size()),
                                                               inside.height() / std::max(1, line_height) + 1)
                               : std::vector<edit_row>{{0, text.size()}};
    // Text moved sideways to keep its caret in sight.
    const Rect across = across_of(hwnd, m);
    int y = inside.top;
    for (const edit_row& row : rows) {
        draw_row(dc, font, across, y, text, row, sel_a, sel_b, align, plain_text);
        y += line_height;
    }
    if (focus() == hwnd && plain)
        draw_caret(dc, font, m, across, stored, (style & ES_MULTILINE) ? rows : std::vector<edit_row>{},
                   masked ? m.password : 0, align, plain_text);
    dc.set_clip(saved_clip);
}

// A multi-line edit box takes every key typed into it but Escape, and Enter unless it
// wants it (ES_WANTRETURN); those are its dialog's. Unfocused it claims none, so it never
// takes a key meant for another control, such as a page key.
unsigned dialog_code(Hwnd hwnd, int vk) {
    const uint32_t style = window_style(hwnd);
    const bool every_key = (style & ES_MULTILINE) && focus() == hwnd && vk != VK_ESCAPE &&
                           (vk != VK_RETURN || (style & ES_WANTRETURN));
    return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS | (every_key ? DLGC_WANTALLKEYS : 0);
}

}  // namespace

typing edit_user_type(Hwnd hwnd, const std::string& text) {
    if (window_style(hwnd) & ES_READONLY) return typing::not_typable;
    edit_model& m = control_model<edit_model>(hwnd);
    std::string typed = typed_form(hwnd, text);
    if (typed.size() > static_cast<size_t>(m.limit)) {
        notify_parent_command(hwnd, EN_MAXTEXT);
        return typing::beyond_limit;
    }
    m.sel_start = 0;
    m.sel_end = text_length(hwnd);
    replace_selection(hwnd, m, typed);
    return typing::done;
}

namespace {

void copy_selection(Hwnd hwnd, edit_model& m) {
    clamp_selection(hwnd, m);
    const int a = std::min(m.sel_start, m.sel_end), b = std::max(m.sel_start, m.sel_end);
    if (b > a && !m.password)
        set_clipboard_text(stored_text(hwnd).substr(static_cast<size_t>(a), static_cast<size_t>(b - a)));
}

// A read-only box and a password keep their text.
void cut_selection(Hwnd hwnd, edit_model& m) {
    if ((window_style(hwnd) & ES_READONLY) || m.password) return;
    copy_selection(hwnd, m);
    if (m.sel_start != m.sel_end) replace_selection(hwnd, m, "");
}

// The clipboard's text in place of the selection: a single-line box takes its first line,
// a multi-line box gets its line ends as CR LF; what passes the limit stays out.
void paste_clipboard(Hwnd hwnd, edit_model& m) {
    if (window_style(hwnd) & ES_READONLY) return;
    const std::optional<std::string> text = clipboard_text();
    if (!text) return;
    std::string pasted;
    if (!is_multi_line(hwnd)) {
        pasted = text->substr(0, text->find_first_of("\r\n"));
    } else {
        for (size_t i = 0; i < text->size(); ++i) {
            if ((*text)[i] == '\n' && (i == 0 || (*text)[i - 1] != '\r')) pasted += '\r';
            pasted += (*text)[i];
        }
    }
    pasted = typed_form(hwnd, pasted);
    clamp_selection(hwnd, m);
    const int room = m.limit - (text_length(hwnd) - std::abs(m.sel_end - m.sel_start));
    if (static_cast<int>(pasted.size()) > room) {
        size_t cut = static_cast<size_t>(std::max(0, room));
        while (cut > 0 && gfx::is_continuation_byte(pasted[cut])) --cut;
        pasted.resize(cut);
        notify_parent_command(hwnd, EN_MAXTEXT);
    }
    if (!pasted.empty()) replace_selection(hwnd, m, pasted);
}

// The control characters that Ctrl with a letter types: select all, copy, paste, cut, undo.
bool clipboard_character(Hwnd hwnd, unsigned code) {
    switch (code) {
    case 0x01: send_message(hwnd, EM_SETSEL, 0, -1); return true;
    case 0x03: send_message(hwnd, WM_COPY); return true;
    case 0x16: send_message(hwnd, WM_PASTE); return true;
    case 0x18: send_message(hwnd, WM_CUT); return true;
    case 0x1A: send_message(hwnd, WM_UNDO); return true;
    default: return false;
    }
}

void set_selection(Hwnd hwnd, edit_model& m, Wparam w, Lparam l) {
    const int start = static_cast<int>(static_cast<intptr_t>(w));
    int end = static_cast<int>(l);
    if (start == -1) {
        m.sel_start = m.sel_end = std::min(m.sel_end, text_length(hwnd));
        return;
    }
    if (end < 0) end = text_length(hwnd);
    m.sel_start = start;
    m.sel_end = end;
    m.typing_end = -1;
    clamp_selection(hwnd, m);
}

// The messages about the text, its selection and its settings.
std::optional<Lresult> text_request(Hwnd hwnd, edit_model& m, unsigned msg, Wparam w, Lparam l) {
    switch (msg) {
    case WM_SETTEXT:
        store_text(hwnd, l ? reinterpret_cast<const char*>(l) : "");
        m.sel_start = m.sel_end = 0;
        m.modified = false;
        m.shift = 0;
        m.undo.reset();
        m.typing_end = -1;
        set_top(hwnd, m, 0);
        changed(hwnd);
        return 1;
    case EM_GETSEL: {
        clamp_selection(hwnd, m);
        if (w) *reinterpret_cast<uint32_t*>(w) = static_cast<uint32_t>(m.sel_start);
        if (l) *reinterpret_cast<uint32_t*>(l) = static_cast<uint32_t>(m.sel_end);
        return static_cast<Lresult>(make_lparam(m.sel_start, m.sel_end) & 0xFFFFFFFF);
    }
    case EM_SETSEL: set_selection(hwnd, m, w, l); return 0;
    case EM_REPLACESEL:
        replace_selection(hwnd, m, l ? reinterpret_cast<const char*>(l) : "");
        return 0;
    case EM_LIMITTEXT:
        m.limit = w == 0 ? 0x7FFFFFFE : static_cast<int>(std::min<Wparam>(w, 0x7FFFFFFE));
        return 0;
    case EM_GETLIMITTEXT: return m.limit;
    case EM_SCROLLCARET: scroll_to_caret(hwnd, m); return 1;
    case WM_COPY: copy_selection(hwnd, m); return 0;
    case WM_CUT: cut_selection(hwnd, m); return 0;
    case WM_PASTE: paste_clipboard(hwnd, m); return 0;
    case WM_UNDO: undo_change(hwnd, m); return 1;
    case EM_GETMODIFY: return m.modified ? 1 : 0;
    case EM_SETMODIFY: m.modified = w != 0; return 0;
    case EM_GETLINECOUNT: return line_count(stored_text(hwnd));
    case EM_SETREADONLY:
        set_window_style(hwnd, w ? window_style(hwnd) | ES_READONLY : window_style(hwnd) & ~ES_READONLY);
        return 1;
    case EM_SETPASSWORDCHAR: m.password = static_cast<char>(w); return 0;
    case EM_GETPASSWORDCHAR: return static_cast<unsigned char>(m.password);
    default: return std::nullopt;
    }
}

// The mouse: a press places the caret, a drag selects, a double click selects a word.
std::optional<Lresult> mouse_message(Hwnd hwnd, edit_model& m, unsigned msg, Wparam w, Lparam l) {
    switch (msg) {
    case WM_LBUTTONDOWN: press_mouse(hwnd, m, mouse_press(hwnd, l), (w & MK_SHIFT) != 0); return 0;
    case WM_LBUTTONDBLCLK: select_word(hwnd, m, mouse_press(hwnd, l)); return 0;
    case WM_MOUSEMOVE:
        if (m.dragging) drag_to(hwnd, m, lparam_point(l));
        return std::nullopt;
    case WM_TIMER:
        if (w != drag_timer_id) return std::nullopt;
        if (m.dragging) drag_to(hwnd, m, m.drag_mouse);
        return 0;
    case WM_LBUTTONUP:
        if (!m.dragging) return std::nullopt;
        end_drag(hwnd, m);
        if (get_capture() == hwnd) release_capture();
        return 0;
    case WM_CAPTURECHANGED: end_drag(hwnd, m); return 0;
    default: return std::nullopt;
    }
}

}  // namespace

Lresult edit_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l) {
    edit_model& m = control_model<edit_model>(hwnd);
    if (std::optional<Lresult> answer = text_request(hwnd, m, msg, w, l)) return *answer;
    if (std::optional<Lresult> answer = mouse_message(hwnd, m, msg, w, l)) return *answer;
    switch (msg) {
    case WM_CREATE:
        if (window_style(hwnd) & ES_PASSWORD) m.password = '*';
        return 0;
    case WM_GETDLGCODE: return dialog_code(hwnd, static_cast<int>(w));
    case WM_SIZE:
        if (is_multi_line(hwnd)) set_top(hwnd, m, m.top);
        return painted_control_proc(hwnd, msg, w, l, paint, m);
    case WM_VSCROLL:
        if (is_multi_line(hwnd)) scroll_rows(hwnd, m, w);
        return 0;
    case WM_MOUSEWHEEL:
        if (!is_multi_line(hwnd)) return painted_control_proc(hwnd, msg, w, l, paint, m);
        scroll_by_wheel(hwnd, w);
        return 0;
    case WM_SETFOCUS: notify_parent_command(hwnd, EN_SETFOCUS); return 0;
    case WM_KILLFOCUS: notify_parent_command(hwnd, EN_KILLFOCUS); return 0;
    case WM_CHAR:
        if (!clipboard_character(hwnd, static_cast<unsigned>(w))) type_character(hwnd, m, static_cast<unsigned>(w));
        return 0;
    case WM_KEYDOWN: press_key(hwnd, m, static_cast<int>(w)); return 0;
    default: return painted_control_proc(hwnd, msg, w, l, paint, m);
    }
}

std::vector<window_class> edit_classes() {
    return {{"EDIT", edit_proc, CS_DBLCLKS}, {RICHEDIT_CLASS, edit_proc, CS_DBLCLKS}};
}

}  // namespace ui
