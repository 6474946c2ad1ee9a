#include "dialog_fixture.h"
#include "dialogs/dyn_dialog_hooks.h"
#include "foundation/settings/bws_profile.h"
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialogs.h"
#include "platform/win/win_styles.h"

namespace {

class dialog_place : public dialog_test {
protected:
    void SetUp() override {
        dialog_test::SetUp();
        ui::create_params p;
        p.class_name = "#32770";
        p.text = "Model - SketchUp";
        p.style = ui::WS_POPUP | ui::WS_CAPTION | ui::WS_VISIBLE;
        p.rect = {100, 50, 1100, 850};
        host = ui::create_window(p);
        dialog_hooks().main_window = [this] { return host; };
    }
    void TearDown() override {
        dialog_hooks() = cl_dialog_hooks{};
        dialog_test::TearDown();
    }
    ui::Hwnd host = 0;
};

TEST_F(dialog_place, positions_come_from_the_profile_relative_to_the_host_window) {
    const ui::Point origin = ui::client_to_screen(host, {0, 0});
    cl_dynamic_dialog* dialog = dlg_load_dialog("ab_place", 0).dialog;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ui::window_rect(dialog->hwnd()).left, origin.x + 30);
    EXPECT_EQ(ui::window_rect(dialog->hwnd()).top, origin.y + 30);
    ui::move_window(dialog->hwnd(), {origin.x + 70, origin.y + 40, origin.x + 470, origin.y + 340});
    dialog->OnOK();
    EXPECT_EQ(get_profile_int_or_registry("Dialogs", "ab_place_x", 0, true), 70);
    EXPECT_EQ(get_profile_int_or_registry("Dialogs", "ab_place_y", 0, true), 40);
    EXPECT_EQ(get_profile_int_or_registry("Dialogs", "ab_place_w", 0, true), 400);

    write_profile_int("Dialogs", "ab_place_h", 40);
    dialog = dlg_load_dialog("ab_place", 0).dialog;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ui::window_rect(dialog->hwnd()), (ui::Rect{origin.x + 70, origin.y + 40, origin.x + 470, origin.y + 540}));
}

TEST_F(dialog_place, without_the_host_window_no_control_is_made) {
    ui::destroy_window(host);
    cl_dynamic_dialog* dialog = dlg_load_dialog("ab_place", 0).dialog;
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(ui::children_of(dialog->hwnd()).empty());
}

TEST_F(dialog_place, resizing_moves_and_widens_the_items_that_ask) {
    cl_dynamic_dialog* dialog = dlg_load_dialog("ab_place", 0).dialog;
    ASSERT_NE(dialog, nullptr);
    const ui::Hwnd wide = dialog->get_dialog_control("wide")->hwnd();
    const ui::Hwnd move = dialog->get_dialog_control("move")->hwnd();
    const ui::Rect wide0 = ui::window_rect(wide), move0 = ui::window_rect(move);
    ui::Rect r = ui::window_rect(dialog->hwnd());
    r.right += 100;
    ui::move_window(dialog->hwnd(), r);
    EXPECT_EQ(ui::window_rect(wide).width(), wide0.width() + 100);
    EXPECT_EQ(ui::window_rect(move).left, move0.left + 50);
    EXPECT_EQ(ui::window_rect(move).width(), move0.width());
}

// Enter presses the button that has the focus; on any other item it runs that item's Enter
// list, if it has one, and never closes the dialog. The item marked as default only starts
// with the focus and wears the default frame.
TEST_F(dialog_place, enter_presses_a_focused_button_and_elsewhere_runs_the_items_enter_list) {
    const struct {
        const char* focus;  // the sid of the item with the focus
        int enter_runs;     // of the "find" box's Enter list
        bool open_after;
    } cases[] = {
        {"find", 1, true},
        {"wide", 0, true},   // no Enter list: nothing runs, OK is not pressed
        {"move", 0, true},   // a push button without a list: its own click, which does nothing
        {"IDOK", 0, false},  // the focused OK closes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.focus);
        counts.clear();
        cl_dynamic_dialog* dialog = dlg_load_dialog("ab_place", 0).dialog;
        ASSERT_NE(dialog, nullptr);
        const ui::Hwnd ok = dialog->get_dialog_control("IDOK")->hwnd();
        // The last item with set_focus or is_default keeps the focus: the OK button.
        EXPECT_EQ(ui::focus(), ok);
        EXPECT_TRUE(ui::is_button_class(ok, ui::BS_DEFPUSHBUTTON));
        const ui::Hwnd window = dialog->hwnd();  // the dialog is gone once Enter closed it
        ui::set_focus(dialog->get_dialog_control(c.focus)->hwnd());
        ui::press_dialog_key(window, ui::VK_RETURN);
        EXPECT_EQ(counts["enter"], c.enter_runs);
        EXPECT_EQ(find_open_dialog("ab_place") != nullptr, c.open_after);
        if (find_open_dialog("ab_place") != nullptr) ui::press_dialog_key(window, ui::VK_ESCAPE);
        EXPECT_EQ(find_open_dialog("ab_place"), nullptr);
    }
}

// A modal dialog too: Enter and Space right after it opens press the OK button marked as
// default, which has the focus; Enter in an edit box leaves it open until the script runs
// out and the default agent cancels it.
TEST_F(dialog_place, a_modal_dialog_closes_at_enter_only_through_a_focused_button) {
    const struct {
        const char* script;
        cl_dialog_load_result::kind_t ended;
        int exits;
    } cases[] = {
        {"press Enter\n", cl_dialog_load_result::ok, 1},
        {"press Space\n", cl_dialog_load_result::ok, 1},
        {"type Name: Ann\npress Enter\n", cl_dialog_load_result::cancel, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        counts.clear();
        auto agent = ui::install_user_script(c.script);
        EXPECT_EQ(dlg_load_dialog("ab_form", 0).kind, c.ended);
        EXPECT_TRUE(agent->errors().empty());
        EXPECT_EQ(counts["dialog exit"], c.exits);
    }
}

TEST_F(dialog_place, a_dialog_closes_the_dialogs_its_class_names) {
    ASSERT_NE(dlg_load_dialog("ab_panel", 0).dialog, nullptr);
    ASSERT_NE(dlg_load_dialog("ab_replacer", 0).dialog, nullptr);
    EXPECT_EQ(find_open_dialog("ab_panel"), nullptr);
    EXPECT_NE(find_open_dialog("ab_replacer"), nullptr);
}

}  // namespace
