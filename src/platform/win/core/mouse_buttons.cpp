#include "platform/win/core/mouse_buttons.h"

#include <cstdlib>

#include "platform/win/core/metrics.h"
#include "platform/win/core/mouse.h"
#include "platform/win/core/popups.h"
#include "platform/win/layer_context.h"
#include "platform/win/win_styles.h"

namespace ui {
namespace {

detail::mouse_press_state& presses() { return detail::layer().presses; }

Lparam screen_lparam(Point p) { return make_lparam(p.x, p.y); }

Lparam client_lparam(Hwnd hwnd, Point screen) {
    const Point p = screen_to_client(hwnd, screen);
    return make_lparam(p.x, p.y);
}

int hit_code(Hwnd hwnd, Point screen) {
    return static_cast<int>(send_message(hwnd, WM_NCHITTEST, 0, screen_lparam(screen)));
}

// Where a press or release at `screen` goes: to `holder`, when there is one, in its client
// area; else to the part of the window under the mouse that it hits. No window when none is
// there, it is disabled, or the hit test ended it.
struct button_target {
    Hwnd window = 0;
    int hit = HTCLIENT;
};
button_target target_of_button(Hwnd holder, Point screen) {
    const Hwnd target = holder ? holder : window_from_point(screen);
    if (!target || !is_effectively_enabled(target)) return {};
    const int hit = holder ? HTCLIENT : hit_code(target, screen);
    if (!is_window(target)) return {};
    return {target, hit};
}

// Counts the press: whether it ends a double click, which also starts the count again.
bool ends_double_click(Hwnd target, Point screen, int64_t time_ms) {
    detail::click_record& last = presses().last_click;
    const bool quick = last.hwnd == target && !last.ended_double && time_ms - last.time_ms <= double_click_ms &&
                       std::abs(screen.x - last.at.x) <= double_click_distance &&
                       std::abs(screen.y - last.at.y) <= double_click_distance;
    last = {target, screen, time_ms, quick};
    return quick;
}

}  // namespace

unsigned mouse_key_flags() {
    unsigned flags = 0;
    if (is_key_down(VK_LBUTTON)) flags |= MK_LBUTTON;
    if (is_key_down(VK_RBUTTON)) flags |= MK_RBUTTON;
    if (is_key_down(VK_SHIFT)) flags |= MK_SHIFT;
    if (is_key_down(VK_CONTROL)) flags |= MK_CONTROL;
    return flags;
}

Hwnd press_mouse_button(mouse_button button, Point screen, int64_t time_ms) {
    close_tips();
    const bool left = button == mouse_button::left;
    set_key_down(left ? VK_LBUTTON : VK_RBUTTON, true);
    set_cursor_pos(screen);
    presses().pressed = 0;
    const auto [target, hit] = target_of_button(get_capture(), screen);
    if (!target) return 0;
    if (hit != HTCLIENT) {
        presses().last_click = {};
        if (!left) return 0;
        send_message(target, WM_NCLBUTTONDOWN, static_cast<Wparam>(hit), screen_lparam(screen));
        return target;
    }
    unsigned msg = WM_RBUTTONDOWN;
    if (!left) presses().last_click = {};
    else if (ends_double_click(target, screen, time_ms) && (class_style(target) & CS_DBLCLKS)) msg = WM_LBUTTONDBLCLK;
    else msg = WM_LBUTTONDOWN;
    presses().pressed = target;
    send_message(target, msg, mouse_key_flags(), client_lparam(target, screen));
    return target;
}

Hwnd release_mouse_button(mouse_button button, Point screen) {
    const bool left = button == mouse_button::left;
    set_key_down(left ? VK_LBUTTON : VK_RBUTTON, false);
    set_cursor_pos(screen);
    const Hwnd pressed = presses().pressed;
    presses().pressed = 0;
    const Hwnd holder = get_capture() ? get_capture() : is_window(pressed) ? pressed : 0;
    const auto [target, hit] = target_of_button(holder, screen);
    if (!target) return 0;
    if (hit != HTCLIENT) {
        if (!left) return 0;
        send_message(target, WM_NCLBUTTONUP, static_cast<Wparam>(hit), screen_lparam(screen));
        return target;
    }
    send_message(target, left ? WM_LBUTTONUP : WM_RBUTTONUP, mouse_key_flags(), client_lparam(target, screen));
    return target;
}

namespace {

// The wheel turns what is under the mouse, whether it has the keyboard or not, as on the
// desktops: the capture holder while there is one (an open list), else the window under
// the mouse; a disabled control leaves it to the window it is in.
void send_wheel(unsigned msg, Point screen, int delta) {
    Hwnd target = get_capture() ? get_capture() : window_from_point(screen);
    while (target && !is_window_enabled(target) && (window_style(target) & WS_CHILD)) target = parent_of(target);
    if (!target || !is_effectively_enabled(target)) return;
    send_message(target, msg, make_wparam(mouse_key_flags(), static_cast<unsigned>(delta)), screen_lparam(screen));
}

}  // namespace

void roll_mouse_wheel(Point screen, int delta) { send_wheel(WM_MOUSEWHEEL, screen, delta); }

void tilt_mouse_wheel(Point screen, int delta) { send_wheel(WM_MOUSEHWHEEL, screen, delta); }

}  // namespace ui
