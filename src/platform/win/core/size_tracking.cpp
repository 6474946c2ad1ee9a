#include "platform/win/core/size_tracking.h"

#include <algorithm>
#include <cstdlib>

#include "platform/win/core/held_press.h"
#include "platform/win/core/metrics.h"
#include "platform/win/core/mouse.h"
#include "platform/win/core/window_placement.h"
#include "platform/win/layer_context.h"
#include "platform/win/win_styles.h"

namespace ui {
namespace {

detail::size_tracking_state& sizing() { return detail::layer().sizing; }

bool moves_left(int hit) { return hit == HTLEFT || hit == HTTOPLEFT || hit == HTBOTTOMLEFT; }
bool moves_right(int hit) { return hit == HTRIGHT || hit == HTTOPRIGHT || hit == HTBOTTOMRIGHT; }
bool moves_top(int hit) { return hit == HTTOP || hit == HTTOPLEFT || hit == HTTOPRIGHT; }
bool moves_bottom(int hit) { return hit == HTBOTTOM || hit == HTBOTTOMLEFT || hit == HTBOTTOMRIGHT; }

// The rectangle with the held edges moved by the mouse's way from where it took them; an
// edge stops where the window would become smaller than the smallest tracking size. The
// caption holds them all.
Rect sized_rect(const detail::size_tracking_state& s, Point now) {
    const int dx = now.x - s.grab.x, dy = now.y - s.grab.y;
    if (s.hit == HTCAPTION) return s.start.offset(dx, dy);
    const int least_w = get_system_metrics(SM_CXMINTRACK), least_h = get_system_metrics(SM_CYMINTRACK);
    Rect r = s.start;
    if (moves_left(s.hit)) r.left = std::min(s.start.left + dx, s.start.right - least_w);
    if (moves_right(s.hit)) r.right = std::max(s.start.right + dx, s.start.left + least_w);
    if (moves_top(s.hit)) r.top = std::min(s.start.top + dy, s.start.bottom - least_h);
    if (moves_bottom(s.hit)) r.bottom = std::max(s.start.bottom + dy, s.start.top + least_h);
    return r;
}

void finish(detail::size_tracking_state& s) {
    end_held_press(s.hwnd);
    s = {};
}

// Where the desktop may move windows, a caption's press becomes a drag only past the drag
// distance, and the drag is then the desktop's to take: asked after the release, it would
// wait for a release that never comes. Answers whether the layer leaves the move alone.
bool leave_move(detail::size_tracking_state& s, Point now) {
    const desktop_mover mover = detail::layer().hooks.mover;
    if (s.hit != HTCAPTION || !mover || s.dragged) return false;
    if (std::abs(now.x - s.grab.x) < get_system_metrics(SM_CXDRAG) && std::abs(now.y - s.grab.y) < get_system_metrics(SM_CYDRAG))
        return true;
    s.dragged = true;
    if (!mover(s.hwnd, s.grab)) return false;
    const Hwnd hwnd = s.hwnd;
    finish(s);
    if (get_capture() == hwnd) release_capture();
    return true;
}

// While the window is moved or sized, its mouse messages are the tracking's.
std::optional<Lresult> follow_size_tracking(Hwnd hwnd, unsigned msg, Wparam, Lparam l) {
    detail::size_tracking_state& s = sizing();
    if (s.hwnd != hwnd) return std::nullopt;
    switch (msg) {
    case WM_MOUSEMOVE:
        // The capture holder gets client points; the sizing follows the mouse on the screen.
        if (leave_move(s, cursor_pos())) return 0;
        if (const Rect r = sized_rect(s, cursor_pos()); r != window_rect(hwnd)) move_window(hwnd, r, true);
        return 0;
    case WM_LBUTTONUP:
        finish(s);
        if (get_capture() == hwnd) release_capture();
        return 0;
    case WM_CAPTURECHANGED:
        if (static_cast<Hwnd>(l) != hwnd) finish(s);
        return 0;
    default: return std::nullopt;
    }
}

}  // namespace

void install_desktop_mover(desktop_mover mover) { detail::layer().hooks.mover = mover; }

bool begin_size_tracking(Hwnd hwnd, int hit, Point screen) {
    const bool edge = moves_left(hit) || moves_right(hit) || moves_top(hit) || moves_bottom(hit);
    if (is_zoomed(hwnd) || (hit != HTCAPTION && !(edge && (window_style(hwnd) & WS_THICKFRAME)))) return false;
    sizing() = {hwnd, hit, window_rect(hwnd), screen};
    hold_press(hwnd, follow_size_tracking);
    set_capture(hwnd);
    return true;
}

}  // namespace ui
