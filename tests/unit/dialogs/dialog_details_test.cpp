/*
 * Checks the ab_details dialog and the load options through the shared dialog_test fixture. The
 * areas covered are its font and context-help style, the DPI factor, enable rules driven by
 * globals, arrow-key names, combo edit-change traces, header notifications and dropped files,
 * colour names, and the modal, file and cursor options. Each test opens its dialog by name, drives
 * it through the ui layer and reads back globals, window state or the counts the test commands
 * raise. Dialogs left open are closed by the fixture's TearDown.
 */
#include <fstream>
#include <vector>

#include "dialog_fixture.h"
#include "dialogs/dyn_dialog_draw.h"
#include "dialogs/dyn_dialog_window.h"
#include "platform/win/agent/snapshot.h"
#include "platform/win/controls/controls.h"
#include "platform/win/core/drop_files.h"
#include "platform/win/core/metrics.h"
#include "platform/win/dialogs/user_actions.h"
#include "platform/win/win_styles.h"

namespace {

using dialog_details = dialog_test;

// Keeps only the dialog pointer of the load result, so every caller asserts it is non-null before
// using it.
cl_dynamic_dialog* open_details() { return dlg_load_dialog("ab_details", 0).dialog; }

// The template's point size of 9 must come out as a font 15 units high, and the dialog window must
// carry the context-help extended style.
TEST_F(dialog_details, font_size_sets_the_template_and_the_dialog_font) {
    cl_dynamic_dialog* dialog = open_details();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->template_point_size, 9);
    EXPECT_EQ(ui::font_of(dialog->font.get()).height, 15);
    EXPECT_NE(ui::window_exstyle(dialog->hwnd()) & ui::WS_EX_CONTEXTHELP, 0u);
}

// The cases expect 72, 96 and 120 dpi to give 1, 144 and 168 to give 1.5, and 192 to give 2. So
// the factor is cut down to a half step and never goes below 1; for example 168 gives 1.75, which
// becomes 1.5.
TEST_F(dialog_details, dpi_factor_rounds_down_to_halves) {
    const struct {
        int dpi;
        double factor;
    } cases[] = {{96, 1}, {72, 1}, {120, 1}, {144, 1.5}, {168, 1.5}, {192, 2}};
    for (const auto& c : cases) {
        // get_dpi_factor is called after each change, so every case sees the DPI set just before
        // it.
        ui::screen().dpi = c.dpi;
        EXPECT_EQ(get_dpi_factor(), c.factor) << c.dpi;
    }
}

TEST_F(dialog_details, disabled_items_and_the_enable_rules) {
    cl_dynamic_dialog* dialog = open_details();
    ASSERT_NE(dialog, nullptr);
    const ui::Hwnd off = dialog->get_dialog_control("off")->hwnd();
    const ui::Hwnd rule = dialog->get_dialog_control("rule")->hwnd();
    // The item "off" starts disabled from its definition, before any rule runs.
    EXPECT_FALSE(ui::is_window_enabled(off));
    const struct {
        int lock, level;
        bool enabled;
    } cases[] = {{0, 0, true}, {1, 0, false}, {0, 1, false}, {0, 2, true}};
    for (const auto& c : cases) {
        set_global_bool("bab_lock", c.lock != 0);
        set_global_int("iab_level", c.level);
        // update_dialog re-reads the globals and applies the rules; without it, the window would
        // keep the state of the previous case.
        dialog->update_dialog();
        EXPECT_EQ(ui::is_window_enabled(rule), c.enabled) << c.lock << " " << c.level;
    }
    // enable_control returns 0 for a known sid and also for the unknown sid "nothing", so its
    // return value does not tell a missing item apart.
    EXPECT_EQ(dialog->enable_control("off", true), 0);
    EXPECT_TRUE(ui::is_window_enabled(off));
    EXPECT_EQ(dialog->enable_control("nothing", true), 0);
}

TEST_F(dialog_details, arrow_keys_name_themselves_with_their_modifiers) {
    cl_dynamic_dialog* dialog = open_details();
    ASSERT_NE(dialog, nullptr);
    const ui::Hwnd rule = dialog->get_dialog_control("rule")->hwnd();
    const struct {
        int key;
        bool shift, control;
        const char* name;
    } cases[] = {{ui::VK_LEFT, false, false, "Left"},
                 {ui::VK_UP, true, false, "Shift-Up"},
                 {ui::VK_DOWN, true, true, "Ctrl-Shift-Down"}};
    for (const auto& c : cases) {
        // The key state of Shift and Control is set before each key press, and the name is
        // expected to read Ctrl- before Shift- and then the key.
        ui::set_key_down(ui::VK_SHIFT, c.shift);
        ui::set_key_down(ui::VK_CONTROL, c.control);
        ui::send_message(rule, ui::WM_KEYDOWN, static_cast<ui::Wparam>(c.key));
        EXPECT_EQ(last_arrow_key_name(), c.name);
    }
    // Each of the three key presses raises the "arrow" count once.
    EXPECT_EQ(counts["arrow"], 3);
}

// A combo box of id 7 inside an item tells the item of each typed change: a trace line
// with the item's id and nothing else. A combo of another id gets none.
TEST_F(dialog_details, a_combo_child_of_id_7_traces_its_edit_changes) {
    cl_dynamic_dialog* dialog = open_details();
    ASSERT_NE(dialog, nullptr);
    const cl_dialog_item* rule = dialog->get_dialog_control("rule");
    std::vector<std::string> lines;
    // Traces reach the debugger sink only with this flag on. The sink keeps only OnComboEditChange
    // lines, so other traces cannot change the count.
    trace_settings.show_traces_in_release = true;
    trace_sinks().debugger = [&](const std::string& line) {
        if (line.find("OnComboEditChange") != std::string::npos) lines.push_back(line);
    };
    const struct {
        int id;
        size_t traced;
    } cases[] = {{7, 1}, {8, 0}};
    for (const auto& c : cases) {
        ui::create_params p;
        p.class_name = "COMBOBOX";
        // The combo is a child of the "rule" item's window, so its notifications go to that item.
        p.parent = rule->hwnd();
        p.style = ui::WS_CHILD | ui::WS_VISIBLE | ui::CBS_DROPDOWN;
        p.id = c.id;
        p.rect = {0, 0, 40, 60};
        const ui::Hwnd combo = ui::create_window(p);
        ASSERT_TRUE(ui::is_window(combo));
        // Cleared before typing, so each case counts only the lines its own combo caused.
        lines.clear();
        EXPECT_EQ(ui::user_type_text(combo, "typed"), ui::typing::done);
        // Typing the whole word must give exactly one line for id 7 and none for id 8.
        ASSERT_EQ(lines.size(), c.traced) << "id " << c.id;
        if (c.traced) {
            EXPECT_NE(lines[0].find("OnComboEditChange " + std::to_string(rule->control_id)), std::string::npos)
                << lines[0];
        }
        ui::destroy_window(combo);
    }
    // The sink captures lines by reference, so it is reset before lines goes out of scope, and the
    // flag is turned off again for later tests.
    trace_sinks().debugger = nullptr;
    trace_settings.show_traces_in_release = false;
}

TEST_F(dialog_details, an_ok_sid_closes_without_its_list) {
    cl_dynamic_dialog* dialog = open_details();
    ASSERT_NE(dialog, nullptr);
    // Clicking the button with the "Run" sid must close the dialog without raising "ok list".
    play(dialog, "click Run");
    EXPECT_EQ(counts["ok list"], 0);
    EXPECT_EQ(find_open_dialog("ab_details"), nullptr);
}

TEST_F(dialog_details, header_clicks_and_dropped_files) {
    cl_dynamic_dialog* dialog = open_details();
    ASSERT_NE(dialog, nullptr);
    // The layout is an NMHDR followed by two ints, which the dialog reads as the clicked header
    // item (3) and the button (1).
    struct {
        ui::NMHDR header;
        int item = 3;
        int button = 1;
    } click;
    click.header.code = ui::HDN_ITEMCLICKA;
    ui::send_message(dialog->hwnd(), ui::WM_NOTIFY, 0, reinterpret_cast<ui::Lparam>(&click));
    // The notification is stored in the two list-header globals and raises the "header" count
    // once.
    EXPECT_EQ(global_variables().get_global_int("ivs_list_hdr_item"), 3);
    EXPECT_EQ(global_variables().get_global_int("ivs_list_hdr_subitem"), 1);
    EXPECT_EQ(counts["header"], 1);

    cl_dynamic_dialog* drop = dlg_load_dialog("pldll_get_rpc_obj", 0).dialog;
    ASSERT_NE(drop, nullptr);
    EXPECT_TRUE(ui::accepts_files(drop->hwnd()));
    const struct {
        const char* path;
        const char* object;
    } drops[] = {{"/models/House.RPC", "House"}, {"/models/notes.txt", "House"}, {"/m/tree.rpc", "tree"}};
    for (const auto& d : drops) {
        EXPECT_TRUE(ui::drop_files(drop->hwnd(), {d.path, "/second.rpc"}));
        EXPECT_EQ(drop->get_item_text("object"), d.object) << d.path;
    }
    // The stored full path is the first file of the last accepted drop, not the second file passed
    // with it.
    EXPECT_EQ(get_global_String("svs_last_rpc_fullpath"), "/m/tree.rpc");
}

TEST_F(dialog_details, colour_swatches_name_their_colour_in_a_readable_text) {
    const struct {
        ui::Color color;
        const char* name;
        ui::Color text;
    } cases[] = {{0x00FFFF, "Yellow", 0x000000}, {0x800000, "Navy Blue", 0xFFFFFF}, {0xAAD6FF, "Incandescent", 0},
                 {0x123456, "", 0xFFFFFF}};
    for (const auto& c : cases) {
        EXPECT_EQ(color_name(c.color), c.name);
        EXPECT_EQ(text_color_on(c.color), c.text) << c.name;
    }
    cl_dynamic_dialog* dialog = open_details();
    ASSERT_NE(dialog, nullptr);
    set_global_COLORREF("cab_swatch", 0x00FFFF);
    // The swatch's item_color follows cab_swatch only after update_dialog.
    dialog->update_dialog();
    EXPECT_EQ(dialog->get_dialog_control("swatch")->item_color, 0x00FFFFu);
    std::string error;
    // The snapshot is written into the test's home folder, and error holds the reason when saving
    // fails.
    EXPECT_TRUE(ui::save_window_snapshot(dialog->hwnd(), home_.file("details.png"), error)) << error;
}

TEST_F(dialog_details, options_choose_modality_file_and_temporary_folder) {
    // The script cancels the dialog that "modal" forces, and afterwards no entry may stay in the
    // dialog table.
    auto agent = ui::install_user_script("click Cancel\n");
    EXPECT_EQ(dlg_load_dialog_with_options("ab_panel", 0, "modal", 0, true).kind, cl_dialog_load_result::cancel);
    EXPECT_TRUE(dialog_table().entries().empty());

    // The DCL file is written straight into the temporary directory, so the load must find it
    // there.
    const std::string temporary = get_temporary_directory() + "tmp_probe.dcl";
    std::ofstream(temporary) << "tmp_probe : dialog { label = \"Probe\"; modeless = 1; }\n";
    // "-f" names a file that does not exist, yet the dialog loads from the temporary folder under
    // its own name.
    cl_dynamic_dialog* probe = dlg_load_dialog_with_options("tmp_probe", 0, "-f /nowhere.dcl", 0, true).dialog;
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->name, "tmp_probe");

    ui::set_cursor_pos({500, 400});
    // With move_to_cursor, the window's right edge must sit at the cursor's x (500) and its top at
    // the cursor's y (400).
    cl_dynamic_dialog* moved = dlg_load_dialog_with_options("ab_panel", 0, "move_to_cursor", 0, true).dialog;
    ASSERT_NE(moved, nullptr);
    const ui::Rect r = ui::window_rect(moved->hwnd());
    EXPECT_EQ(r.right, 500);
    EXPECT_EQ(r.top, 400);
}

}  // namespace
