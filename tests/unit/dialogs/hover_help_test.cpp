/*
 * Tests where a dialog item's hover help comes from and how the dialog's tip window shows and
 * hides it. compose_help_text is checked on its own, with items built by hand under a column
 * parent. The other tests use hover_help_run, which loads ab_help and drives the mouse, keys and
 * clock. All items share the dialog's one tip_window. It shows after a rest over an item and
 * counts ticks down before hiding. Leaving the item, typing, keys, presses and closing the dialog
 * put it away.
 */
#include <functional>

#include "dcl/dcl_keywords.h"
#include "dialog_fixture.h"
#include "dialogs/dyn_dialog_boxes.h"
#include "dialogs/dlg_help_tip.h"
#include "platform/win/core/metrics.h"
#include "platform/win/core/mouse.h"
#include "platform/win/core/mouse_buttons.h"
#include "platform/win/core/popups.h"
#include "platform/win/core/timers.h"

namespace {

using hover_help = dialog_test;

// Each row's shown text follows a fixed order. A help_label L and help_text T give "   L  --   T
// ", and with no help_label the label becomes the title. With neither, the column's help text is
// used, and only then the dialog's. no_help on the item or its parent gives an empty text.
// item_color 0x0000FF shows as RGB(255, 0, 0), and a colour button puts its window text before the
// colour. A written backslash-n becomes a padded CRLF. In ab_material_presets, "A\nB" loses its
// break and gives AB.
TEST_F(hover_help, the_help_text_comes_from_the_item_its_parents_or_the_dialog) {
    struct item_setup {
        int kind;
        std::string label, help_label, help_text;
        int no_help;
    };
    const struct {
        const char* what;
        item_setup item;
        std::string column_help;
        int column_no_help;
        std::string dialog_name, dialog_help, window_text;
        uint32_t color;
        std::string shown;
    } cases[] = {
        {"title and text", {DCL_KIND_PUSH_BUTTON, "Run", "L", "T", 0}, "", 0, "ab_x", "", "", 0, "   L  --   T    "},
        {"the label is the title", {DCL_KIND_PUSH_BUTTON, "Run", "", "Starts", 0}, "", 0, "ab_x", "", "", 0,
         "   Run  --   Starts    "},
        {"the column's text", {DCL_KIND_PUSH_BUTTON, "", "", "", 0}, "Column text", 0, "ab_x", "Dialog", "", 0,
         "   Column text    "},
        {"a parent without help", {DCL_KIND_PUSH_BUTTON, "Run", "", "", 0}, "Column text", 1, "ab_x", "", "", 0, ""},
        {"the item without help", {DCL_KIND_PUSH_BUTTON, "Run", "L", "T", 1}, "", 0, "ab_x", "", "", 0, ""},
        {"the dialog's text", {DCL_KIND_PUSH_BUTTON, "", "", "", 0}, "", 0, "ab_x", "Dialog", "", 0, "   Dialog    "},
        {"a colour box's colour", {DCL_KIND_COLOR_BOX, "", "", "", 0}, "", 0, "ab_x", "", "", 0x0000FF,
         "   RGB(255, 0, 0)    "},
        {"a colour button's text and colour", {DCL_KIND_COLOR_BUTTON, "", "", "", 0}, "", 0, "ab_x", "", "Sun", 0x00FF00,
         "   Sun, RGB(0, 255, 0)    "},
        {"a help label alone", {DCL_KIND_COLOR_BOX, "", "Only", "", 0}, "", 0, "ab_x", "Dialog", "", 0, "   Only    "},
        {"line breaks", {DCL_KIND_PUSH_BUTTON, "", "", "one\\ntwo", 0}, "", 0, "ab_x", "", "", 0,
         "   one   \r\n   two    "},
        {"preset labels lose their line breaks", {DCL_KIND_PUSH_BUTTON, "A\\nB", "", "", 0}, "", 0,
         "ab_material_presets", "", "", 0, "   AB    "},
        {"blanks only", {DCL_KIND_PUSH_BUTTON, "  ", "", "", 0}, "", 0, "ab_x", "", "", 0, ""},
    };
    for (const auto& c : cases) {
        // The column is built fresh for each row with no parent, so the item's chain of parents
        // ends there.
        cl_dialog_item column("column", DCL_KIND_COLUMN, nullptr);
        column.data.help_text = c.column_help;
        column.data.no_help = c.column_no_help;
        cl_dialog_item item("item", c.item.kind, &column);
        item.data.label = c.item.label;
        item.data.help_label = c.item.help_label;
        item.data.help_text = c.item.help_text;
        item.data.no_help = c.item.no_help;
        item.item_color = c.color;
        EXPECT_EQ(compose_help_text(item, c.dialog_name, c.dialog_help, c.window_text), c.shown) << c.what;
    }
}

class hover_help_run : public dialog_test {
protected:
    void SetUp() override {
        dialog_test::SetUp();
        dialog = dlg_load_dialog_or_sub("ab_help", 0, "", 1, 0, 0, true).dialog;
        ASSERT_NE(dialog, nullptr);
    }
    ui::Hwnd control(const char* sid) const { return dialog->get_dialog_control(sid)->hwnd(); }
    void move_to(const char* sid, int x = 5, int y = 5) { ui::move_mouse(ui::client_to_screen(control(sid), {x, y})); }
    // All items share the dialog's single tip window, so visibility is read from it.
    bool tip_visible() const { return ui::is_window_visible(dialog->tip_window.hwnd()); }

    cl_dynamic_dialog* dialog = nullptr;
};

// Resting on run shows the tip at 250 ticks, not at 249.
TEST_F(hover_help_run, a_tip_shows_after_a_rest_and_hides_two_ticks_after_its_last_show) {
    move_to("run");
    ui::advance_clock(249);
    EXPECT_FALSE(tip_visible());
    ui::advance_clock(1);
    ASSERT_TRUE(tip_visible());
    EXPECT_EQ(dialog->tip_window.text(), "   Run it  --   Starts the run    ");
    // Below the cursor, in the dialog's client coordinates.
    const ui::Rect tip = ui::window_rect(dialog->tip_window.hwnd());
    // The tip's left edge lines up with the cursor's x.
    EXPECT_EQ(tip.left, ui::cursor_pos().x);
    EXPECT_GT(tip.width(), 6);

    // A show starts the count at 2, and each 3000 ticks here take one off. So the tip is still up
    // with 1 tick left, and hides at 0 after the next 3000.
    ui::advance_clock(3000);
    EXPECT_TRUE(tip_visible());
    EXPECT_EQ(dialog->tip_window.ticks_left(), 1);
    // Shown again at the same point: the count goes on.
    dialog->get_dialog_control("run")->show_help_tip();
    EXPECT_EQ(dialog->tip_window.ticks_left(), 1);
    ui::advance_clock(3000);
    EXPECT_FALSE(tip_visible());
    EXPECT_EQ(dialog->tip_window.ticks_left(), 0);

    // Once hidden, the same point shows it again, with a fresh count.
    dialog->get_dialog_control("run")->show_help_tip();
    EXPECT_TRUE(tip_visible());
    EXPECT_EQ(dialog->tip_window.ticks_left(), 2);
    ui::advance_clock(3000);
    // A move of two pixels counts as another point for the following show.
    move_to("run", 7, 7);
    dialog->get_dialog_control("run")->show_help_tip();
    EXPECT_EQ(dialog->tip_window.ticks_left(), 2);  // another point restarts the count
}

TEST_F(hover_help_run, leaving_the_item_hides_the_tip_and_stops_its_timer) {
    move_to("run");
    ui::advance_clock(250);
    ASSERT_TRUE(tip_visible());
    EXPECT_TRUE(dialog->get_dialog_control("run")->hovered);
    // Moving onto name hides the tip at once, clears run's hovered flag and stops the count. After
    // a fresh rest of 250 ticks, name's own help is shown.
    move_to("name");
    EXPECT_FALSE(tip_visible());
    EXPECT_FALSE(dialog->get_dialog_control("run")->hovered);
    EXPECT_EQ(dialog->tip_window.ticks_left(), 0);
    ui::advance_clock(250);
    EXPECT_EQ(dialog->tip_window.text(), "   Name:  --   Who runs it    ");
}

// The tip would cover what is typed: entering the value box's field puts it away.
TEST_F(hover_help_run, typing_into_a_value_box_puts_its_tip_away) {
    // The value box shows its tip on entry, without the 250-tick rest.
    move_to("copies", 1, 1);
    ASSERT_TRUE(tip_visible());
    // The play script addresses the value box by its control_id and types 3 into it.
    play(dialog, "type " + std::to_string(dialog->get_dialog_control("copies")->control_id) + " 3");
    EXPECT_FALSE(tip_visible());
}

TEST_F(hover_help_run, a_right_click_shows_the_help_or_the_next_items) {
    // Next has no help of its own in ab_help, so a right click shows the help of the item after
    // it, name. Quiet shows none, and a later hover over Run still works.
    play(dialog, "rightclick Next");
    ASSERT_TRUE(tip_visible());
    EXPECT_EQ(dialog->tip_window.text(), "   Name:  --   Who runs it    ");
    dialog->tip_window.hide_tip();
    play(dialog, "rightclick Quiet");
    EXPECT_FALSE(tip_visible());
    play(dialog, "hover Run");
    EXPECT_TRUE(tip_visible());
    EXPECT_EQ(dialog->tip_window.text(), "   Run it  --   Starts the run    ");
}

// The context-menu key means what a right click means: the help of the item with the
// focus (or of the next one), shown at the item's lower left corner, wherever the mouse is.
TEST_F(hover_help_run, the_context_menu_key_shows_the_focused_items_help_at_its_corner) {
    const struct {
        const char* sid;
        const char* key;
        const char* shown;  // nullptr: no tip
        const char* at;     // the item whose corner the tip is at
    } cases[] = {
        {"run", "Shift+F10", "   Run it  --   Starts the run    ", "run"},
        {"next", "Menu", "   Name:  --   Who runs it    ", "next"},
        {"copies", "Menu", "   Copies:  --   How many    ", "copies"},
        {"quiet", "Shift+F10", nullptr, nullptr},
    };
    // Each case hides the tip and moves the mouse to the screen origin, away from every item. That
    // way the tip's place can only come from the focused item.
    for (const auto& c : cases) {
        dialog->tip_window.hide_tip();
        ui::move_mouse({0, 0});
        ui::set_focus(control(c.sid));
        play(dialog, std::string("press ") + c.key);
        ASSERT_EQ(tip_visible(), c.shown != nullptr) << c.sid;
        if (!c.shown) continue;
        EXPECT_EQ(dialog->tip_window.text(), c.shown) << c.sid;
        const ui::Rect item = ui::window_rect(control(c.at)), tip = ui::window_rect(dialog->tip_window.hwnd());
        EXPECT_EQ(tip.left, item.left) << c.sid;
        // The top may sit up to 12 pixels above the item's bottom edge.
        EXPECT_GE(tip.top, item.bottom - 12) << c.sid;
    }
}

TEST_F(hover_help_run, a_value_box_shows_its_help_at_once_and_keeps_it_over_its_field) {
    cl_value_box& box = dynamic_cast<cl_value_box&>(*dialog->get_dialog_control("copies"));
    move_to("copies", 1, 1);
    ASSERT_TRUE(tip_visible());
    EXPECT_EQ(dialog->tip_window.text(), "   Copies:  --   How many    ");
    // Over the box's own edit field the tip stays up and the box does not track. Leaving for run
    // clears its hovered flag.
    ui::move_mouse(ui::client_to_screen(box.edit_field, {2, 2}));
    EXPECT_TRUE(tip_visible());
    EXPECT_FALSE(box.tracking);
    move_to("run");
    EXPECT_FALSE(box.hovered);
}

// The tip would stand in the way of what the person does next: a key and a press of
// either button (also on the item itself) put it away.
TEST_F(hover_help_run, a_key_or_a_press_puts_the_tip_away) {
    const struct {
        const char* what;
        std::function<void()> act;
    } cases[] = {
        {"a key", [this] { play(dialog, "press Tab"); }},
        {"a press on the item",
         [] {
             ui::press_mouse_button(ui::mouse_button::left, ui::cursor_pos(), 0);
             ui::release_mouse_button(ui::mouse_button::left, ui::cursor_pos());
         }},
        {"a right press", [] { ui::press_mouse_button(ui::mouse_button::right, ui::cursor_pos(), 0); }},
    };
    for (const auto& c : cases) {
        // Passing over name before run makes run be entered afresh, so its rest starts again and
        // the tip shows 250 ticks later.
        dialog->tip_window.hide_tip();
        move_to("name");
        move_to("run");
        ui::advance_clock(250);
        ASSERT_TRUE(tip_visible()) << c.what;
        c.act();
        EXPECT_FALSE(tip_visible()) << c.what;
        EXPECT_EQ(dialog->tip_window.ticks_left(), 0) << c.what;
        // The right press must not leave a popup open.
        EXPECT_TRUE(ui::open_popups().empty()) << c.what;
        // A right button still held is released so that the next case starts with no button down.
        if (ui::is_key_down(ui::VK_RBUTTON)) ui::release_mouse_button(ui::mouse_button::right, ui::cursor_pos());
    }
}

TEST_F(hover_help_run, a_closed_dialog_leaves_no_tip_and_no_timer) {
    move_to("run");
    ui::advance_clock(250);
    const ui::Hwnd tip = dialog->tip_window.hwnd();
    ASSERT_TRUE(ui::is_window_visible(tip));
    // Cancelling destroys the tip window. Running the clock well past the tip's count afterwards
    // must add nothing to the fixture's errors.
    dialog->OnCancel();
    EXPECT_FALSE(ui::is_window(tip));
    ui::advance_clock(10000);
    EXPECT_TRUE(errors.empty());
}

}  // namespace
