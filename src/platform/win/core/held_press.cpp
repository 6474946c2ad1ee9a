/*
 * Keeps a single slot for the held press. Holding replaces any earlier press, and only the window
 * that owns the slot can clear it or have its messages routed to the handler.
 */
#include "platform/win/core/held_press.h"

#include "platform/win/layer_context.h"

namespace ui {

void hold_press(Hwnd hwnd, held_press_handler handler) { detail::layer().held_press = {hwnd, handler}; }

void end_held_press(Hwnd hwnd) {
    if (detail::layer().held_press.hwnd == hwnd) detail::layer().held_press = {};
}

std::optional<Lresult> take_held_press_message(Hwnd hwnd, unsigned msg, Wparam w, Lparam l) {
    const detail::held_press_slot held = detail::layer().held_press;
    if (!hwnd || held.hwnd != hwnd || !held.handler) return std::nullopt;
    return held.handler(hwnd, msg, w, l);
}

}  // namespace ui
