#include "platform/win/core/scroll_tracking.h"

#include "platform/win/core/held_press.h"
#include "platform/win/core/mouse.h"
#include "platform/win/core/painting.h"
#include "platform/win/core/timers.h"
#include "platform/win/layer_context.h"
#include "platform/win/win_styles.h"

namespace ui {
namespace {

// The repeat of a held arrow or track: a first pause, then a steady beat.
constexpr unsigned repeat_timer_id = 0xFFF5, first_repeat_ms = 200, repeat_ms = 50;

std::optional<detail::scroll_track>& tracking() { return detail::layer().scroll_tracking; }

SCROLLINFO info_of(Hwnd hwnd, int bar) {
    if (bar != SB_CTL) return scroll_info(hwnd, bar);
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    send_message(hwnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<Lparam>(&info));
    return info;
}

bool is_vertical(Hwnd hwnd, int bar) { return bar == SB_CTL ? (window_style(hwnd) & SBS_VERT) != 0 : bar == SB_VERT; }

// The bar's pieces in the window's own coordinates.
scroll_bar_parts parts_of(Hwnd hwnd, int bar) {
    const Rect frame = window_rect(hwnd);
    const Rect whole =
        bar == SB_CTL ? client_rect_in_screen(hwnd).offset(-frame.left, -frame.top) : scroll_bar_rect(hwnd, bar);
    return lay_out_scroll_bar(whole, is_vertical(hwnd, bar), info_of(hwnd, bar));
}

Point in_window(Hwnd hwnd, Point screen) {
    const Rect frame = window_rect(hwnd);
    return {screen.x - frame.left, screen.y - frame.top};
}

unsigned request_of(scroll_part part) {
    switch (part) {
    case scroll_part::line_back: return SB_LINEUP;
    case scroll_part::line_forward: return SB_LINEDOWN;
    case scroll_part::page_back: return SB_PAGEUP;
    default: return SB_PAGEDOWN;
    }
}

// One request to whoever hears the bar; a control's own position moves first.
void send_request(Hwnd hwnd, int bar, unsigned code, int position) {
    const unsigned msg = is_vertical(hwnd, bar) ? WM_VSCROLL : WM_HSCROLL;
    const Wparam w = make_wparam(code, static_cast<unsigned>(position));
    if (bar != SB_CTL) {
        send_message(hwnd, msg, w);
        return;
    }
    if (code != SB_ENDSCROLL) {
        const SCROLLINFO info = info_of(hwnd, bar);
        const int top = scroll_request_top(w, info.nPos, static_cast<int>(info.nPage), info.nMax);
        send_message(hwnd, SBM_SETPOS, static_cast<Wparam>(top), 1);
    }
    if (const Hwnd parent = parent_of(hwnd)) send_message(parent, msg, w, static_cast<Lparam>(hwnd));
}

// Ends the press: the thumb's last place, SB_ENDSCROLL, the capture given back.
void finish(bool release) {
    const detail::scroll_track t = *tracking();
    tracking().reset();
    end_held_press(t.hwnd);
    kill_timer(t.hwnd, repeat_timer_id);
    if (t.part == scroll_part::thumb && is_window(t.hwnd)) send_request(t.hwnd, t.bar, SB_THUMBPOSITION, t.thumb_pos);
    if (is_window(t.hwnd)) send_request(t.hwnd, t.bar, SB_ENDSCROLL, 0);
    if (release && !t.had_capture && get_capture() == t.hwnd) release_capture();
}

// A held arrow or track part asks again, while the mouse is still on that part (the track
// before the thumb stops asking once the thumb has come under the mouse).
void repeat() {
    const detail::scroll_track t = *tracking();
    if (scroll_part_at(parts_of(t.hwnd, t.bar), t.mouse) == t.part) send_request(t.hwnd, t.bar, request_of(t.part), 0);
    if (tracking() && is_window(t.hwnd)) set_timer(t.hwnd, repeat_timer_id, repeat_ms);
}

void drag(Point mouse) {
    detail::scroll_track& t = *tracking();
    t.mouse = mouse;
    if (t.part != scroll_part::thumb) return;
    const scroll_bar_parts parts = parts_of(t.hwnd, t.bar);
    const Rect track_start = parts.first_arrow;
    const int along = parts.vertical ? mouse.y - track_start.bottom : mouse.x - track_start.right;
    const int position = thumb_drag_position(parts, info_of(t.hwnd, t.bar), along - t.grab);
    if (position == t.thumb_pos) return;
    t.thumb_pos = position;
    send_request(t.hwnd, t.bar, SB_THUMBTRACK, position);
}

// While a bar is tracked, the mouse's moves and release, the repeat timer and a lost
// capture belong to the tracking, not to the window's own code.
std::optional<Lresult> take_tracking_message(Hwnd hwnd, unsigned msg, Wparam w, Lparam l) {
    if (!tracking() || tracking()->hwnd != hwnd) return std::nullopt;
    switch (msg) {
    case WM_MOUSEMOVE: drag(in_window(hwnd, client_to_screen(hwnd, lparam_point(l)))); return 0;
    case WM_LBUTTONUP: finish(true); return 0;
    case WM_CAPTURECHANGED: {
        // A window that held the capture before the press hears of its loss too.
        const bool had_capture = tracking()->had_capture;
        finish(false);
        return had_capture ? std::nullopt : std::optional<Lresult>(0);
    }
    case WM_TIMER:
        if (w != repeat_timer_id) return std::nullopt;
        repeat();
        return 0;
    default: return std::nullopt;
    }
}

}  // namespace

void track_scroll_bar(Hwnd hwnd, int bar, Point screen) {
    // A press whose window ended while held is over.
    if (tracking() && !is_window(tracking()->hwnd)) {
        end_held_press(tracking()->hwnd);
        tracking().reset();
    }
    if (tracking() || !is_effectively_enabled(hwnd)) return;
    const scroll_bar_parts parts = parts_of(hwnd, bar);
    const Point at = in_window(hwnd, screen);
    const scroll_part part = scroll_part_at(parts, at);
    if (part == scroll_part::none || parts.thumb.empty()) return;
    const int grab = parts.vertical ? at.y - parts.thumb.top : at.x - parts.thumb.left;
    const bool had_capture = get_capture() == hwnd;
    tracking() = detail::scroll_track{hwnd, bar, part, grab, info_of(hwnd, bar).nPos, at, had_capture};
    hold_press(hwnd, take_tracking_message);
    set_capture(hwnd);
    if (part == scroll_part::thumb) return;
    send_request(hwnd, bar, request_of(part), 0);
    if (tracking() && is_window(hwnd)) set_timer(hwnd, repeat_timer_id, first_repeat_ms);
}

scroll_part pressed_scroll_part(Hwnd hwnd, int bar) {
    const auto& t = tracking();
    if (!t || t->hwnd != hwnd || t->bar != bar || t->part == scroll_part::thumb) return scroll_part::none;
    return scroll_part_at(parts_of(hwnd, bar), t->mouse) == t->part ? t->part : scroll_part::none;
}

}  // namespace ui
