/*
 * Runs the fixture dialogs end to end. A user script installed before a modal load types, picks
 * and clicks, and each test then checks the load result, the globals written back and the counts
 * raised by the dialog lists. Other tests open ab_panel modeless and drive it with play: reuse by
 * name, item updates, a list closing its own dialog or, through a nested modal run, the outer one,
 * and a window lost during load. The last test reads a dialog's text report and uses the ids it
 * shows in script steps.
 */
#include <cmath>
#include <sstream>

#include "dialog_fixture.h"
#include "dialogs/dyn_dialog_window.h"
#include "platform/win/dialogs/dialog_player.h"
#include "platform/win/controls/controls.h"
#include "platform/win/win_styles.h"

namespace {

using dialog_run = dialog_test;

TEST_F(dialog_run, ok_copies_the_typed_values_and_answers_ok) {
    set_global_double("rab_scale", 0.1 + 0.2);  // no short text gives this value back
    // Starts at 6, and after the script clicks "Three" it must read 7.
    set_global_int("iab_radio", 6);
    auto agent = ui::install_user_script(
        "type Name: Ann\n"
        "type Count: 42\n"
        "check Keep\n"
        "pick Mode: Slow\n"
        "pick Colour: Blue\n"
        "pick Size: Large\n"
        "click Three\n"
        "click OK\n");
    const cl_dialog_load_result result = dlg_load_dialog("ab_form", 0);
    EXPECT_EQ(result.kind, cl_dialog_load_result::ok);
    EXPECT_TRUE(agent->errors().empty()) << agent->errors().front();
    EXPECT_TRUE(agent->finished());
    EXPECT_EQ(get_global_String("sab_name"), "Ann");
    EXPECT_EQ(global_variables().get_global_int("iab_count"), 42);
    EXPECT_EQ(global_variables().get_global_int("bab_keep"), 1);
    // Mode "Slow" is expected to store 20 and Size "Large" to store 2, so neither value is simply
    // the entry's position in the shown list.
    EXPECT_EQ(global_variables().get_global_int("iab_mode"), 20);
    EXPECT_EQ(get_global_String("sab_colour"), "Blue");
    EXPECT_EQ(global_variables().get_global_int("iab_size"), 2);
    EXPECT_EQ(global_variables().get_global_int("iab_radio"), 7);
    EXPECT_EQ(global_variables().get_global_double("rab_scale"), 0.1 + 0.2);  // untouched: every bit kept
    EXPECT_EQ(counts["dialog exit"], 1);
    // The modal run leaves no entry in the dialog table after it closes.
    EXPECT_TRUE(dialog_table().entries().empty());
}

TEST_F(dialog_run, cancel_copies_the_values_too_and_answers_cancel) {
    auto agent = ui::install_user_script("type Name: Bob\nclick Cancel\n");
    // Cancel still copies the typed name back, but the dialog's exit list does not run.
    EXPECT_EQ(dlg_load_dialog("ab_form", 0).kind, cl_dialog_load_result::cancel);
    EXPECT_EQ(get_global_String("sab_name"), "Bob");
    EXPECT_EQ(counts["dialog exit"], 0);
}

TEST_F(dialog_run, a_closing_list_below_zero_keeps_the_dialog_open) {
    // This is the value the test expects the cleanup list to answer with when Cancel is clicked,
    // keeping the dialog open.
    set_global_int("iab_cleanup_answer", -1);
    // Cancel is refused by the dialog's cleanup list, then OK closes it; on OK the items'
    // exit lists do not run, only the dialog's.
    auto agent = ui::install_user_script("click Cancel\nclick OK\n");
    EXPECT_EQ(dlg_load_dialog("ab_lists", 0).kind, cl_dialog_load_result::ok);
    EXPECT_TRUE(agent->finished());
    EXPECT_EQ(counts["note cleanup"], 1);
    EXPECT_EQ(counts["dialog cleanup"], 1);
    EXPECT_EQ(counts["note exit"], 0);
    EXPECT_EQ(counts["dialog exit"], 1);
}

TEST_F(dialog_run, a_click_without_a_list_runs_its_radio_groups_first_list) {
    // "Right" has no list of its own, so its radio group's first list runs once; "Plain" belongs
    // to no group and adds nothing.
    auto agent = ui::install_user_script("click Right\nclick Plain\nclick OK\n");
    EXPECT_EQ(dlg_load_dialog("ab_lists", 0).kind, cl_dialog_load_result::ok);
    EXPECT_EQ(counts["radio list"], 1);  // the plain button belongs to no group
}

TEST_F(dialog_run, a_modal_run_that_throws_answers_cancel) {
    // The edit box's change notification throws on its way, out of the modal run.
    ui::set_message_spy([](ui::Hwnd, unsigned msg, ui::Wparam w, ui::Lparam) {
        // Throws only on an edit box change notification, which the script's typing causes inside
        // the modal run.
        if (msg == ui::WM_COMMAND && ui::high_word(w) == ui::EN_CHANGE) throw std::runtime_error("broken");
    });
    auto agent = ui::install_user_script("type Text: boom\nclick OK\n");
    // The throw ends the modal run as cancel. Afterwards the table must be empty and no active
    // window titled "Throw" may remain.
    EXPECT_EQ(dlg_load_dialog("ab_throw", 0).kind, cl_dialog_load_result::cancel);
    ui::set_message_spy(nullptr);
    EXPECT_TRUE(dialog_table().entries().empty());
    EXPECT_FALSE(ui::is_window(ui::active_window()) && ui::window_text(ui::active_window()) == "Throw");
}

TEST_F(dialog_run, modeless_dialog_is_found_by_name_updated_and_closed) {
    const cl_dialog_load_result first = dlg_load_dialog("ab_panel", 0);
    ASSERT_EQ(first.kind, cl_dialog_load_result::open);
    cl_dynamic_dialog* panel = first.dialog;
    EXPECT_EQ(find_open_dialog("ab_panel"), panel);
    // A second plain load by the same name hands back the open dialog instead of making a new one.
    EXPECT_EQ(dlg_load_dialog("ab_panel", 0).dialog, panel);  // reused

    set_dialog_item_text(panel, "status", "Working");
    EXPECT_EQ(panel->get_item_text("status"), "Working");
    set_global_String("sab_panel_value", "from Ruby");
    panel->update_dialog();
    EXPECT_EQ(panel->get_item_text("value"), "from Ruby");
    panel->set_dialog_title("Renamed");
    EXPECT_EQ(ui::window_text(panel->hwnd()), "Renamed");

    // With move_to_cursor and false as the last argument, a second instance opens beside the
    // first.
    const cl_dialog_load_result second = dlg_load_dialog_with_options("ab_panel", 0, "move_to_cursor", 0, false);
    ASSERT_EQ(second.kind, cl_dialog_load_result::open);
    EXPECT_NE(second.dialog, panel);
    EXPECT_EQ(dialog_table().entries().size(), 2u);

    // close_dialogs closes every open instance of the name, so the table ends empty.
    dialog_table().close_dialogs("ab_panel");
    EXPECT_TRUE(dialog_table().entries().empty());
    EXPECT_EQ(find_open_dialog("ab_panel"), nullptr);
}

TEST_F(dialog_run, a_list_that_closes_its_own_modeless_dialog_stops_there) {
    cl_dynamic_dialog* panel = dlg_load_dialog("ab_panel", 0).dialog;
    ASSERT_NE(panel, nullptr);
    // The list counts "before", closes its own dialog and must stop there, so "after" stays 0 and
    // current_button_dialog is cleared.
    play(panel, "click \"Close me\"");
    EXPECT_EQ(counts["before"], 1);
    EXPECT_EQ(counts["after"], 0);
    EXPECT_TRUE(dialog_table().entries().empty());
    EXPECT_EQ(current_button_dialog, nullptr);
}

TEST_F(dialog_run, a_nested_dialog_that_closes_the_outer_one_stops_the_outer_click) {
    cl_dynamic_dialog* panel = dlg_load_dialog("ab_panel", 0).dialog;
    ASSERT_NE(panel, nullptr);
    // This script is used by the nested modal dialog that the "Nested" click opens: it closes the
    // panel, then confirms with OK.
    auto agent = ui::install_user_script("click \"Close panel\"\nclick OK\n");
    play(panel, "click Nested");
    EXPECT_EQ(counts["after nested"], 0);  // the panel went during the nested run
    EXPECT_TRUE(dialog_table().entries().empty());
    EXPECT_EQ(current_button_dialog, nullptr);
}

TEST_F(dialog_run, a_modeless_dialog_whose_window_went_during_its_load_is_not_left_open) {
    // The load reports none and leaves nothing in the table or findable by name.
    EXPECT_EQ(dlg_load_dialog("ab_gone", 0).kind, cl_dialog_load_result::none);
    EXPECT_TRUE(dialog_table().entries().empty());
    EXPECT_EQ(find_open_dialog("ab_gone"), nullptr);
}

// The report of a dialog names each control by the id a script step takes, 7000 + 10 x the
// item's index (a value box's number field: its id + 1); a label window, whose id is
// shared, shows without one. A step then reaches the control by the id read there.
TEST_F(dialog_run, the_report_gives_each_control_the_id_a_step_takes) {
    // Empties every global, so the fields show the empty values the report lines expect.
    global_variables().remove_all_globals();  // the fields start empty, whatever ran before
    cl_dynamic_dialog* dialog = dlg_load_dialog_or_sub("ab_form", 0, "", 1, 0, 0, true).dialog;
    ASSERT_NE(dialog, nullptr);
    const ui::modal_view view = ui::dialog_view(dialog->hwnd());
    std::vector<std::string> lines;
    std::istringstream text(view.text);
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    // part is added to the item's id, and a missing sid yields readable text, so the failing line
    // names the sid.
    auto id_of = [&](const char* sid, int part = 0) {
        const cl_dialog_item* item = dialog->get_dialog_control(sid);
        return item ? std::to_string(item->control_id + part) : std::string("no item ") + sid;
    };
    const struct {
        const char* sid;
        int part;
        const char* shows;
    } cases[] = {
        {"name", 0, "[]"},           {"keep", 0, "[ ] Keep"},   {"mode", 0, "combo []: Exact Fast Slow"},
        {"size", 0, "list: Large Small"}, {"r3", 0, "( ) Three"}, {"size_box", 1, "[0.00]"},
    };
    for (const auto& c : cases) {
        const std::string line = id_of(c.sid, c.part) + ": " + c.shows;
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line << "\n" << view.text;
    }
    EXPECT_EQ(dialog->get_dialog_control("name")->control_id, 7000);
    EXPECT_EQ(dialog->get_dialog_control("r3")->control_id, 7000 + 10 * dialog->get_dialog_control("r3")->index);
    // The "Count:" label shows as a plain line without an id.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Count:"), lines.end()) << view.text;
    ASSERT_EQ(view.buttons.size(), 2u);
    EXPECT_EQ(view.buttons[0], id_of("IDOK") + ": OK");

    // A step can address the edit box by its numeric id instead of its label.
    play(dialog, "type " + id_of("count") + " 42");
    // The id is the text before ':' on the first button line, the OK button, so this click closes
    // the dialog.
    play(dialog, "click " + view.buttons[0].substr(0, view.buttons[0].find(':')));
    EXPECT_EQ(global_variables().get_global_int("iab_count"), 42);
    EXPECT_EQ(find_open_dialog("ab_form"), nullptr);
}

}  // namespace
