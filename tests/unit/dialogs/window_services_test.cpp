/*
 * Tests the dialog-layer window helpers against a simulated screen and window system. It covers
 * clamping rectangles onto the screen, choosing the dialog owner, a modal run whose init throws,
 * and the size grip's strips and lines.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "dialogs/dlg_window_services.h"
#include "platform/gfx/raster.h"
#include "platform/win/core/metrics.h"
#include "platform/win/win_styles.h"
#include "services/ui_fixture.h"

namespace {

using window_services = ui_test;

// One table row: a label printed on failure, the monitor count and virtual-screen rectangle put
// into the fixture, the rectangle given and the one expected.
struct screen_case {
    const char* what;
    int monitors;
    ui::Rect virtual_screen;
    ui::Rect in;
    ui::Rect out;
};

TEST_F(window_services, keeps_rectangles_on_the_screen) {
    // Rectangles are left, top, right, bottom and keep their size; an edge past the screen moves
    // one pixel inside it, e.g. right 2000 on a 1920-wide screen becomes 1919, so left 1800
    // becomes 1719. When both sides overflow, left and top win.
    const screen_case cases[] = {
        {"left edge off a single screen", 1, {0, 0, 1920, 1080}, {-50, 10, 250, 110}, {1, 10, 301, 110}},
        {"right edge off a single screen", 1, {0, 0, 1920, 1080}, {1800, 10, 2000, 110}, {1719, 10, 1919, 110}},
        {"bottom then top", 1, {0, 0, 1920, 1080}, {10, 1000, 110, 1200}, {10, 879, 110, 1079}},
        {"larger than the screen: left and top win", 1, {0, 0, 1920, 1080}, {-10, -10, 2500, 1500}, {1, 1, 2511, 1511}},
        {"inside stays", 1, {0, 0, 1920, 1080}, {100, 100, 300, 200}, {100, 100, 300, 200}},
        {"virtual screen of two monitors", 2, {-1920, 0, 1920, 1080}, {-2000, 10, -1800, 110}, {-1919, 10, -1719, 110}},
        {"zero virtual width uses the primary screen", 2, {0, 0, 0, 0}, {1800, 10, 2000, 110}, {1719, 10, 1919, 110}},
    };
    for (const auto& c : cases) {
        ui::screen().monitors = c.monitors;
        ui::screen().virtual_screen = c.virtual_screen;
        EXPECT_EQ(keep_rect_on_screen(c.in), c.out) << c.what;
    }
}

TEST_F(window_services, moves_the_window_and_gives_focus_to_the_owner) {
    ui::create_params p;
    p.class_name = "#32770";
    p.style = ui::WS_POPUP | ui::WS_VISIBLE;
    p.rect = {-50, 20, 250, 220};
    const ui::Hwnd window = ui::create_window(p);
    // Same clamp on a live window: left -50 becomes 1 and the 300-pixel width is kept.
    keep_window_on_screen(window, ui::window_rect(window));
    EXPECT_EQ(ui::window_rect(window), (ui::Rect{1, 20, 301, 220}));

    // A host-supplied app window is the owner and the target of restore_focus; once cleared, the
    // owner falls back to the foreground window.
    host_bridge().app_window = [window] { return window; };
    EXPECT_EQ(dialog_owner_window(), window);
    restore_focus();
    EXPECT_EQ(ui::focus(), window);
    host_bridge().app_window = nullptr;
    EXPECT_EQ(dialog_owner_window(), ui::foreground_window());
}

class throwing_dialog : public ui::dialog {
public:
    throwing_dialog() {
        ui::dialog_template t;
        t.style = ui::WS_POPUP | ui::WS_CAPTION;
        t.cx = 50, t.cy = 20;
        set_template(ui::build_dialog_template(t));
    }
    // Throwing from init checks that do_modal_dialog contains the exception and answers 0.
    bool OnInitDialog() override { throw std::runtime_error("broken"); }
};

TEST_F(window_services, a_modal_run_that_throws_answers_zero) {
    throwing_dialog dlg;
    EXPECT_EQ(do_modal_dialog(dlg, "Broken"), 0);
}

TEST_F(window_services, size_grip_strips_and_lines) {
    ui::create_params p;
    p.class_name = "#32770";
    p.style = ui::WS_POPUP;
    p.rect = {100, 100, 300, 250};
    const ui::Hwnd window = ui::create_window(p);
    // For a 200 by 150 window, in client coordinates: the 19-pixel corner square, then the bottom
    // and right bands of the same depth.
    const auto strips = size_grip_strips(window);
    EXPECT_EQ(strips[0], (ui::Rect{181, 131, 200, 150}));
    EXPECT_EQ(strips[1], (ui::Rect{0, 131, 200, 150}));
    EXPECT_EQ(strips[2], (ui::Rect{181, 0, 200, 150}));

    // A marker fill tells untouched pixels apart from the grip's white and shadow lines.
    gfx::raster pixels(200, 150);
    gfx::draw_context dc(pixels);
    dc.fill_rect({0, 0, 200, 150}, 0x123456);
    draw_size_grip(window, dc);
    EXPECT_EQ(dc.pixel(200 - 19, 148), 0xFFFFFFu);                           // k = 19 starts white
    EXPECT_EQ(dc.pixel(200 - 18, 148), ui::sys_color(ui::COLOR_BTNSHADOW));  // k = 18 shadow
    EXPECT_EQ(dc.pixel(200 - 16, 148), 0x123456u);                           // k = 16 is no line
}

}  // namespace
