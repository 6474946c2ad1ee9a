/*
 * Tests the dialog commands that run from a button's command list, each on a dialog opened by the
 * fixture's `open` with those commands on its Go button. A table of cases gives each command line,
 * the answer `run_go` must return, a step before the run and a check after it. The fixture is torn
 * down and set up again between cases, so no dialog or global variable carries over from one case
 * to the next. Further tests cover lists whose own dialog is closed while they run, the key
 * placeholder passed to plug-in commands, and file and folder choosers answered by an installed
 * user script.
 */
#include <functional>

#include "dialog_commands_fixture.h"
#include "dialogs/dyn_dialog_window.h"
#include "platform/win/agent/user_script.h"
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog_player.h"

namespace {

using dialog_commands = dialog_commands_test;

// One row of the table: the commands put on the button, the answer expected from the run, and two
// callbacks given the open dialog, `prepare` before the run and `check` after it.
struct window_case {
    const char* commands;
    int answer;
    std::function<void(cl_dynamic_dialog*)> prepare;
    std::function<void(cl_dynamic_dialog*)> check;
};

std::string text_of(cl_dynamic_dialog* d, const char* sid) { return d->get_item_text(sid); }
// If get_item_value does not write v, -99 comes back, a value no case expects, so a missing
// control fails the check instead of passing as 0.
int value_of(cl_dynamic_dialog* d, const char* sid) {
    int v = -99;
    d->get_item_value(sid, v);
    return v;
}

TEST_F(dialog_commands, command_lines_give_their_effect_and_answer) {
    // `none` fills the prepare or check slot of a case that needs nothing before or after its run.
    const auto none = [](cl_dynamic_dialog*) {};
    // In these cases %dlg% becomes the dialog's name, ab_cmds. A negative answer ends the list, so
    // the cases that set iab_after after a failing command expect it to stay 0. Commands aimed at
    // `ab_not_open`, a dialog that is not open, leave this dialog's controls as they were.
    const window_case cases[] = {
        {"dc_set_item_text(name, \"hello %dlg%\");", 0, none,
         [](cl_dynamic_dialog* d) { EXPECT_EQ(text_of(d, "name"), "hello ab_cmds"); }},
        {"dc_get_item_text(name);", 0, none, none},
        {"dc_set_item_check(keep, 1);", 1, none, [](cl_dynamic_dialog* d) { EXPECT_EQ(value_of(d, "keep"), 1); }},
        {"dc_set_item_check(keep, 1); dc_get_item_check(keep);", 1, none, none},
        {"dc_get_item_check(missing); dc_set_global_int(iab_after, 1);", -1, none,
         [](cl_dynamic_dialog*) { EXPECT_EQ(global_variables().get_global_int("iab_after", false), 0); }},
        {"dc_set_item_check(missing, 1);", -1, none, none},
        {"dc_set_check_box(\"\", keep, 1);", 0, none, [](cl_dynamic_dialog* d) { EXPECT_EQ(value_of(d, "keep"), 1); }},
        {"dc_set_check_box(ab_not_open, keep, 1);", 0, none,
         [](cl_dynamic_dialog* d) { EXPECT_EQ(value_of(d, "keep"), 0); }},
        {"dc_set_item_radio(r1, 7);", 7, none, [](cl_dynamic_dialog* d) { EXPECT_EQ(d->get_item_radio("r1"), 7); }},
        {"dc_set_item_radio(r1, 6); dc_get_item_radio(r1);", 6, none, none},
        {"dc_enable_control(name, 0);", 0, none,
         [](cl_dynamic_dialog* d) { EXPECT_FALSE(ui::is_window_enabled(d->get_dialog_control("name")->hwnd())); }},
        {"dc_enable_control(name, 0, ab_not_open);", 0, none,
         [](cl_dynamic_dialog* d) { EXPECT_TRUE(ui::is_window_enabled(d->get_dialog_control("name")->hwnd())); }},
        {"dc_set_focus(keep);", 0, none,
         [](cl_dynamic_dialog* d) { EXPECT_EQ(ui::focus(), d->get_dialog_control("keep")->hwnd()); }},
        {"dc_set_focus(keep, ab_not_open); dc_set_global_int(iab_after, 1);", -1, none,
         [](cl_dynamic_dialog*) { EXPECT_EQ(global_variables().get_global_int("iab_after", false), 0); }},
        {"dc_update_dialog();", 0,
         [](cl_dynamic_dialog*) { global_variables().set_global_String("sab_name", "from the variable"); },
         [](cl_dynamic_dialog* d) { EXPECT_EQ(text_of(d, "name"), "from the variable"); }},
        {"dc_update_display();", 0,
         [](cl_dynamic_dialog*) { global_variables().set_global_int("bab_keep", 1); },
         [](cl_dynamic_dialog* d) { EXPECT_EQ(value_of(d, "keep"), 1); }},
        {"dc_set_global_int(ivs_sky_type, 4); dc_sky_color(a, b);", 1, none,
         [](cl_dynamic_dialog*) { EXPECT_EQ(global_variables().get_global_int("ivs_sky_type", false), 0); }},
        {"dc_apply_view_text(x);", 1,
         [](cl_dynamic_dialog* d) { set_dialog_item_text(d, "view_text", "PEYE;1,2,3\nPDIR;0.5,-1\nFOV;45\n"); },
         [](cl_dynamic_dialog*) {
             cl_global_variable_array& g = global_variables();
             EXPECT_EQ(g.get_global_double("rvs_camera_eye_x", false), 1.0);
             EXPECT_EQ(g.get_global_double("rvs_camera_eye_y", false), 2.0);
             EXPECT_EQ(g.get_global_double("rvs_camera_eye_z", false), 3.0);
             EXPECT_EQ(g.get_global_double("rvs_camera_dir_x", false), 0.5);
             EXPECT_EQ(g.get_global_double("rvs_camera_dir_z", false), 0.0);
             EXPECT_EQ(g.get_global_double("rvs_camera_fov", false), 45.0);
         }},
        {"dc_launch_file(browse);", 0,
         [](cl_dynamic_dialog*) {
             global_variables().set_global_String("scomm_launch_file_name", "/tmp/a.txt");
             global_variables().set_global_String("sab_name", "refreshed");
             ui::install_user_script("choose /bin/sh\n");
         },
         [](cl_dynamic_dialog* d) {
             EXPECT_EQ(global_variables().get_global_String("scomm_launch_application"), "sh");
             EXPECT_EQ(text_of(d, "name"), "refreshed");
         }},
        {"dc_launch_file(QorImage);", 0, none, none},
        {"dc_load_dialog(ab_child);", 0, none, [](cl_dynamic_dialog* d) {
             cl_dynamic_dialog* child = find_open_dialog("ab_child");
             ASSERT_NE(child, nullptr);
             EXPECT_EQ(child->parent_window, d->hwnd());
         }},
        {"dc_load_support_dialog(ab_child);", 0, none,
         [](cl_dynamic_dialog*) { EXPECT_NE(find_open_dialog("ab_child"), nullptr); }},
        {"dc_set_global_String(sab_which, ab_child); dc_load_dialog_from_global(sab_which);", 0, none,
         [](cl_dynamic_dialog*) { EXPECT_NE(find_open_dialog("ab_child"), nullptr); }},
    };
    for (const window_case& c : cases) {
        SCOPED_TRACE(c.commands);
        // Globals are cleared before the open, so the prepare step and the check see only what
        // this case sets.
        global_variables().remove_all_globals();
        cl_dynamic_dialog* dialog = open(c.commands);
        ASSERT_NE(dialog, nullptr);
        c.prepare(dialog);
        EXPECT_EQ(run_go(dialog), c.answer);
        c.check(dialog);
        // Each case, including those answering -1, must run without any error report.
        EXPECT_EQ(joined_errors(), "");
        // TearDown then SetUp gives the next case a fresh fixture, as if it were its own test;
        // after the last case the framework calls TearDown once more.
        TearDown();
        SetUp();
    }
}

// A plug-in callback that closes the dialog whose list runs: the rest of the list is not
// run, whether the list runs from a click or not, and nothing of the dialog is touched.
TEST_F(dialog_commands, a_command_that_closes_its_dialog_stops_the_list) {
    cl_dynamic_dialog* dialog = open("rb_close_it(); dc_set_global_int(iab_after, 1);");
    // on_ruby_call runs when the plug-in command rb_close_it is called, and closes ab_cmds while
    // its own list is still running.
    on_ruby_call = [] { dialog_table().close_dialogs("ab_cmds"); };
    // -1 and iab_after left at 0 show that the command after the close was not run.
    EXPECT_EQ(run_go(dialog), -1);
    EXPECT_EQ(global_variables().get_global_int("iab_after", false), 0);
    EXPECT_EQ(find_open_dialog("ab_cmds"), nullptr);

    // The same list again, this time through a simulated click on Go, the path a user takes, which
    // must stop in the same way.
    dialog = open("rb_close_it(); dc_set_global_int(iab_after, 1);");
    ui::play_dialog_step(dialog->hwnd(), ui::parse_user_script("click Go", "test").at(0));
    EXPECT_EQ(global_variables().get_global_int("iab_after", false), 0);
    EXPECT_EQ(find_open_dialog("ab_cmds"), nullptr);
}

// The same from a click in a modal dialog that the list opened (and that goes with the
// dialog owning it): the list of the closed dialog goes no further.
TEST_F(dialog_commands, a_nested_click_that_closes_the_outer_dialog_stops_its_list) {
    // The script clicks "Close the other" in ab_closer, the modal dialog that dc_load_dialog
    // opens; that click reaches the plug-in, which closes ab_cmds while its list waits on the
    // modal.
    auto agent = ui::install_user_script("click \"Close the other\"\n");
    cl_dynamic_dialog* dialog = open("dc_load_dialog(ab_closer); dc_set_global_int(iab_after, 1);");
    on_ruby_call = [] { dialog_table().close_dialogs("ab_cmds"); };
    ui::play_dialog_step(dialog->hwnd(), ui::parse_user_script("click Go", "test").at(0));
    // finished() shows the scripted click was used, and the single plug-in call is the one that
    // click made.
    EXPECT_TRUE(agent->finished());
    EXPECT_EQ(ruby_calls.size(), 1u);
    EXPECT_EQ(global_variables().get_global_int("iab_after", false), 0);
    EXPECT_EQ(find_open_dialog("ab_cmds"), nullptr);
}

TEST_F(dialog_commands, rb_command_gets_the_last_key_in_its_first_parameter) {
    // %KEY% is replaced only in the first parameter and the second keeps it as written; %sid%
    // becomes go, the button's sid.
    cl_dynamic_dialog* dialog = open("rb_keyed(\"%KEY%:%sid%\", \"%KEY%\");");
    // last_arrow_key_name gives a reference, so the key is set directly here and cleared after the
    // run so no later test sees it.
    last_arrow_key_name() = "Shift-Left";
    EXPECT_EQ(run_go(dialog), 0);
    last_arrow_key_name().clear();
    ASSERT_EQ(ruby_calls.size(), 1u);
    const std::vector<ruby_call_argument> expected = {std::string("Shift-Left:go"), std::string("%KEY%")};
    EXPECT_EQ(ruby_calls[0].arguments, expected);
}

// The plug-in's own chooser gets the typed file name as one text, whatever it holds.
TEST_F(dialog_commands, browse_file_through_ruby_gets_the_typed_name_as_one_text) {
    // With this global set, dc_browse_file asks the plug-in's rb_browse_file for the file instead
    // of showing a chooser of its own.
    global_variables().set_global_bool("bbws_use_openpanel_for_browse", true);
    cl_dynamic_dialog* dialog = open("dc_browse_file(name, \"Pick it\", image, sab_name, 0);");
    // Types a name full of quotes, a Ruby interpolation and slashes into the Name control; the
    // expected argument below is that text as the control holds it after the script is read.
    ui::play_dialog_step(dialog->hwnd(), ui::parse_user_script("type Name: \"a'); system('x'); ('\\\" #{1} //x\"", "test").at(0));
    // A 60-character answer from the plug-in: the variable gets it whole, while the control shows
    // "..." and its last 40 characters.
    ruby_answer = std::string(60, 'p');
    ui::play_dialog_step(dialog->hwnd(), ui::parse_user_script("click Go", "test").at(0));
    ASSERT_EQ(ruby_calls.size(), 1u);
    EXPECT_EQ(ruby_calls[0].method, "rb_browse_file");
    const std::vector<ruby_call_argument> expected = {std::string("Pick it"), std::string("*.jpg"), std::string("a'); system('x'); ('\" #{1} /x"), false};
    EXPECT_EQ(ruby_calls[0].arguments, expected);
    EXPECT_EQ(dialog->get_item_text("name"), "..." + std::string(40, 'p'));
    EXPECT_EQ(global_variables().get_global_String("sab_name"), std::string(60, 'p'));
    // With no answer set, the same run answers -1 and the list stops.
    ruby_answer.reset();
    EXPECT_EQ(run_go(dialog), -1);
}

TEST_F(dialog_commands, choosers_fill_the_control_and_the_variable) {
    const std::string long_path = "/" + std::string(59, 'f');
    // The script answers the three choosers in order: the long path, /tmp, then Escape, which
    // cancels the third and makes the run answer -1.
    auto agent = ui::install_user_script("choose " + long_path + "\nchoose /tmp\npress Escape\n");
    cl_dynamic_dialog* dialog = open("dc_browse_file(name, \"Pick\", all, sab_file, 1); dc_browse_folder(keep_not, \"Folder\", sab_folder); dc_browse_file(name, \"Again\", all, sab_file, 1);");
    EXPECT_EQ(run_go(dialog), -1);
    // The 60-character path shows as "..." and its last 40 characters: substr(20) of 60 leaves 40.
    // The variable keeps the whole path.
    EXPECT_EQ(dialog->get_item_text("name"), "..." + long_path.substr(20));
    EXPECT_EQ(global_variables().get_global_String("sab_file"), long_path);
    EXPECT_EQ(global_variables().get_global_String("sab_folder"), "/tmp");
    EXPECT_TRUE(agent->finished());
}

}  // namespace
