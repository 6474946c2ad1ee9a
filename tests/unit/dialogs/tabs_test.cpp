#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "commands/dlg_tab_visibility.h"
#include "dialog_fixture.h"
#include "dialogs/dlg_paned_dialog.h"
#include "dialogs/dlg_tabs_box.h"
#include "dialogs/dyn_dialog_boxes.h"
#include "dialogs/dyn_dialog_window.h"
#include "platform/win/controls/controls.h"
#include "platform/win/core/metrics.h"
#include "platform/win/core/painting.h"
#include "platform/win/core/window_system.h"
#include "platform/win/dialogs/dialogs.h"

namespace {

// Every test starts without variables, so the tabs start where their variables say.
class tab_pages : public dialog_test {
protected:
    void SetUp() override {
        dialog_test::SetUp();
        global_variables().remove_all_globals();
    }
};

cl_tabs_box* tabs_of(cl_dynamic_dialog* dialog, const char* sid = "subdlg") {
    return dynamic_cast<cl_tabs_box*>(dialog->get_dialog_control(sid));
}

cl_dynamic_dialog* open_wizard(const char* name = "ab_tabs") {
    return dlg_load_dialog_or_sub(name, 0, "", 1, 0, 0, true).dialog;
}

std::string shown_page() { return global_variables().get_global_String("stab_current_tab", false); }

bool visible(const char* page) {
    cl_dynamic_dialog* dialog = find_open_dialog(page);
    return dialog && ui::is_window_visible(dialog->hwnd());
}

TEST(tab_index, next_and_previous_are_clamped_to_the_tabs) {
    const struct {
        int requested, current, count, index;
    } cases[] = {
        {0, -1, 0, -1}, {-1, -1, 0, -1}, {-2, -1, 0, -1}, {4, -1, 0, -1},  // no tabs: nothing
        {-1, 0, 3, 1},  {-1, 2, 3, 2},   {-2, 2, 3, 1},   {-2, 0, 3, 0},   // next, previous
        {7, 0, 3, 2},   {-5, 1, 3, 0},   {1, 0, 3, 1},    {0, 0, 1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clamp_tab_index(c.requested, c.current, c.count), c.index)
            << c.requested << " from " << c.current << " of " << c.count;
}

// One row a product mode; each label is asked in each mode.
TEST(tab_visibility, product_modes_choose_the_tabs) {
    cl_tab_product_modes plain, qor, kestrine, room, room_all, lowend, oem, bricscad, room_debug;
    qor.qor_mode = true;
    kestrine.kestrine_batch = true;
    room.quennet = true;
    room_all.load_auto_room_tab = room_all.auto_room_show_all_tabs = true;
    lowend.lowend_render = true;
    oem.acad_oem = true;
    bricscad.tessarin = true;
    room_debug.quennet = room_debug.show_room_debug_tab = true;
    const struct {
        const char* name;
        cl_tab_product_modes modes;
        const char* offered;  // the labels below that are added, in their order
    } rows[] = {
        {"plain", plain, "Render Camera Iray Plants Lights Special Unknown"},
        {"qor", qor, "Render Plants Lights Special Unknown"},
        {"kestrine", kestrine, "Render Camera Tone Iray Plants Special Unknown"},
        {"room", room, "Render Walls Unknown"},
        {"room, all tabs", room_all, "Render Camera Iray Plants Lights Special Create_Room Walls Unknown"},
        {"low end", lowend, "Render Plants Unknown"},
        {"oem", oem, "Render Iray Plants Lights Special Unknown"},
        {"tessarin", bricscad, "Render Camera Iray Lights Unknown"},
        {"room debug", room_debug, "Render Room_Debug Walls Unknown"},
    };
    const char* labels[] = {"Render", "Camera", "Tone",  "Iray",  "Plants",     "Lights",
                            "Special", "Create_Room", "Room_Debug", "Walls", "Unknown"};
    for (const auto& row : rows) {
        std::string offered;
        for (const char* label : labels)
            if (tab_is_offered(label, row.modes)) offered += (offered.empty() ? "" : " ") + std::string(label);
        EXPECT_EQ(offered, row.offered) << row.name;
    }
}

TEST_F(tab_pages, start_shows_the_tab_of_the_variable) {
    set_global_int("iab_tab", 1);
    cl_dynamic_dialog* dialog = open_wizard();
    ASSERT_NE(dialog, nullptr);
    cl_tabs_box* tabs = tabs_of(dialog);
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->get_tab_count(), 3);
    EXPECT_EQ(tabs->entries[2].page_name, "ab_tab_0");  // the page name takes the variable's value
    EXPECT_EQ(tabs->entries[0].image_name, "general.png");
    EXPECT_EQ(tabs->get_current_tab(), 1);
    EXPECT_EQ(tabs->get_current_tab_name(), "Size");
    EXPECT_EQ(shown_page(), "ab_tab_size");
    EXPECT_TRUE(visible("ab_tab_size"));
    EXPECT_EQ(find_open_dialog("ab_tab_general"), nullptr);  // pages load when first shown
    ASSERT_NE(tabs->page(), nullptr);
    EXPECT_TRUE(tabs->page()->connected);
    EXPECT_EQ(ui::parent_of(tabs->page()->hwnd()), dialog->hwnd());
}

// The first page starts while the dialog starts (its loading hands the dialog the focus):
// the keyboard stays with the OK button marked as default, where Space presses it.
TEST_F(tab_pages, the_dialog_opens_with_its_default_button_focused_above_its_page) {
    cl_dynamic_dialog* dialog = open_wizard();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(tabs_of(dialog)->page(), nullptr);
    EXPECT_EQ(ui::focus(), dialog->get_dialog_control("IDOK")->hwnd());
    ui::press_dialog_key(dialog->hwnd(), ui::VK_SPACE);
    EXPECT_EQ(find_open_dialog("ab_tabs"), nullptr);
}

// Next and back switch pages: the values of the page left are copied and saved, a page
// shown again is the same dialog with what the user left in it.
TEST_F(tab_pages, switching_keeps_and_saves_values) {
    set_global_int("iab_last_page", 2);
    cl_dynamic_dialog* dialog = open_wizard();
    ASSERT_NE(dialog, nullptr);
    cl_tabs_box* tabs = tabs_of(dialog);
    EXPECT_EQ(shown_page(), "ab_tab_general");
    EXPECT_EQ(counts["general shown"], 1);
    EXPECT_FALSE(ui::is_window_enabled(dialog->get_dialog_control("back")->hwnd()));
    cl_dynamic_dialog* general = find_open_dialog("ab_tab_general");
    ASSERT_NE(general, nullptr);
    play(dialog, "type Name: Ann");

    play(dialog, "click Next");
    EXPECT_EQ(shown_page(), "ab_tab_size");
    EXPECT_FALSE(visible("ab_tab_general"));
    EXPECT_EQ(global_variables().get_global_String("sab_tab_name"), "Ann");
    EXPECT_EQ(global_variables().get_global_int("iab_tab"), 1);
    EXPECT_TRUE(ui::is_window_enabled(dialog->get_dialog_control("back")->hwnd()));
    EXPECT_EQ(ui::window_text(dialog->get_dialog_control("next")->hwnd()), "Next");

    play(dialog, "click Next");
    EXPECT_EQ(shown_page(), "ab_tab_2");
    EXPECT_EQ(ui::window_text(dialog->get_dialog_control("next")->hwnd()), "Finish");
    EXPECT_TRUE(ui::is_window_enabled(dialog->get_dialog_control("next")->hwnd()));

    set_global_int("iab_far", -7);
    play(dialog, "click Far");
    EXPECT_EQ(shown_page(), "ab_tab_general");
    EXPECT_EQ(find_open_dialog("ab_tab_general"), general);
    EXPECT_EQ(general->get_item_text("name"), "Ann");
    EXPECT_EQ(counts["general shown"], 2);
    EXPECT_EQ(tabs->get_current_tab(), 0);
}

// A click on a header writes the variable and runs the list; the page stays until the list
// asks for it.
TEST_F(tab_pages, header_click_runs_the_list_and_keeps_the_page) {
    cl_dynamic_dialog* dialog = open_wizard();
    ASSERT_NE(dialog, nullptr);
    cl_tabs_box* tabs = tabs_of(dialog);
    play(dialog, "pick " + std::to_string(tabs->control_id) + " Size");
    EXPECT_EQ(tabs->get_current_tab(), 1);
    EXPECT_EQ(global_variables().get_global_int("iab_tab"), 1);
    EXPECT_EQ(counts["header"], 1);
    EXPECT_EQ(shown_page(), "ab_tab_general");
    EXPECT_TRUE(visible("ab_tab_general"));
    play(dialog, "click Show");
    EXPECT_EQ(shown_page(), "ab_tab_size");

    // Loading the controls leaves the header alone; copying them writes it.
    set_global_int("iab_tab", 2);
    dialog->update_dialog();
    EXPECT_EQ(tabs->get_current_tab(), 1);
    dialog->do_getvals(DO_DIALOG_ONLY);
    EXPECT_EQ(global_variables().get_global_int("iab_tab"), 1);
}

TEST_F(tab_pages, next_on_the_last_tab_finishes) {
    set_global_int("iab_last_page", 2);
    set_global_int("iab_tab", 2);
    cl_dynamic_dialog* dialog = open_wizard();
    ASSERT_NE(dialog, nullptr);
    play(dialog, "click Finish");  // the next button with the last page's finish label
    EXPECT_EQ(counts["finished"], 1);
    EXPECT_EQ(find_open_dialog("ab_tabs"), nullptr);
    EXPECT_EQ(find_open_dialog("ab_tab_2"), nullptr);
}

// Each road by which a list may close the dialog it runs for: the list stops there.
TEST_F(tab_pages, a_list_that_closes_its_own_dialog_stops) {
    set_global_int("iab_swap", 1);
    set_global_int("iab_last_page", 2);
    cl_dynamic_dialog* dialog = open_wizard();
    ASSERT_NE(dialog, nullptr);
    cl_tabs_box* tabs = tabs_of(dialog);

    play(dialog, "click Swap");  // a button of the page replaces the page
    EXPECT_EQ(counts["after swap"], 0);
    EXPECT_EQ(counts["swapped shown"], 1);
    EXPECT_EQ(counts["ab_tab_general open"], 0) << "the closed page is not open for the new page's tab list";
    EXPECT_EQ(find_open_dialog("ab_tab_general"), nullptr);
    EXPECT_EQ(tabs->entries[0].page_name, "ab_tab_swapped1");
    EXPECT_EQ(shown_page(), "ab_tab_swapped1");

    play(dialog, "click Next");  // a value box change replaces its page
    cl_dynamic_dialog* size = find_open_dialog("ab_tab_size");
    ASSERT_NE(size, nullptr);
    dynamic_cast<cl_value_box*>(size->get_dialog_control("width"))->step_value(1);
    EXPECT_EQ(counts["after value swap"], 0);
    EXPECT_EQ(find_open_dialog("ab_tab_size"), nullptr);
    EXPECT_EQ(tabs->entries[1].page_name, "ab_tab_swapped1");

    play(dialog, "click Next");  // a combo change finishes from the last page
    play(dialog, "pick Kind: B");
    EXPECT_EQ(counts["finished"], 1);
    EXPECT_EQ(counts["after combo select"], 0);
    EXPECT_EQ(find_open_dialog("ab_tab_2"), nullptr);
    EXPECT_EQ(tabs->page(), nullptr);
    EXPECT_NE(find_open_dialog("ab_tabs"), nullptr);

    cl_dynamic_dialog* header = open_wizard("ab_tabs_header");  // a header click finishes
    ASSERT_NE(header, nullptr);
    tabs_of(header)->select_tab(1);
    tabs_of(header)->set_current_tab(0);
    play(header, "pick " + std::to_string(tabs_of(header)->control_id) + " Finish");
    EXPECT_EQ(counts["finished"], 2);
    EXPECT_EQ(counts["after header"], 0);
    EXPECT_EQ(find_open_dialog("ab_tabs_header"), nullptr);
}

// A page closed by name is no longer the container's: switching loads it afresh.
TEST_F(tab_pages, a_page_closed_elsewhere_is_loaded_again) {
    cl_dynamic_dialog* dialog = open_wizard();
    ASSERT_NE(dialog, nullptr);
    cl_tabs_box* tabs = tabs_of(dialog);
    dialog_table().close_dialogs("ab_tab_general");
    EXPECT_EQ(tabs->page(), nullptr);
    play(dialog, "click Next");
    play(dialog, "click Back");
    EXPECT_NE(find_open_dialog("ab_tab_general"), nullptr);
    EXPECT_EQ(tabs->page(), find_open_dialog("ab_tab_general"));
    dialog->do_getvals(DO_DIALOG_AND_CONNECTED);
}

TEST_F(tab_pages, an_empty_container_shows_nothing) {
    cl_dynamic_dialog* dialog = open_wizard("ab_no_tabs");
    ASSERT_NE(dialog, nullptr);
    cl_tabs_box* tabs = tabs_of(dialog);
    tabs->select_tab(-1);
    tabs->select_tab(0);
    EXPECT_EQ(tabs->get_current_tab(), -1);
    EXPECT_EQ(tabs->current_entry(), nullptr);
    EXPECT_THROW(tabs->get_current_tab_name(), std::invalid_argument);
    play(dialog, "click Show");
    EXPECT_EQ(counts["after show"], 0);
    tabs->show_selected_tab();
    EXPECT_EQ(tabs->page(), nullptr);
}

// A page shows inside its tab only as a modeless dialog. One that would run modally is
// reported by name and never runs; one the library always shows modeless is a page.
TEST_F(tab_pages, a_page_must_be_modeless) {
    cl_dynamic_dialog* dialog = open_wizard("ab_tabs_modes");
    ASSERT_NE(dialog, nullptr);
    cl_tabs_box* tabs = tabs_of(dialog);
    const struct {
        int tab;
        const char* page;
        const char* shown_count;  // counted by the page's own list when it was shown
        bool shown;
    } cases[] = {
        {0, "ab_page_modal", "modal page shown", false},
        {1, "ab_page_properties", "properties page shown", true},
        {2, "ab_tab_general", "general shown", true},
    };
    for (const auto& c : cases) {
        errors.clear();
        tabs->select_tab(c.tab);
        EXPECT_EQ(counts[c.shown_count], c.shown ? 1 : 0) << c.page;
        EXPECT_EQ(visible(c.page), c.shown) << c.page;
        EXPECT_EQ(tabs->page() != nullptr, c.shown) << c.page;
        if (c.shown) {
            EXPECT_TRUE(errors.empty()) << errors.front();
            EXPECT_EQ(ui::parent_of(tabs->page()->hwnd()), dialog->hwnd()) << c.page;
        } else {
            ASSERT_EQ(errors.size(), 1u) << c.page;
            EXPECT_EQ(errors[0], std::string("Tab page '") + c.page +
                                     "' is not modeless: a page needs modeless = 1; in its description, so it is "
                                     "not shown");
        }
    }
}

// The tab control as drawn: its headers side by side above the body, the selected one
// raised.
TEST_F(tab_pages, snapshot_shows_the_headers_and_the_page) {
    cl_dynamic_dialog* dialog = open_wizard();
    ASSERT_NE(dialog, nullptr);
    cl_tabs_box* tabs = tabs_of(dialog);
    const gfx::raster picture = ui::render_window(tabs->hwnd());
    auto color_at = [&](int x, int y) {
        const uint8_t* p = picture.at(x, y);
        return gfx::rgb(p[2], p[1], p[0]);
    };
    ui::Rect first, second;
    ASSERT_TRUE(ui::send_message(tabs->hwnd(), ui::TCM_GETITEMRECT, 0, reinterpret_cast<ui::Lparam>(&first)));
    ASSERT_TRUE(ui::send_message(tabs->hwnd(), ui::TCM_GETITEMRECT, 1, reinterpret_cast<ui::Lparam>(&second)));
    EXPECT_EQ(first.right, second.left);
    EXPECT_EQ(color_at(second.left + 4, second.top), ui::sys_color(ui::COLOR_BTNHIGHLIGHT));  // a header's top
    EXPECT_EQ(color_at(first.left + 4, first.top - 2), ui::sys_color(ui::COLOR_BTNHIGHLIGHT));  // raised: selected
    EXPECT_NE(color_at(second.left + 4, second.top - 2), ui::sys_color(ui::COLOR_BTNHIGHLIGHT));
}

}  // namespace

namespace {

// The collapsed dialog ends 16 pixels below "pane_split", the expanded one below
// "pane_bottom"; "OK_MOVEABLE" follows the bottom. A dialog without a pane variable keeps
// its size.
TEST_F(tab_pages, paned_dialog_follows_its_pane_variable) {
    cl_dynamic_dialog* dialog = open_wizard("ab_paned");
    ASSERT_NE(dialog, nullptr);
    auto bottom_of = [&](const char* sid) { return ui::window_rect(dialog->get_dialog_control(sid)->hwnd()).bottom; };
    const int top = ui::window_rect(dialog->hwnd()).top;
    for (const bool expanded : {true, false}) {
        set_global_bool("bab_pane", expanded);
        show_paned_dlg(*dialog, true, "post_init");
        const int bottom = bottom_of(expanded ? "pane_bottom" : "pane_split") + 16;
        EXPECT_EQ(ui::window_rect(dialog->hwnd()).height(), bottom - top) << expanded;
        cl_dialog_item* ok = dialog->get_dialog_control("OK_MOVEABLE");
        const ui::Rect placed = ui::window_rect(ok->hwnd());
        EXPECT_EQ(ui::client_rect_in_screen(dialog->hwnd()).bottom - placed.bottom, 14) << expanded;
        EXPECT_EQ(ok->initial_window_rect.height(), placed.height());
    }
    cl_dynamic_dialog* plain = open_wizard("ab_tabs");
    const ui::Rect before = ui::window_rect(plain->hwnd());
    show_paned_dlg(*plain, true, "dc_start_tab");
    EXPECT_EQ(ui::window_rect(plain->hwnd()), before);
}

TEST_F(tab_pages, the_open_model_dialog_gets_its_tutorial_page) {
    cl_dynamic_dialog* dialog = open_wizard("bws_open_model_tabs");
    ASSERT_NE(dialog, nullptr);
    cl_dynamic_dialog* tutorial = find_open_dialog("vistrel_tutorial_tabs");
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tabs_of(dialog)->page(), tutorial);
    EXPECT_EQ(ui::parent_of(tutorial->hwnd()), dialog->hwnd());
}

// In Qor mode a companion program below the program-files folder is noted.
TEST_F(tab_pages, qor_mode_notes_the_companion_program) {
    const char* saved = std::getenv("LUMIVANE_PROGRAM_FILES");
    const std::string kept = saved ? saved : "";
    setenv("LUMIVANE_PROGRAM_FILES", home_.file("programs").c_str(), 1);
    set_global_bool("bvs_vistrel_qor_mode", true);
    ASSERT_NE(open_wizard(), nullptr);
    EXPECT_FALSE(global_variables().get_global_bool("bvs_show_plstudio", false));
    std::filesystem::create_directories(home_.file("programs/Pellucor Studio"));
    std::ofstream(home_.file("programs/Pellucor Studio/PlStudio.exe")) << "x";
    dialog_table().close_dialogs("ab_tabs");
    ASSERT_NE(open_wizard(), nullptr);
    EXPECT_TRUE(global_variables().get_global_bool("bvs_show_plstudio", false));
    if (saved) setenv("LUMIVANE_PROGRAM_FILES", kept.c_str(), 1);
    else unsetenv("LUMIVANE_PROGRAM_FILES");
}

// Left and Right on the headers choose the header beside the selected one as a click on it
// does: the variable follows and the list runs; the page stays; past either end nothing
// changes.
TEST_F(tab_pages, left_and_right_on_the_headers_run_the_list_as_a_click_does) {
    cl_dynamic_dialog* dialog = open_wizard();
    ASSERT_NE(dialog, nullptr);
    cl_tabs_box* tabs = tabs_of(dialog);
    const struct {
        const char* key;
        int tab, runs;
    } cases[] = {{"Left", 0, 0}, {"Right", 1, 1}, {"Right", 2, 2}, {"Right", 2, 2}, {"Left", 1, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        ui::set_focus(tabs->hwnd());
        play(dialog, std::string("press ") + c.key);
        EXPECT_EQ(tabs->get_current_tab(), c.tab);
        EXPECT_EQ(global_variables().get_global_int("iab_tab"), c.tab);
        EXPECT_EQ(counts["header"], c.runs);
        EXPECT_EQ(shown_page(), "ab_tab_general");
    }
}

}  // namespace
