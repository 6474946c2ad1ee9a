#include "platform/win/controls/lists/combo_list_window.h"

#include <algorithm>
#include <string>

#include "platform/win/core/fonts.h"
#include "platform/win/core/hit_test.h"
#include "platform/win/core/metrics.h"
#include "platform/win/core/mouse.h"
#include "platform/win/core/painting.h"
#include "platform/win/core/popups.h"
#include "platform/win/core/scroll_bars.h"
#include "platform/win/core/scroll_tracking.h"
#include "platform/win/core/standard_classes.h"
#include "platform/win/win_styles.h"

namespace ui {
namespace {

struct combo_list_model : detail::class_data {
    Hwnd combo = 0;
    int highlight = -1;
    int top = 0;
    int rows = 1;  // entries in view
};

int entry_count(const combo_list_model& m) { return static_cast<int>(send_message(m.combo, CB_GETCOUNT)); }

int row_height(Hwnd hwnd) { return std::max(1, font_cell(static_cast<Hfont>(send_message(hwnd, WM_GETFONT))).cy); }

// The bar of a box made with WS_VSCROLL comes with the need, or always with
// CBS_DISABLENOSCROLL; a box without the style scrolls its list without a bar.
void scroll_to(Hwnd hwnd, combo_list_model& m, int top) {
    const uint32_t box_style = window_style(m.combo);
    const bool bar = (box_style & WS_VSCROLL) != 0;
    if (!bar) {
        m.top = std::clamp(top, 0, std::max(0, entry_count(m) - m.rows));
        return;
    }
    m.top = fit_line_scrolling(hwnd, entry_count(m), m.rows, top, !(box_style & CBS_DISABLENOSCROLL));
}

// The entry at a client point, or -1 outside the entries.
int entry_at(Hwnd hwnd, const combo_list_model& m, Point p) {
    if (!client_rect(hwnd).contains(p.x, p.y)) return -1;
    const int index = m.top + p.y / row_height(hwnd);
    return index < entry_count(m) ? index : -1;
}

// The box closes the list (the window ends), so nothing of it is touched after this.
void close(const combo_list_model& m, int chosen) { combo_list_closed(m.combo, chosen); }

// A press while the list holds the capture: outside the list it closes it; the left button
// on its bar scrolls, the list keeping the capture; on an entry it lights it.
void press(Hwnd hwnd, combo_list_model& m, Point client, bool left) {
    const Point at = client_to_screen(hwnd, client);
    if (!window_rect(hwnd).contains(at.x, at.y)) return close(m, -1);
    if (left && default_hit_test(hwnd, at) == HTVSCROLL) return track_scroll_bar(hwnd, SB_VERT, at);
    if (const int index = entry_at(hwnd, m, client); index >= 0) m.highlight = index;
}

void paint(Hwnd hwnd, gfx::draw_context& dc, const combo_list_model& m) {
    const Rect r = client_rect(hwnd);
    dc.fill_rect(r, prepare_control_colors(hwnd, dc, WM_CTLCOLORLISTBOX, sys_color(COLOR_WINDOW)));
    const int h = row_height(hwnd);
    const Color text = dc.text_color();
    for (int i = m.top, y = 0; i < entry_count(m) && y < r.bottom; ++i, y += h) {
        std::string entry;
        send_message(m.combo, CB_GETLBTEXT, static_cast<Wparam>(i), reinterpret_cast<Lparam>(&entry));
        const Rect row{0, y, r.right, y + h};
        dc.set_text_color(text);
        if (i == m.highlight) {
            dc.fill_rect(row, sys_color(COLOR_HIGHLIGHT));
            dc.set_text_color(sys_color(COLOR_HIGHLIGHTTEXT));
        }
        Rect t = row.inflate(-2, 0);
        dc.draw_text(t, entry, gfx::DT_SINGLELINE | gfx::DT_NOPREFIX);
    }
}

}  // namespace

Hwnd open_combo_list(Hwnd combo, int rows, int highlight) {
    create_params p;
    p.class_name = COMBOLBOX_CLASS;
    p.style = WS_POPUP | WS_BORDER | (window_style(combo) & WS_VSCROLL);
    p.exstyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
    p.parent = top_level_of(combo);
    const Hwnd list = create_window(p);
    if (!list) return 0;
    combo_list_model& m = control_model<combo_list_model>(list);
    m.combo = combo;
    send_message(list, WM_SETFONT, static_cast<Wparam>(send_message(combo, WM_GETFONT)));
    m.rows = std::max(1, std::min(rows, entry_count(m)));
    const Rect box = window_rect(combo);
    const Rect frame = window_rect_for_client({0, 0, box.width(), m.rows * row_height(list)}, p.style, p.exstyle);
    const int width = box.width(), height = frame.height();
    // Under the box, or above it where the screen ends first.
    const int top = box.bottom + height <= screen().primary.bottom ? box.bottom : box.top - height;
    move_window(list, {box.left, top, box.left + width, top + height});
    scroll_to(list, m, 0);
    send_message(list, LB_SETCURSEL, static_cast<Wparam>(highlight));
    show_window(list, SW_SHOWNA);
    open_popup(list, popup_kind::list);
    return list;
}

Lresult combo_list_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l) {
    combo_list_model& m = control_model<combo_list_model>(hwnd);
    switch (msg) {
    case LB_SETCURSEL: {
        const int index = static_cast<int>(static_cast<intptr_t>(w));
        m.highlight = index >= 0 && index < entry_count(m) ? index : -1;
        if (m.highlight >= 0) scroll_to(hwnd, m, top_showing(m.highlight, m.top, m.rows));
        return m.highlight < 0 ? LB_ERR : m.highlight;
    }
    case LB_GETCURSEL: return m.highlight < 0 ? LB_ERR : m.highlight;
    case LB_GETTOPINDEX: return m.top;
    case WM_MOUSEMOVE:
        if (const int index = entry_at(hwnd, m, lparam_point(l)); index >= 0) m.highlight = index;
        return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: press(hwnd, m, lparam_point(l), msg == WM_LBUTTONDOWN); return 0;
    case WM_LBUTTONUP:
        // The release that follows the press opening the list falls on the box, not here.
        if (const int index = entry_at(hwnd, m, lparam_point(l)); index >= 0) close(m, index);
        return 0;
    case WM_VSCROLL: scroll_to(hwnd, m, scroll_request_top(w, m.top, m.rows, entry_count(m))); return 0;
    case WM_MOUSEWHEEL: scroll_by_wheel(hwnd, w); return 0;
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE: close(m, -1); return 0;
    default: return painted_control_proc(hwnd, msg, w, l, paint, m);
    }
}

}  // namespace ui
