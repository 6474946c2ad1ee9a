// The slider (msctls_trackbar32): a range, 0 to 100 at first, a position kept inside it
// and a tick frequency; drawn as a channel with the thumb over it.
#include <algorithm>

#include "platform/win/controls.h"
#include "platform/win/metrics.h"
#include "platform/win/painting.h"
#include "platform/win/standard_classes.h"
#include "platform/win/win_styles.h"

namespace ui {
namespace {

// The state control_model keeps for each slider; the tick frequency is stored as given.
struct trackbar_model : detail::class_data {
    int low = 0, high = 100, pos = 0, tick_frequency = 1;
};

// When high is below low, every position pins to low.
int clamp_pos(const trackbar_model& m, int pos) { return std::clamp(pos, m.low, std::max(m.low, m.high)); }

void paint(Hwnd hwnd, gfx::draw_context& dc, const trackbar_model& m) {
    const Rect r = client_rect(hwnd);
    dc.fill_rect(r, prepare_control_colors(hwnd, dc, WM_CTLCOLORSTATIC, sys_color(COLOR_BTNFACE)));
    const int middle = r.height() / 2;
    // The channel: 4 pixels tall, centred vertically, inset 4 pixels at each end.
    dc.fill_rect({r.left + 4, middle - 2, r.right - 4, middle + 2}, sys_color(COLOR_BTNSHADOW));
    // A span of at least 1 avoids dividing by zero when low equals high; room is the channel's
    // length.
    const int span = std::max(1, m.high - m.low), room = std::max(0, r.width() - 8);
    // The product is taken in 64 bits so wide ranges cannot overflow before the division. Example:
    // client width 208 gives room 200, so position 50 of 0..100 lands at left + 104.
    const int x = r.left + 4 + static_cast<int>(static_cast<int64_t>(m.pos - m.low) * room / span);
    // The thumb is a bar 5 pixels wide centred on x, inset 2 pixels top and bottom.
    dc.fill_rect({x - 2, r.top + 2, x + 3, r.bottom - 2}, sys_color(COLOR_BTNSHADOW));
}

}  // namespace

Lresult trackbar_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l) {
    trackbar_model& m = control_model<trackbar_model>(hwnd);
    switch (msg) {
    case TBM_GETPOS: return m.pos;
    case TBM_GETRANGEMIN: return m.low;
    case TBM_GETRANGEMAX: return m.high;
    // TBM_SETPOS, TBM_SETRANGEMIN and TBM_SETRANGEMAX read their value from lParam; a range change
    // re-clamps the position.
    case TBM_SETPOS: m.pos = clamp_pos(m, static_cast<int>(l)); return 0;
    case TBM_SETRANGEMIN: m.low = static_cast<int>(l); m.pos = clamp_pos(m, m.pos); return 0;
    case TBM_SETRANGEMAX: m.high = static_cast<int>(l); m.pos = clamp_pos(m, m.pos); return 0;
    // The tick frequency comes from wParam instead.
    case TBM_SETTICFREQ: m.tick_frequency = static_cast<int>(static_cast<intptr_t>(w)); return 0;
    default: return painted_control_proc(hwnd, msg, w, l, paint, m);
    }
}

// Plays a person's drag to `position`: false for a window of another class or a disabled slider,
// and nothing is sent.
bool user_slide(Hwnd hwnd, int position) {
    // Class names are kept upper-cased.
    if (class_name(hwnd) != "MSCTLS_TRACKBAR32" || !is_window_enabled(hwnd)) return false;
    trackbar_model& m = control_model<trackbar_model>(hwnd);
    // Clamped before the parent hears, so TB_THUMBPOSITION carries the kept position, in 16 bits
    // of the high word.
    m.pos = clamp_pos(m, position);
    const Hwnd parent = parent_of(hwnd);
    // Always WM_HSCROLL, the final position and then the end of tracking; the parent's handler may
    // destroy the slider, which is why the button-up below checks is_window first.
    send_message(parent, WM_HSCROLL, make_wparam(TB_THUMBPOSITION, static_cast<unsigned>(m.pos)), static_cast<Lparam>(hwnd));
    send_message(parent, WM_HSCROLL, make_wparam(TB_ENDTRACK, 0), static_cast<Lparam>(hwnd));
    // The drag ends as the button is released over the slider.
    if (is_window(hwnd)) send_message(hwnd, WM_LBUTTONUP, 0, 0);
    return true;
}

}  // namespace ui
