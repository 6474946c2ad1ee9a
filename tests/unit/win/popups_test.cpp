// The layer's popup stack: what each open popup is, tips put away by a list or menu that
// opens, and a popup that closes taking the ones above it along, the capture going back to
// the list or menu left on top.
#include <gtest/gtest.h>

#include <vector>

#include "mouse_fixture.h"
#include "platform/win/core/mouse.h"
#include "platform/win/core/popups.h"

namespace {

class popups_test : public mouse_window_test {
public:
    // A shown popup window of the layer, told to close by hiding itself.
    ui::Hwnd popup(ui::Rect r) {
        ui::create_params p;
        p.class_name = "STATIC";
        p.style = ui::WS_POPUP | ui::WS_VISIBLE;
        p.rect = r;
        p.parent = top;
        return make(p);
    }
    int cancels(ui::Hwnd h) const {
        int n = 0;
        for (const delivered& d : seen) n += d.hwnd == h && d.msg == ui::WM_CANCELMODE;
        return n;
    }
};

TEST_F(popups_test, a_list_or_menu_that_opens_puts_the_tips_away_and_holds_the_capture) {
    const ui::Hwnd tip = popup({10, 10, 40, 20}), list = popup({10, 30, 40, 60});
    ui::open_popup(tip, ui::popup_kind::tip);
    EXPECT_EQ(ui::popup_kind_of(tip), ui::popup_kind::tip);
    EXPECT_EQ(ui::get_capture(), 0u);
    ui::open_popup(list, ui::popup_kind::list);
    EXPECT_EQ(cancels(tip), 1);
    EXPECT_EQ(ui::popup_kind_of(tip), std::nullopt);
    EXPECT_EQ(ui::popup_kind_of(list), ui::popup_kind::list);
    EXPECT_EQ(ui::popup_kind_of(top), std::nullopt);
    EXPECT_EQ(ui::get_capture(), list);
    EXPECT_EQ(ui::popup_taking_keys(), 0u);  // a list takes its keys through its box
}

TEST_F(popups_test, a_popup_that_closes_takes_those_above_it_and_the_capture_goes_back_below) {
    const ui::Hwnd menu = popup({10, 10, 40, 60}), sub = popup({40, 10, 70, 60}), deeper = popup({70, 10, 100, 60});
    for (ui::Hwnd h : {menu, sub, deeper}) ui::open_popup(h, ui::popup_kind::menu);
    EXPECT_EQ(ui::get_capture(), deeper);
    EXPECT_EQ(ui::popup_taking_keys(), deeper);

    seen.clear();
    ui::close_popup(sub);
    EXPECT_EQ(ui::open_popups(), std::vector<ui::Hwnd>{menu});
    EXPECT_EQ(cancels(deeper), 1);  // told to close
    EXPECT_EQ(cancels(sub), 0);     // closes itself
    EXPECT_EQ(ui::get_capture(), menu);
    EXPECT_EQ(ui::popup_taking_keys(), menu);

    ui::close_popup(menu);
    EXPECT_TRUE(ui::open_popups().empty());
    EXPECT_EQ(ui::get_capture(), 0u);
}

}  // namespace
