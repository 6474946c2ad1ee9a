/*
 * Tests CHoverButton, an owner-drawn button that follows the mouse. One test checks which part of
 * a three-state image strip it paints as the mouse enters and leaves. Another checks how
 * draw_image_button paints an image when enabled, pressed or disabled. The last follows the life
 * of the button's tooltip window. Buttons are made by create_button as square children of a loaded
 * ab_help dialog, with a fixed id.
 */
#include "dialog_fixture.h"
#include "dialogs/dlg_hover_button.h"
#include "platform/win/controls/controls.h"
#include "platform/win/controls/tooltip.h"
#include "platform/win/core/metrics.h"
#include "platform/win/core/mouse.h"
#include "platform/win/core/painting.h"
#include "platform/win/core/timers.h"
#include "platform/win/win_styles.h"

namespace {

constexpr gfx::Color red = gfx::rgb(255, 0, 0), green = gfx::rgb(0, 255, 0), blue = gfx::rgb(0, 0, 255);
constexpr gfx::Color face = gfx::rgb(0xD4, 0xD0, 0xC8);

// The raster stores blue first, so bytes 2, 1 and 0 are read as red, green and blue.
gfx::Color pixel(const gfx::raster& r, int x, int y) {
    const uint8_t* p = r.at(x, y);
    return gfx::rgb(p[2], p[1], p[0]);
}

gfx::raster filled(int width, int height, gfx::Color color) {
    gfx::raster r(width, height);
    gfx::draw_context(r).fill_rect({0, 0, width, height}, color);
    return r;
}

using hover_button = dialog_test;

// An owner-drawn button of the size given in the dialog's top left corner.
bool create_button(CHoverButton& button, const cl_dynamic_dialog& dialog, int size) {
    ui::create_params p;
    p.class_name = "BUTTON";
    p.style = ui::WS_CHILD | ui::WS_VISIBLE | ui::BS_OWNERDRAW;
    p.rect = {0, 0, size, size};
    p.parent = dialog.hwnd();
    p.id = 42;
    return button.create(p);
}

TEST_F(hover_button, the_button_shows_the_state_image_that_fits_the_mouse) {
    cl_dynamic_dialog* dialog = dlg_load_dialog_or_sub("ab_help", 0, "", 1, 0, 0, true).dialog;
    ASSERT_NE(dialog, nullptr);
    // The strip is three 10-pixel squares, from left to right normal, pressed and hover.
    // set_bitmap is given the size of one state, so the centre point (5, 5) shows a single colour
    // for each state.
    gfx::raster states(30, 10);
    gfx::draw_context dc(states);
    dc.fill_rect({0, 0, 10, 10}, red);     // normal
    dc.fill_rect({10, 0, 20, 10}, green);  // pressed
    dc.fill_rect({20, 0, 30, 10}, blue);   // hover
    CHoverButton button;
    button.set_bitmap(states, 10, 10);
    ASSERT_TRUE(create_button(button, *dialog, 10));

    EXPECT_EQ(pixel(ui::render_window(button.hwnd()), 5, 5), red);
    // Tracking starts the moment the mouse enters. The hover flag and the blue image only follow
    // after the clock advances.
    ui::move_mouse(ui::client_to_screen(button.hwnd(), {5, 5}));
    EXPECT_TRUE(button.tracking);
    ui::advance_clock(1);
    EXPECT_TRUE(button.hover);
    EXPECT_EQ(pixel(ui::render_window(button.hwnd()), 5, 5), blue);
    // Moving onto another control of the dialog ends both hover and tracking, and the normal red
    // image comes back.
    ui::move_mouse(ui::client_to_screen(dialog->get_dialog_control("name")->hwnd(), {2, 2}));
    EXPECT_FALSE(button.hover);
    EXPECT_FALSE(button.tracking);
    EXPECT_EQ(pixel(ui::render_window(button.hwnd()), 5, 5), red);
}

TEST_F(hover_button, an_image_button_is_drawn_raised_sunken_or_greyed) {
    // The button face is set to a known colour because the greyed row's expected centre is derived
    // from it.
    ui::set_sys_color(ui::COLOR_BTNFACE, face);
    CHoverButton state;
    const gfx::raster image = filled(4, 4, red);
    // In the greyed disabled row the centre is the face colour with each channel scaled by
    // 255/765, which is one third. For red this is 0xD4 = 212, and 212 * 255 / 765 = 70. The
    // corner shows the raised edge when enabled and the sunken edge when pressed. Without greying,
    // the image keeps its red.
    const struct {
        const char* what;
        unsigned item_state;
        bool greyed;
        gfx::Color middle, corner;
    } cases[] = {
        {"enabled", 0, true, red, ui::sys_color(ui::COLOR_3DLIGHT)},
        {"pressed", ui::ODS_SELECTED, true, red, ui::sys_color(ui::COLOR_BTNSHADOW)},
        {"disabled and greyed", ui::ODS_DISABLED, true,
         gfx::rgb(0xD4 * 255 / 765, 0xD0 * 255 / 765, 0xC8 * 255 / 765), 0},
        {"disabled, not greyed", ui::ODS_DISABLED, false, red, 0},
    };
    for (const auto& c : cases) {
        gfx::raster target(20, 20);
        gfx::draw_context dc(target);
        draw_image_button(dc, {0, 0, 20, 20}, state, c.item_state, image, c.greyed, false);
        EXPECT_EQ(pixel(target, 10, 10), c.middle) << c.what;
        EXPECT_EQ(pixel(target, 0, 0), c.corner) << c.what;
    }
}

TEST_F(hover_button, its_tooltip_is_made_once_off_relays_every_message_and_goes_with_the_button) {
    cl_dynamic_dialog* dialog = dlg_load_dialog_or_sub("ab_help", 0, "", 1, 0, 0, true).dialog;
    ASSERT_NE(dialog, nullptr);
    CHoverButton button;
    ASSERT_TRUE(create_button(button, *dialog, 20));
    // The tooltip exists as soon as the button is created, is owned by the dialog, and starts out
    // inactive.
    const ui::Hwnd tip = button.tool_tip();
    ASSERT_TRUE(ui::is_window(tip));
    EXPECT_EQ(ui::owner_of(tip), dialog->hwnd());
    EXPECT_FALSE(ui::tooltip_active(tip));

    ui::move_mouse(ui::client_to_screen(button.hwnd(), {5, 5}));
    ui::move_mouse(ui::client_to_screen(button.hwnd(), {6, 6}));
    // Further mouse moves keep the same tooltip window instead of making a new one.
    EXPECT_EQ(button.tool_tip(), tip);
    // The initial delay is 1. Even so, after 1000 ticks no tip is visible, because no tool has
    // been added yet.
    EXPECT_EQ(ui::send_message(tip, ui::TTM_GETDELAYTIME, ui::TTDT_INITIAL), 1);
    ui::advance_clock(1000);
    EXPECT_FALSE(ui::is_window_visible(tip));

    // Given a tool and turned on by its owner, it shows at the clock's shortest timer.
    ui::TOOLINFOA tool;
    // TTF_IDISHWND makes uId a window handle, so the tool covers the whole button.
    tool.uFlags = ui::TTF_IDISHWND;
    tool.hwnd = dialog->hwnd();
    tool.uId = button.hwnd();
    tool.lpszText = "Find";
    ui::send_message(tip, ui::TTM_ADDTOOLA, 0, reinterpret_cast<ui::Lparam>(&tool));
    ui::send_message(tip, ui::TTM_ACTIVATE, 1);
    ui::move_mouse(ui::client_to_screen(button.hwnd(), {7, 7}));
    ui::advance_clock(10);
    EXPECT_EQ(ui::tooltip_text(tip), "Find");

    // Destroying the button takes its tooltip window with it.
    button.DestroyWindow();
    EXPECT_FALSE(ui::is_window(tip));
}

}  // namespace
