// The spin button (msctls_updown32): a 32-bit range and a position kept inside it, moved
// by one per click on an arrow; UDS_WRAP carries it round from one end to the other.
#include <algorithm>

#include "platform/win/controls/bars/bars.h"
#include "platform/win/controls/controls.h"
#include "platform/win/core/metrics.h"
#include "platform/win/core/painting.h"
#include "platform/win/core/standard_classes.h"
#include "platform/win/win_styles.h"

namespace ui {
namespace {

struct updown_model : detail::class_data {
    int low = 0, high = 100, pos = 0;
};

int clamp_pos(const updown_model& m, int pos) { return std::clamp(pos, std::min(m.low, m.high), std::max(m.low, m.high)); }

// Two halves with an arrow each, the up arrow in the top half.
void paint(Hwnd hwnd, gfx::draw_context& dc, const updown_model&) {
    const Rect r = client_rect(hwnd);
    dc.fill_rect(r, sys_color(COLOR_BTNFACE));
    const int half = (r.height() - 1) / 2, middle = (r.width() - 4) / 2 + 2;
    for (int row = 0; row < half - 5 && middle - row > 2; ++row) {
        dc.fill_rect({middle - row, 2 + row, middle + row + 1, 3 + row}, 0);
        dc.fill_rect({middle - row, r.height() - 3 - row, middle + row + 1, r.height() - 2 - row}, 0);
    }
    if (focus() == hwnd) dc.focus_rect(r);
}

// One step up or down, round from one end to the other with UDS_WRAP; the parent hears
// WM_VSCROLL with SB_THUMBPOSITION.
void spin(Hwnd hwnd, updown_model& m, bool up) {
    const int lowest = std::min(m.low, m.high), highest = std::max(m.low, m.high);
    int pos = m.pos + (up ? 1 : -1);
    if (pos > highest) pos = (window_style(hwnd) & UDS_WRAP) ? lowest : highest;
    if (pos < lowest) pos = (window_style(hwnd) & UDS_WRAP) ? highest : lowest;
    m.pos = pos;
    send_message(parent_of(hwnd), WM_VSCROLL, make_wparam(SB_THUMBPOSITION, static_cast<unsigned>(pos)),
                 static_cast<Lparam>(hwnd));
}

bool wants_arrows(Hwnd hwnd) { return (window_style(hwnd) & UDS_ARROWKEYS) != 0; }

}  // namespace

Lresult updown_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l) {
    updown_model& m = control_model<updown_model>(hwnd);
    switch (msg) {
    case WM_GETDLGCODE: return wants_arrows(hwnd) ? DLGC_WANTARROWS : 0;
    case WM_KEYDOWN:
        if (wants_arrows(hwnd) && (w == VK_UP || w == VK_DOWN)) spin(hwnd, m, w == VK_UP);
        return 0;
    case WM_LBUTTONDOWN:
        // The upper half steps up, the lower half down.
        spin(hwnd, m, static_cast<int16_t>((l >> 16) & 0xFFFF) < client_rect(hwnd).height() / 2);
        return 0;
    case UDM_SETRANGE32:
        m.low = static_cast<int>(static_cast<intptr_t>(w));
        m.high = static_cast<int>(l);
        m.pos = clamp_pos(m, m.pos);
        return 0;
    case UDM_GETRANGE32:
        if (auto* low = reinterpret_cast<int*>(w)) *low = m.low;
        if (auto* high = reinterpret_cast<int*>(l)) *high = m.high;
        return 0;
    case UDM_SETPOS32: {
        const int previous = m.pos;
        m.pos = clamp_pos(m, static_cast<int>(l));
        return previous;
    }
    case UDM_GETPOS32: return m.pos;
    default: return painted_control_proc(hwnd, msg, w, l, paint, m);
    }
}

bool user_spin(Hwnd hwnd, bool up) {
    // Class names are kept upper-cased.
    if (class_name(hwnd) != "MSCTLS_UPDOWN32" || !is_window_enabled(hwnd)) return false;
    spin(hwnd, control_model<updown_model>(hwnd), up);
    return true;
}

}  // namespace ui
