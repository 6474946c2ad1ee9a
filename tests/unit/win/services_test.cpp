/*
 * Tests the window layer's timers, its next-due time, popup menus run as modal loops, mouse hover
 * and leave tracking, mouse capture, dropped files and the full reset. The fixture resets the
 * layer, discards agent output and creates one visible popup `recorder` whose client area starts
 * at screen (100,100). The recorder turns each message of interest into a line of text, with the
 * simulated clock time where it matters, so each test compares its log with an expected list. The
 * clock moves only through `advance_clock`, which delivers the timers and hover notices that fall
 * due on the way.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/win/agent/user_agent.h"
#include "platform/win/agent/user_script.h"
#include "platform/win/core/clipboard.h"
#include "platform/win/core/drop_files.h"
#include "platform/win/core/metrics.h"
#include "platform/win/core/mouse.h"
#include "platform/win/core/timers.h"
#include "platform/win/dialogs/dialogs.h"
#include "platform/win/dialogs/window_object.h"
#include "platform/win/menus/menus.h"
#include "platform/win/state_reset.h"
#include "platform/win/win_styles.h"

namespace {

// A window that writes down the messages it gets.
struct recorder : ui::window {
    // One entry per recorded message, in the order they arrived.
    std::vector<std::string> log;
    bool moves = false;  // whether WM_MOUSEMOVE is written down too
    bool OnWndMsg(unsigned msg, ui::Wparam w, ui::Lparam l, ui::Lresult*) override {
        // The timer id comes in `w`, so one entry shows both which timer fired and at what clock
        // time.
        if (msg == ui::WM_TIMER) log.push_back("timer " + std::to_string(w) + " at " + std::to_string(ui::clock_ms()));
        if (msg == ui::WM_MOUSEHOVER) log.push_back("hover at " + std::to_string(ui::clock_ms()));
        if (msg == ui::WM_MOUSELEAVE) log.push_back("leave");
        // The casts to int16_t keep client coordinates left of or above the window negative, as
        // the capture test's "move -280,30" needs.
        if (msg == ui::WM_MOUSEMOVE && moves)
            log.push_back("move " + std::to_string(static_cast<int16_t>(ui::low_word(l))) + "," +
                          std::to_string(static_cast<int16_t>(ui::high_word(l))));
        // The new holder's handle arrives in `l`; 0 means the capture was released.
        if (msg == ui::WM_CAPTURECHANGED) log.push_back("capture to " + std::to_string(l));
        // Index 1 reads the second dropped name. The all-ones index asks for the count, which the
        // drop test expects to be 2. `drag_finish` comes only after both reads.
        if (msg == ui::WM_DROPFILES) {
            std::string name;
            ui::drag_query_file(w, 1, &name);
            log.push_back("drop " + std::to_string(ui::drag_query_file(w, 0xFFFFFFFF, nullptr)) + " " + name);
            ui::drag_finish(w);
        }
        return false;
    }
};

class ServicesTest : public ::testing::Test {
protected:
    // Resetting first keeps the state of any earlier test out of this one.
    void SetUp() override {
        ui::reset();
        ui::set_agent_output([](const std::string&) {});
        ui::create_params p;
        p.class_name = "STATIC";
        p.style = ui::WS_POPUP | ui::WS_VISIBLE;
        // The expected client coordinates in the capture test depend on this origin: screen
        // (410,120) becomes client (310,20).
        p.rect = {100, 100, 300, 200};
        ASSERT_TRUE(win.create(p));
    }
    // Destroys the window before the reset, so its timers and capture end along with it.
    void TearDown() override {
        win.DestroyWindow();
        ui::reset();
    }
    recorder win;
};

}  // namespace

TEST_F(ServicesTest, TimersFireInOrderOfDueTime) {
    // Worked through: timer 1 fires every 100 ms and timer 2 every 250 ms. Advancing to 300 gives
    // 1 at 100, 1 at 200, 2 at 250 and 1 at 300. After the kill, advancing to 500 gives only 2 at
    // 500.
    ui::set_timer(win.hwnd(), 1, 100);
    ui::set_timer(win.hwnd(), 2, 250);
    ui::advance_clock(300);
    ui::kill_timer(win.hwnd(), 1);
    ui::advance_clock(200);
    EXPECT_EQ(win.log, (std::vector<std::string>{"timer 1 at 100", "timer 1 at 200", "timer 2 at 250", "timer 1 at 300",
                                                 "timer 2 at 500"}));
    win.DestroyWindow();
    ui::advance_clock(1000);  // the timers of a window that is gone never fire
    EXPECT_EQ(win.log.size(), 5u);
}

// What a wait sleeps until: the earliest of the timers and the hover notices; nothing
// once they are gone.
TEST_F(ServicesTest, NextDueIsTheEarliestTimerOrHover) {
    // int64 max is what `next_due` returns when nothing is pending.
    constexpr int64_t nothing = std::numeric_limits<int64_t>::max();
    EXPECT_EQ(ui::next_due(), nothing);
    ui::move_mouse({150, 150});
    // A hover notice due 250 ms from clock 0.
    ui::track_mouse_event({ui::TME_HOVER, win.hwnd(), 250});
    EXPECT_EQ(ui::next_due(), 250);
    ui::set_timer(win.hwnd(), 1, 100);
    EXPECT_EQ(ui::next_due(), 100);
    ui::advance_clock(100);
    EXPECT_EQ(ui::next_due(), 200);  // the timer's next period
    ui::kill_timer(win.hwnd(), 1);
    EXPECT_EQ(ui::next_due(), 250);
    // The clock goes from 100 to 250, so the hover notice is delivered.
    ui::advance_clock(150);
    EXPECT_EQ(ui::next_due(), nothing);  // the hover notice came and ended its tracking
    // The timer set here is dropped when its window is destroyed, so nothing stays due.
    ui::set_timer(win.hwnd(), 2, 40);
    win.DestroyWindow();
    EXPECT_EQ(ui::next_due(), nothing);
}

// A popup menu's loop is a modal run: the host's loop between calls delivers nothing while
// it runs, and hears once when it has ended.
TEST_F(ServicesTest, APopupMenuRunCountsAsModal) {
    // `next_step` runs from inside the menu's loop and records the modal depth seen there. It
    // returns no step, so the menu closes with no choice, and the count checks that the end is
    // reported exactly once.
    struct watching_agent : ui::user_agent {
        int depth_seen = -1, ended = 0;
        std::optional<ui::agent_step> next_step(const ui::modal_view&) override {
            depth_seen = ui::modal_depth();
            return std::nullopt;
        }
        void step_failed(const ui::agent_step&, const std::string&) override {}
        void answered(const ui::modal_view&, const std::string&, bool) override {}
        void modal_runs_ended() override { ++ended; }
    };
    auto agent = std::make_shared<watching_agent>();
    ui::install_user_agent(agent);
    const ui::Hmenu menu = ui::create_popup_menu();
    ui::append_menu(menu, ui::MF_STRING, 5, "Five");
    // With TPM_RETURNCMD and no choice made, the result is 0.
    EXPECT_EQ(ui::track_popup_menu(menu, ui::TPM_RETURNCMD, 10, 10, win.hwnd()), 0);
    EXPECT_EQ(agent->depth_seen, 1);
    EXPECT_EQ(ui::modal_depth(), 0);
    EXPECT_EQ(agent->ended, 1);
}

TEST_F(ServicesTest, MouseHoverAndLeave) {
    ui::move_mouse({150, 150});
    ui::track_mouse_event({ui::TME_HOVER | ui::TME_LEAVE, win.hwnd(), 250});
    // One millisecond short of the hover time, so nothing is logged yet.
    ui::advance_clock(249);
    EXPECT_TRUE(win.log.empty());
    ui::advance_clock(1);
    // Leaving the window after the hover sends the leave notice, which also ends the tracking.
    ui::move_mouse({500, 500});
    ui::move_mouse({150, 150});  // no tracking asked again: no second leave
    ui::move_mouse({500, 500});
    EXPECT_EQ(win.log, (std::vector<std::string>{"hover at 250", "leave"}));
}

// A window that holds the capture gets the mouse's moves wherever the mouse is, until it
// lets go or ends.
TEST_F(ServicesTest, TheCaptureTakesTheMouseAnywhere) {
    recorder other;
    ui::create_params p;
    p.class_name = "STATIC";
    p.style = ui::WS_POPUP | ui::WS_VISIBLE;
    p.rect = {400, 100, 500, 200};
    ASSERT_TRUE(other.create(p));
    win.moves = other.moves = true;
    // `set_capture` returns the previous holder: 0 here, since nobody held the capture.
    EXPECT_EQ(ui::set_capture(win.hwnd()), 0u);
    ui::move_mouse({410, 120});  // over the other window: still ours, in our client coordinates
    // Handing the capture over tells the old holder which window took it.
    EXPECT_EQ(ui::set_capture(other.hwnd()), win.hwnd());
    // These coordinates are relative to the other window's origin (400,100): 120-400 = -280 and
    // 130-100 = 30.
    ui::move_mouse({120, 130});
    EXPECT_TRUE(ui::release_capture());
    // With no capture, the move goes to the window under the mouse, in that window's own client
    // coordinates.
    ui::move_mouse({130, 140});
    EXPECT_EQ(win.log, (std::vector<std::string>{"move 310,20", "capture to " + std::to_string(other.hwnd()), "move 30,40"}));
    EXPECT_EQ(other.log, (std::vector<std::string>{"move -280,30", "capture to 0"}));
    // Destroying the window that holds the capture leaves no holder.
    ui::set_capture(other.hwnd());
    other.DestroyWindow();
    EXPECT_EQ(ui::get_capture(), 0u);
}

// Each script line answers one `track_popup_menu` call, in order.
TEST_F(ServicesTest, PopupMenuChoices) {
    ui::Hmenu sub = ui::create_popup_menu();
    ui::append_menu(sub, ui::MF_STRING, 21, "&Blue");
    ui::Hmenu menu = ui::create_popup_menu();
    ui::append_menu(menu, ui::MF_STRING | ui::MF_CHECKED, 11, "Red");
    ui::append_menu(menu, ui::MF_SEPARATOR, 0, "");
    ui::append_menu(menu, ui::MF_STRING | ui::MF_GRAYED, 12, "Green");
    ui::append_menu(menu, ui::MF_POPUP, sub, "More");
    ui::Hbitmap swatch = ui::create_bitmap(gfx::raster(13, 13));
    EXPECT_TRUE(ui::set_menu_item_bitmaps(menu, 0, ui::MF_BYPOSITION, swatch, swatch));

    // "blue" finds "&Blue" in the submenu, so the match ignores the ampersand and the case. "11"
    // picks by id. "Green" is refused because the entry is grayed.
    auto script = ui::install_user_script("menu blue\nmenu 11\nmenu Green\n", "m.txt");
    EXPECT_EQ(ui::track_popup_menu(menu, ui::TPM_RETURNCMD, 5, 6, win.hwnd()), 21);
    // Without TPM_RETURNCMD the call returns 1 and posts WM_COMMAND 11, which `posted_count`
    // counts below.
    EXPECT_EQ(ui::track_popup_menu(menu, 0, 5, 6, win.hwnd()), 1);  // posts WM_COMMAND 11
    EXPECT_EQ(ui::track_popup_menu(menu, ui::TPM_RETURNCMD, 5, 6, win.hwnd()), 0);
    EXPECT_EQ(script->errors().at(0), "m.txt line 3: the menu entry 'Green' is disabled");
    ASSERT_EQ(ui::tracked_menus().size(), 3u);
    // Index 3 is "More", because the separator takes a position. The bitmaps were set by position
    // 0, which is "Red".
    EXPECT_EQ(ui::tracked_menus()[0].entries[0].checked, swatch);
    EXPECT_EQ(ui::tracked_menus()[0].entries[3].submenu[0].text, "&Blue");
    EXPECT_EQ(ui::posted_count(), 1u);
    // Destroying the menu also destroys the submenu attached with MF_POPUP.
    EXPECT_TRUE(ui::destroy_menu(menu));
    EXPECT_FALSE(ui::is_menu(sub));
}

TEST_F(ServicesTest, DroppedFilesReachOnlyWindowsThatAcceptThem) {
    // Until the window accepts files, a drop is refused and nothing is delivered.
    EXPECT_FALSE(ui::drop_files(win.hwnd(), {"/a/x.rpc"}));
    ui::drag_accept_files(win.hwnd(), true);
    EXPECT_TRUE(ui::drop_files(win.hwnd(), {"/a/x.rpc", "/b/y.RPC"}));
    EXPECT_EQ(win.log, (std::vector<std::string>{"drop 2 /b/y.RPC"}));
}

// A reset leaves nothing of the layer behind, and a handle from before it names nothing.
TEST_F(ServicesTest, ResetStartsAFreshLayer) {
    // Keeps the default colour so the test can check that reset brings it back.
    const ui::Color face = ui::sys_color(ui::COLOR_BTNFACE);
    ui::set_sys_color(ui::COLOR_BTNFACE, 0x123456);
    ui::set_cursor_pos({1, 2});
    ui::set_key_down(ui::VK_SHIFT, true);
    ui::set_clipboard_text("kept");
    ui::set_timer(win.hwnd(), 1, 100);
    ui::advance_clock(50);
    ui::track_popup_menu(ui::create_popup_menu(), ui::TPM_RETURNCMD, 0, 0, win.hwnd());
    ui::install_user_script("press OK\n", "left.txt");
    const ui::Hwnd old = win.hwnd();

    // Every setting above, the window, the pending timer, the tracked menu and the installed
    // script must be gone after this call.
    ui::reset();
    EXPECT_FALSE(ui::is_window(old));
    EXPECT_EQ(ui::sys_color(ui::COLOR_BTNFACE), face);
    EXPECT_EQ(ui::cursor_pos().x, 400);
    EXPECT_FALSE(ui::is_key_down(ui::VK_SHIFT));
    EXPECT_FALSE(ui::clipboard_text());
    EXPECT_EQ(ui::clock_ms(), 0);
    EXPECT_TRUE(ui::tracked_menus().empty());
    EXPECT_EQ(ui::modal_depth(), 0);
    EXPECT_EQ(ui::current_user_agent().peek_step(), nullptr);
    ui::window fresh;
    ui::create_params p;
    p.class_name = "STATIC";
    p.style = ui::WS_POPUP;
    ASSERT_TRUE(fresh.create(p));
    // Handles are not reused after a reset, so the old one cannot name the new window.
    EXPECT_NE(fresh.hwnd(), old);
    fresh.DestroyWindow();
}
