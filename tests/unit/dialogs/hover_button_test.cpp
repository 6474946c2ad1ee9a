#include "dialog_fixture.h"
#include "dialogs/dlg_hover_button.h"
#include "platform/win/controls.h"
#include "platform/win/metrics.h"
#include "platform/win/mouse.h"
#include "platform/win/painting.h"
#include "platform/win/timers.h"
#include "platform/win/win_styles.h"

namespace {

constexpr gfx::Color red = gfx::rgb(255, 0, 0), green = gfx::rgb(0, 255, 0), blue = gfx::rgb(0, 0, 255);
constexpr gfx::Color face = gfx::rgb(0xD4, 0xD0, 0xC8);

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

TEST_F(hover_button, the_button_shows_the_state_image_that_fits_the_mouse) {
    cl_dynamic_dialog* dialog = dlg_load_dialog_or_sub("ab_help", 0, "", 1, 0, 0, true).dialog;
    ASSERT_NE(dialog, nullptr);
    gfx::raster states(30, 10);
    gfx::draw_context dc(states);
    dc.fill_rect({0, 0, 10, 10}, red);     // normal
    dc.fill_rect({10, 0, 20, 10}, green);  // pressed
    dc.fill_rect({20, 0, 30, 10}, blue);   // hover
    CHoverButton button;
    button.set_bitmap(states, 10, 10);
    ui::create_params p;
    p.class_name = "BUTTON";
    p.style = ui::WS_CHILD | ui::WS_VISIBLE | ui::BS_OWNERDRAW;
    p.rect = {0, 0, 10, 10};
    p.parent = dialog->hwnd();
    p.id = 42;
    ASSERT_TRUE(button.create(p));

    EXPECT_EQ(pixel(ui::render_window(button.hwnd()), 5, 5), red);
    ui::move_mouse(ui::client_to_screen(button.hwnd(), {5, 5}));
    EXPECT_TRUE(button.tracking);
    ui::advance_clock(1);
    EXPECT_TRUE(button.hover);
    EXPECT_EQ(pixel(ui::render_window(button.hwnd()), 5, 5), blue);
    ui::move_mouse(ui::client_to_screen(dialog->get_dialog_control("name")->hwnd(), {2, 2}));
    EXPECT_FALSE(button.hover);
    EXPECT_FALSE(button.tracking);
    EXPECT_EQ(pixel(ui::render_window(button.hwnd()), 5, 5), red);
}

TEST_F(hover_button, an_image_button_is_drawn_raised_sunken_or_greyed) {
    ui::set_sys_color(ui::COLOR_BTNFACE, face);
    CHoverButton state;
    const gfx::raster image = filled(4, 4, red);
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

}  // namespace
