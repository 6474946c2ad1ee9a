/*
 * Gathers window helpers shared by the library's modal windows. dialog_owner_window gives
 * restore_focus its target. keep_rect_on_screen clamps a rectangle to the screen, and
 * keep_window_on_screen applies it. do_modal_dialog brackets DoModal with the dialog table's
 * disable and enable calls. The size-grip helpers work in the window's own coordinates from
 * own_rect: size_grip_strips gives the areas, draw_size_grip the look, and on_size_grip hit-tests
 * the corner square.
 */
#include "dialogs/dlg_window_services.h"

#include <exception>

#include "dialogs/dyn_dialog_table.h"
#include "foundation/services/bws_host_bridge.h"
#include "foundation/trace/bws_trace.h"
#include "platform/win/core/metrics.h"
#include "platform/win/core/painting.h"
#include "platform/win/core/window_system.h"

ui::Hwnd dialog_owner_window() {
    // app_window is a callable that may be unset, so it is tested before it is called.
    if (host_bridge().app_window) return host_bridge().app_window();
    return ui::foreground_window();
}

void restore_focus() {
    if (ui::Hwnd owner = dialog_owner_window()) ui::set_focus(owner);
}

ui::Rect keep_rect_on_screen(ui::Rect r) {
    // Starts from the primary screen at the origin; with two or more monitors it switches to the
    // virtual screen's origin, and also its size when that width is positive.
    int x = 0, y = 0;
    int width = ui::get_system_metrics(ui::SM_CXSCREEN);
    int height = ui::get_system_metrics(ui::SM_CYSCREEN);
    if (ui::get_system_metrics(ui::SM_CMONITORS) >= 2) {
        x = ui::get_system_metrics(ui::SM_XVIRTUALSCREEN);
        y = ui::get_system_metrics(ui::SM_YVIRTUALSCREEN);
        if (ui::get_system_metrics(ui::SM_CXVIRTUALSCREEN) > 0) {
            width = ui::get_system_metrics(ui::SM_CXVIRTUALSCREEN);
            height = ui::get_system_metrics(ui::SM_CYVIRTUALSCREEN);
        }
    }
    // Example: on a screen from 0 to 1920, a rectangle from 1800 to 2000 moves by -81 to end at
    // 1919, its left at 1719.
    const int right = x + width, bottom = y + height;
    // ORDER MATTERS: right before left and bottom before top, so the left and top edges of
    // a rectangle larger than the screen end on the screen.
    if (r.right >= right) r = r.offset(right - 1 - r.right, 0);
    if (r.left <= x) r = r.offset(x + 1 - r.left, 0);
    if (r.bottom >= bottom) r = r.offset(0, bottom - 1 - r.bottom);
    if (r.top <= y) r = r.offset(0, y + 1 - r.top);
    return r;
}

void keep_window_on_screen(ui::Hwnd window, const ui::Rect& r) { ui::move_window(window, keep_rect_on_screen(r), true); }

int do_modal_dialog(ui::dialog& dlg, const std::string& caller_name) {
    // Other dialogs are disabled for the length of the run; re-enabling follows the caught
    // exception too, so they are not left disabled.
    dialog_table().disable_dialogs(caller_name);
    int result = 0;
    try {
        result = dlg.DoModal();
    } catch (const std::exception&) {
        BWS_TRACE("do_modal_dialog", TRACE_KIND_REPORT)("Error while running modal dialog: %s", caller_name);
        result = 0;
    }
    dialog_table().enable_dialogs(caller_name);
    return result;
}

namespace {
// Matches the largest offset in draw_size_grip's loop.
constexpr int grip_size = 19;

// The window rectangle moved to the origin, keeping its size.
ui::Rect own_rect(ui::Hwnd window) {
    const ui::Rect r = ui::window_rect(window);
    return {0, 0, r.width(), r.height()};
}
}  // namespace

std::array<ui::Rect, 3> size_grip_strips(ui::Hwnd window) {
    const ui::Rect r = own_rect(window);
    // Index 0 is the corner square that on_size_grip tests, 1 the full-width bottom strip, 2 the
    // full-height right strip.
    return {ui::Rect{r.right - grip_size, r.bottom - grip_size, r.right, r.bottom},
            ui::Rect{r.left, r.bottom - grip_size, r.right, r.bottom},
            ui::Rect{r.right - grip_size, r.top, r.right, r.bottom}};
}

void draw_size_grip(ui::Hwnd window, gfx::draw_context& dc) {
    const ui::Rect r = own_rect(window);
    const ui::Color white = 0xFFFFFF, shadow = ui::sys_color(ui::COLOR_BTNSHADOW);
    // Nine diagonals in three groups: the first of each group (19, 15, 11) is white and the next
    // two are shadow, with gaps at 16 and 12.
    for (int k : {19, 18, 17, 15, 14, 13, 11, 10, 9}) {
        const bool light = k == 19 || k == 15 || k == 11;
        dc.line({r.right - k, r.bottom - 2}, {r.right - 2, r.bottom - k}, light ? white : shadow);
    }
}

bool on_size_grip(ui::Hwnd window, ui::Point screen) {
    const ui::Rect r = ui::window_rect(window);
    // The screen point is made window-relative by subtracting the window's left and top.
    return size_grip_strips(window)[0].contains(screen.x - r.left, screen.y - r.top);
}
