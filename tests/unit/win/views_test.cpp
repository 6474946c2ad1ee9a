// The list view, tree view, date-time picker and html view of the window layer, as a
// dialog's steps and report meet them.
#include <gtest/gtest.h>

#include "agent_fixture.h"
#include "platform/win/agent/user_script.h"
#include "platform/win/controls/date_time_picker.h"
#include "platform/win/controls/html_view.h"
#include "platform/win/controls/views/list_view.h"
#include "platform/win/controls/views/tree_view.h"
#include "platform/win/core/metrics.h"
#include "platform/win/core/painting.h"
#include "platform/win/core/scroll_bars.h"
#include "platform/win/core/timers.h"
#include "platform/win/core/window_system.h"
#include "platform/win/dialogs/dialog_player.h"
#include "platform/win/win_styles.h"

namespace {

// On its first call, make creates a 500x400 popup of dialog class "#32770" as the parent, then
// puts each control at 10,10,300,200 inside it with the given id. play parses one script line and
// plays it against that parent; it returns the step's error text, which is empty on success.
class views_test : public agent_test {
protected:
    ui::Hwnd make(const char* class_name, uint32_t style, int id) {
        if (!parent) {
            ui::create_params p;
            p.class_name = "#32770";
            p.style = ui::WS_VISIBLE | ui::WS_POPUP;
            p.rect = {0, 0, 500, 400};
            parent = ui::create_window(p);
        }
        ui::create_params p;
        p.class_name = class_name;
        p.style = ui::WS_CHILD | ui::WS_VISIBLE | style;
        p.rect = {10, 10, 300, 200};
        p.parent = parent;
        p.id = id;
        return ui::create_window(p);
    }
    std::string play(const std::string& line) {
        // Only the first parsed step is played. A line that parses to no step makes at() throw.
        return ui::play_dialog_step(parent, ui::parse_user_script(line, "test").at(0));
    }

    ui::Hwnd parent = 0;
};

TEST_F(views_test, a_refused_selection_change_keeps_the_tree_selection) {
    const ui::Hwnd tree = make(ui::TREEVIEW_CLASS, ui::TVS_LINESATROOT, 10);
    // "Wood > Oak" is a path: it adds the root Wood with the child Oak under it.
    ASSERT_EQ(play("add 10 \"Wood > Oak\""), "");
    ASSERT_EQ(play("add 10 Metal"), "");
    ASSERT_EQ(play("select 10 \"Wood > Oak\""), "");
    const ui::Htreeitem oak = ui::send_message(tree, ui::TVM_GETNEXTITEM, ui::TVGN_CARET, 0);
    ASSERT_NE(oak, 0);
    // A parent that answers TVN_SELCHANGING with 1 refuses every change.
    struct refusing : ui::window_handler {
        ui::Lresult window_proc(ui::Hwnd h, unsigned msg, ui::Wparam w, ui::Lparam l) override {
            // Returning 1 to TVN_SELCHANGINGA refuses the change; every other message gets the
            // default handling.
            if (msg == ui::WM_NOTIFY && reinterpret_cast<const ui::NMHDR*>(l)->code == ui::TVN_SELCHANGINGA) return 1;
            return ui::def_window_proc(h, msg, w, l);
        }
    } handler;
    ui::attach_handler(parent, &handler);
    // The step itself reports no error even though the parent refused, and the caret stays on Oak.
    EXPECT_EQ(play("select 10 Metal"), "");
    EXPECT_EQ(ui::send_message(tree, ui::TVM_GETNEXTITEM, ui::TVGN_CARET, 0), oak);
    // handler is a local object, so it is detached before the later steps and before it goes out
    // of scope.
    ui::attach_handler(parent, nullptr);
    EXPECT_EQ(play("select 10 nowhere"), "control 10 has no node 'nowhere'");
    EXPECT_EQ(play("select 10 Metal"), "");
    // The report lists children in parentheses after their parent, and a * marks the selected
    // node.
    EXPECT_NE(ui::dialog_view(parent).text.find("tree: Wood (Oak), Metal*"), std::string::npos)
        << ui::dialog_view(parent).text;
}

// A list view in report style and a tree view made five rows high: the platform's views
// add their vertical bar themselves while more rows are there than fit, and take it away
// again when they fit.
TEST_F(views_test, a_list_or_tree_with_more_rows_than_fit_shows_a_vertical_bar) {
    const ui::Hwnd list = make(ui::LISTVIEW_CLASS, ui::LVS_REPORT | ui::LVS_SINGLESEL, 10);
    const ui::Hwnd tree = make(ui::TREEVIEW_CLASS, ui::TVS_LINESATROOT, 11);
    struct view_case {
        ui::Hwnd view;
        // The row shown at the top, and the rectangle of row n (list) or root n (tree).
        std::function<int()> top_row;
        std::function<ui::Rect(int)> row_rect;
        std::function<void()> remove_last;
    };
    // Walks TVGN_NEXT n times from the first root. remove_last relies on a step past the last root
    // giving 0.
    auto root = [&](int n) {
        ui::Htreeitem node = ui::send_message(tree, ui::TVM_GETNEXTITEM, ui::TVGN_ROOT, 0);
        while (n-- > 0) node = ui::send_message(tree, ui::TVM_GETNEXTITEM, ui::TVGN_NEXT, node);
        return node;
    };
    // Set from row 0's top when the list's case starts, before the list's top_row is first called.
    int list_header = 0;  // where the list's rows start below its header
    const view_case cases[] = {
        {list,
         [&] {
             ui::Rect r{ui::LVIR_BOUNDS, 0, 0, 0};
             ui::send_message(list, ui::LVM_GETITEMRECT, 0, reinterpret_cast<ui::Lparam>(&r));
             // Once the list has scrolled, row 0's rect moves up above the header. With the header
             // at 20, rows 16 high and row 0's top at -28, (20 + 28) / 16 = 3.
             return (list_header - r.top) / r.height();
         },
         [&](int n) {
             ui::Rect r{ui::LVIR_BOUNDS, 0, 0, 0};
             ui::send_message(list, ui::LVM_GETITEMRECT, static_cast<ui::Wparam>(n), reinterpret_cast<ui::Lparam>(&r));
             return r;
         },
         [&] { ui::send_message(list, ui::LVM_DELETEITEM, static_cast<ui::Wparam>(ui::list_view_count(list) - 1)); }},
        {tree,
         [&] {
             const ui::Htreeitem first = ui::send_message(tree, ui::TVM_GETNEXTITEM, ui::TVGN_FIRSTVISIBLE, 0);
             int n = 0;
             while (root(n) != first) ++n;
             return n;
         },
         [&](int n) {
             ui::TVITEMRECT r;
             r.item = root(n);
             ui::send_message(tree, ui::TVM_GETITEMRECT, 0, reinterpret_cast<ui::Lparam>(&r));
             return r.rect;
         },
         [&] {
             int n = 0;
             while (root(n + 1)) ++n;
             ui::send_message(tree, ui::TVM_DELETEITEM, 0, root(n));
         }},
    };
    for (const view_case& c : cases) {
        const std::string id = std::to_string(ui::control_id(c.view));
        ASSERT_EQ(play("add " + id + " \"row 0\""), "");
        // A list without a border: the header (a list's rows start below it) and five rows.
        const ui::Rect first = c.row_rect(0);
        if (c.view == list) list_header = first.top;
        // The client is made tall enough for the header (zero for the tree) plus exactly five
        // rows.
        ui::move_window(c.view, {10, 10, 300, 10 + first.top + 5 * first.height()});
        for (int n = 1; n < 5; ++n) ASSERT_EQ(play("add " + id + " \"row " + std::to_string(n) + "\""), "");
        EXPECT_FALSE(ui::window_style(c.view) & ui::WS_VSCROLL) << id << ": five rows fit";
        // The width is taken before any bar appears, so the bar's share can be checked below.
        const int full_width = ui::client_rect(c.view).width();
        for (int n = 5; n < 8; ++n) ASSERT_EQ(play("add " + id + " \"row " + std::to_string(n) + "\""), "");
        ASSERT_TRUE(ui::window_style(c.view) & ui::WS_VSCROLL) << id;
        EXPECT_EQ(ui::client_rect(c.view).width(), full_width - ui::get_system_metrics(ui::SM_CXVSCROLL)) << id;
        ui::SCROLLINFO bar = ui::scroll_info(c.view, ui::SB_VERT);
        // Eight rows give a range of 0..7, with a page of the five rows that fit.
        EXPECT_EQ(bar.nMax, 7) << id;
        EXPECT_EQ(bar.nPage, 5u) << id;
        EXPECT_EQ(c.top_row(), 0) << id << ": the first rows show, the last ones wait below";
        // Row 7 lies at or below the client's bottom, out of sight.
        EXPECT_GE(c.row_rect(7).top, ui::client_rect(c.view).bottom) << id;

        // Selecting the last row scrolls it into sight; the bar's thumb goes to the end of its track.
        ASSERT_EQ(play("select " + id + " \"row 7\""), "");
        // Selecting row 7 scrolls as little as needed: 7 - 5 + 1 = 3, so rows 3 to 7 fill the
        // page.
        EXPECT_EQ(c.top_row(), 3) << id;
        EXPECT_EQ(ui::scroll_info(c.view, ui::SB_VERT).nPos, 3) << id;
        const gfx::raster picture = ui::render_window(c.view);
        // The middle column of the vertical bar, which runs along the client's right edge.
        const int bar_x = picture.width - ui::get_system_metrics(ui::SM_CXVSCROLL) / 2;
        auto face_at = [&](int y) {
            const uint8_t* p = picture.at(bar_x, y);
            // Pixels are stored blue, green, red, and a pixel matching the button-face color
            // counts as the thumb.
            return gfx::rgb(p[2], p[1], p[0]) == ui::sys_color(ui::COLOR_BTNFACE);
        };
        const int arrow = ui::get_system_metrics(ui::SM_CXVSCROLL);
        // Just below the top arrow the track shows; just above the bottom arrow the thumb does,
        // since the view is scrolled to the end.
        EXPECT_FALSE(face_at(arrow + 2)) << id << ": the track shows above the thumb";
        EXPECT_TRUE(face_at(picture.height - arrow - 4)) << id << ": the thumb stands at the track's end";

        ui::send_message(c.view, ui::WM_VSCROLL, ui::SB_LINEUP);
        EXPECT_EQ(c.top_row(), 2) << id;
        // SB_BOTTOM stops at 8 - 5 = 3.
        ui::send_message(c.view, ui::WM_VSCROLL, ui::SB_BOTTOM);
        EXPECT_EQ(c.top_row(), 3) << id << ": never beyond the last row";

        // Rows taken away: the bar goes once all fit, and the first row shows again.
        for (int n = 0; n < 3; ++n) c.remove_last();
        EXPECT_FALSE(ui::window_style(c.view) & ui::WS_VSCROLL) << id;
        EXPECT_EQ(c.top_row(), 0) << id;
    }
}

TEST_F(views_test, pickers_start_at_the_layers_local_time_and_show_it_by_style) {
    ui::set_local_time({.wYear = 2026, .wMonth = 12, .wDay = 14, .wHour = 14, .wMinute = 5, .wSecond = 9});
    // Advancing the clock by 60000 ms moves local time one minute, so 14:05:09 shows as 2:06:09 PM
    // in the pickers below.
    ui::advance_clock(60000);
    const struct {
        uint32_t style;
        const char* text;
    } cases[] = {
        {ui::DTS_LONGDATEFORMAT, "Monday, December 14, 2026"},
        {ui::DTS_TIMEFORMAT, "2:06:09 PM"},
        {ui::DTS_SHORTDATEFORMAT, "12/14/2026"},
    };
    int id = 20;
    for (const auto& c : cases) {
        const ui::Hwnd picker = make(ui::DATETIMEPICK_CLASS, c.style, id++);
        EXPECT_EQ(ui::date_time_text(picker), c.text);
    }
    // A further hour moves local time from 14:06 to 15:06.
    ui::advance_clock(3600000);
    EXPECT_EQ(ui::local_time().wHour, 15);
    // Fields left out are zero, so the time is midnight: 12:00:00 AM, on the leap day.
    ui::set_local_time({.wYear = 2024, .wMonth = 2, .wDay = 29});
    const ui::Hwnd late = make(ui::DATETIMEPICK_CLASS, ui::DTS_TIMEFORMAT, 30);
    EXPECT_EQ(ui::date_time_text(late), "12:00:00 AM");
    const ui::Hwnd leap = make(ui::DATETIMEPICK_CLASS, ui::DTS_LONGDATEFORMAT, 31);
    EXPECT_EQ(ui::date_time_text(leap), "Thursday, February 29, 2024");
    const std::string report = ui::dialog_view(parent).text;
    // The dialog report shows each picker as a "date:" or "time:" line, chosen by its style.
    EXPECT_NE(report.find("date: Thursday, February 29, 2024"), std::string::npos) << report;
    EXPECT_NE(report.find("time: 12:00:00 AM"), std::string::npos) << report;
}

TEST_F(views_test, an_html_view_reads_as_its_text) {
    const struct {
        const char* html;
        const char* text;
    } cases[] = {
        {"<html><body><h1>Title</h1><p>One &amp; two</p></body></html>", "Title\nOne & two"},
        {"a<br>b &lt;c&gt;", "a\nb <c>"},
        {"<style>p { color: red }</style>plain\n  text", "plain text"},
        {"&unknown; stays", "&unknown; stays"},
    };
    const ui::Hwnd view = make(ui::HTMLVIEW_CLASS, 0, 40);
    for (const auto& c : cases) {
        EXPECT_EQ(ui::html_plain_text(c.html), c.text) << c.html;
        ASSERT_TRUE(ui::set_document_html(view, c.html));
        // The view gives back the HTML exactly as it was set, not the plain text.
        EXPECT_EQ(ui::document_html(view), c.html);
    }
    // The parent is not an HTML view, so setting its document fails.
    EXPECT_FALSE(ui::set_document_html(parent, "<p>x</p>"));
}

// The keys of list views and trees, pressed as a person does: each moves the selection as
// a click on the row does and brings the row into sight, down and across.
TEST_F(views_test, keys_move_the_selection_of_lists_and_trees_and_keep_it_in_sight) {
    const ui::Hwnd report = make(ui::LISTVIEW_CLASS, ui::LVS_REPORT | ui::LVS_SINGLESEL, 10);
    const ui::Hwnd pictures = make(ui::LISTVIEW_CLASS, ui::LVS_ICON | ui::LVS_SINGLESEL, 11);
    const ui::Hwnd tree = make(ui::TREEVIEW_CLASS, ui::TVS_LINESATROOT, 12);
    for (const char* column : {"name", "size", "kind"}) {
        ui::LVCOLUMN c;
        c.pszText = column;
        c.cx = 200;
        // Three 200-wide columns make the report wider than its 300-wide control, so it can scroll
        // sideways, which the end of the test needs.
        ui::send_message(report, ui::LVM_INSERTCOLUMNA, 9, reinterpret_cast<ui::Lparam>(&c));
    }
    for (int n = 0; n < 12; ++n) ASSERT_EQ(play("add 10 \"row " + std::to_string(n) + "\""), "");
    for (int n = 0; n < 8; ++n) ASSERT_EQ(play("add 11 \"pic " + std::to_string(n) + "\""), "");
    for (const char* node : {"A > A1", "A > A2", "B"})
        ASSERT_EQ(play(std::string("add 12 \"") + node + "\""), "");
    // Five rows of the report fit under its header.
    ui::Rect first{ui::LVIR_BOUNDS, 0, 0, 0};
    ui::send_message(report, ui::LVM_GETITEMRECT, 0, reinterpret_cast<ui::Lparam>(&first));
    const ui::Rect frame = ui::window_rect(report), inside = ui::client_rect(report);
    // The window's height is its frame's extra height plus the header plus five rows, so the
    // client holds exactly five rows.
    ui::move_window(report, {10, 10, 10 + frame.width(), 10 + frame.height() - inside.height() + first.top + 5 * first.height()});
    // Pictures on one line: the next line is a line's count further.
    int per_line = 1;
    // The first picture whose top is below 0 starts the second line, and its index is the count
    // per line. left is reset on each pass because it carries LVIR_BOUNDS in and is overwritten
    // with the result.
    for (ui::Rect r{ui::LVIR_BOUNDS, 0, 0, 0}; per_line < 8; ++per_line) {
        r.left = ui::LVIR_BOUNDS;
        ui::send_message(pictures, ui::LVM_GETITEMRECT, static_cast<ui::Wparam>(per_line), reinterpret_cast<ui::Lparam>(&r));
        if (r.top > 0) break;
    }
    // Down and Up need a second line of pictures.
    ASSERT_LT(per_line, 7) << "the pictures take more than one line";
    auto row_text = [](int n) { return "row " + std::to_string(n); };
    auto pic_text = [](int n) { return "pic " + std::to_string(n); };
    // Each case presses one key in one view and names the text that must be selected after it. The
    // cases run in order, each starting from the selection the case before left.
    const struct {
        ui::Hwnd view;
        const char* key;
        std::string selected;  // the first cell or node text after the key
    } cases[] = {
        {report, "Down", row_text(0)},  // from no selection: the first row
        {report, "Down", row_text(1)},
        {report, "PageDown", row_text(4)},  // the last row in sight
        {report, "PageDown", row_text(8)},  // then a page further
        {report, "End", row_text(11)},
        {report, "PageUp", row_text(7)},  // the first row in sight
        {report, "PageUp", row_text(3)},
        {report, "Home", row_text(0)},
        {report, "Up", row_text(0)},
        {pictures, "Right", pic_text(0)},
        {pictures, "Right", pic_text(1)},
        {pictures, "Down", pic_text(1 + per_line)},
        {pictures, "Left", pic_text(per_line)},
        {pictures, "Up", pic_text(0)},
        {pictures, "End", pic_text(7)},
        {tree, "Down", "A"},
        {tree, "Right", "A1"},  // an open node: its first child
        {tree, "Left", "A"},    // a leaf: its parent
        {tree, "Left", "A"},    // an open node closes
        {tree, "Down", "B"},    // past the closed branch
        {tree, "Up", "A"},
        {tree, "Right", "A"},  // a closed node opens
        {tree, "Down", "A1"},
        {tree, "End", "B"},
        {tree, "Home", "A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(ui::class_name(c.view)) + " " + c.key + " to " + c.selected);
        // The key goes to the focused control, so the view is focused before each press.
        ui::set_focus(c.view);
        ASSERT_EQ(play(std::string("press ") + c.key), "");
        ui::Rect shown;
        if (c.view == tree) {
            ui::TVITEMRECT r;
            r.item = ui::send_message(tree, ui::TVM_GETNEXTITEM, ui::TVGN_CARET, 0);
            ui::TVITEM item;
            std::string text;
            item.mask = ui::TVIF_TEXT;
            item.hItem = r.item;
            item.text_out = &text;
            ui::send_message(tree, ui::TVM_GETITEMA, 0, reinterpret_cast<ui::Lparam>(&item));
            EXPECT_EQ(text, c.selected);
            ASSERT_TRUE(ui::send_message(tree, ui::TVM_GETITEMRECT, 1, reinterpret_cast<ui::Lparam>(&r)));
            shown = r.rect;
        } else {
            // Searching from -1 with LVNI_SELECTED gives the first selected row.
            const int row = static_cast<int>(ui::send_message(c.view, ui::LVM_GETNEXTITEM, static_cast<ui::Wparam>(-1), ui::LVNI_SELECTED));
            EXPECT_EQ(ui::list_view_cell(c.view, row, 0), c.selected);
            shown = {ui::LVIR_LABEL, 0, 0, 0};
            ui::send_message(c.view, ui::LVM_GETITEMRECT, static_cast<ui::Wparam>(row), reinterpret_cast<ui::Lparam>(&shown));
        }
        const ui::Rect client = ui::client_rect(c.view);
        // In the report, the row must sit below the header; in the other views, at or below the
        // client's top.
        EXPECT_GE(shown.top, c.view == report ? first.top : 0);
        EXPECT_LE(shown.bottom, client.bottom);
        EXPECT_GE(shown.left, 0);
        EXPECT_LE(std::min(shown.right, client.right), client.right);
    }
    // A report scrolled sideways to its end: a key brings the row's first cell back.
    ui::send_message(report, ui::WM_HSCROLL, ui::SB_BOTTOM);
    ASSERT_GT(ui::scroll_info(report, ui::SB_HORZ).nPos, 0);
    ui::set_focus(report);
    ASSERT_EQ(play("press Down"), "");
    EXPECT_EQ(ui::scroll_info(report, ui::SB_HORZ).nPos, 0);
}

}  // namespace
