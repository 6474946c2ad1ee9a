// The drop-down list of a combo box as a person uses it: it opens under its box, as wide
// as the box, in the box's own order with the current entry lit; the mouse, the keys and
// the wheel move in it; it closes with a pick or without a change, and tells the dialog.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "combo_fixture.h"
#include "platform/win/agent/user_agent.h"
#include "platform/win/agent/user_script.h"
#include "platform/win/controls/controls.h"
#include "platform/win/core/metrics.h"
#include "platform/win/core/mouse.h"
#include "platform/win/core/mouse_buttons.h"
#include "platform/win/core/painting.h"
#include "platform/win/core/popups.h"
#include "platform/win/core/scroll_bars.h"
#include "platform/win/dialogs/dialog_template.h"
#include "platform/win/dialogs/dialogs.h"
#include "platform/win/dialogs/window_object.h"
#include "platform/win/state_reset.h"
#include "platform/win/win_styles.h"

namespace {

constexpr int ID_PLAIN = 101, ID_SORTED = 102, ID_LONG = 103, ID_TYPED = 104, ID_OTHER = 105;

class ComboListTest : public combo_dialog_test {
protected:
    void SetUp() override {
        open("Lists",
             {
                 {"COMBOBOX", "", ui::WS_VISIBLE | ui::WS_TABSTOP | ui::CBS_DROPDOWNLIST, 0, 5, 5, 60, 50, ID_PLAIN},
                 {"COMBOBOX", "", ui::WS_VISIBLE | ui::WS_TABSTOP | ui::CBS_DROPDOWNLIST | ui::CBS_SORT, 0, 70, 5, 60, 50,
                  ID_SORTED},
                 {"COMBOBOX", "", ui::WS_VISIBLE | ui::WS_TABSTOP | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST, 0, 5, 25, 60,
                  60, ID_LONG},
                 {"COMBOBOX", "", ui::WS_VISIBLE | ui::WS_TABSTOP | ui::CBS_DROPDOWN, 0, 70, 25, 60, 50, ID_TYPED},
                 {"EDIT", "", ui::WS_VISIBLE | ui::WS_TABSTOP | ui::WS_BORDER, 0, 5, 60, 60, 12, ID_OTHER},
             });
        for (int id : {ID_PLAIN, ID_SORTED})
            for (const char* entry : {"pear", "Apple", "fig"}) add(id, entry);
        for (int i = 0; i < 20; ++i) add(ID_LONG, "entry " + std::to_string(i));
        for (const char* entry : {"Ann", "Bob"}) add(ID_TYPED, entry);
    }

    // The open list: it holds the capture.
    ui::Hwnd list() const { return ui::get_capture(); }
    int lit() const { return static_cast<int>(ui::send_message(list(), ui::LB_GETCURSEL)); }
    int row_height() const { return ui::font_cell(static_cast<ui::Hfont>(ui::send_message(list(), ui::WM_GETFONT))).cy; }
    // The screen point in the middle of a row of the open list.
    ui::Point row_point(int row) const {
        const ui::Rect r = ui::client_rect_in_screen(list());
        return {r.left + r.width() / 2, r.top + row * row_height() + row_height() / 2};
    }
    // A press and release where the capture sends them: to the open list.
    void click_at(ui::Point screen) const {
        ui::move_mouse(screen);
        const ui::Hwnd holder = ui::get_capture();
        const ui::Point p = ui::screen_to_client(holder, screen);
        ui::send_message(holder, ui::WM_LBUTTONDOWN, ui::MK_LBUTTON, ui::make_lparam(p.x, p.y));
        if (ui::is_window(holder)) ui::send_message(holder, ui::WM_LBUTTONUP, 0, ui::make_lparam(p.x, p.y));
    }
    void open_by_click(int id) const {
        ui::set_focus(box(id));
        const ui::Rect c = ui::client_rect(box(id));
        ui::send_message(box(id), ui::WM_LBUTTONDOWN, ui::MK_LBUTTON, ui::make_lparam(c.right / 2, c.bottom / 2));
        // The release of that press falls on the box, outside the list, and picks nothing.
        const ui::Rect b = ui::window_rect(box(id));
        const ui::Point p = ui::screen_to_client(list(), {b.left + b.width() / 2, b.top + b.height() / 2});
        ui::send_message(list(), ui::WM_LBUTTONUP, 0, ui::make_lparam(p.x, p.y));
    }
};

TEST_F(ComboListTest, OpensUnderItsBoxAsWideInTheBoxsOwnOrder) {
    struct order_case {
        int id;
        const char* second_row;
    };
    for (const order_case& c : {order_case{ID_PLAIN, "Apple"}, order_case{ID_SORTED, "fig"}}) {
        SCOPED_TRACE(c.second_row);
        ui::send_message(box(c.id), ui::CB_SETCURSEL, 2);
        ui::set_focus(box(c.id));
        notes.clear();
        open_by_click(c.id);
        ASSERT_TRUE(dropped(c.id));
        EXPECT_EQ(ui::class_name(list()), "COMBOLBOX");
        EXPECT_EQ(notes, std::vector<unsigned>{ui::CBN_DROPDOWN});
        const ui::Rect b = ui::window_rect(box(c.id)), l = ui::window_rect(list());
        EXPECT_EQ(l.left, b.left);
        EXPECT_EQ(l.width(), b.width());
        EXPECT_EQ(l.top, b.bottom);
        EXPECT_EQ(ui::client_rect(list()).height(), 3 * row_height());  // all three entries
        EXPECT_EQ(lit(), 2);  // the current entry
        EXPECT_EQ(ui::active_window(), dlg);
        click_at(row_point(1));
        EXPECT_FALSE(dropped(c.id));
        EXPECT_EQ(ui::get_capture(), 0u);
        EXPECT_EQ(ui::window_text(box(c.id)), c.second_row);
        EXPECT_EQ(notes, (std::vector<unsigned>{ui::CBN_DROPDOWN, ui::CBN_CLOSEUP, ui::CBN_SELCHANGE}));
    }
}

// Its entries start at its left edge, the lit one in the highlight colours.
TEST_F(ComboListTest, EntriesAreLeftAlignedWithTheCurrentOneLit) {
    ui::send_message(box(ID_PLAIN), ui::CB_SETCURSEL, 0);
    ui::send_message(box(ID_PLAIN), ui::CB_SHOWDROPDOWN, 1);
    const gfx::raster picture = ui::render_window(list());
    const ui::Rect client = ui::client_rect(list());
    const int inset = (picture.width - client.width()) / 2, h = row_height();
    auto pixel = [&](int x, int y) {
        const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)) * 4;
        return ui::Color(picture.pixels[at + 2] | (picture.pixels[at + 1] << 8) | (picture.pixels[at] << 16));
    };
    // The first column of a row where its text shows, from the list's client edge.
    auto text_starts = [&](int row, ui::Color background) {
        for (int x = inset; x < picture.width - inset; ++x)
            for (int y = inset + row * h; y < inset + (row + 1) * h; ++y)
                if (pixel(x, y) != background) return x - inset;
        return -1;
    };
    EXPECT_EQ(pixel(inset + 1, inset + 1), ui::sys_color(ui::COLOR_HIGHLIGHT));
    EXPECT_EQ(pixel(inset + 1, inset + h + 1), ui::sys_color(ui::COLOR_WINDOW));
    const int second = text_starts(1, ui::sys_color(ui::COLOR_WINDOW));
    EXPECT_GE(second, 1);
    EXPECT_LE(second, 4);
}

TEST_F(ComboListTest, OpensAboveItsBoxWhereTheScreenEnds) {
    const ui::Rect frame = ui::window_rect(dlg);
    const int down = ui::screen().primary.bottom - ui::window_rect(box(ID_PLAIN)).bottom - 10;
    ui::move_window(dlg, {frame.left, frame.top + down, frame.right, frame.bottom + down});
    ui::send_message(box(ID_PLAIN), ui::CB_SHOWDROPDOWN, 1);
    EXPECT_EQ(ui::window_rect(list()).bottom, ui::window_rect(box(ID_PLAIN)).top);
}

// The keys reach the box through the dialog, as a person's keyboard does.
TEST_F(ComboListTest, KeysOpenMoveAndCloseTheList) {
    struct key {
        int vk;
        bool alt;
    };
    struct key_case {
        const char* name;
        std::vector<key> keys;
        int picked;
        std::vector<unsigned> notes;
    };
    const std::vector<unsigned> open_close{ui::CBN_DROPDOWN, ui::CBN_CLOSEUP};
    const std::vector<unsigned> open_pick{ui::CBN_DROPDOWN, ui::CBN_CLOSEUP, ui::CBN_SELCHANGE};
    const key_case cases[] = {
        {"F4 Down Enter", {{ui::VK_F4, false}, {ui::VK_DOWN, false}, {ui::VK_RETURN, false}}, 2, open_pick},
        {"Alt+Down Up Up Up Enter stops at the first",
         {{ui::VK_DOWN, true}, {ui::VK_UP, false}, {ui::VK_UP, false}, {ui::VK_UP, false}, {ui::VK_RETURN, false}},
         0,
         open_pick},
        {"F4 Down Escape changes nothing", {{ui::VK_F4, false}, {ui::VK_DOWN, false}, {ui::VK_ESCAPE, false}}, 1, open_close},
        {"F4 Down F4 closes with the lit entry", {{ui::VK_F4, false}, {ui::VK_DOWN, false}, {ui::VK_F4, false}}, 2, open_pick},
        {"Alt+Down Alt+Up closes unchanged", {{ui::VK_DOWN, true}, {ui::VK_UP, true}}, 1, open_close},
        {"Down alone steps the closed box", {{ui::VK_DOWN, false}}, 2, {ui::CBN_SELCHANGE}},
    };
    for (const key_case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::send_message(box(ID_PLAIN), ui::CB_SETCURSEL, 1);
        ui::set_focus(box(ID_PLAIN));
        notes.clear();
        for (const key& k : c.keys) {
            ui::set_key_down(ui::VK_MENU, k.alt);
            ui::press_dialog_key(dlg, k.vk);
        }
        ui::set_key_down(ui::VK_MENU, false);
        EXPECT_FALSE(dropped(ID_PLAIN));
        EXPECT_EQ(current(ID_PLAIN), c.picked);
        EXPECT_EQ(notes, c.notes);
        EXPECT_FALSE(ui::dialog_ended(dlg));  // Escape and Enter went to the list, not the dialog
    }
}

// A list shows at least the lines CB_SETMINVISIBLE asks for, though its box was made too
// low for them, and scrolls the rest.
TEST_F(ComboListTest, ShowsTheLinesAskedForAtTheLeast) {
    ui::send_message(box(ID_LONG), ui::CB_SHOWDROPDOWN, 1);
    const int fitting = ui::client_rect(list()).height() / row_height();
    ui::send_message(box(ID_LONG), ui::CB_SHOWDROPDOWN, 0);
    EXPECT_EQ(ui::send_message(box(ID_LONG), ui::CB_SETMINVISIBLE, 0), 0);  // refused
    ASSERT_EQ(ui::send_message(box(ID_LONG), ui::CB_SETMINVISIBLE, static_cast<ui::Wparam>(fitting + 3)), 1);
    EXPECT_EQ(ui::send_message(box(ID_LONG), ui::CB_GETMINVISIBLE), fitting + 3);
    ui::send_message(box(ID_LONG), ui::CB_SHOWDROPDOWN, 1);
    EXPECT_EQ(ui::client_rect(list()).height(), (fitting + 3) * row_height());
    ui::send_message(box(ID_PLAIN), ui::CB_SETMINVISIBLE, 8);
    ui::send_message(box(ID_PLAIN), ui::CB_SHOWDROPDOWN, 1);
    EXPECT_EQ(ui::client_rect(list()).height(), 3 * row_height());  // no more rows than entries
}

// A box that takes typing opens its list on the first entry that begins with the typed
// text; Enter in the field picks it there and leaves the dialog open.
TEST_F(ComboListTest, ATypedTextOpensOnTheEntryItBeginsAndEnterPicksIt) {
    const ui::Hwnd field = ui::dlg_item(box(ID_TYPED), 1001);
    ui::set_focus(field);
    for (char ch : std::string("bo")) ui::send_message(field, ui::WM_CHAR, static_cast<ui::Wparam>(ch));
    EXPECT_EQ(current(ID_TYPED), -1);
    ui::press_dialog_key(dlg, ui::VK_F4);
    ASSERT_TRUE(dropped(ID_TYPED));
    EXPECT_EQ(lit(), 1);
    ui::press_dialog_key(dlg, ui::VK_RETURN);
    EXPECT_FALSE(dropped(ID_TYPED));
    EXPECT_EQ(current(ID_TYPED), 1);
    EXPECT_EQ(ui::window_text(box(ID_TYPED)), "Bob");
    EXPECT_FALSE(ui::dialog_ended(dlg));
}

TEST_F(ComboListTest, TheHighlightFollowsTheMouseAndAPressOutsideChangesNothing) {
    ui::send_message(box(ID_PLAIN), ui::CB_SETCURSEL, 0);
    open_by_click(ID_PLAIN);
    ui::move_mouse(row_point(2));
    EXPECT_EQ(lit(), 2);
    ui::move_mouse(row_point(1));
    EXPECT_EQ(lit(), 1);
    const ui::Rect l = ui::window_rect(list());
    ui::move_mouse({l.right + 40, l.bottom + 40});  // outside: the highlight stays
    EXPECT_EQ(lit(), 1);
    notes.clear();
    click_at({l.right + 40, l.bottom + 40});
    EXPECT_FALSE(dropped(ID_PLAIN));
    EXPECT_EQ(current(ID_PLAIN), 0);
    EXPECT_EQ(notes, std::vector<unsigned>{ui::CBN_CLOSEUP});
}

TEST_F(ComboListTest, TheWheelAndTheKeysScrollALongList) {
    // The box was made 60 units high: its list shows what fits below its field.
    ui::send_message(box(ID_LONG), ui::CB_SETCURSEL, 0);
    open_by_click(ID_LONG);
    const int rows = ui::client_rect(list()).height() / row_height();
    ASSERT_GT(rows, 3);
    ASSERT_LT(rows, 20);
    ui::send_message(box(ID_LONG), ui::WM_MOUSEWHEEL, ui::make_wparam(0, static_cast<uint16_t>(-ui::WHEEL_DELTA)), 0);
    EXPECT_EQ(ui::send_message(list(), ui::LB_GETTOPINDEX), 3);
    ui::send_message(box(ID_LONG), ui::WM_MOUSEWHEEL, ui::make_wparam(0, static_cast<uint16_t>(10 * ui::WHEEL_DELTA)), 0);
    EXPECT_EQ(ui::send_message(list(), ui::LB_GETTOPINDEX), 0);
    for (int i = 0; i < 19 + 5; ++i) ui::press_dialog_key(dlg, ui::VK_DOWN);
    EXPECT_EQ(lit(), 19);
    EXPECT_EQ(ui::send_message(list(), ui::LB_GETTOPINDEX), 20 - rows);  // the lit entry in view
    click_at(row_point(rows - 2));
    EXPECT_EQ(current(ID_LONG), 20 - 2);
}

// The list of a box made with WS_VSCROLL has a bar while its entries outnumber its rows, and
// always with CBS_DISABLENOSCROLL; its page is the rows in view.
TEST_F(ComboListTest, ALongListShowsAScrollBarSizedToItsPage) {
    struct bar_case {
        const char* name;
        uint32_t added, removed;
        int entries;
        bool bar;
    };
    const bar_case cases[] = {
        {"long, made with a bar", 0, 0, 20, true},
        {"long, made without", 0, ui::WS_VSCROLL, 20, false},
        {"all entries in view", 0, 0, 2, false},
        {"all in view, the bar kept", ui::CBS_DISABLENOSCROLL, 0, 2, true},
    };
    for (const bar_case& c : cases) {
        SCOPED_TRACE(c.name);
        const ui::Hwnd b = box(ID_LONG);
        ui::set_window_style(b, (ui::window_style(b) | c.added) & ~c.removed);
        ui::send_message(b, ui::CB_RESETCONTENT);
        for (int i = 0; i < c.entries; ++i) add(ID_LONG, "entry " + std::to_string(i));
        ui::send_message(b, ui::CB_SHOWDROPDOWN, 1);
        const ui::Hwnd l = list();
        EXPECT_EQ((ui::window_style(l) & ui::WS_VSCROLL) != 0, c.bar);
        EXPECT_EQ(ui::window_rect(l).width(), ui::window_rect(b).width());
        const int rows = ui::client_rect(l).height() / row_height();
        if (c.bar) {
            EXPECT_EQ(ui::client_rect(l).width(), ui::window_rect(l).width() - 2 - ui::get_system_metrics(ui::SM_CXVSCROLL));
            const ui::SCROLLINFO info = ui::scroll_info(l, ui::SB_VERT);
            EXPECT_EQ(info.nMax, c.entries - 1);
            EXPECT_EQ(static_cast<int>(info.nPage), rows);
        }
        ui::send_message(b, ui::CB_SHOWDROPDOWN, 0);
        ui::set_window_style(b, (ui::window_style(b) & ~c.added) | c.removed);
    }
}

// Where a press on a list's bar falls, in screen points.
enum class bar_place { up_arrow, down_arrow, track_below_thumb, thumb, below_the_bar };

ui::Point point_on_bar(ui::Hwnd list, bar_place place) {
    const ui::Rect frame = ui::window_rect(list);
    const ui::scroll_bar_parts parts = ui::lay_out_scroll_bar(
        ui::scroll_bar_rect(list, ui::SB_VERT).offset(frame.left, frame.top), true, ui::scroll_info(list, ui::SB_VERT));
    auto middle = [](const ui::Rect& r) { return ui::Point{r.left + r.width() / 2, r.top + r.height() / 2}; };
    const int x = middle(parts.whole).x;
    switch (place) {
    case bar_place::up_arrow: return middle(parts.first_arrow);
    case bar_place::down_arrow: return middle(parts.last_arrow);
    case bar_place::track_below_thumb: return {x, parts.last_arrow.top - 2};
    case bar_place::thumb: return middle(parts.thumb);
    case bar_place::below_the_bar: return {x, parts.whole.bottom + 30};
    }
    return {};
}

// Presses on the bar, through the layer's own mouse routing: an arrow scrolls a row, the
// track a page, the dragged thumb to where it is let go; the list stays open, holding the
// capture, and a click on an entry then picks the entry shown there.
TEST_F(ComboListTest, TheBarOfALongListScrollsItByTheMouse) {
    enum { a_page = -1, the_last_page = -2 };
    struct press_case {
        const char* name;
        int start_top;
        bar_place press, release;
        int top;
    };
    const press_case cases[] = {
        {"the down arrow", 0, bar_place::down_arrow, bar_place::down_arrow, 1},
        {"the up arrow", 5, bar_place::up_arrow, bar_place::up_arrow, 4},
        {"the track below the thumb", 0, bar_place::track_below_thumb, bar_place::track_below_thumb, a_page},
        {"the thumb dragged past the end", 0, bar_place::thumb, bar_place::below_the_bar, the_last_page},
    };
    int64_t time = 0;
    for (const press_case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::send_message(box(ID_LONG), ui::CB_SETCURSEL, 0);
        open_by_click(ID_LONG);
        const ui::Hwnd l = list();
        const int rows = ui::client_rect(l).height() / row_height();
        ui::send_message(l, ui::WM_VSCROLL, ui::make_wparam(ui::SB_THUMBPOSITION, static_cast<unsigned>(c.start_top)));
        const ui::Point pressed = point_on_bar(l, c.press), released = point_on_bar(l, c.release);
        notes.clear();
        ui::move_mouse(pressed);
        ui::press_mouse_button(ui::mouse_button::left, pressed, time += 1000);
        ui::move_mouse(released);
        ui::release_mouse_button(ui::mouse_button::left, released);
        const int want = c.top == a_page ? rows : c.top == the_last_page ? 20 - rows : c.top;
        ASSERT_TRUE(dropped(ID_LONG));
        EXPECT_EQ(ui::get_capture(), l);
        EXPECT_EQ(ui::send_message(l, ui::LB_GETTOPINDEX), want);
        EXPECT_EQ(ui::scroll_info(l, ui::SB_VERT).nPos, want);
        EXPECT_TRUE(notes.empty());
        ui::press_mouse_button(ui::mouse_button::left, row_point(1), time += 1000);
        ui::release_mouse_button(ui::mouse_button::left, row_point(1));
        EXPECT_FALSE(dropped(ID_LONG));
        EXPECT_EQ(current(ID_LONG), want + 1);
    }
}

// The wheel on a closed box with the focus steps its entry as Up and Down do: an entry a
// notch, up to either end, half notches adding up, each step told.
TEST_F(ComboListTest, TheWheelStepsAClosedBox) {
    struct wheel_case {
        const char* name;
        int id;
        std::vector<int> turns;
        int current;
        int told;
    };
    const int notch = ui::WHEEL_DELTA;
    const wheel_case cases[] = {
        {"a notch towards the person", ID_PLAIN, {-notch}, 2, 1},
        {"a notch away", ID_PLAIN, {notch}, 0, 1},
        {"three notches stop at the end", ID_PLAIN, {-3 * notch}, 2, 1},
        {"two half notches", ID_PLAIN, {-notch / 2, -notch / 2}, 2, 1},
        {"one half notch", ID_PLAIN, {-notch / 2}, 1, 0},
        {"a box that takes typing", ID_TYPED, {notch}, 0, 1},
    };
    for (const wheel_case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::send_message(box(c.id), ui::CB_SETCURSEL, 1);
        ui::set_focus(box(c.id));
        notes.clear();
        const ui::Rect r = ui::window_rect(box(c.id));
        for (int turn : c.turns) ui::roll_mouse_wheel({r.left + 5, r.top + 5}, turn);
        EXPECT_FALSE(dropped(c.id));
        EXPECT_EQ(current(c.id), c.current);
        EXPECT_EQ(std::count(notes.begin(), notes.end(), ui::CBN_SELCHANGE), c.told);
    }
}

TEST_F(ComboListTest, ClosesWhenTheBoxLosesTheFocusTheDialogTheActivationOrTheDesktopTheKeyboard) {
    struct loss_case {
        const char* name;
        void (*lose)(ui::Hwnd dlg);
    };
    const loss_case cases[] = {
        {"focus", [](ui::Hwnd d) { ui::set_focus(ui::dlg_item(d, ID_OTHER)); }},
        {"activation", [](ui::Hwnd) { ui::set_active_window(0); }},
        {"capture", [](ui::Hwnd d) { ui::set_capture(d); }},
        {"another program's keyboard", [](ui::Hwnd) { ui::close_all_popups(); }},
    };
    for (const loss_case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::set_active_window(dlg);
        ui::send_message(box(ID_PLAIN), ui::CB_SETCURSEL, 1);
        open_by_click(ID_PLAIN);
        ASSERT_TRUE(dropped(ID_PLAIN));
        EXPECT_EQ(ui::open_popups(), std::vector<ui::Hwnd>{list()});
        notes.clear();
        c.lose(dlg);
        EXPECT_FALSE(dropped(ID_PLAIN));
        EXPECT_EQ(current(ID_PLAIN), 1);
        EXPECT_EQ(notes.front(), ui::CBN_CLOSEUP);
        EXPECT_TRUE(ui::open_popups().empty());
        ui::release_capture();
    }
    // A box that ends takes its open list with it.
    open_by_click(ID_PLAIN);
    const ui::Hwnd open = list();
    ui::destroy_window(box(ID_PLAIN));
    EXPECT_FALSE(ui::is_window(open));
    EXPECT_EQ(ui::get_capture(), 0u);
}

TEST_F(ComboListTest, ABoxThatTakesTypingOpensOnlyFromItsButton) {
    ui::Hwnd typed = box(ID_TYPED);
    const ui::Rect c = ui::client_rect(typed);
    ui::send_message(typed, ui::WM_LBUTTONDOWN, ui::MK_LBUTTON, ui::make_lparam(5, c.bottom / 2));
    EXPECT_EQ(ui::focus(), ui::dlg_item(typed, 1001));  // the box's edit field
    EXPECT_FALSE(dropped(ID_TYPED));
    notes.clear();
    for (char32_t ch : std::u32string{U'A', U'n', U'x', ui::VK_BACK, U'n', U'ë', ui::VK_BACK})
        ui::send_message(typed, ui::WM_CHAR, ch);
    EXPECT_EQ(ui::window_text(typed), "Ann");
    EXPECT_EQ(current(ID_TYPED), 0);  // the entry with exactly that text
    EXPECT_EQ(std::count(notes.begin(), notes.end(), ui::CBN_EDITCHANGE), 7);
    ui::send_message(typed, ui::WM_LBUTTONDOWN, ui::MK_LBUTTON, ui::make_lparam(c.right - 5, c.bottom / 2));
    EXPECT_TRUE(dropped(ID_TYPED));
    ui::send_message(box(ID_PLAIN), ui::WM_CHAR, U'x');  // a drop-down list takes no typing
    EXPECT_EQ(ui::window_text(box(ID_PLAIN)), "");
}

// Without a screen the user agent's steps work as documented: a click opens the list, a
// pick by name chooses from it and closes it, and the dialog ends with OK.
TEST_F(ComboListTest, TheUserAgentPicksFromAnOpenList) {
    ui::set_message_spy({});
    ui::reset();
    ui::dialog_template t;
    t.style = ui::WS_POPUP | ui::WS_CAPTION | ui::DS_SETFONT | ui::WS_VISIBLE;
    t.cx = 120, t.cy = 60;
    t.title = "Pick";
    t.point_size = 8;
    t.items = {
        {"STATIC", "&Fruit:", ui::WS_VISIBLE, 0, 5, 7, 30, 8, -1},
        {"COMBOBOX", "", ui::WS_VISIBLE | ui::WS_TABSTOP | ui::CBS_DROPDOWNLIST, 0, 40, 5, 60, 50, ID_PLAIN},
        {"BUTTON", "OK", ui::WS_VISIBLE | ui::WS_TABSTOP | ui::BS_DEFPUSHBUTTON, 0, 40, 40, 50, 14, ui::IDOK},
    };
    struct picking : ui::dialog {
        using dialog::dialog;
        int chosen = -1;
        bool dropped_at_ok = true;
        bool OnInitDialog() override {
            for (const char* entry : {"pear", "Apple", "fig"})
                ui::send_message(GetDlgItem(ID_PLAIN), ui::CB_ADDSTRING, 0, reinterpret_cast<ui::Lparam>(entry));
            return dialog::OnInitDialog();
        }
        void OnOK() override {
            chosen = static_cast<int>(ui::send_message(GetDlgItem(ID_PLAIN), ui::CB_GETCURSEL));
            dropped_at_ok = ui::send_message(GetDlgItem(ID_PLAIN), ui::CB_GETDROPPEDSTATE) != 0;
            dialog::OnOK();
        }
    } run(ui::build_dialog_template(t));
    auto script = ui::install_user_script("click Fruit:\npick Fruit: fig\npress OK\n", "pick.txt");
    EXPECT_EQ(run.DoModal(), ui::IDOK);
    EXPECT_TRUE(script->errors().empty());
    EXPECT_EQ(run.chosen, 2);
    EXPECT_FALSE(run.dropped_at_ok);
    EXPECT_EQ(ui::get_capture(), 0u);
}

}  // namespace
