/*
 * Opens ab_kinds modeless and checks how its items become child windows. For each item it checks
 * the window class, style bits, extended style, id and parent, then the right-aligned label beside
 * an edit box, and that an image box item built by hand with a BUTTON class fails to create and
 * records an error. The dialog stays open for inspection until the fixture's TearDown closes it.
 */
#include "dcl/dcl_keywords.h"
#include "dialog_fixture.h"
#include "platform/win/win_styles.h"

namespace {

using dialog_kinds = dialog_test;

cl_dynamic_dialog* open_modeless(const std::string& name) {
    // Returns only the dialog pointer of the result; callers assert it is non-null.
    return dlg_load_dialog_or_sub(name, 0, "", 1, 0, 0, true).dialog;
}

TEST_F(dialog_kinds, every_kind_gets_its_class_style_and_id) {
    cl_dynamic_dialog* dialog = open_modeless("ab_kinds");
    ASSERT_NE(dialog, nullptr);
    const struct {
        const char* sid;
        const char* window_class;
        uint32_t style;
        uint32_t exstyle;
    } cases[] = {
        {"check_box", "BUTTON", 0x50030003, 0},
        {"color_box", "BUTTON", 0x5001000B, 0},
        {"combo_box", "COMBOBOX", 0x50230143, 0},
        {"edit_box", "EDIT", 0x50010080, 0x200},
        {"password", "EDIT", 0x50010080 | ui::ES_PASSWORD | ui::ES_READONLY, 0x200},
        {"group_column", "BUTTON", 0x50000007, 0},
        {"text", "STATIC", 0x50000000 | ui::SS_CENTERIMAGE, 0},
        {"image_box", "BUTTON", 0x5000000B, 0},
        // Made with a vertical bar (0x00200000), which an empty list box hides until
        // more entries are there than fit.
        {"list_box", "LISTBOX", (0x50A10003 | ui::LBS_MULTIPLESEL) & ~ui::WS_VSCROLL, 0x200},
        {"push_button", "BUTTON", 0x50010000, 0},
        {"radio_button", "BUTTON", 0x50000009 | ui::WS_GROUP, 0},
        // Its field and spin buttons stand in its place in the tab order.
        {"value_box", "BUTTON", 0x5001000B, ui::WS_EX_CONTROLPARENT},
        {"color_button", "BUTTON", 0x5001000B, 0},
        {"text_button", "BUTTON", 0x5001000B, 0},
    };
    // Each sid must name an item with a live window; the checks that follow compare that window
    // against the expected row.
    for (const auto& c : cases) {
        cl_dialog_item* item = dialog->get_dialog_control(c.sid);
        ASSERT_NE(item, nullptr) << c.sid;
        const ui::Hwnd h = item->hwnd();
        ASSERT_TRUE(ui::is_window(h)) << c.sid;
        EXPECT_EQ(ui::class_name(h), c.window_class) << c.sid;
        // WS_GROUP is masked out of both sides, so these cases do not test whether an item starts
        // a group.
        EXPECT_EQ(ui::window_style(h) & ~ui::WS_GROUP, c.style & ~ui::WS_GROUP) << c.sid << std::hex << " style "
                                                                               << ui::window_style(h);
        EXPECT_EQ(ui::window_exstyle(h), c.exstyle) << c.sid;
        // Ids step by ten from 7000 in item order; for example, index 3 gives 7030.
        EXPECT_EQ(ui::control_id(h), 7000 + 10 * item->index) << c.sid;
        // Every control, the value box included, is a direct child of the dialog window.
        EXPECT_EQ(ui::parent_of(h), dialog->hwnd()) << c.sid;
    }
}

TEST_F(dialog_kinds, a_left_label_takes_the_width_the_characters_leave) {
    cl_dynamic_dialog* dialog = open_modeless("ab_kinds");
    ASSERT_NE(dialog, nullptr);
    cl_dialog_item& edit = *dialog->get_dialog_control("edit_box");
    ASSERT_TRUE(edit.label);
    // The label on the left leaves the box its width from characters alone.
    EXPECT_EQ(edit.rect.width(), 44);  // 10 characters of 4 units and 4 more
    // The label ends 2 units left of the box it names.
    EXPECT_EQ(edit.label->units_rect.right, edit.rect.left - 2);
    EXPECT_EQ(ui::window_text(edit.label->hwnd()), "Edit:");
    EXPECT_EQ(ui::window_style(edit.label->hwnd()) & ui::SS_TYPEMASK, ui::SS_RIGHT);
    // A label gets 0xFFFF as its control id rather than an id from the 7000 series.
    EXPECT_EQ(ui::control_id(edit.label->hwnd()), 0xFFFF);
}

TEST_F(dialog_kinds, an_item_of_the_wrong_box_class_is_not_created) {
    cl_dynamic_dialog* dialog = open_modeless("ab_kinds");
    ASSERT_NE(dialog, nullptr);
    // The item is built by hand with a null third argument and is never added to the dialog.
    cl_dialog_item plain("image_box", DCL_KIND_IMAGE_BOX, nullptr);
    plain.kind_defaults = dialog->get_dialog_control("image_box")->kind_defaults;
    plain.window_class = "BUTTON";
    // create_control must answer false, make no window and append the message checked below to
    // errors.
    EXPECT_FALSE(plain.create_control(*dialog));
    EXPECT_FALSE(ui::is_window(plain.hwnd()));
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back(), "Cannot load image_box control.");
}

}  // namespace
