/*
 * Checks the context menus of cmenu items. Menu files (.mnu) are parsed into cl_cmenu_values, by
 * read_lines from given lines and by load_from_file from the application's dcl folder. Running the
 * ab_menus dialog, a scripted popup choice writes the menu's variables and runs the commands of
 * its entry and its menu. Other tests cover where keys and clicks open the menu, dismissal, the
 * Custom colour dialog, a menu that cannot be read, and how run_command splits parameters. The run
 * tests load the dialog in SetUp and seed two globals, so a test can tell a value that was written
 * from one left alone.
 */
#include <filesystem>

#include "dialog_fixture.h"
#include "dialogs/dlg_cmenu.h"
#include "platform/win/core/metrics.h"
#include "platform/win/core/mouse.h"
#include "platform/win/menus/menus.h"

namespace {

using context_menu = dialog_test;

// read_lines takes the lines and the expected menu name and file name. It returns the number of
// entries, or -1 with an error naming the file and the line.
TEST_F(context_menu, menu_files_read_as_written) {
    struct entry {
        std::string label, command;
        // As read: "255, 0, 0" gives 0x0000FF but "#FF0000" gives 0xFF0000, so the two forms store
        // their bytes in opposite order.
        uint32_t color;
        bool has_color;
    };
    const struct {
        const char* what;
        std::vector<std::string> lines;
        // The entry count, or -1 when the file is refused.
        int answer;
        std::vector<entry> entries;
        // Commands before the first item belong to the menu, later ones to the current entry.
        std::string menu_command;
        // The last error text, empty when none was reported.
        std::string error;
    } cases[] = {
        {"the character after the separator is dropped",
         {"item", "label = Red", "item", "label: Red", "item", "label=Red"},
         3,
         {{"Red", "", 0, false}, {"Red", "", 0, false}, {"ed", "", 0, false}},
         "",
         ""},
        {"quotes keep a semicolon, other values end at one",
         {"item", "label = \"Red; dark\" after", "item", "label = Red; a comment", "item",
          "label = \"say \\\"hi\\\"\""},
         3,
         {{"Red; dark", "", 0, false}, {"Red", "", 0, false}, {"say \\\"hi\\\"", "", 0, false}},
         "",
         ""},
        {"a line that ends in its separator is empty, an open quote takes the rest",
         {"item", "label =", "item", "label= ", "item", "label = \"open to the end"},
         3,
         {{"", "", 0, false}, {"", "", 0, false}, {"open to the end", "", 0, false}},
         "",
         ""},
        {"commands and colours: before the first item the menu's, then the entry's",
         {"# comment", "", "cmenu = menu", "command = dc_a(1)", "item", "color = 255, 0, 0", "command = rb_b",
          "item", "color = #FF0000", "unknown = kept out"},
         2,
         {{"", "rb_b", 0x0000FF, true}, {"", "", 0xFF0000, true}},
         "dc_a(1)",
         ""},
        {"a label before any item",
         {"# heading", "label = Red"},
         -1,
         {},
         "",
         "Cannot read .mnu file - line: 2 - label is not in an item\nFile: menu.mnu"},
        {"a colour before any item", {"", "", "color = 1,2,3"}, -1, {}, "",
         "Cannot read .mnu file - line: 3 - color is not in an item\nFile: menu.mnu"},
        {"a menu of another name",
         {"item", "cmenu = other"},
         -1,
         {},
         "",
         "Cannot read .mnu file - menu name does not match file name: other : menu\nFile: menu.mnu line: 2"},
    };
    for (const auto& c : cases) {
        // Errors accumulate across cases, so each case clears them.
        errors.clear();
        cl_cmenu_values menu;
        EXPECT_EQ(menu.read_lines(c.lines, "menu", "menu.mnu"), c.answer) << c.what;
        EXPECT_EQ(errors.empty() ? "" : errors.back(), c.error) << c.what;
        // A refused file is checked only on its error.
        if (c.answer < 0) continue;
        ASSERT_EQ(menu.entries.size(), c.entries.size()) << c.what;
        for (size_t i = 0; i < c.entries.size(); ++i) {
            EXPECT_EQ(menu.entries[i].label, c.entries[i].label) << c.what << " " << i;
            // In every case the value text is the same as the label.
            EXPECT_EQ(menu.entries[i].value_text, c.entries[i].label) << c.what << " " << i;
            EXPECT_EQ(menu.entries[i].command, c.entries[i].command) << c.what << " " << i;
            EXPECT_EQ(menu.entries[i].color, c.entries[i].color) << c.what << " " << i;
            EXPECT_EQ(menu.entries[i].has_color, c.entries[i].has_color) << c.what << " " << i;
        }
        // "unknown = kept out" adds nothing and reports nothing in that case.
        EXPECT_EQ(menu.menu_command, c.menu_command) << c.what;
    }
}

TEST_F(context_menu, a_menu_file_lies_below_its_application_and_is_read_at_every_load) {
    cl_cmenu_values menu;
    // ab_colors has four entries; the semicolon inside the third label is kept.
    EXPECT_EQ(menu.load_from_file("ab_colors"), 4);
    EXPECT_EQ(menu.type, "color_list");
    EXPECT_EQ(menu.select_variable, "iab_color_index");
    EXPECT_EQ(menu.entries[2].label, "Deep; blue");

    // The report names the path as it is looked up, so the author knows where to put the file.
    EXPECT_EQ(menu.load_from_file("ab_missing"), -1);
    ASSERT_FALSE(errors.empty());
    // The report holds the full path looked up, below appl/ab/dcl with the .mnu extension.
    EXPECT_NE(errors.back().find(home_.file("appl/ab/dcl/ab_missing.mnu")), std::string::npos) << errors.back();
    // A name climbing out of the folder is refused like a missing file.
    EXPECT_EQ(menu.load_from_file("../ab_colors"), -1);

    // A folder copied from Windows as "DCL" is found by the case rule.
    std::filesystem::rename(home_.file("appl/ab/dcl"), home_.file("appl/ab/DCL"));
    // After the rename only "DCL" exists, and the menu is still found.
    EXPECT_EQ(menu.load_from_file("ab_colors"), 4);
}

class context_menu_run : public dialog_test {
protected:
    void SetUp() override {
        dialog_test::SetUp();
        // The load must succeed, or every run test stops here.
        dialog = dlg_load_dialog_or_sub("ab_menus", 0, "", 1, 0, 0, true).dialog;
        ASSERT_NE(dialog, nullptr);
        // Seeds that the tests compare after a choice, to see whether the menu wrote them.
        set_global_COLORREF("cab_light", 0x123456);
        set_global_String("sab_color_name", "before");
    }
    // Clicks the cmenu item; the popup menu and what its commands open take the script.
    void choose(const char* sid, const std::string& script) {
        // The script is installed before the click, so the popup and any dialog it opens read it.
        ui::install_user_script(script);
        play(dialog, "click " + std::to_string(dialog->get_dialog_control(sid)->control_id));
    }
    cl_dynamic_dialog* dialog = nullptr;
};

TEST_F(context_menu_run, a_choice_writes_the_menu_variables_and_runs_the_commands) {
    choose("colors", "menu Green\n");
    // Green is entry 1: the select variable takes the index, the name variable the label, and the
    // colour variable the entry's colour.
    EXPECT_EQ(global_variables().get_global_int("iab_color_index"), 1);
    EXPECT_EQ(global_variables().get_global_String("sab_color_name"), "Green");
    EXPECT_EQ(global_variables().get_global_COLORREF("cab_light"), 0x00FF00u);
    // The menu's command runs for every choice; the red count comes only from the Red entry's own
    // command.
    EXPECT_EQ(counts["menu command"], 1);
    EXPECT_EQ(counts["red"], 0);

    choose("colors", "menu Red\n");
    EXPECT_EQ(global_variables().get_global_int("iab_color_index"), 0);
    EXPECT_EQ(counts["red"], 1);
    EXPECT_EQ(counts["menu command"], 2);

    // The menu offered every entry with its id and a swatch of its colour.
    const ui::tracked_menu_record& shown = ui::tracked_menus().back();
    ASSERT_EQ(shown.entries.size(), 4u);
    // Ids run one above the entry index: entry 2 has id 3.
    EXPECT_EQ(shown.entries[2].id, 3u);
    EXPECT_EQ(shown.entries[2].text, "Deep; blue");
    // The checked bitmap of an entry holds its colour swatch.
    const gfx::raster* swatch = ui::bitmap_pixels(shown.entries[2].checked);
    ASSERT_NE(swatch, nullptr);
    EXPECT_EQ(swatch->width, 13);
    // Channel 0 of the raster holds blue.
    EXPECT_EQ(swatch->at(5, 5)[0], 255);  // blue
    EXPECT_EQ(swatch->at(5, 5)[2], 0);
    // No colour means no swatch bitmap.
    EXPECT_EQ(shown.entries[3].checked, 0u);  // Custom has no colour
}

// The keys that open a cmenu item's menu (the context-menu key, Space, Enter, Alt+Down)
// open it as its click does, at the item's lower left corner; a click opens it at the
// mouse. The keys choose inside it; Down without Alt opens nothing.
TEST_F(context_menu_run, the_keys_open_the_menu_at_the_item_a_click_at_the_mouse) {
    const ui::Hwnd colors = dialog->get_dialog_control("colors")->hwnd();
    const ui::Rect item = ui::window_rect(colors);
    const ui::Point corner{item.left, item.bottom}, middle{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    const struct {
        const char* step;
        bool alt;  // held while the key is pressed
        ui::Point mouse, menu_at;
    } cases[] = {
        {"press Menu", false, {0, 0}, corner},  {"press Space", false, {0, 0}, corner},
        {"press Enter", false, {0, 0}, corner}, {"press Down", true, {0, 0}, corner},
        {"click colors", false, middle, middle},
    };
    int runs = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        // Reset so each case must write index 1 again.
        set_global_int("iab_color_index", -1);
        ui::move_mouse(c.mouse);
        ui::set_focus(colors);
        // Down, Down, Enter inside the menu picks Green, index 1.
        ui::install_user_script("press Down\npress Down\npress Enter\n");
        // Alt is held only for the Down case, which opens the menu only with it.
        ui::set_key_down(ui::VK_MENU, c.alt);
        play(dialog, std::string(c.step) == "click colors" ? "click " + std::to_string(ui::control_id(colors)) : c.step);
        // Released so the next case runs without Alt.
        ui::set_key_down(ui::VK_MENU, false);
        EXPECT_EQ(global_variables().get_global_int("iab_color_index"), 1);
        EXPECT_EQ(global_variables().get_global_String("sab_color_name"), "Green");
        // runs counts the menu command once per case, across the loop.
        EXPECT_EQ(counts["menu command"], ++runs);
        EXPECT_EQ(ui::tracked_menus().back().at.x, c.menu_at.x);
        EXPECT_EQ(ui::tracked_menus().back().at.y, c.menu_at.y);
    }
    const size_t shown = ui::tracked_menus().size();
    ui::set_focus(colors);
    // Down without Alt on the focused item must show no further menu.
    play(dialog, "press Down");
    EXPECT_EQ(ui::tracked_menus().size(), shown);
}

TEST_F(context_menu_run, a_dismissed_menu_only_says_so_in_its_select_variable) {
    // An empty script dismisses the menu.
    choose("colors", "");
    // Dismissing writes -1 to the select variable but neither colour nor name, and runs no
    // command.
    EXPECT_EQ(global_variables().get_global_int("iab_color_index"), -1);
    EXPECT_EQ(global_variables().get_global_String("sab_color_name"), "before");
    EXPECT_EQ(counts["menu command"], 0);
}

TEST_F(context_menu_run, custom_asks_for_the_colour_and_a_cancel_changes_nothing) {
    // Escape cancels the colour dialog that Custom opens, after the index 3 was written.
    choose("colors", "menu Custom\npress Escape\n");
    EXPECT_EQ(global_variables().get_global_int("iab_color_index"), 3);
    EXPECT_EQ(global_variables().get_global_COLORREF("cab_light"), 0x123456u);
    EXPECT_EQ(global_variables().get_global_String("sab_color_name"), "before");
    EXPECT_EQ(counts["menu command"], 1);  // the entry's and the menu's commands still run

    choose("colors", "menu Custom\nchoose 10,20,30\n");
    // A colour chosen there is written to the colour variable and, as "(r, g, b)", to the name
    // variable.
    EXPECT_EQ(global_variables().get_global_COLORREF("cab_light"), gfx::rgb(10, 20, 30));
    EXPECT_EQ(global_variables().get_global_String("sab_color_name"), "(10, 20, 30)");
}

TEST_F(context_menu_run, lights_put_the_chosen_name_on_the_colour_button) {
    // The lights menu writes its chosen label onto the color_button control's window.
    choose("lights", "menu Cold\n");
    EXPECT_EQ(ui::window_text(dialog->get_dialog_control("color_button")->hwnd()), "Cold");
}

TEST_F(context_menu_run, a_menu_that_cannot_be_read_is_not_shown) {
    const size_t shown = ui::tracked_menus().size();
    // The missing item's menu file cannot be read, so no popup is tracked and an error is
    // reported.
    choose("missing", "");
    EXPECT_EQ(ui::tracked_menus().size(), shown);
    EXPECT_FALSE(errors.empty());
}

TEST_F(context_menu_run, menu_commands_take_their_parameters_off_the_text) {
    cl_dialog_item* item = dialog->get_dialog_control("colors");
    // A quoted parameter keeps its comma; each call counts its first parameter.
    cl_cmenu_values::run_command("dc_t_count(\"a, b\", plain)", dialog, item);
    // Blanks around a parameter are dropped.
    cl_cmenu_values::run_command("dc_t_count( spaced )", dialog, item);
    // An open quote or a missing ")" still yields the text up to the end.
    cl_cmenu_values::run_command("dc_t_count(\"open", dialog, item);
    cl_cmenu_values::run_command("dc_t_count(unclosed", dialog, item);
    EXPECT_EQ(counts["a, b"], 1);
    EXPECT_EQ(counts["spaced"], 1);
    EXPECT_EQ(counts["open"], 1);
    EXPECT_EQ(counts["unclosed"], 1);
    // Cleared so the only error checked is the one from the command that is not a dc_ command.
    errors.clear();
    cl_cmenu_values::run_command("echo hi", dialog, item);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].substr(0, 32), "Invalid Command for pop-up menu:");
}

}  // namespace
