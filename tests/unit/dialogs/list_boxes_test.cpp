/*
 * Checks the list-like controls of loaded dialogs: the window class and styles each gets, the
 * image lists of thumbnail boxes, and how clicks, keys and scripted steps change selections and
 * run an item's command. The base fixture tallies those runs in `counts` under the item's sid, or
 * the sid plus " right" or " double". The fixture loads "ab_views" before each test. play_steps
 * turns "{sid}" into control ids and plays the script on the dialog, and report() reads back the
 * dialog's text, where a trailing "*" marks the selected row, node or thumbnail. Other tests drive
 * info tips, tool hit tests and rendered pixels directly.
 */
#include <cstring>
#include <vector>

#include "dialog_fixture.h"
#include "dialogs/dyn_dialog_boxes.h"
#include "foundation/services/bws_host_bridge.h"
#include "platform/win/controls/views/list_view.h"
#include "platform/win/core/metrics.h"
#include "platform/win/core/mouse.h"
#include "platform/win/core/painting.h"
#include "platform/win/controls/views/tree_view.h"
#include "platform/win/core/timers.h"
#include "platform/win/win_styles.h"

namespace {

class list_boxes : public dialog_test {
protected:
    // Each test starts from a freshly loaded "ab_views"; the assertion stops the test before any
    // helper dereferences a null dialog.
    void SetUp() override {
        dialog_test::SetUp();
        dialog = dlg_load_dialog_or_sub("ab_views", 0, "", 1, 0, 0, true).dialog;
        ASSERT_NE(dialog, nullptr);
    }
    // The pointer from get_dialog_control is dereferenced unchecked, so sid must name a control of
    // the loaded dialog.
    cl_dialog_item& item(const char* sid) { return *dialog->get_dialog_control(sid); }
    ui::Hwnd window(const char* sid) { return item(sid).hwnd(); }
    // Plays script lines; "{sid}" stands for that item's control id.
    void play_steps(std::string script) {
        // Each pass searches from the start of the string again, because the previous replacement
        // removed its brace; every '{' needs a matching '}'. For example "select {files} pine.png"
        // becomes "select 7000 pine.png" when files has control id 7000.
        for (size_t at; (at = script.find('{')) != std::string::npos;) {
            const size_t end = script.find('}', at);
            // The span replaced runs from '{' through '}', which is end - at + 1 characters; the
            // sid is the end - at - 1 characters between the braces.
            script.replace(at, end - at + 1, std::to_string(item(script.substr(at + 1, end - at - 1).c_str()).control_id));
        }
        // play_dialog_step returns an empty string on success and a message otherwise, so each
        // failure is reported with the script line it came from.
        for (const ui::agent_step& step : ui::parse_user_script(script, "test"))
            EXPECT_EQ(ui::play_dialog_step(dialog->hwnd(), step), "") << "line " << step.line;
    }
    std::string report() { return ui::dialog_view(dialog->hwnd()).text; }

    cl_dynamic_dialog* dialog = nullptr;
};

TEST_F(list_boxes, each_box_makes_its_control_with_its_style) {
    // The rich-edit, embedded-browser and date boxes live in a second dialog, loaded alongside the
    // fixture's.
    cl_dynamic_dialog* texts = dlg_load_dialog_or_sub("ab_texts", 0, "", 1, 0, 0, true).dialog;
    ASSERT_NE(texts, nullptr);
    const struct {
        cl_dynamic_dialog* dialog;
        const char* sid;
        const char* window_class;
        uint32_t style, exstyle;
    } cases[] = {
        {dialog, "files", "SYSLISTVIEW32", 0x5001000D, 0x210},
        {dialog, "tree", "SYSTREEVIEW32", 0x5001000E, 0x200},
        {dialog, "thumbs", "SYSLISTVIEW32", 0x50B1010C, 0},
        {texts, "notes", "RICHEDIT20A", 0x50A01004, 0},
        {texts, "html_box", "SHELL EMBEDDING", 0x50000000, 0},
        {texts, "day", "SYSDATETIMEPICK32", 0x50010004, 0},
        {texts, "hour", "SYSDATETIMEPICK32", 0x50010009, 0},
    };
    for (const auto& c : cases) {
        cl_dialog_item* box = c.dialog->get_dialog_control(c.sid);
        const ui::Hwnd h = box->hwnd();
        ASSERT_TRUE(ui::is_window(h)) << c.sid;
        EXPECT_EQ(ui::class_name(h), c.window_class) << c.sid;
        EXPECT_EQ(ui::window_style(h), c.style) << c.sid;
        EXPECT_EQ(ui::window_exstyle(h), c.exstyle) << c.sid;
        // Control ids step by ten from 7000 with the item's index: index 0 gets 7000 and index 3
        // gets 7030.
        EXPECT_EQ(ui::control_id(h), 7000 + 10 * box->index) << c.sid;
    }
    // Loading creates the list views with no rows; rows come only from later script steps.
    for (const char* sid : {"files", "thumbs"}) EXPECT_EQ(ui::list_view_count(window(sid)), 0) << sid << ": the library adds nothing";
    EXPECT_TRUE(ui::accepts_files(window("files")));
    // Only the info-tip bit of the extended style is compared, so other extended bits may also be
    // set.
    EXPECT_EQ(ui::send_message(window("files"), ui::LVM_GETEXTENDEDLISTVIEWSTYLE) & ui::LVS_EX_INFOTIP,
              ui::LVS_EX_INFOTIP);
    // A load that logs anything to the fixture's errors fails the test even when every control
    // came out right.
    EXPECT_TRUE(errors.empty());
}

TEST_F(list_boxes, thumbnails_get_image_lists_of_their_size) {
    // The same sid in another dialog is sized by that dialog, so "roof_matl_thumbnail" gets 200x60
    // in "ab_views" and 80x60 here.
    cl_dynamic_dialog* wide = dlg_load_dialog_or_sub("ab_roof_wide", 0, "", 1, 0, 0, true).dialog;
    // On failure this prints the last logged error, or nothing when none was logged.
    ASSERT_NE(wide, nullptr) << (errors.empty() ? "" : errors.back());
    const struct {
        cl_dialog_item* item;
        int width, height;
    } cases[] = {{&item("thumbs"), 48, 40},
                 {&item("roof_matl_thumbnail"), 200, 60},
                 {wide->get_dialog_control("roof_matl_thumbnail"), 80, 60}};
    for (const auto& c : cases) {
        // dynamic_cast yields null for an item that is not a thumbnail box, and the assertion
        // catches that before any member is read.
        auto* box = dynamic_cast<cl_thumbnail_box*>(c.item);
        ASSERT_NE(box, nullptr);
        const ui::Hwnd list = box->hwnd();
        const ui::Himagelist normal = static_cast<ui::Himagelist>(ui::send_message(list, ui::LVM_GETIMAGELIST, ui::LVSIL_NORMAL));
        const ui::Himagelist small = static_cast<ui::Himagelist>(ui::send_message(list, ui::LVM_GETIMAGELIST, ui::LVSIL_SMALL));
        // The list view's own normal and small image lists must be the very handles the box keeps.
        EXPECT_EQ(normal, box->large_images);
        EXPECT_EQ(small, box->small_images);
        int cx = 0, cy = 0;
        ASSERT_TRUE(ui::image_list_icon_size(normal, cx, cy));
        EXPECT_EQ(cx, c.width);
        EXPECT_EQ(cy, c.height);
        // double_images is twice as wide as the normal list: for thumbs, 96 pixels against 48.
        ASSERT_TRUE(ui::image_list_icon_size(box->double_images, cx, cy));
        EXPECT_EQ(cx, 2 * c.width);
        ASSERT_TRUE(ui::image_list_icon_size(small, cx, cy));
        // The small list is 16 pixels wide whatever the thumbnail size.
        EXPECT_EQ(cx, 16);
        // No thumbnails have been added yet, so the normal list holds no images.
        EXPECT_EQ(ui::image_list_count(normal), 0);
    }
}

TEST_F(list_boxes, selecting_another_row_runs_the_command_once) {
    // "|" splits a row into cells; fir.png has only one cell, which the report shows as "fir.png|"
    // with an empty second cell.
    play_steps("add {files} \"oak.png|12 KB\"\nadd {files} \"pine.png|8 KB\"\nadd {files} fir.png");
    EXPECT_EQ(report().substr(0, report().find('\n')), "7000: list view: oak.png|12 KB, pine.png|8 KB, fir.png|");
    // Counts are cumulative across the cases: reselecting pine.png leaves 1, "#0" selects by index
    // and raises it to 2, and a double click leaves it at 2.
    const struct {
        const char* step;
        int files;
        const char* selected;
    } cases[] = {
        {"select {files} pine.png", 1, "pine.png"},
        {"select {files} pine.png", 1, "pine.png"},
        {"select {files} #0", 2, "oak.png"},
        {"doubleclick {files}", 2, "oak.png"},
    };
    for (const auto& c : cases) {
        play_steps(c.step);
        EXPECT_EQ(counts["files"], c.files) << c.step;
        // Starting the search at -1 and asking for LVNI_SELECTED returns the first selected row.
        const int row = static_cast<int>(ui::send_message(window("files"), ui::LVM_GETNEXTITEM, static_cast<ui::Wparam>(-1), ui::LVNI_SELECTED));
        EXPECT_EQ(ui::list_view_cell(window("files"), row, 0), c.selected) << c.step;
    }
    EXPECT_EQ(counts["files double"], 0) << "click mode is never on";
    EXPECT_NE(report().find("oak.png|12 KB*"), std::string::npos) << report();
}

TEST_F(list_boxes, a_right_click_selects_the_tree_node_before_its_list_runs) {
    // "Wood > Oak" adds Oak as a child of Wood; the report lists children in parentheses after
    // their parent.
    play_steps("add {tree} Wood\nadd {tree} \"Wood > Oak\"\nadd {tree} \"Wood > Pine\"\nadd {tree} Metal");
    EXPECT_NE(report().find("tree: Wood (Oak, Pine), Metal"), std::string::npos) << report();
    const ui::Hwnd tree = window("tree");
    // Starts at the root, Wood; "Metal" moves to its next sibling and "Oak" to its first child,
    // while any other path stays on Wood.
    auto node_rect = [&](const char* path) {
        ui::Htreeitem node = ui::send_message(tree, ui::TVM_GETNEXTITEM, ui::TVGN_ROOT, 0);
        if (std::strcmp(path, "Metal") == 0) node = ui::send_message(tree, ui::TVM_GETNEXTITEM, ui::TVGN_NEXT, node);
        if (std::strcmp(path, "Oak") == 0) node = ui::send_message(tree, ui::TVM_GETNEXTITEM, ui::TVGN_CHILD, node);
        ui::TVITEMRECT r;
        r.item = node;
        // Passing 1 as wParam asks, as with the Win32 message, for the rectangle of the node's
        // label rather than its whole row.
        ui::send_message(tree, ui::TVM_GETITEMRECT, 1, reinterpret_cast<ui::Lparam>(&r));
        return r.rect;
    };
    // The message goes straight to the tree, so no real mouse movement or focus change is
    // involved.
    auto right_click = [&](ui::Point at) { ui::send_message(tree, ui::WM_RBUTTONDOWN, ui::MK_RBUTTON, ui::make_lparam(at.x, at.y)); };

    const ui::Rect oak = node_rect("Oak");
    right_click({(oak.left + oak.right) / 2, (oak.top + oak.bottom) / 2});
    // Right-clicking the unselected Oak runs the tree's list once for the new selection and its
    // right-click list once.
    EXPECT_EQ(counts["tree"], 1);
    EXPECT_EQ(counts["tree right"], 1);
    EXPECT_NE(report().find("Oak*"), std::string::npos) << report();

    const ui::Rect client = ui::client_rect(tree);
    // Two pixels inside the bottom-right corner lie below the four nodes, where no node is hit.
    right_click({client.right - 2, client.bottom - 2});
    EXPECT_EQ(counts["tree"], 1) << "empty space leaves the selection";
    // The right-click list runs even when no node is hit.
    EXPECT_EQ(counts["tree right"], 2);
    EXPECT_NE(report().find("Oak*"), std::string::npos) << report();

    play_steps("select {tree} Metal");
    // A scripted select adds to the same count, which is now 2.
    EXPECT_EQ(counts["tree"], 2);
    EXPECT_NE(report().find("Metal*"), std::string::npos) << report();
}

TEST_F(list_boxes, thumbnail_notifications_run_their_lists) {
    play_steps("add {thumbs} wood\nadd {thumbs} stone");
    // Each added thumbnail puts one picture in the large image list, so two rows give two images.
    EXPECT_EQ(ui::image_list_count(dynamic_cast<cl_thumbnail_box&>(item("thumbs")).large_images), 2);
    play_steps("select {thumbs} stone");
    EXPECT_EQ(counts["thumbs"], 1);
    play_steps("select {thumbs} wood");
    // Selecting wood deselects stone and selects wood, and each of these runs the list, so the
    // count goes from 1 to 3.
    EXPECT_EQ(counts["thumbs"], 3) << "a deselection runs the list too";
    play_steps("doubleclick {thumbs}");
    EXPECT_EQ(counts["thumbs double"], 1);
    // LVM_GETITEMRECT reads the wanted part from the rect's left field, so LVIR_LABEL goes there;
    // wParam 1 names row 1, which is stone.
    ui::Rect r{ui::LVIR_LABEL, 0, 0, 0};
    ui::send_message(window("thumbs"), ui::LVM_GETITEMRECT, 1, reinterpret_cast<ui::Lparam>(&r));
    // Two pixels in from the label's top-left corner lies inside stone's label.
    ui::send_message(window("thumbs"), ui::WM_RBUTTONDOWN, ui::MK_RBUTTON, ui::make_lparam(r.left + 2, r.top + 2));
    EXPECT_EQ(counts["thumbs right"], 1);
}

// The context-menu key on a tree or a thumbnail list runs its right-click list, where a
// plug-in opens its menu, for the node or thumbnail selected: the selection stays.
TEST_F(list_boxes, the_context_menu_key_runs_the_right_click_list_of_trees_and_thumbnails) {
    // Selecting first gives each key a node or thumbnail to act on; these selections also run the
    // lists, so the counts start above zero.
    play_steps("add {tree} Wood\nadd {tree} Metal\nselect {tree} Metal\nadd {thumbs} wood\nselect {thumbs} wood");
    const struct {
        const char* sid;
        const char* key;
        const char* count;
        const char* selected;
    } cases[] = {
        {"tree", "Menu", "tree right", "Metal*"},
        {"thumbs", "Shift+F10", "thumbs right", "wood*"},
    };
    for (const auto& c : cases) {
        ui::move_mouse({0, 0});
        ui::set_focus(window(c.sid));
        // The count is read before each key because the steps in the setup already ran these
        // lists.
        const int before = counts[c.count];
        play_steps(std::string("press ") + c.key);
        EXPECT_EQ(counts[c.count], before + 1) << c.sid;
        EXPECT_NE(report().find(c.selected), std::string::npos) << report();
    }
}

// Thumbnails taller than their list: scrolled to, a thumbnail shows its picture but not
// its label, and `select` clicks the picture; a list too low to show any part of it says so.
TEST_F(list_boxes, select_brings_a_thumbnail_into_view_or_says_it_cannot) {
    const ui::Hwnd roof = window("roof_matl_thumbnail");
    play_steps("add {roof_matl_thumbnail} slate\nadd {roof_matl_thumbnail} tile\nadd {roof_matl_thumbnail} thatch");
    // As with any LVM_GETITEMRECT call, the part wanted is passed in the rect's left field.
    ui::Rect label{ui::LVIR_LABEL, 0, 0, 0};
    ui::send_message(roof, ui::LVM_GETITEMRECT, 0, reinterpret_cast<ui::Lparam>(&label));
    // The test needs a list whose labels all lie below its client area, so that only pictures can
    // be scrolled into view.
    ASSERT_GE(label.top, ui::client_rect(roof).bottom) << "the fixture's list hides every label";
    // Selecting a row whose label cannot be shown still succeeds and marks thatch.
    play_steps("select {roof_matl_thumbnail} thatch");
    EXPECT_NE(report().find("list view: slate, tile, thatch*"), std::string::npos) << report();

    // A list whose room ends above the pictures' top shows nothing of any of them.
    const ui::Rect outer = ui::window_rect(roof), inner = ui::client_rect_in_screen(roof);
    // move_window takes coordinates in the parent's client space, so the outer top-left corner is
    // converted into the dialog's.
    const ui::Point at = ui::screen_to_client(dialog->hwnd(), {outer.left, outer.top});
    // The new height is the frame, outer minus client height, plus one, leaving one pixel of
    // client area: an outer height of 120 around a client of 116 becomes 5.
    ui::move_window(roof, {at.x, at.y, at.x + outer.width(), at.y + (outer.height() - inner.height()) + 1});
    const std::string id = std::to_string(item("roof_matl_thumbnail").control_id);
    // The step is played directly, not through play_steps, because its error text is the expected
    // result.
    EXPECT_EQ(ui::play_dialog_step(dialog->hwnd(), ui::parse_user_script("select " + id + " slate", "test").at(0)),
              "control " + id + " shows no part of row 'slate', even scrolled to it");
    // The failed step clicked nothing, so thatch stays selected.
    EXPECT_NE(report().find("thatch*"), std::string::npos) << "nothing was clicked: " << report();
}

// Selecting in the list keeps the keyboard in the dialog; a notification from a child window
// of the list gives it back to the host window, unless a modal run has disabled the host.
TEST_F(list_boxes, only_a_thumbnail_child_notification_gives_the_keyboard_to_the_host) {
    // A visible top-level window plays the host, and app_window is made to return it so the list
    // has a window to hand the keyboard back to.
    ui::create_params p;
    p.class_name = "STATIC";
    p.text = "Model - SketchUp";
    p.style = ui::WS_VISIBLE;
    p.rect = {0, 0, 400, 300};
    const ui::Hwnd host = ui::create_window(p);
    host_bridge().app_window = [host] { return host; };
    // A child window inside the thumbnail list, whose notifications reach the list as its parent.
    ui::create_params c;
    c.class_name = "STATIC";
    c.parent = window("thumbs");
    c.style = ui::WS_CHILD | ui::WS_VISIBLE;
    c.id = 1;
    c.rect = {0, 0, 20, 20};
    const ui::Hwnd child = ui::create_window(c);
    ASSERT_TRUE(ui::is_window(child));
    play_steps("add {thumbs} wood\nadd {thumbs} stone");
    const ui::Hwnd thumbs = window("thumbs");
    const struct {
        const char* what;
        bool host_enabled;
        bool to_host;
    } cases[] = {
        {"select", true, false},
        {"child", true, true},
        {"child", false, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.what) + (k.host_enabled ? ", host enabled" : ", host disabled"));
        // A disabled host stands for a modal run; focus is reset to the list before each case.
        ui::enable_window(host, k.host_enabled);
        ui::set_focus(thumbs);
        if (std::string(k.what) == "select") {
            play_steps("select {thumbs} stone");
        } else {
            // An NM_CLICK header sent from the child to its parent, the thumbnail list.
            ui::NMHDR header{};
            header.code = ui::NM_CLICK;
            ui::notify_parent(child, header);
        }
        // Only the child notification with the host enabled moves focus to the host; in the other
        // cases it stays on the list.
        EXPECT_EQ(ui::focus(), k.to_host ? host : thumbs);
    }
    // The child's NM_CLICK runs no list, so only the scripted select counts.
    EXPECT_EQ(counts["thumbs"], 1) << "the selection ran the list";
}

TEST_F(list_boxes, a_cell_tip_is_cut_to_its_buffer_and_terminated) {
    const ui::Hwnd files = window("files");
    // The first cell is 200 characters longer than an info tip can hold, and the second cell is
    // "x".
    const std::string long_text(ui::INFOTIPSIZE + 200, 'k');
    play_steps("add {files} \"" + long_text + "|x\"");
    auto& box = dynamic_cast<dlg_selection_list_box&>(item("files"));
    // Each buffer starts as room - 1 'z's plus a terminator. With room 4 on the long cell it gets
    // the first three 'k's and the terminator, and column 2, beyond the row's two cells, leaves
    // the z's.
    const struct {
        int row, column, room;
        const char* before;
        const char* after;
    } cases[] = {
        {0, 1, 8, "zzzzzzz", "x"},
        {0, 0, 4, "zzz", "kkk"},
        {0, 2, 8, "zzzzzzz", "zzzzzzz"},  // an empty cell leaves the buffer
    };
    for (const auto& c : cases) {
        std::vector<char> buffer(static_cast<size_t>(c.room), 'z');
        // The terminator makes an untouched buffer read back as its z's, so a handler that writes
        // nothing shows up in the result.
        buffer.back() = '\0';
        ui::NMLVGETINFOTIP request;
        request.pszText = buffer.data();
        request.cchTextMax = c.room;
        request.iItem = c.row;
        request.iSubItem = c.column;
        // The handler is called directly, without a notification, and gets the buffer size in
        // cchTextMax.
        box.ctrl.on_get_info_tip(request);
        EXPECT_STREQ(buffer.data(), c.after) << c.column;
    }

    // Resting the mouse on the truncated cell shows its text, cut to the tip's size.
    ui::Rect r{ui::LVIR_LABEL, 0, 0, 0};
    ui::send_message(files, ui::LVM_GETITEMRECT, 0, reinterpret_cast<ui::Lparam>(&r));
    // The mouse rests 5 pixels into the first row's label, over the long cell.
    ui::move_mouse(ui::client_to_screen(files, {r.left + 5, (r.top + r.bottom) / 2}));
    // Advancing the test clock by 500 ms lets the hover delay pass so that the tip appears.
    ui::advance_clock(500);
    // The tip holds INFOTIPSIZE - 1 characters, with one slot left for the terminator.
    EXPECT_EQ(ui::list_view_tip(files), long_text.substr(0, ui::INFOTIPSIZE - 1));
}

TEST_F(list_boxes, cell_tools_have_ids_of_their_own_in_wide_lists) {
    // A bare list view outside any dialog, wide enough at 2100 pixels for 1002 columns of two
    // pixels each (2004 pixels).
    ui::create_params p;
    p.class_name = ui::LISTVIEW_CLASS;
    p.style = ui::WS_VISIBLE | ui::LVS_REPORT | ui::LVS_NOCOLUMNHEADER;
    p.rect = {0, 0, 2100, 200};
    const ui::Hwnd wide = ui::create_window(p);
    CMyListCtrl list;
    list.attach(wide);
    // With 1002 columns, row 0 column 1000 and row 1 column 0 both exist; numbering tools as row
    // times 1000 plus column would give each of them 1000, and the test requires their ids to
    // differ.
    for (int c = 0; c < 1002; ++c) {
        ui::LVCOLUMN column;
        column.cx = 2;
        ui::send_message(wide, ui::LVM_INSERTCOLUMNA, static_cast<ui::Wparam>(c), reinterpret_cast<ui::Lparam>(&column));
    }
    for (int row = 0; row < 2; ++row) {
        ui::LVITEM entry;
        entry.mask = ui::LVIF_TEXT;
        entry.iItem = row;
        entry.pszText = "r";
        ui::send_message(wide, ui::LVM_INSERTITEMA, 0, reinterpret_cast<ui::Lparam>(&entry));
    }
    // x = column * 2 + 1 is the second pixel of a two-pixel column, so column 1000 is probed at x
    // 2001; y sits one pixel below the row's top.
    auto tool_at = [&](int row, int column) {
        ui::Rect r{ui::LVIR_BOUNDS, 0, 0, 0};
        ui::send_message(wide, ui::LVM_GETITEMRECT, static_cast<ui::Wparam>(row), reinterpret_cast<ui::Lparam>(&r));
        return list.tool_hit_test({column * 2 + 1, r.top + 1});
    };
    const auto first_row_far = tool_at(0, 1000), second_row_start = tool_at(1, 0);
    ASSERT_TRUE(first_row_far && second_row_start);
    EXPECT_NE(first_row_far->id, second_row_start->id);
    // A cell's tool covers the whole client area, not just the cell.
    EXPECT_EQ(first_row_far->rect, ui::client_rect(wide));
    // y 150 lies below the two rows, where no tool is found.
    EXPECT_FALSE(list.tool_hit_test({1, 150}));
}

TEST_F(list_boxes, snapshots_show_rows_nodes_and_thumbnails) {
    play_steps("add {files} \"oak.png|12 KB\"\nadd {tree} Wood\nadd {tree} \"Wood > Oak\"\nadd {thumbs} wood\nselect {files} oak.png");
    const gfx::raster picture = ui::render_window(dialog->hwnd());
    // Converts a control's client point to screen coordinates and then to an offset in the
    // dialog's raster; the raster stores blue first, so px[2] is red.
    auto pixel_at = [&](ui::Hwnd h, ui::Point p) {
        const ui::Point s = ui::client_to_screen(h, p);
        const ui::Rect d = ui::window_rect(dialog->hwnd());
        const uint8_t* px = picture.at(s.x - d.left, s.y - d.top);
        return gfx::rgb(px[2], px[1], px[0]);
    };
    // The selected row is marked; the thumbnail's tile is drawn; the tree's label is text.
    ui::Rect row{ui::LVIR_LABEL, 0, 0, 0};
    ui::send_message(window("files"), ui::LVM_GETITEMRECT, 0, reinterpret_cast<ui::Lparam>(&row));
    // Three pixels in from the right end of the selected row's label are drawn in the highlight
    // color.
    EXPECT_EQ(pixel_at(window("files"), {row.right - 3, row.top + 1}), ui::sys_color(ui::COLOR_HIGHLIGHT));
    ui::Rect icon{ui::LVIR_ICON, 0, 0, 0};
    ui::send_message(window("thumbs"), ui::LVM_GETITEMRECT, 0, reinterpret_cast<ui::Lparam>(&icon));
    // The thumbnail's tile has a 0x40 grey edge at its corner and a lighter fill five pixels in.
    EXPECT_EQ(pixel_at(window("thumbs"), {icon.left, icon.top}), gfx::rgb(0x40, 0x40, 0x40));
    EXPECT_EQ(pixel_at(window("thumbs"), {icon.left + 5, icon.top + 5}), gfx::rgb(0xC8, 0xD8, 0xE8));
    // The tree's corner pixel is plain window background, not part of a label.
    EXPECT_EQ(pixel_at(window("tree"), {1, 1}), ui::sys_color(ui::COLOR_WINDOW));

    // Drawn by its owner, a row keeps its look inside a black frame one pixel in.
    ui::set_window_style(window("files"), ui::window_style(window("files")) | ui::LVS_OWNERDRAWFIXED);
    ui::Rect bounds{ui::LVIR_BOUNDS, 0, 0, 0};
    ui::send_message(window("files"), ui::LVM_GETITEMRECT, 0, reinterpret_cast<ui::Lparam>(&bounds));
    const gfx::raster owner_drawn = ui::render_window(dialog->hwnd());
    auto owner_pixel = [&](ui::Point p) {
        const ui::Point s = ui::client_to_screen(window("files"), p);
        const ui::Rect d = ui::window_rect(dialog->hwnd());
        const uint8_t* px = owner_drawn.at(s.x - d.left, s.y - d.top);
        return gfx::rgb(px[2], px[1], px[0]);
    };
    // The pixel one in from the row's bounds is black, while the corner itself keeps the
    // highlight.
    EXPECT_EQ(owner_pixel({bounds.left + 1, bounds.top + 1}), 0x000000u);
    EXPECT_EQ(owner_pixel({bounds.left, bounds.top}), ui::sys_color(ui::COLOR_HIGHLIGHT));
}

// The keys move the selection of a selection list, a tree and a thumbnail list as a click
// on a row does, so each change runs the item's command once; a key that changes nothing
// runs nothing.
TEST_F(list_boxes, keys_move_the_selection_and_run_the_command_as_a_click_does) {
    play_steps("add {files} oak.png\nadd {files} pine.png\nadd {tree} \"Wood > Oak\"\nadd {tree} Metal\n"
               "add {thumbs} wood\nadd {thumbs} stone");
    // Each case builds on the one before: the first Down selects oak.png, a Down at the last row
    // changes nothing and leaves 2, Left from Oak returns to Wood with Oak still listed, and End
    // on thumbs deselects wood and selects stone, taking 1 to 3.
    const struct {
        const char* sid;
        const char* key;
        const char* count;
        int runs;
        const char* shown;  // in the report
    } cases[] = {
        {"files", "Down", "files", 1, "oak.png*"},    {"files", "Down", "files", 2, "pine.png*"},
        {"files", "Down", "files", 2, "pine.png*"},   {"files", "Home", "files", 3, "oak.png*"},
        {"tree", "Down", "tree", 1, "Wood*"},         {"tree", "Right", "tree", 2, "Oak*"},
        {"tree", "Left", "tree", 3, "Wood* (Oak)"},   {"tree", "End", "tree", 4, "Metal*"},
        {"thumbs", "Right", "thumbs", 1, "wood*"},    {"thumbs", "End", "thumbs", 3, "stone*"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.sid) + " " + c.key);
        // Keys go to the focused control, so each case focuses its own control before pressing.
        ui::set_focus(window(c.sid));
        play_steps(std::string("press ") + c.key);
        EXPECT_EQ(counts[c.count], c.runs);
        EXPECT_NE(report().find(c.shown), std::string::npos) << report();
    }
}

}  // namespace
