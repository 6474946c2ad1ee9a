// A popup menu shown as the layer's windows, as the desktop mode shows it: it is the top of
// the popup stack, holding the capture and taking the keys, until the person chooses, a
// press falls outside it, its capture is taken away or another program takes the keyboard.
// Each sub-menu open stands on the stack above the level it opens from.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "mouse_fixture.h"
#include "platform/win/core/mouse.h"
#include "platform/win/core/mouse_buttons.h"
#include "platform/win/core/popups.h"
#include "platform/win/core/timers.h"
#include "platform/win/dialogs/dialogs.h"
#include "platform/win/menus/menu_popup.h"

namespace {

ui::menu_entry_record entry(unsigned id, const char* text, unsigned flags = 0,
                            std::vector<ui::menu_entry_record> submenu = {}) {
    ui::menu_entry_record e;
    e.id = id;
    e.text = text;
    e.flags = flags;
    e.submenu = std::move(submenu);
    return e;
}

class menu_popup_test : public mouse_window_test {
public:
    menu_popup_test() {
        record.at = {150, 150};
        record.entries = {entry(1, "&New"), entry(2, "&Open"), entry(0, "", ui::MF_SEPARATOR),
                          entry(0, "&Recent", ui::MF_POPUP, {entry(41, "&One"), entry(42, "&Two")}), entry(9, "E&xit")};
    }
    void SetUp() override {
        mouse_window_test::SetUp();
        record.owner = top;
    }

    // The visible windows of the menu, the menu first.
    static std::vector<ui::Hwnd> menu_windows() {
        std::vector<ui::Hwnd> out;
        for (ui::Hwnd h : ui::top_level_windows())
            if (ui::is_window_visible(h) && ui::class_name(h) == ui::MENU_CLASS) out.push_back(h);
        return out;
    }
    // The middle of a row of a level's window.
    static ui::Point row_point(ui::Hwnd level, const std::vector<ui::menu_entry_record>& entries, size_t row) {
        const ui::Rect r = ui::window_rect(level);
        const ui::menu_row m = ui::menu_rows(entries)[row];
        return {r.left + r.width() / 2, r.top + (m.top + m.bottom) / 2};
    }
    static void press_at(ui::Point at) {
        ui::move_mouse(at);
        ui::press_mouse_button(ui::mouse_button::left, at, 0);
        ui::release_mouse_button(ui::mouse_button::left, at);
    }
    static void key(int vk) { ui::send_message(ui::popup_taking_keys(), ui::WM_KEYDOWN, static_cast<ui::Wparam>(vk)); }

    ui::tracked_menu_record record;
};

std::string step_text(const std::optional<ui::agent_step>& step) {
    return step ? std::string(ui::verb_name(step->verb)) + " " + step->arg(0) : "none";
}

TEST_F(menu_popup_test, the_menu_holds_the_capture_and_the_keys_until_a_choice_or_a_dismissal_ends_it) {
    const struct {
        const char* what;
        std::function<void(menu_popup_test&)> act;
        const char* step;
    } cases[] = {
        {"a click on Open chooses it", [](menu_popup_test& t) { press_at(row_point(menu_windows()[0], t.record.entries, 1)); },
         "menu 2"},
        {"Down Down Enter chooses Open",
         [](menu_popup_test&) {
             for (int vk : {ui::VK_DOWN, ui::VK_DOWN, ui::VK_RETURN}) key(vk);
         },
         "menu 2"},
        {"resting on Recent opens its sub-menu, where a click chooses Two",
         [](menu_popup_test& t) {
             ui::move_mouse(row_point(menu_windows()[0], t.record.entries, 3));
             ui::advance_clock(400);
             ASSERT_EQ(menu_windows().size(), 2u);
             press_at(row_point(menu_windows()[1], t.record.entries[3].submenu, 1));
         },
         "menu 42"},
        {"a click on the separator keeps the menu open",
         [](menu_popup_test& t) { press_at(row_point(menu_windows()[0], t.record.entries, 2)); }, "none"},
        {"a press outside dismisses it", [](menu_popup_test&) { press_at({120, 120}); }, "press Cancel"},
        {"Escape dismisses it", [](menu_popup_test&) { key(ui::VK_ESCAPE); }, "press Cancel"},
        {"a caption's press takes the capture", [](menu_popup_test&) { ui::release_capture(); }, "press Cancel"},
        {"another program takes the keyboard", [](menu_popup_test&) { ui::close_all_popups(); }, "press Cancel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            ui::menu_popup menu(record);
            ASSERT_EQ(menu_windows().size(), 1u);
            const ui::Hwnd first = menu_windows()[0];
            EXPECT_EQ(ui::window_rect(first).left, 150);
            EXPECT_EQ(ui::open_popups(), std::vector<ui::Hwnd>{first});
            EXPECT_EQ(ui::get_capture(), first);
            EXPECT_EQ(ui::popup_taking_keys(), first);
            c.act(*this);
            EXPECT_EQ(step_text(menu.take_choice()), c.step);
        }
        EXPECT_TRUE(menu_windows().empty());
        EXPECT_TRUE(ui::open_popups().empty());
        EXPECT_EQ(ui::get_capture(), 0u);
        EXPECT_EQ(ui::popup_taking_keys(), 0u);
    }
}

TEST_F(menu_popup_test, each_level_is_a_popup_of_its_own_and_a_level_that_closes_gives_the_capture_back) {
    ui::menu_popup menu(record);
    // The keys take the one road of keys, whose first step is the menu's grab.
    for (int vk : {ui::VK_DOWN, ui::VK_DOWN, ui::VK_DOWN, ui::VK_RIGHT}) ui::press_key(top, vk);
    const std::vector<ui::Hwnd> levels = menu_windows();
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(ui::open_popups(), levels);
    EXPECT_EQ(ui::popup_kind_of(levels[1]), ui::popup_kind::menu);
    EXPECT_EQ(ui::get_capture(), levels[1]);
    EXPECT_EQ(ui::popup_taking_keys(), levels[1]);

    ui::press_key(top, ui::VK_LEFT);
    EXPECT_EQ(menu_windows(), std::vector<ui::Hwnd>{levels[0]});
    EXPECT_EQ(ui::open_popups(), std::vector<ui::Hwnd>{levels[0]});
    EXPECT_EQ(ui::get_capture(), levels[0]);
    EXPECT_EQ(ui::popup_taking_keys(), levels[0]);
    EXPECT_EQ(step_text(menu.take_choice()), "none");

    // Open again; a press outside, which the deepest level hears, dismisses the whole menu.
    ui::press_key(top, ui::VK_RIGHT);
    ASSERT_EQ(menu_windows().size(), 2u);
    press_at({120, 120});
    EXPECT_EQ(step_text(menu.take_choice()), "press Cancel");
}

}  // namespace
