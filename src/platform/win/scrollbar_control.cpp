// The SCROLLBAR class: a range, a page and a position. Arrow keys move the position a
// line at a time and tell the parent with WM_HSCROLL / WM_VSCROLL, as a user's drag does.
#include <algorithm>

#include "platform/win/metrics.h"
#include "platform/win/painting.h"
#include "platform/win/standard_classes.h"
#include "platform/win/win_styles.h"

namespace ui {
namespace {

struct scrollbar_model : detail::class_data {
    int min = 0, max = 100, pos = 0;
    unsigned page = 0;
};

// The highest position that keeps a full page in sight: max 100 with page 10 gives 91; page 0 or 1
// allows max itself; below min the position pins to min.
int clamp_pos(const scrollbar_model& m, int pos) {
    int top = m.max - std::max(0, static_cast<int>(m.page) - 1);
    return std::clamp(pos, m.min, std::max(m.min, top));
}

void paint(Hwnd hwnd, gfx::draw_context& dc, const scrollbar_model& m) {
    Rect r = client_rect(hwnd);
    bool vertical = (window_style(hwnd) & SBS_VERT) != 0;
    dc.fill_rect(r, gfx::mix(sys_color(COLOR_BTNFACE), sys_color(COLOR_BTNHIGHLIGHT), 128));
    int s = vertical ? r.width() : r.height();
    int track = (vertical ? r.height() : r.width()) - 3 * s;
    int span = std::max(1, m.max - m.min);
    // Track is the length left after three square boxes (two arrows and the thumb). Example:
    // vertical client 16 by 200 gives track 152, so position 50 of 0..100 puts the thumb at 16 +
    // 76 = 92.
    int at = s + (track > 0 ? (m.pos - m.min) * track / span : 0);
    // Drawn in order: the top or left arrow, the bottom or right arrow, then the thumb, each a
    // raised square.
    Rect boxes[3] = {Rect{0, 0, s, s},
                     vertical ? Rect{0, r.bottom - s, s, r.bottom} : Rect{r.right - s, 0, r.right, s},
                     vertical ? Rect{0, at, s, at + s} : Rect{at, 0, at + s, s}};
    for (const Rect& b : boxes) {
        dc.fill_rect(b, sys_color(COLOR_BTNFACE));
        draw_edge(dc, b, edge::raised);
    }
}

}  // namespace

Lresult scrollbar_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l) {
    scrollbar_model& m = control_model<scrollbar_model>(hwnd);
    switch (msg) {
    case SBM_SETPOS: {
        int old = m.pos;
        // Answers the position before the change; wParam goes through intptr_t so a negative
        // position keeps its sign.
        m.pos = clamp_pos(m, static_cast<int>(static_cast<intptr_t>(w)));
        return old;
    }
    case SBM_GETPOS: return m.pos;
    case SBM_SETRANGE:
        m.min = static_cast<int>(static_cast<intptr_t>(w));
        m.max = static_cast<int>(l);
        // The current position is re-clamped into the new range.
        m.pos = clamp_pos(m, m.pos);
        return 0;
    case SBM_GETRANGE:
        // wParam and lParam are taken as pointers to ints; a null pointer is skipped.
        if (w) *reinterpret_cast<int*>(w) = m.min;
        if (l) *reinterpret_cast<int*>(l) = m.max;
        return 0;
    case SBM_SETSCROLLINFO: {
        // lParam must point to a SCROLLINFO; only the masked parts change, and the position is
        // clamped once, against the final range and page.
        const SCROLLINFO& info = *reinterpret_cast<const SCROLLINFO*>(l);
        if (info.fMask & SIF_RANGE) m.min = info.nMin, m.max = info.nMax;
        if (info.fMask & SIF_PAGE) m.page = info.nPage;
        if (info.fMask & SIF_POS) m.pos = info.nPos;
        m.pos = clamp_pos(m, m.pos);
        return m.pos;
    }
    case SBM_GETSCROLLINFO: {
        SCROLLINFO& info = *reinterpret_cast<SCROLLINFO*>(l);
        if (info.fMask & SIF_RANGE) info.nMin = m.min, info.nMax = m.max;
        if (info.fMask & SIF_PAGE) info.nPage = m.page;
        // The model keeps no separate track position, so both fields get the current position.
        if (info.fMask & (SIF_POS | SIF_TRACKPOS)) info.nPos = info.nTrackPos = m.pos;
        return 1;
    }
    // Claiming the arrows keeps dialog navigation from taking them away from this control.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_KEYDOWN: {
        bool back = w == VK_LEFT || w == VK_UP;
        if (!back && w != VK_RIGHT && w != VK_DOWN) return 0;
        // The position moves and clamps before the parent hears of it, so a parent that asks
        // SBM_GETPOS sees the new value.
        m.pos = clamp_pos(m, m.pos + (back ? -1 : 1));
        unsigned scroll = (window_style(hwnd) & SBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
        if (Hwnd parent = parent_of(hwnd)) {
            // A line request, then SB_ENDSCROLL, each with the control in lParam; without a parent
            // the position still moves.
            send_message(parent, scroll, make_wparam(back ? SB_LINEUP : SB_LINEDOWN, 0), static_cast<Lparam>(hwnd));
            send_message(parent, scroll, make_wparam(SB_ENDSCROLL, 0), static_cast<Lparam>(hwnd));
        }
        return 0;
    }
    // Everything else, WM_PAINT included, goes through painted_control_proc with this file's
    // paint.
    default: return painted_control_proc(hwnd, msg, w, l, paint, m);
    }
}

}  // namespace ui
