// The slider (msctls_trackbar32): a range, 0 to 100 at first, a position kept inside it
// and a tick frequency; drawn as a channel with the thumb over it. The mouse drags the
// thumb (TB_THUMBTRACK while it moves, TB_THUMBPOSITION and TB_ENDTRACK when the button
// is released) or, pressed on the channel, moves it a page towards the press.
#include <algorithm>
#include <cstdlib>

#include "platform/win/controls/bars/bars.h"
#include "platform/win/controls/controls.h"
#include "platform/win/core/metrics.h"
#include "platform/win/core/mouse.h"
#include "platform/win/core/painting.h"
#include "platform/win/core/standard_classes.h"
#include "platform/win/win_styles.h"

namespace ui {
namespace {

// The channel runs this far inside the control at each end; the thumb is this wide on
// each side of its position.
constexpr int channel_inset = 4, thumb_reach = 2;

enum class mouse_hold { none, thumb, channel };

struct trackbar_model : detail::class_data {
    int low = 0, high = 100, pos = 0, tick_frequency = 1;
    mouse_hold held = mouse_hold::none;
    int grab_offset = 0;  // from the thumb's middle to where the mouse took it
};

int clamp_pos(const trackbar_model& m, int pos) { return std::clamp(pos, m.low, std::max(m.low, m.high)); }

int span(const trackbar_model& m) { return std::max(1, m.high - m.low); }
int room(const Rect& r) { return std::max(0, r.width() - 2 * channel_inset); }

int thumb_x(const Rect& r, const trackbar_model& m) {
    return r.left + channel_inset + static_cast<int>(static_cast<int64_t>(m.pos - m.low) * room(r) / span(m));
}

// The position whose thumb stands nearest to x.
int position_at(const Rect& r, const trackbar_model& m, int x) {
    if (room(r) == 0) return m.low;
    const int64_t along = static_cast<int64_t>(x - r.left - channel_inset) * span(m);
    return clamp_pos(m, m.low + static_cast<int>((along + room(r) / 2) / room(r)));
}

void paint(Hwnd hwnd, gfx::draw_context& dc, const trackbar_model& m) {
    const Rect r = client_rect(hwnd);
    dc.fill_rect(r, prepare_control_colors(hwnd, dc, WM_CTLCOLORSTATIC, sys_color(COLOR_BTNFACE)));
    const int middle = r.height() / 2;
    dc.fill_rect({r.left + channel_inset, middle - 2, r.right - channel_inset, middle + 2}, sys_color(COLOR_BTNSHADOW));
    const int x = thumb_x(r, m);
    dc.fill_rect({x - thumb_reach, r.top + 2, x + thumb_reach + 1, r.bottom - 2}, sys_color(COLOR_BTNSHADOW));
    if (focus() == hwnd) dc.focus_rect(r);
}

void notify_scroll(Hwnd hwnd, unsigned code, int pos) {
    send_message(parent_of(hwnd), WM_HSCROLL, make_wparam(code, static_cast<unsigned>(pos)), static_cast<Lparam>(hwnd));
}

void press(Hwnd hwnd, trackbar_model& m, Point at) {
    if (!is_effectively_enabled(hwnd)) return;
    const Rect r = client_rect(hwnd);
    const int thumb = thumb_x(r, m);
    set_capture(hwnd);
    if (std::abs(at.x - thumb) <= thumb_reach) {
        m.held = mouse_hold::thumb;
        m.grab_offset = at.x - thumb;
        return;
    }
    // A page is a fifth of the range, as the platform's sliders start with.
    m.held = mouse_hold::channel;
    const int page = std::max(1, span(m) / 5);
    m.pos = clamp_pos(m, at.x < thumb ? m.pos - page : m.pos + page);
    notify_scroll(hwnd, at.x < thumb ? TB_PAGEUP : TB_PAGEDOWN, 0);
}

void drag(Hwnd hwnd, trackbar_model& m, Point at) {
    if (m.held != mouse_hold::thumb) return;
    const int pos = position_at(client_rect(hwnd), m, at.x - m.grab_offset);
    if (pos == m.pos) return;
    m.pos = pos;
    notify_scroll(hwnd, TB_THUMBTRACK, pos);
}

// The button is up, or another window took the mouse: the thumb stays where it was dragged.
void end_hold(Hwnd hwnd, trackbar_model& m) {
    const mouse_hold held = m.held;
    if (held == mouse_hold::none) return;
    m.held = mouse_hold::none;
    if (get_capture() == hwnd) release_capture();
    if (held == mouse_hold::thumb) notify_scroll(hwnd, TB_THUMBPOSITION, m.pos);
    if (is_window(hwnd)) notify_scroll(hwnd, TB_ENDTRACK, 0);
}

}  // namespace

Lresult trackbar_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l) {
    trackbar_model& m = control_model<trackbar_model>(hwnd);
    switch (msg) {
    case TBM_GETPOS: return m.pos;
    case TBM_GETRANGEMIN: return m.low;
    case TBM_GETRANGEMAX: return m.high;
    case TBM_SETPOS: m.pos = clamp_pos(m, static_cast<int>(l)); return 0;
    case TBM_SETRANGEMIN: m.low = static_cast<int>(l); m.pos = clamp_pos(m, m.pos); return 0;
    case TBM_SETRANGEMAX: m.high = static_cast<int>(l); m.pos = clamp_pos(m, m.pos); return 0;
    case TBM_SETTICFREQ: m.tick_frequency = static_cast<int>(static_cast<intptr_t>(w)); return 0;
    case WM_LBUTTONDOWN: press(hwnd, m, lparam_point(l)); return 0;
    case WM_MOUSEMOVE: drag(hwnd, m, lparam_point(l)); return 0;
    case WM_LBUTTONUP: end_hold(hwnd, m); return 0;
    case WM_CAPTURECHANGED:
        if (static_cast<Hwnd>(l) != hwnd) end_hold(hwnd, m);
        return 0;
    default: return painted_control_proc(hwnd, msg, w, l, paint, m);
    }
}

bool user_slide(Hwnd hwnd, int position) {
    // Class names are kept upper-cased.
    if (class_name(hwnd) != "MSCTLS_TRACKBAR32" || !is_window_enabled(hwnd)) return false;
    trackbar_model& m = control_model<trackbar_model>(hwnd);
    m.pos = clamp_pos(m, position);
    notify_scroll(hwnd, TB_THUMBPOSITION, m.pos);
    notify_scroll(hwnd, TB_ENDTRACK, 0);
    // The drag ends as the button is released over the slider.
    if (is_window(hwnd)) send_message(hwnd, WM_LBUTTONUP, 0, 0);
    return true;
}

}  // namespace ui
