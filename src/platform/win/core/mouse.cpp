/*
 * Keeps the layer's mouse tracking records and capture holder, and turns cursor moves into window
 * messages. track_mouse_event adds or updates one record per window; move_mouse ends leave
 * tracking for windows no longer under the cursor, restarts every rest time, then sends the move
 * to the capture holder or hit-tests the window under the cursor. The clock asks next_hover_due
 * and calls fire_due_hover when that time comes. After each change, records with neither hover nor
 * leave still set, or whose window is gone, are removed.
 */
#include "platform/win/core/mouse.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/win/core/metrics.h"
#include "platform/win/layer_context.h"
#include "platform/win/core/timers.h"
#include "platform/win/win_styles.h"
#include "platform/win/core/window_system.h"

namespace ui {
namespace {

// Used when a hover request gives HOVER_DEFAULT or zero.
constexpr unsigned default_hover_ms = 400;

using tracking = detail::mouse_tracking;

std::vector<tracking>& trackers() { return detail::layer().trackers; }

std::vector<tracking>::iterator find(Hwnd hwnd) {
    auto& t = trackers();
    return std::find_if(t.begin(), t.end(), [&](const tracking& x) { return x.hwnd == hwnd; });
}

void drop_finished() {
    auto& t = trackers();
    // A record survives only while its window exists and it still waits for a hover or a leave.
    t.erase(std::remove_if(t.begin(), t.end(), [](const tracking& x) { return (!x.hover && !x.leave) || !is_window(x.hwnd); }),
            t.end());
}

Lparam client_point(Hwnd hwnd, Point screen) {
    Point p = screen_to_client(hwnd, screen);
    return make_lparam(p.x, p.y);
}

}  // namespace

bool track_mouse_event(const TRACKMOUSEEVENT& request) {
    if (!is_window(request.hwndTrack)) return false;
    auto it = find(request.hwndTrack);
    if (it == trackers().end()) {
        // A new record starts with neither flag, so a cancel for an untracked window leaves
        // nothing behind once drop_finished runs.
        trackers().push_back({request.hwndTrack, false, false, default_hover_ms, clock_ms()});
        it = trackers().end() - 1;
    }
    // With TME_CANCEL the named kinds are switched off instead of on.
    bool on = !(request.dwFlags & TME_CANCEL);
    if (request.dwFlags & TME_HOVER) {
        it->hover = on;
        it->hover_ms = request.dwHoverTime == HOVER_DEFAULT || request.dwHoverTime == 0 ? default_hover_ms : request.dwHoverTime;
        // Any hover request, even a cancel, restarts the rest time.
        it->rest_start = clock_ms();
    }
    if (request.dwFlags & TME_LEAVE) it->leave = on;
    drop_finished();
    return true;
}

Hwnd deepest_at(Hwnd hwnd, Point screen) {
    std::vector<Hwnd> kids = children_of(hwnd);
    // Children are tried from the last in the list to the first, so where siblings overlap the
    // later one wins; the search descends into it.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if ((window_style(*it) & WS_VISIBLE) && window_rect(*it).contains(screen.x, screen.y)) return deepest_at(*it, screen);
    return hwnd;
}

Hwnd window_from_point(Point screen) {
    std::vector<Hwnd> tops = top_level_windows();
    // Moves non-topmost windows to the front in their order, so the reverse scan tries topmost
    // windows first.
    std::stable_partition(tops.begin(), tops.end(), [](Hwnd h) { return !is_topmost(h); });
    for (auto it = tops.rbegin(); it != tops.rend(); ++it)
        if ((window_style(*it) & WS_VISIBLE) && window_rect(*it).contains(screen.x, screen.y)) return deepest_at(*it, screen);
    return 0;
}

void move_mouse(Point screen) {
    set_cursor_pos(screen);
    Hwnd under = window_from_point(screen);
    std::vector<Hwnd> leaving;
    for (tracking& t : trackers())
        if (t.leave && t.hwnd != under) {
            t.leave = false;
            t.hover = false;
            leaving.push_back(t.hwnd);
        }
    drop_finished();
    for (Hwnd h : leaving) send_message(h, WM_MOUSELEAVE);
    // Any move restarts every rest time, so a hover needs the mouse to stay still for the whole
    // hover time.
    for (tracking& t : trackers()) t.rest_start = clock_ms();
    if (const Hwnd holder = get_capture()) {
        // The holder gets the move in its own client coordinates even when the cursor is outside
        // it.
        send_message(holder, WM_MOUSEMOVE, 0, client_point(holder, screen));
        return;
    }
    if (!under) return;
    const int hit = static_cast<int>(send_message(under, WM_NCHITTEST, 0, make_lparam(screen.x, screen.y)));
    // The WM_NCHITTEST handler may have destroyed the window.
    if (!is_window(under)) return;
    if (hit == HTCLIENT) send_message(under, WM_MOUSEMOVE, 0, client_point(under, screen));
    else send_message(under, WM_NCMOUSEMOVE, static_cast<Wparam>(hit), make_lparam(screen.x, screen.y));
}

Hwnd get_capture() {
    const Hwnd holder = detail::layer().capture;
    // A holder that no longer exists reads as no capture.
    return is_window(holder) ? holder : 0;
}

Hwnd set_capture(Hwnd hwnd) {
    const Hwnd before = get_capture();
    detail::layer().capture = is_window(hwnd) ? hwnd : 0;
    // The old holder is told only when the holder changes; its lparam is the new holder, 0 on
    // release.
    if (before && before != hwnd) send_message(before, WM_CAPTURECHANGED, 0, static_cast<Lparam>(get_capture()));
    return before;
}

bool release_capture() {
    set_capture(0);
    return true;
}

int64_t next_hover_due() {
    int64_t due = std::numeric_limits<int64_t>::max();
    for (const tracking& t : trackers())
        if (t.hover && is_window(t.hwnd)) due = std::min(due, t.rest_start + t.hover_ms);
    return due;
}

// A hover notice needs the mouse still on the window; one that rests elsewhere ends the
// hover tracking without a notice.
void fire_due_hover(int64_t now) {
    std::vector<Hwnd> due;
    Hwnd under = window_from_point(cursor_pos());
    for (tracking& t : trackers())
        if (t.hover && t.rest_start + t.hover_ms <= now) {
            // A due hover is cleared whether or not the mouse is on the window; only the window
            // under it gets the notice.
            t.hover = false;
            if (t.hwnd == under) due.push_back(t.hwnd);
        }
    drop_finished();
    for (Hwnd h : due) send_message(h, WM_MOUSEHOVER, 0, client_point(h, cursor_pos()));
}

}  // namespace ui
