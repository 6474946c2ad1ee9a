/*
 * Loads the ab_form dialog and checks how each kind of control trades values with its global
 * variable, how item values are formatted and clamped, and how combo and list boxes are filled.
 * Each test sets its globals before dlg_load_dialog_or_sub, because the controls are expected to
 * show those values as soon as they load. The first test has three passes: it checks every shown
 * value, then makes every user change, then calls do_getvals once. All stored values therefore
 * come from that single write-back.
 */
#include <functional>

#include "dcl/dcl_keywords.h"
#include "dialog_fixture.h"
#include "dialogs/dyn_dialog_window.h"
#include "services/test_locales.h"
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/user_actions.h"
#include "platform/win/win_styles.h"

namespace {

using dialog_values = dialog_test;

std::string selected_text(ui::Hwnd h, bool combo) {
    std::string text;
    const auto line = ui::send_message(h, combo ? ui::CB_GETCURSEL : ui::LB_GETCURSEL);
    if (line < 0) return "<none>";
    ui::send_message(h, combo ? ui::CB_GETLBTEXT : ui::LB_GETTEXT, static_cast<ui::Wparam>(line),
                     reinterpret_cast<ui::Lparam>(&text));
    return text;
}

// Only BST_CHECKED counts, so any other check state reads as false.
bool checked(cl_dynamic_dialog* dialog, const char* sid) {
    return ui::send_message(dialog->get_dialog_control(sid)->hwnd(), ui::BM_GETCHECK) == ui::BST_CHECKED;
}

// Per window class: what a variable shows in the control, and what a user's change
// writes back.
TEST_F(dialog_values, each_class_exchanges_with_its_variable) {
    // The radio group counts up from 5: r1, r2 and r3 stand for 5, 6 and 7. The start value 6
    // should show r2, and checking r3 should store 7. In the same way, iab_mode 30 is expected to
    // show the combo entry Exact, and picking Fast stores 10.
    set_global_String("sab_name", "Ann");
    set_global_double("rab_scale", 2.5);
    set_global_int("iab_count", 7);
    set_global_int("bab_keep", 1);
    set_global_int("iab_mode", 30);
    set_global_String("sab_colour", "Blue");
    set_global_int("iab_size", 2);
    set_global_int("iab_radio", 6);
    set_global_String("sab_shown", "read only");
    set_global_double("rab_size", 2.5);
    cl_dynamic_dialog* dialog = dlg_load_dialog_or_sub("ab_form", 0, "", 1, 0, 0, true).dialog;
    ASSERT_NE(dialog, nullptr);
    // Looks the control up by sid on each call and returns its window handle. Every row below
    // captures it by reference.
    auto h = [&](const char* sid) { return dialog->get_dialog_control(sid)->hwnd(); };

    // Each row pairs a reader of the control's shown state and its expected text with a simulated
    // user change and a reader of the variable afterwards. EDIT rows read numbers back as strings.
    // Check, combo, list and radio rows read ints and convert them with to_string. For the value
    // box, "(7.25)" is expected to store -7.25. The STATIC row's change must not reach sab_shown.
    const struct {
        const char* what;
        std::function<std::string()> shown;
        const char* expected_shown;
        std::function<void()> user;
        std::function<std::string()> stored;
        const char* expected_stored;
    } cases[] = {
        {"EDIT, string", [&] { return ui::window_text(h("name")); }, "Ann", [&] { ui::user_type_text(h("name"), "Bea"); },
         [] { return get_global_String("sab_name"); }, "Bea"},
        {"EDIT, double", [&] { return ui::window_text(h("scale")); }, "2.5",
         [&] { ui::user_type_text(h("scale"), "0.125"); }, [] { return get_global_String("rab_scale"); }, "0.125"},
        {"EDIT, int", [&] { return ui::window_text(h("count")); }, "7", [&] { ui::user_type_text(h("count"), "12"); },
         [] { return get_global_String("iab_count"); }, "12"},
        {"BUTTON, check box", [&] { return std::string(checked(dialog, "keep") ? "on" : "off"); }, "on",
         [&] { ui::send_message(h("keep"), ui::BM_SETCHECK, ui::BST_UNCHECKED); },
         [] { return std::to_string(global_variables().get_global_int("bab_keep")); }, "0"},
        {"COMBOBOX, int key", [&] { return selected_text(h("mode"), true); }, "Exact",
         [&] { ui::user_pick_entry(h("mode"), ui::find_entry(h("mode"), "Fast")); },
         [] { return std::to_string(global_variables().get_global_int("iab_mode")); }, "10"},
        {"COMBOBOX, string text", [&] { return selected_text(h("colour"), true); }, "Blue",
         [&] { ui::user_pick_entry(h("colour"), ui::find_entry(h("colour"), "Red")); },
         [] { return get_global_String("sab_colour"); }, "Red"},
        {"LISTBOX, int key", [&] { return selected_text(h("size"), false); }, "Large",
         [&] { ui::user_pick_entry(h("size"), ui::find_entry(h("size"), "Small")); },
         [] { return std::to_string(global_variables().get_global_int("iab_size")); }, "1"},
        {"BUTTON, radio group from begin_value",
         [&] { return std::string(checked(dialog, "r2") && !checked(dialog, "r1") ? "Two" : "?"); }, "Two",
         [&] {
             // Unchecks r2 before checking r3, so the group ends with r3 alone checked.
             ui::send_message(h("r2"), ui::BM_SETCHECK, ui::BST_UNCHECKED);
             ui::send_message(h("r3"), ui::BM_SETCHECK, ui::BST_CHECKED);
         },
         [] { return std::to_string(global_variables().get_global_int("iab_radio")); }, "7"},
        {"BUTTON, value box of a double", [&] { return dialog->get_dialog_control("size_box")->get_item_text(); }, "2.50",
         [&] { dialog->get_dialog_control("size_box")->set_item_text("(7.25)"); }, [] { return get_global_String("rab_size"); }, "-7.25"},
        {"STATIC, shown only", [&] { return ui::window_text(h("shown")); }, "read only",
         [&] { ui::set_window_text(h("shown"), "changed"); }, [] { return get_global_String("sab_shown"); },
         "read only"},
    };
    // Every start value is checked before any user change is made.
    for (const auto& c : cases) EXPECT_EQ(c.shown(), c.expected_shown) << c.what;
    for (const auto& c : cases) c.user();
    // The stored values are compared only after this one read of the dialog's controls.
    dialog->do_getvals(DO_DIALOG_ONLY);
    for (const auto& c : cases) EXPECT_EQ(c.stored(), c.expected_stored) << c.what;
    // Asked through r1, the group gives r3's value 7. Setting 5 then checks r1 and clears r3.
    EXPECT_EQ(dialog->get_item_radio("r1"), 7);
    dialog->set_item_radio("r1", 5);
    EXPECT_TRUE(checked(dialog, "r1"));
    EXPECT_FALSE(checked(dialog, "r3"));
}

// Uses an English-like locale so that the expected texts can use a comma for thousands and a dot
// for decimals.
TEST_F(dialog_values, item_values_are_formatted_clamped_and_read_back) {
    scoped_locale english(english_like_locale());
    cl_dynamic_dialog* dialog = dlg_load_dialog_or_sub("ab_form", 0, "", 1, 0, 0, true).dialog;
    ASSERT_NE(dialog, nullptr);
    cl_dialog_item& name = *dialog->get_dialog_control("name");
    // At 2 places, 1234.5 shows as 1,234.50 with commas and 1234.50 without. At -1 places, 1e-8
    // shows as 0 and 0.1 + 0.2 shows as 0.3 rather than its full binary expansion. At 0 places,
    // 2.6 gives 3 but 2.5 gives 2, so the half in these cases rounds to the even neighbour.
    const struct {
        int decimal_places;
        int no_commas;
        double value;
        const char* shown;
    } shows[] = {
        {2, 0, 1234.5, "1,234.50"}, {2, 1, 1234.5, "1234.50"}, {-1, 1, 0.00000001, "0"},
        {-1, 1, 0.1 + 0.2, "0.3"}, {0, 1, 2.5, "2"}, {0, 1, 2.6, "3"},
    };
    for (const auto& s : shows) {
        // set_item_value reads these fields on each call, so each row sets them before the value.
        name.data.decimal_places = s.decimal_places;
        name.data.no_commas = s.no_commas;
        name.set_item_value(s.value);
        EXPECT_EQ(ui::window_text(name.hwnd()), s.shown) << s.value;
    }
    // Parentheses around a number read back as a negative, so (3.5) gives -3.5.
    name.set_item_text("(3.5)");
    double read = 0;
    name.get_item_value(read);
    EXPECT_EQ(read, -3.5);

    // With no_zero set and a range of 1 to 10, set_variable_int stores a clamped value in
    // iab_count. Both 0 and -4 become 1, 11 becomes 10, and 5 is kept.
    cl_dialog_item& count = *dialog->get_dialog_control("count");
    count.data.no_zero = 1;
    count.data.min_value = 1;
    count.data.max_value = 10;
    const struct {
        int in, out;
    } clamps[] = {{0, 1}, {-4, 1}, {11, 10}, {5, 5}};
    for (const auto& c : clamps) {
        count.set_variable_int(c.in);
        EXPECT_EQ(global_variables().get_global_int("iab_count"), c.out) << c.in;
    }
}

TEST_F(dialog_values, lists_fill_from_a_global_and_a_filter) {
    set_global_String("sab_lines", "alpha\nbeta\ngamma");
    set_global_int("iab_filter", 2);
    cl_dynamic_dialog* dialog = dlg_load_dialog_or_sub("ab_form", 0, "", 1, 0, 0, true).dialog;
    ASSERT_NE(dialog, nullptr);
    cl_dialog_item& colour = *dialog->get_dialog_control("colour");
    // Clearing the values leaves the String global as the only source, so its three lines give 3
    // entries. An entry filled this way gets the value 0.
    colour.values.clear();
    colour.data.list_box_values = "sab_lines";
    colour.update_combo_box();
    EXPECT_EQ(ui::send_message(colour.hwnd(), ui::CB_GETCOUNT), 3);
    EXPECT_EQ(colour.get_value_text(2), "gamma");
    EXPECT_EQ(colour.values[2].value, 0);

    cl_dialog_item& size = *dialog->get_dialog_control("size");
    size.values.clear();
    // With the filter global at 2, update_list_box leaves "three" out and keeps the other two. So
    // selecting by value 3 finds nothing and the read gives -1, while value 2 selects "two".
    size.add_value({{"always"}, 1, 0, 0});
    size.add_value({{"two"}, 2, 1, 2});
    size.add_value({{"three"}, 3, 1, 3});
    size.data.value_table_filter = "iab_filter";
    size.update_list_box();
    EXPECT_EQ(ui::send_message(size.hwnd(), ui::LB_GETCOUNT), 2);
    size.select_list_box_by_value(3);
    EXPECT_EQ(size.get_value_from_list_box(), -1);
    size.select_list_box_by_value(2);
    EXPECT_EQ(size.get_text_from_list_box(), "two");

    cl_dialog_item& name = *dialog->get_dialog_control("name");
    // name is an edit box, so the list and combo readers give -1 and an empty text.
    EXPECT_EQ(name.get_value_from_list_box(), -1);
    EXPECT_EQ(name.get_text_from_combo_box(), "");
}

}  // namespace
