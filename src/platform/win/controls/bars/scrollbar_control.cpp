// The SCROLLBAR class: a range, a page and a position. Arrow keys move the position a
// line at a time and tell the parent with WM_HSCROLL / WM_VSCROLL; a press on its arrows,
// track or thumb does the same through the scroll tracking.
#include <algorithm>

#include "platform/win/controls/bars/bars.h"
#include "platform/win/controls/controls.h"
#include "platform/win/core/painting.h"
#include "platform/win/core/scroll_tracking.h"
#include "platform/win/core/standard_classes.h"
#include "platform/win/win_styles.h"

namespace ui {
namespace {

// page 0 means no page, so the position may reach max itself.
struct scrollbar_model : detail::class_data {
    int min = 0, max = 100, pos = 0;
    unsigned page = 0;
};

int clamp_pos(const scrollbar_model& m, int pos) {
    // The highest position leaves room for one page, e.g. min 0, max 100, page 10 gives 91; when
    // that falls below min, min is the only position.
    int top = m.max - std::max(0, static_cast<int>(m.page) - 1);
    return std::clamp(pos, m.min, std::max(m.min, top));
}

// Drawing uses the model's range, page and position through the same layout as a window's own
// scroll bars.
SCROLLINFO info_of(const scrollbar_model& m) {
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = m.min;
    info.nMax = m.max;
    info.nPage = m.page;
    info.nPos = m.pos;
    return info;
}

void paint(Hwnd hwnd, gfx::draw_context& dc, const scrollbar_model& m) {
    draw_scroll_bar(dc, lay_out_scroll_bar(client_rect(hwnd), (window_style(hwnd) & SBS_VERT) != 0, info_of(m)),
                    pressed_scroll_part(hwnd, SB_CTL));
}

}  // namespace

Lresult scrollbar_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l) {
    scrollbar_model& m = control_model<scrollbar_model>(hwnd);
    switch (msg) {
    case SBM_SETPOS: {
        int old = m.pos;
        m.pos = clamp_pos(m, static_cast<int>(static_cast<intptr_t>(w)));
        return old;
    }
    case SBM_GETPOS: return m.pos;
    case SBM_SETRANGE:
        m.min = static_cast<int>(static_cast<intptr_t>(w));
        m.max = static_cast<int>(l);
        m.pos = clamp_pos(m, m.pos);
        return 0;
    case SBM_GETRANGE:
        if (w) *reinterpret_cast<int*>(w) = m.min;
        if (l) *reinterpret_cast<int*>(l) = m.max;
        return 0;
    case SBM_SETSCROLLINFO: {
        const SCROLLINFO& info = *reinterpret_cast<const SCROLLINFO*>(l);
        if (info.fMask & SIF_RANGE) m.min = info.nMin, m.max = info.nMax;
        if (info.fMask & SIF_PAGE) m.page = info.nPage;
        if (info.fMask & SIF_POS) m.pos = info.nPos;
        // The position is clamped even when only the range or the page changed, and the clamped
        // value is returned.
        m.pos = clamp_pos(m, m.pos);
        return m.pos;
    }
    case SBM_GETSCROLLINFO: {
        SCROLLINFO& info = *reinterpret_cast<SCROLLINFO*>(l);
        if (info.fMask & SIF_RANGE) info.nMin = m.min, info.nMax = m.max;
        if (info.fMask & SIF_PAGE) info.nPage = m.page;
        // No separate drag position is kept, so the track position read back is always the current
        // one.
        if (info.fMask & (SIF_POS | SIF_TRACKPOS)) info.nPos = info.nTrackPos = m.pos;
        return 1;
    }
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
        // The scroll tracking takes the press in screen coordinates.
        track_scroll_bar(hwnd, SB_CTL, client_to_screen(hwnd, lparam_point(l)));
        return 0;
    case WM_KEYDOWN: {
        bool back = w == VK_LEFT || w == VK_UP;
        if (!back && w != VK_RIGHT && w != VK_DOWN) return 0;
        // The position moves before the parent hears of it, so a parent reading SBM_GETPOS while
        // handling the message sees the new value.
        m.pos = clamp_pos(m, m.pos + (back ? -1 : 1));
        unsigned scroll = (window_style(hwnd) & SBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
        if (Hwnd parent = parent_of(hwnd)) {
            // The parent gets a line step and then SB_ENDSCROLL, with the bar's handle in l;
            // without a parent the position still moves, silently.
            send_message(parent, scroll, make_wparam(back ? SB_LINEUP : SB_LINEDOWN, 0), static_cast<Lparam>(hwnd));
            send_message(parent, scroll, make_wparam(SB_ENDSCROLL, 0), static_cast<Lparam>(hwnd));
        }
        return 0;
    }
    default: return painted_control_proc(hwnd, msg, w, l, paint, m);
    }
}

// The four bar classes, listed with the procedures that run them.
std::vector<window_class> bar_classes() {
    return {{"SCROLLBAR", scrollbar_proc},
            {PROGRESS_CLASS, progress_proc},
            {UPDOWN_CLASS, updown_proc},
            {TRACKBAR_CLASS, trackbar_proc}};
}

}  // namespace ui
