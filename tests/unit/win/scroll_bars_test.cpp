// Scroll bars as a person uses them: presses on the arrows, the track and the thumb of a
// view's bar (WM_NCLBUTTONDOWN with the hit code, the release to the window that holds
// the capture), the wheel, and the bar's picture.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "agent_fixture.h"
#include "platform/win/controls/controls.h"
#include "platform/win/controls/views/list_view.h"
#include "platform/win/controls/views/tree_view.h"
#include "platform/win/core/metrics.h"
#include "platform/win/core/mouse.h"
#include "platform/win/core/mouse_buttons.h"
#include "platform/win/core/painting.h"
#include "platform/win/core/scroll_bars.h"
#include "platform/win/core/timers.h"
#include "platform/win/core/window_system.h"
#include "platform/win/win_styles.h"

namespace {

constexpr int rows = 40;
constexpr int bar_width = 16;  // SM_CXVSCROLL

struct scroll_request {
    ui::Hwnd to;
    unsigned msg, code, position;
    ui::Lparam from;
    bool operator==(const scroll_request&) const = default;
};

class scroll_bars_test : public agent_test {
protected:
    void SetUp() override {
        agent_test::SetUp();
        ui::create_params p;
        p.class_name = "#32770";
        p.style = ui::WS_VISIBLE | ui::WS_POPUP;
        p.rect = {100, 100, 600, 500};
        parent = ui::create_window(p);
        ui::set_message_spy([this](ui::Hwnd h, unsigned msg, ui::Wparam w, ui::Lparam l) {
            if (msg == ui::WM_VSCROLL || msg == ui::WM_HSCROLL)
                requests.push_back({h, msg, ui::low_word(w), ui::high_word(w), l});
        });
    }
    void TearDown() override {
        ui::set_message_spy(nullptr);
        agent_test::TearDown();
    }

    ui::Hwnd make(const char* class_name, uint32_t style, const ui::Rect& r = {10, 10, 210, 160}) {
        ui::create_params p;
        p.class_name = class_name;
        p.style = ui::WS_CHILD | ui::WS_VISIBLE | style;
        p.rect = r;
        p.parent = parent;
        p.id = 10;
        return ui::create_window(p);
    }

    // The person's left button pressed at a point of the window (its own coordinates)
    // and held; then let go wherever the mouse is.
    void press(ui::Hwnd h, ui::Point at) {
        const ui::Rect frame = ui::window_rect(h);
        const ui::Point screen{frame.left + at.x, frame.top + at.y};
        ui::move_mouse(screen);
        // Far apart in time, so no two presses make a double click.
        input_time += 1000;
        ui::press_mouse_button(ui::mouse_button::left, screen, input_time);
    }
    void move_to(ui::Hwnd h, ui::Point at) {
        const ui::Rect frame = ui::window_rect(h);
        ui::move_mouse({frame.left + at.x, frame.top + at.y});
    }
    // A press soon after the last one, at the same place: the second of a double click.
    void press_again() { ui::press_mouse_button(ui::mouse_button::left, ui::cursor_pos(), input_time += 200); }
    void release() { ui::release_mouse_button(ui::mouse_button::left, ui::cursor_pos()); }
    std::vector<unsigned> codes() const {
        std::vector<unsigned> out;
        for (const scroll_request& r : requests) out.push_back(r.code);
        return out;
    }

    ui::Hwnd parent = 0;
    std::vector<scroll_request> requests;
    int64_t input_time = 0;
};

int top_of(ui::Hwnd h) { return ui::scroll_info(h, ui::SB_VERT).nPos; }

int selected_node(ui::Hwnd tree) {
    const auto next = [&](unsigned how, ui::Lparam from) { return ui::send_message(tree, ui::TVM_GETNEXTITEM, how, from); };
    const ui::Lresult caret = next(ui::TVGN_CARET, 0);
    int index = 0;
    for (ui::Lresult node = next(ui::TVGN_ROOT, 0); node && node != caret; node = next(ui::TVGN_NEXT, node)) ++index;
    return caret ? index : -1;
}

// Rows "row 0", "row 1" ... of a list view.
void add_rows(ui::Hwnd h, int count) {
    for (int i = 0; i < count; ++i) {
        const std::string text = "row " + std::to_string(i);
        ui::LVITEM item;
        item.mask = ui::LVIF_TEXT;
        item.iItem = i;
        item.pszText = text.c_str();
        ui::send_message(h, ui::LVM_INSERTITEMA, 0, reinterpret_cast<ui::Lparam>(&item));
    }
}

// A report list of columns `widths` wide with `rows` rows.
void fill_report(ui::Hwnd h, const std::vector<int>& widths) {
    for (size_t c = 0; c < widths.size(); ++c) {
        ui::LVCOLUMN column;
        column.pszText = "Name";
        column.cx = widths[c];
        ui::send_message(h, ui::LVM_INSERTCOLUMNA, c, reinterpret_cast<ui::Lparam>(&column));
    }
    add_rows(h, rows);
}

// The views a person scrolls, each filled with `rows` lines of one row each, and the row
// selected in those that select.
struct view_kind {
    const char* name;
    const char* class_name;
    uint32_t style;
    std::function<void(ui::Hwnd)> fill;
    std::function<int(ui::Hwnd)> selected;
};

std::vector<view_kind> view_kinds() {
    return {
        {"list box", "LISTBOX", ui::WS_VSCROLL | ui::LBS_NOTIFY,
         [](ui::Hwnd h) {
             for (int i = 0; i < rows; ++i)
                 ui::send_message(h, ui::LB_ADDSTRING, 0, reinterpret_cast<ui::Lparam>(("entry " + std::to_string(i)).c_str()));
         },
         [](ui::Hwnd h) { return static_cast<int>(ui::send_message(h, ui::LB_GETCURSEL)); }},
        {"list view", ui::LISTVIEW_CLASS, ui::LVS_REPORT | ui::LVS_SINGLESEL, [](ui::Hwnd h) { fill_report(h, {150}); },
         [](ui::Hwnd h) { return static_cast<int>(ui::send_message(h, ui::LVM_GETNEXTITEM, -1, ui::LVNI_SELECTED)); }},
        {"tree view", ui::TREEVIEW_CLASS, ui::TVS_LINESATROOT,
         [](ui::Hwnd h) {
             for (int i = 0; i < rows; ++i) {
                 const std::string text = "node " + std::to_string(i);
                 ui::TVINSERTSTRUCT node;
                 node.hParent = ui::TVI_ROOT;
                 node.hInsertAfter = ui::TVI_LAST;
                 node.item.mask = ui::TVIF_TEXT;
                 node.item.pszText = text.c_str();
                 ui::send_message(h, ui::TVM_INSERTITEMA, 0, reinterpret_cast<ui::Lparam>(&node));
             }
         },
         selected_node},
        {"multi-line edit", "EDIT", ui::WS_VSCROLL | ui::ES_MULTILINE | ui::ES_AUTOHSCROLL,
         [](ui::Hwnd h) {
             std::string text;
             for (int i = 0; i < rows; ++i) text += (i ? "\r\n" : "") + std::string("line ") + std::to_string(i);
             ui::set_window_text(h, text);
         },
         nullptr},
    };
}

// Each view: a click on the lower arrow, a click in the track below the thumb held until
// the repeat reaches the mouse, a dragged thumb, the wheel both ways.
TEST_F(scroll_bars_test, a_person_scrolls_each_view_by_its_bar_and_the_wheel) {
    for (const view_kind& kind : view_kinds()) {
        SCOPED_TRACE(kind.name);
        const ui::Hwnd view = make(kind.class_name, kind.style);
        kind.fill(view);
        ASSERT_TRUE(ui::window_style(view) & ui::WS_VSCROLL);
        const ui::Rect frame = ui::window_rect(view);
        const int width = frame.width(), height = frame.height();
        const ui::SCROLLINFO info = ui::scroll_info(view, ui::SB_VERT);
        const int page = static_cast<int>(info.nPage);
        ASSERT_GT(page, 2);
        ASSERT_EQ(info.nMax, rows - 1);
        const int last_top = rows - page;
        const int x = width - bar_width / 2;

        // The lower arrow: one line, then the end of the scroll; the capture goes back.
        requests.clear();
        press(view, {x, height - 4});
        EXPECT_EQ(ui::get_capture(), view);
        release();
        EXPECT_EQ(top_of(view), 1);
        EXPECT_EQ(codes(), (std::vector<unsigned>{ui::SB_LINEDOWN, ui::SB_ENDSCROLL}));
        EXPECT_EQ(requests.front().to, view);
        EXPECT_EQ(ui::get_capture(), 0);

        // The track: a page at once, more pages after a pause while held, until the
        // thumb comes under the mouse; nothing once released.
        requests.clear();
        const int track_y = height - bar_width - 3;
        press(view, {x, track_y});
        EXPECT_EQ(top_of(view), 1 + page);
        ui::advance_clock(150);
        EXPECT_EQ(top_of(view), 1 + page) << "the first repeat waits";
        ui::advance_clock(2000);
        EXPECT_EQ(top_of(view), last_top) << "pages until the thumb reaches the mouse";
        release();
        const size_t sent = requests.size();
        ui::advance_clock(1000);
        EXPECT_EQ(requests.size(), sent) << "the repeat ends with the release";
        EXPECT_EQ(codes().back(), ui::SB_ENDSCROLL);

        // The thumb, taken at its middle and dragged to the top: positions while it moves,
        // the last one again at the release.
        requests.clear();
        const ui::Rect bar = ui::scroll_bar_rect(view, ui::SB_VERT);
        const ui::Rect thumb = ui::lay_out_scroll_bar(bar, true, ui::scroll_info(view, ui::SB_VERT)).thumb;
        ASSERT_FALSE(thumb.empty());
        EXPECT_EQ(thumb.bottom, height - bar_width) << "the thumb stands at the track's end";
        const int grab = (thumb.top + thumb.bottom) / 2;
        press(view, {x, grab});
        EXPECT_TRUE(requests.empty()) << "a press on the thumb alone scrolls nothing";
        move_to(view, {x, grab - (thumb.top - bar_width) / 2});
        const int halfway = top_of(view);
        EXPECT_GT(halfway, 0);
        EXPECT_LT(halfway, last_top);
        // Far beyond the window, the capture still follows the mouse.
        move_to(view, {x, -500});
        EXPECT_EQ(top_of(view), 0);
        release();
        ASSERT_GE(requests.size(), 4u);
        EXPECT_EQ(requests[0].code, ui::SB_THUMBTRACK);
        EXPECT_EQ(requests[0].position, static_cast<unsigned>(halfway));
        EXPECT_EQ(requests[requests.size() - 3].code, ui::SB_THUMBTRACK);
        EXPECT_EQ(requests[requests.size() - 2], (scroll_request{view, ui::WM_VSCROLL, ui::SB_THUMBPOSITION, 0, 0}));
        EXPECT_EQ(requests.back().code, ui::SB_ENDSCROLL);

        // The wheel, once a click in the view gave it the keyboard: three lines a notch,
        // down for a turn towards the person.
        press(view, {20, height - 10});
        release();
        EXPECT_EQ(ui::focus(), view);
        EXPECT_EQ(top_of(view), 0);
        const ui::Point inside{frame.left + 20, frame.top + 20};
        ui::roll_mouse_wheel(inside, -2 * ui::WHEEL_DELTA);
        EXPECT_EQ(top_of(view), 6);
        ui::roll_mouse_wheel(inside, ui::WHEEL_DELTA);
        EXPECT_EQ(top_of(view), 3);
        ui::destroy_window(view);
    }
}

// A person clicks a row, turns the wheel and clicks again at once where the mouse is: the
// second press is a double click, and it selects the row the wheel brought under the mouse.
TEST_F(scroll_bars_test, a_quick_click_after_the_wheel_selects_the_row_now_under_the_mouse) {
    int double_clicks = 0;
    ui::set_message_spy([&](ui::Hwnd, unsigned msg, ui::Wparam, ui::Lparam) { double_clicks += msg == ui::WM_LBUTTONDBLCLK; });
    for (const view_kind& kind : view_kinds()) {
        if (!kind.selected) continue;
        SCOPED_TRACE(kind.name);
        const ui::Hwnd view = make(kind.class_name, kind.style);
        kind.fill(view);
        const ui::Rect frame = ui::window_rect(view);
        press(view, {50, frame.height() / 2});
        release();
        const int first = kind.selected(view);
        ASSERT_GT(first, 0);
        ui::roll_mouse_wheel(ui::cursor_pos(), -ui::WHEEL_DELTA);
        ASSERT_EQ(top_of(view), 3);
        double_clicks = 0;
        press_again();
        release();
        EXPECT_EQ(double_clicks, 1);
        EXPECT_EQ(kind.selected(view), first + 3);
        ui::destroy_window(view);
    }
}

// A multi-line edit whose few lines break into many rows: its bar counts lines, and still
// has a thumb to drag and a track to press while rows are out of sight.
TEST_F(scroll_bars_test, an_edit_of_long_wrapped_lines_keeps_a_thumb_until_its_end_shows) {
    const ui::Hwnd edit = make("EDIT", ui::WS_VSCROLL | ui::ES_MULTILINE, {10, 10, 210, 110});
    std::string text;
    for (int line = 0; line < 6; ++line) {
        if (line) text += "\r\n";
        for (int word = 0; word < 60; ++word) text += "word" + std::to_string(line) + " ";
    }
    ui::set_window_text(edit, text);
    const ui::SCROLLINFO start = ui::scroll_info(edit, ui::SB_VERT);
    EXPECT_EQ(start.nMax, 5);
    EXPECT_EQ(start.nPage, 1u) << "the rows in sight all belong to the first line";
    const ui::Rect frame = ui::window_rect(edit);
    const auto thumb = [&] {
        return ui::lay_out_scroll_bar(ui::scroll_bar_rect(edit, ui::SB_VERT), true, ui::scroll_info(edit, ui::SB_VERT)).thumb;
    };
    ASSERT_FALSE(thumb().empty());
    press(edit, {frame.width() - bar_width / 2, frame.height() - bar_width - 2});
    ui::advance_clock(5000);
    release();
    const ui::SCROLLINFO end = ui::scroll_info(edit, ui::SB_VERT);
    EXPECT_EQ(end.nPos + static_cast<int>(end.nPage), 6) << "the track pressed long enough shows the last line";
    EXPECT_EQ(thumb().bottom, frame.height() - bar_width);
    // Nothing beyond the last page: the wheel turned on leaves it where it is.
    ui::roll_mouse_wheel({frame.left + 20, frame.top + 20}, -ui::WHEEL_DELTA);
    EXPECT_EQ(ui::scroll_info(edit, ui::SB_VERT).nPos, end.nPos);
    EXPECT_EQ(ui::scroll_info(edit, ui::SB_VERT).nPage, end.nPage);
}

// What a press on the bar does not do: start on a bar with nothing to scroll, go on after
// the capture went elsewhere, or scroll a view that is not the one pressed.
TEST_F(scroll_bars_test, a_press_ends_with_its_capture_and_a_bar_with_nothing_to_scroll_ignores_it) {
    const ui::Hwnd view = make("LISTBOX", ui::WS_VSCROLL | ui::LBS_DISABLENOSCROLL);
    const int x = ui::window_rect(view).width() - bar_width / 2, bottom = ui::window_rect(view).height() - 4;
    ASSERT_TRUE(ui::window_style(view) & ui::WS_VSCROLL) << "kept with LBS_DISABLENOSCROLL";
    press(view, {x, bottom});
    EXPECT_EQ(ui::get_capture(), 0);
    EXPECT_TRUE(requests.empty());

    const ui::Hwnd other = make("LISTBOX", ui::WS_VSCROLL, {300, 10, 400, 60});
    for (ui::Hwnd h : {view, other})
        for (int i = 0; i < rows; ++i) ui::send_message(h, ui::LB_ADDSTRING, 0, reinterpret_cast<ui::Lparam>("entry"));
    press(view, {x, bottom - bar_width - 2});
    const int paged = top_of(view);
    EXPECT_GT(paged, 0);
    requests.clear();
    ui::set_capture(other);
    ui::advance_clock(1000);
    EXPECT_EQ(top_of(view), paged) << "no repeat once the capture went elsewhere";
    EXPECT_EQ(codes(), (std::vector<unsigned>{ui::SB_ENDSCROLL}));
    ui::release_capture();

    // A press whose window ends while held does not hold up the next one.
    press(view, {x, bottom});
    ui::destroy_window(view);
    press(other, {ui::window_rect(other).width() - bar_width / 2, ui::window_rect(other).height() - 4});
    EXPECT_EQ(ui::get_capture(), other);
}

// The SCROLLBAR control: its own position moves with each request, and its parent hears
// them with the control's handle, as a frame bar's window does without one.
TEST_F(scroll_bars_test, a_scroll_bar_control_moves_and_tells_its_parent) {
    const ui::Hwnd bar = make("SCROLLBAR", ui::SBS_HORZ, {10, 10, 210, 26});
    ui::SCROLLINFO info;
    info.fMask = ui::SIF_RANGE | ui::SIF_PAGE;
    info.nMax = 99;
    info.nPage = 10;
    ui::send_message(bar, ui::SBM_SETSCROLLINFO, 1, reinterpret_cast<ui::Lparam>(&info));
    auto pos = [&] { return static_cast<int>(ui::send_message(bar, ui::SBM_GETPOS)); };
    auto click = [&](int x) {
        press(bar, {x, 8});
        release();
    };
    click(200 - 4);
    EXPECT_EQ(pos(), 1);
    click(150);
    EXPECT_EQ(pos(), 11);
    click(4);
    EXPECT_EQ(pos(), 10);
    const std::vector<scroll_request> heard(requests.begin(), requests.end());
    ASSERT_EQ(heard.size(), 6u);
    EXPECT_EQ(heard[0], (scroll_request{parent, ui::WM_HSCROLL, ui::SB_LINEDOWN, 0, static_cast<ui::Lparam>(bar)}));
    EXPECT_EQ(heard[2].code, ui::SB_PAGEDOWN);
    EXPECT_EQ(heard[4].code, ui::SB_LINEUP);
    EXPECT_EQ(heard[5], (scroll_request{parent, ui::WM_HSCROLL, ui::SB_ENDSCROLL, 0, static_cast<ui::Lparam>(bar)}));
}

// The bar's picture: arrows at both ends, the thumb as long as the page is part of the
// range (an arrow's square without a page) and where the position puts it; grey arrows and
// no thumb while nothing scrolls.
TEST_F(scroll_bars_test, the_bar_draws_arrows_and_a_thumb_sized_to_the_page) {
    constexpr int track = 200;
    const ui::Hwnd view = make("EDIT", ui::WS_VSCROLL | ui::ES_MULTILINE, {10, 10, 110, 10 + bar_width + track + bar_width});
    const gfx::Color track_color = gfx::mix(ui::sys_color(ui::COLOR_BTNFACE), ui::sys_color(ui::COLOR_BTNHIGHLIGHT), 128);
    const struct {
        const char* name;
        int last, page, pos;  // a range of 0..last
        int thumb_top, thumb_length;  // in the track; -1: no thumb
    } cases[] = {
        {"a quarter in sight, at the top", 15, 4, 0, 0, 50},
        {"a quarter in sight, half way", 15, 4, 6, 75, 50},
        {"a quarter in sight, at the end", 15, 4, 12, 150, 50},
        {"a sliver in sight keeps half an arrow", 999, 10, 0, 0, 8},
        {"a sliver at the end", 999, 10, 990, 192, 8},
        {"no page: an arrow's square", 10, 0, 5, 92, 16},
        {"all fits", 9, 10, 0, -1, 0},
        {"an empty range", 0, 0, 0, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui::SCROLLINFO info;
        info.fMask = ui::SIF_RANGE | ui::SIF_PAGE | ui::SIF_POS;
        info.nMax = c.last;
        info.nPage = static_cast<unsigned>(c.page);
        info.nPos = c.pos;
        ui::set_scroll_info(view, ui::SB_VERT, info);
        const gfx::raster picture = ui::render_window(view);
        const int x = picture.width - bar_width / 2;
        auto color = [&](int y) {
            const uint8_t* p = picture.at(x, y);
            return gfx::rgb(p[2], p[1], p[0]);
        };
        int top = -1, bottom = -1;
        for (int y = bar_width; y < bar_width + track; ++y)
            if (color(y) != track_color) {
                if (top < 0) top = y - bar_width;
                bottom = y - bar_width + 1;
            }
        EXPECT_EQ(top, c.thumb_top);
        if (c.thumb_top >= 0) {
            EXPECT_EQ(bottom - top, c.thumb_length);
        }
        // Each arrow's mark crosses its box's middle.
        const gfx::Color mark = ui::sys_color(c.thumb_top >= 0 ? ui::COLOR_BTNTEXT : ui::COLOR_GRAYTEXT);
        EXPECT_EQ(color(bar_width / 2 - 1), mark);
        EXPECT_EQ(color(picture.height - bar_width / 2 - 1), mark);
    }
}

// A list box shows its bar while more entries are there than fit, and keeps the entry the
// keyboard moves to in sight.
TEST_F(scroll_bars_test, a_list_box_bar_follows_its_entries_and_its_selection) {
    const ui::Hwnd box = make("LISTBOX", ui::WS_VSCROLL | ui::LBS_NOTIFY);
    EXPECT_FALSE(ui::window_style(box) & ui::WS_VSCROLL);
    for (int i = 0; i < 3; ++i) ui::send_message(box, ui::LB_ADDSTRING, 0, reinterpret_cast<ui::Lparam>("few"));
    EXPECT_FALSE(ui::window_style(box) & ui::WS_VSCROLL) << "three fit";
    for (int i = 3; i < rows; ++i) ui::send_message(box, ui::LB_ADDSTRING, 0, reinterpret_cast<ui::Lparam>("many"));
    ASSERT_TRUE(ui::window_style(box) & ui::WS_VSCROLL);
    const int page = static_cast<int>(ui::scroll_info(box, ui::SB_VERT).nPage);
    ui::set_focus(box);
    for (int i = 0; i <= page; ++i) ui::send_message(box, ui::WM_KEYDOWN, ui::VK_DOWN);
    EXPECT_EQ(ui::send_message(box, ui::LB_GETCURSEL), page);
    EXPECT_EQ(ui::send_message(box, ui::LB_GETTOPINDEX), 1) << "the entry moved to shows at the bottom";
    ui::send_message(box, ui::LB_SETCURSEL, 0);
    EXPECT_EQ(ui::send_message(box, ui::LB_GETTOPINDEX), 0);
    ui::send_message(box, ui::LB_RESETCONTENT);
    EXPECT_FALSE(ui::window_style(box) & ui::WS_VSCROLL);
    // A box made without a bar never gets one.
    const ui::Hwnd plain = make("LISTBOX", 0, {300, 10, 400, 60});
    for (int i = 0; i < rows; ++i) ui::send_message(plain, ui::LB_ADDSTRING, 0, reinterpret_cast<ui::Lparam>("many"));
    EXPECT_FALSE(ui::window_style(plain) & ui::WS_VSCROLL);
}

}  // namespace

namespace {

// The views a person scrolls sideways, each made wider inside than its box: a report of
// three columns, pictures wider than an icon view, a tree with a long label deep down.
std::vector<view_kind> wide_view_kinds() {
    return {
        {"report", ui::LISTVIEW_CLASS, ui::LVS_REPORT | ui::LVS_SINGLESEL, [](ui::Hwnd h) { fill_report(h, {150, 150, 150}); },
         nullptr},
        {"pictures", ui::LISTVIEW_CLASS, ui::LVS_ICON | ui::LVS_SINGLESEL | ui::WS_VSCROLL | ui::WS_HSCROLL,
         [](ui::Hwnd h) {
             const ui::Himagelist pictures = ui::image_list_create(300, 60, ui::ILC_COLOR24, 0, 1);
             ui::send_message(h, ui::LVM_SETIMAGELIST, ui::LVSIL_NORMAL, static_cast<ui::Lparam>(pictures));
             add_rows(h, 4);
         },
         nullptr},
        {"tree", ui::TREEVIEW_CLASS, ui::TVS_LINESATROOT,
         [](ui::Hwnd h) {
             ui::Htreeitem parent_node = ui::TVI_ROOT;
             for (int depth = 0; depth < 4; ++depth) {
                 const std::string text = depth < 3 ? "branch" : std::string(60, 'w');
                 ui::TVINSERTSTRUCT node;
                 node.hParent = parent_node;
                 node.hInsertAfter = ui::TVI_LAST;
                 node.item.mask = ui::TVIF_TEXT | ui::TVIF_STATE;
                 node.item.state = node.item.stateMask = ui::TVIS_EXPANDED;
                 node.item.pszText = text.c_str();
                 parent_node = ui::send_message(h, ui::TVM_INSERTITEMA, 0, reinterpret_cast<ui::Lparam>(&node));
             }
             for (int i = 0; i < rows; ++i) {
                 ui::TVINSERTSTRUCT node;
                 node.hParent = ui::TVI_ROOT;
                 node.hInsertAfter = ui::TVI_LAST;
                 node.item.mask = ui::TVIF_TEXT;
                 node.item.pszText = "node";
                 ui::send_message(h, ui::TVM_INSERTITEMA, 0, reinterpret_cast<ui::Lparam>(&node));
             }
         },
         nullptr},
    };
}

int left_of(ui::Hwnd h) { return ui::scroll_info(h, ui::SB_HORZ).nPos; }

}  // namespace

// Each wide view: its horizontal bar's arrow, track and dragged thumb, the sideways wheel
// and Shift with the wheel; Left and Right in a report. The vertical scroll stays put.
TEST_F(scroll_bars_test, a_person_scrolls_each_wide_view_sideways) {
    for (const view_kind& kind : wide_view_kinds()) {
        SCOPED_TRACE(kind.name);
        const ui::Hwnd view = make(kind.class_name, kind.style);
        kind.fill(view);
        ASSERT_TRUE(ui::window_style(view) & ui::WS_HSCROLL);
        const ui::SCROLLINFO info = ui::scroll_info(view, ui::SB_HORZ);
        const int page = static_cast<int>(info.nPage), end = info.nMax + 1 - page;
        EXPECT_EQ(page, ui::client_rect(view).width());
        ASSERT_GT(end, 0);
        const int step = ui::font_cell(static_cast<ui::Hfont>(ui::send_message(view, ui::WM_GETFONT))).cx;
        const ui::Rect bar = ui::scroll_bar_rect(view, ui::SB_HORZ);
        const int y = (bar.top + bar.bottom) / 2;
        const int top = top_of(view);

        requests.clear();
        press(view, {bar.right - 4, y});
        release();
        EXPECT_EQ(left_of(view), step) << "the right arrow";
        EXPECT_EQ(codes(), (std::vector<unsigned>{ui::SB_LINERIGHT, ui::SB_ENDSCROLL}));
        EXPECT_EQ(requests.front().msg, ui::WM_HSCROLL);
        press(view, {bar.right - bar_width - 2, y});
        release();
        EXPECT_EQ(left_of(view), std::min(end, step + page)) << "the track right of the thumb";

        const ui::Rect thumb = ui::lay_out_scroll_bar(bar, false, ui::scroll_info(view, ui::SB_HORZ)).thumb;
        ASSERT_FALSE(thumb.empty());
        press(view, {(thumb.left + thumb.right) / 2, y});
        move_to(view, {-500, y});
        EXPECT_EQ(left_of(view), 0) << "the thumb dragged far left";
        move_to(view, {bar.right + 500, y});
        release();
        EXPECT_EQ(left_of(view), end) << "the thumb dragged far right";

        // The wheel, once a click gave the view the keyboard: sideways three steps a notch.
        press(view, {10, 10});
        release();
        ASSERT_EQ(ui::focus(), view);
        const ui::Rect frame = ui::window_rect(view);
        const ui::Point inside{frame.left + 20, frame.top + 20};
        ui::tilt_mouse_wheel(inside, -ui::WHEEL_DELTA);
        EXPECT_EQ(left_of(view), end - 3 * step) << "the sideways wheel to the left";
        ui::set_key_down(ui::VK_SHIFT, true);
        ui::roll_mouse_wheel(inside, ui::WHEEL_DELTA);
        ui::set_key_down(ui::VK_SHIFT, false);
        EXPECT_EQ(left_of(view), end - 6 * step) << "Shift with the wheel turned away";
        EXPECT_EQ(top_of(view), top) << "sideways only";

        // A report scrolls with Left and Right; pictures take those keys to go to the picture
        // beside, whose left edge comes into sight; nodes take them for themselves, and with
        // none selected nothing moves.
        const std::string name = kind.name;
        ui::send_message(view, ui::WM_KEYDOWN, ui::VK_LEFT);
        EXPECT_EQ(left_of(view), name == "report" ? end - 7 * step : name == "pictures" ? 0 : end - 6 * step) << "Left";
        ui::send_message(view, ui::WM_KEYDOWN, ui::VK_RIGHT);
        EXPECT_EQ(left_of(view), name == "pictures" ? 0 : end - 6 * step) << "Right";
        ui::destroy_window(view);
    }
}

// A report scrolled both ways, at a table of positions: where its header's columns end,
// whether the selected row's mark shows, and which row and column a person's click at a
// point of the list takes.
TEST_F(scroll_bars_test, a_report_scrolled_sideways_draws_and_hits_its_cells_where_they_moved) {
    const ui::Hwnd view = make(ui::LISTVIEW_CLASS, ui::LVS_REPORT | ui::LVS_SINGLESEL | ui::LVS_SHOWSELALWAYS);
    fill_report(view, {100, 150, 120});  // the columns end at 100, 250 and 370
    ASSERT_TRUE(ui::window_style(view) & ui::WS_HSCROLL);
    ASSERT_TRUE(ui::window_style(view) & ui::WS_VSCROLL);
    const int client_width = ui::client_rect(view).width(), end = 370 - client_width;
    ASSERT_EQ(client_width, 200 - bar_width);
    ui::Rect first{ui::LVIR_BOUNDS, 0, 0, 0};
    ui::send_message(view, ui::LVM_GETITEMRECT, 0, reinterpret_cast<ui::Lparam>(&first));
    const int header = first.top, row_height = first.height();
    const int last_top = rows - static_cast<int>(ui::scroll_info(view, ui::SB_VERT).nPage);
    const struct {
        const char* name;
        int left, top;  // where the bars were dragged to
        int x, y;  // the click, in the list's client area
        int row, column;  // what it takes
    } cases[] = {
        {"unscrolled, the first column", 0, 0, 50, 2, 0, 0},
        {"unscrolled, the second column", 0, 0, 150, 2, 0, 1},
        {"the first column half out of sight", 60, 0, 30, 2, 0, 0},
        {"the second column moved under the first one's place", 120, 0, 10, 2, 0, 1},
        {"the third column in sight", 120, 0, 140, 2, 0, 2},
        {"scrolled to the end both ways", end, last_top, client_width - 5, 2, last_top, 2},
        {"scrolled down, a lower row", 130, 10, 130, 3 * row_height + 2, 13, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui::send_message(view, ui::WM_HSCROLL, ui::make_wparam(ui::SB_THUMBPOSITION, static_cast<unsigned>(c.left)));
        ui::send_message(view, ui::WM_VSCROLL, ui::make_wparam(ui::SB_THUMBPOSITION, static_cast<unsigned>(c.top)));
        ASSERT_EQ(left_of(view), c.left);
        ASSERT_EQ(top_of(view), c.top);
        const ui::Point screen = ui::client_to_screen(view, {c.x, header + c.y});
        ui::move_mouse(screen);
        input_time += 1000;
        ui::press_mouse_button(ui::mouse_button::left, screen, input_time);
        release();
        EXPECT_EQ(ui::send_message(view, ui::LVM_GETNEXTITEM, static_cast<ui::Wparam>(-1), ui::LVNI_SELECTED), c.row);
        ui::LVHITTESTINFO hit;
        hit.pt = {c.x, header + c.y};
        EXPECT_EQ(ui::send_message(view, ui::LVM_SUBITEMHITTEST, 0, reinterpret_cast<ui::Lparam>(&hit)), c.row);
        EXPECT_EQ(hit.iSubItem, c.column);

        // The picture: each column's header ends where the scroll moved it (its raised
        // edge's shadow), and the selected row's mark fills its first cell while that shows.
        const gfx::raster picture = ui::render_window(view);
        auto color = [&](int x, int y) {
            const uint8_t* p = picture.at(x, y);
            return gfx::rgb(p[2], p[1], p[0]);
        };
        for (const int column_end : {100, 250, 370}) {
            const int x = column_end - c.left - 1;
            if (x >= 0 && x < client_width) {
                EXPECT_EQ(color(x, header / 2), ui::sys_color(ui::COLOR_BTNSHADOW)) << column_end;
            }
        }
        const int mark_x = std::max(0, 2 - c.left) + 2, mark_y = header + c.y;
        EXPECT_EQ(color(mark_x, mark_y) == ui::sys_color(ui::COLOR_HIGHLIGHT), c.left < 96) << "the mark";
    }
}

// Where both bars meet, the view draws the square between them itself: the window behind it
// (here one that paints itself white) does not show through.
TEST_F(scroll_bars_test, the_square_where_both_bars_meet_is_the_views_own) {
    struct white_behind : ui::window_handler {
        ui::Lresult window_proc(ui::Hwnd h, unsigned msg, ui::Wparam w, ui::Lparam l) override {
            if (msg != ui::WM_ERASEBKGND) return ui::def_window_proc(h, msg, w, l);
            if (gfx::draw_context* dc = ui::begin_paint(h)) dc->fill_rect(ui::client_rect(h), gfx::rgb(255, 255, 255));
            return 1;
        }
    } handler;
    ui::attach_handler(parent, &handler);
    const ui::Hwnd view = make(ui::LISTVIEW_CLASS, ui::LVS_REPORT);
    fill_report(view, {150, 150});
    ASSERT_TRUE((ui::window_style(view) & (ui::WS_HSCROLL | ui::WS_VSCROLL)) == (ui::WS_HSCROLL | ui::WS_VSCROLL));
    const gfx::raster picture = ui::render_window(parent);
    const ui::Rect frame = ui::window_rect(view), outer = ui::window_rect(parent);
    const uint8_t* corner = picture.at(frame.right - outer.left - bar_width / 2, frame.bottom - outer.top - bar_width / 2);
    EXPECT_EQ(gfx::rgb(corner[2], corner[1], corner[0]), ui::sys_color(ui::COLOR_BTNFACE));
    ui::attach_handler(parent, nullptr);
}

// A tree's horizontal bar follows its labels: a label made long or short again, and a
// larger font for the same labels.
TEST_F(scroll_bars_test, a_tree_bar_comes_and_goes_with_its_labels_and_its_font) {
    const ui::Hwnd tree = make(ui::TREEVIEW_CLASS, ui::TVS_LINESATROOT);
    ui::TVINSERTSTRUCT node;
    node.hParent = ui::TVI_ROOT;
    node.hInsertAfter = ui::TVI_LAST;
    node.item.mask = ui::TVIF_TEXT;
    node.item.pszText = "short";
    const ui::Htreeitem item = ui::send_message(tree, ui::TVM_INSERTITEMA, 0, reinterpret_cast<ui::Lparam>(&node));
    const std::string long_text(60, 'w');
    const struct {
        const char* name;
        std::function<void()> change;
        bool bar;
    } steps[] = {
        {"a short label", [] {}, false},
        {"the label made long",
         [&] {
             ui::TVITEM text;
             text.mask = ui::TVIF_TEXT;
             text.hItem = item;
             text.pszText = long_text.c_str();
             ui::send_message(tree, ui::TVM_SETITEMA, 0, reinterpret_cast<ui::Lparam>(&text));
         },
         true},
        {"the label short again",
         [&] {
             ui::TVITEM text;
             text.mask = ui::TVIF_TEXT;
             text.hItem = item;
             text.pszText = "wwwwwwwwwwwwwww";
             ui::send_message(tree, ui::TVM_SETITEMA, 0, reinterpret_cast<ui::Lparam>(&text));
         },
         false},
        {"a font three times as large",
         [&] { ui::send_message(tree, ui::WM_SETFONT, static_cast<ui::Wparam>(ui::create_point_font("MS Shell Dlg", 24))); },
         true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        EXPECT_EQ((ui::window_style(tree) & ui::WS_HSCROLL) != 0, step.bar);
    }
}
