/*
 * Tests a tooltip control driven by the simulated clock. It covers the delay before a tip shows,
 * where the text comes from, what ends a tip, moving between tools, deactivation and removed
 * tools. `host_window` and `tool_window` both relay every message to the tooltip before their own
 * handling, the way real tool windows feed it mouse input. The host also answers TTN_NEEDTEXTA
 * through `answer` and counts the requests. The fixture builds the host, a topmost popup tooltip
 * owned by it and two buttons; table tests call `fresh` before each row so that every row starts
 * from a new layer.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "platform/win/core/metrics.h"
#include "platform/win/dialogs/dialogs.h"
#include "platform/win/core/mouse.h"
#include "platform/win/core/painting.h"
#include "platform/win/state_reset.h"
#include "platform/win/core/timers.h"
#include "platform/win/controls/tooltip.h"
#include "platform/win/win_styles.h"
#include "platform/win/dialogs/window_object.h"

namespace {

// A top-level window that answers its tools' text requests with `answer`.
// It passes its own mouse messages to the tooltip too.
class host_window : public ui::window {
public:
    // When empty, a text request goes unanswered and the tip text stays empty.
    std::function<void(ui::NMTTDISPINFOA&)> answer;
    int requests = 0;
    ui::Hwnd tooltip = 0;

protected:
    // Relaying first lets the tooltip see each mouse message before anything else. `header` is
    // read only for WM_NOTIFY, because || stops at the first true test.
    bool OnWndMsg(unsigned msg, ui::Wparam w, ui::Lparam l, ui::Lresult* result) override {
        ui::relay_to_tooltip(tooltip, hwnd(), msg, w, l);
        auto* header = reinterpret_cast<ui::NMHDR*>(l);
        if (msg != ui::WM_NOTIFY || header->code != ui::TTN_NEEDTEXTA) return ui::window::OnWndMsg(msg, w, l, result);
        ++requests;
        if (answer) answer(*reinterpret_cast<ui::NMTTDISPINFOA*>(l));
        *result = 0;
        return true;
    }
};

// A control that passes its mouse messages to the tooltip, as the windows of tools do.
class tool_window : public ui::window {
public:
    ui::Hwnd tooltip = 0;

protected:
    bool OnWndMsg(unsigned msg, ui::Wparam w, ui::Lparam l, ui::Lresult* result) override {
        ui::relay_to_tooltip(tooltip, hwnd(), msg, w, l);
        return ui::window::OnWndMsg(msg, w, l, result);
    }
};

class tooltip_control : public ::testing::Test {
protected:
    // The host's client area spans 300 x 200 from screen (100,100).
    void SetUp() override {
        ui::reset();
        ui::create_params h;
        h.class_name = "STATIC";
        h.style = ui::WS_POPUP | ui::WS_VISIBLE;
        h.rect = {100, 100, 400, 300};
        ASSERT_TRUE(host.create(h));
        ui::create_params t;
        t.class_name = ui::TOOLTIPS_CLASS;
        t.style = ui::WS_POPUP;
        t.exstyle = ui::WS_EX_TOPMOST;
        t.parent = host.hwnd();
        tooltip = ui::create_window(t);
        ASSERT_NE(tooltip, 0u);
        host.tooltip = tooltip;
        for (int i = 0; i < 2; ++i) {
            ui::create_params b;
            b.class_name = "BUTTON";
            b.style = ui::WS_CHILD | ui::WS_VISIBLE;
            // In host client coordinates, tool 0 covers x 10..90 and tool 1 covers x 110..190,
            // both at y 10..40.
            b.rect = {10 + 100 * i, 10, 90 + 100 * i, 40};
            b.parent = host.hwnd();
            b.id = 10 + i;
            ASSERT_TRUE(tools[i].create(b));
            tools[i].tooltip = tooltip;
        }
    }
    void TearDown() override {
        for (auto& t : tools) t.DestroyWindow();
        host.DestroyWindow();
        ui::reset();
    }

    // A new layer with a new host, tooltip and tools, for the next case of a table.
    void fresh() {
        // TearDown also resets the layer, so the timers and tools of the previous row are gone.
        TearDown();
        SetUp();
    }
    void add_tool(int i, const char* text) {
        ui::TOOLINFOA info;
        // With TTF_IDISHWND, `uId` holds the tool's window, so the tool's whole window is the tool
        // area.
        info.uFlags = ui::TTF_IDISHWND;
        info.hwnd = host.hwnd();
        info.uId = tools[i].hwnd();
        info.lpszText = text;
        ASSERT_EQ(ui::send_message(tooltip, ui::TTM_ADDTOOLA, 0, reinterpret_cast<ui::Lparam>(&info)), 1);
    }
    void move_onto(int i) { ui::move_mouse(ui::client_to_screen(tools[i].hwnd(), {20, 10})); }
    // Point (150,150) is below both buttons, which end at y 40.
    void move_onto_host() { ui::move_mouse(ui::client_to_screen(host.hwnd(), {150, 150})); }
    bool shown() const { return ui::is_window_visible(tooltip); }

    host_window host;
    tool_window tools[2];
    ui::Hwnd tooltip = 0;
};

TEST_F(tooltip_control, a_tip_shows_after_the_initial_delay_with_the_text_its_window_answers) {
    host.answer = [](ui::NMTTDISPINFOA& request) { std::strcpy(request.szText, "Saves the file"); };
    add_tool(0, ui::text_callback());
    move_onto(0);
    // The tip is what the clock waits for: a wait may sleep until it is due.
    EXPECT_EQ(ui::next_due(), ui::clock_ms() + 500);
    // After 499 ms the tip is not shown and the text has not been requested: the request comes
    // only when the tip is shown.
    ui::advance_clock(499);
    EXPECT_FALSE(shown());
    EXPECT_EQ(host.requests, 0);
    ui::advance_clock(1);
    ASSERT_TRUE(shown());
    EXPECT_EQ(ui::tooltip_text(tooltip), "Saves the file");
    EXPECT_EQ(host.requests, 1);
    // A popup of the host's, below the cursor, never under it.
    EXPECT_EQ(ui::owner_of(tooltip), host.hwnd());
    const ui::Rect tip = ui::window_rect(tooltip);
    // The tip sits below the cursor, so the window at the cursor is still the tool.
    EXPECT_EQ(tip.left, ui::cursor_pos().x);
    EXPECT_GT(tip.top, ui::cursor_pos().y);
    EXPECT_EQ(ui::window_from_point(ui::cursor_pos()), tools[0].hwnd());
    // Pale inside, dark frame, the text in the middle.
    const gfx::raster picture = ui::render_window(tooltip);
    // Raster pixels store blue, green and red in that order, hence the reversed indices.
    const uint8_t* inside = picture.at(1, 1);
    EXPECT_EQ(gfx::rgb(inside[2], inside[1], inside[0]), ui::sys_color(ui::COLOR_INFOBK));
    const uint8_t* frame = picture.at(0, 0);
    EXPECT_EQ(gfx::rgb(frame[2], frame[1], frame[0]), ui::sys_color(ui::COLOR_WINDOWFRAME));
}

TEST_F(tooltip_control, texts_come_stored_answered_or_pointed_at_and_an_empty_one_shows_nothing) {
    static const char pointed[] = "From the host's own string";
    const struct {
        const char* what;
        const char* stored;
        std::function<void(ui::NMTTDISPINFOA&)> answer;
        std::string shown;
    } cases[] = {
        {"stored", "Stored text", nullptr, "Stored text"},
        {"copied into the buffer", ui::text_callback(),
         [](ui::NMTTDISPINFOA& r) { std::memset(r.szText, 'x', sizeof r.szText); }, std::string(80, 'x')},
        {"pointed at", ui::text_callback(), [](ui::NMTTDISPINFOA& r) { r.lpszText = const_cast<char*>(pointed); },
         pointed},
        {"not answered", ui::text_callback(), nullptr, ""},
        {"answered with nothing", ui::text_callback(), [](ui::NMTTDISPINFOA& r) { r.lpszText = nullptr; }, ""},
    };
    for (const auto& c : cases) {
        fresh();
        host.answer = c.answer;
        add_tool(0, c.stored);
        move_onto(0);
        ui::advance_clock(500);
        EXPECT_EQ(shown(), !c.shown.empty()) << c.what;
        EXPECT_EQ(ui::tooltip_text(tooltip), c.shown) << c.what;
    }
}

TEST_F(tooltip_control, a_tip_ends_on_leave_click_key_pop_deactivation_or_after_its_time) {
    const struct {
        const char* what;
        std::function<void()> end;
    } cases[] = {
        {"the mouse goes to the host", [this] { move_onto_host(); }},
        {"the mouse goes to a window without a tip", [this] { move_onto(1); }},
        {"a button goes down",
         [this] { ui::send_message(tools[0].hwnd(), ui::WM_LBUTTONDOWN, 0, ui::make_lparam(20, 10)); }},
        {"the tool leaves", [this] { ui::send_message(tools[0].hwnd(), ui::WM_MOUSELEAVE); }},
        {"TTM_POP", [this] { ui::send_message(tooltip, ui::TTM_POP); }},
        {"TTM_ACTIVATE off", [this] { ui::send_message(tooltip, ui::TTM_ACTIVATE, 0); }},
        {"the pop-up time", [] { ui::advance_clock(5000); }},
        {"a key of the person's", [this] { ui::press_dialog_key(host.hwnd(), ui::VK_END); }},
    };
    // Each row shows the tip at 500 ms, ends it one way, then checks that both the visibility and
    // the text are cleared.
    for (const auto& c : cases) {
        fresh();
        add_tool(0, "Tip");
        move_onto(0);
        ui::advance_clock(500);
        ASSERT_TRUE(shown()) << c.what;
        c.end();
        EXPECT_FALSE(shown()) << c.what;
        EXPECT_EQ(ui::tooltip_text(tooltip), "") << c.what;
        // It does not come back while the mouse stays where it is.
        ui::advance_clock(10000);
        EXPECT_FALSE(shown()) << c.what;
    }
}

TEST_F(tooltip_control, moving_to_another_tool_starts_its_own_delay_and_an_inactive_control_shows_none) {
    add_tool(0, "First");
    add_tool(1, "Second");
    EXPECT_EQ(ui::send_message(tooltip, ui::TTM_GETTOOLCOUNT), 2);
    move_onto(0);
    // Moving to tool 1 after 300 ms restarts the delay. At 300 ms after the move nothing is shown;
    // 200 ms later, 500 ms after the move, "Second" shows.
    ui::advance_clock(300);
    move_onto(1);
    ui::advance_clock(300);
    EXPECT_FALSE(shown());
    ui::advance_clock(200);
    EXPECT_EQ(ui::tooltip_text(tooltip), "Second");

    // The shortest delay is the clock's shortest timer.
    ui::send_message(tooltip, ui::TTM_SETDELAYTIME, ui::TTDT_INITIAL, 1);
    move_onto(0);
    ui::advance_clock(10);
    EXPECT_EQ(ui::tooltip_text(tooltip), "First");

    // A deactivated tooltip shows nothing and leaves nothing pending, so `next_tooltip_due`
    // returns int64 max.
    ui::send_message(tooltip, ui::TTM_ACTIVATE, 0);
    EXPECT_FALSE(ui::tooltip_active(tooltip));
    move_onto(1);
    ui::advance_clock(1000);
    EXPECT_FALSE(shown());
    EXPECT_EQ(ui::next_tooltip_due(), std::numeric_limits<int64_t>::max());
}

TEST_F(tooltip_control, a_tool_removed_or_gone_shows_nothing) {
    add_tool(0, "Tip");
    move_onto(0);
    ui::TOOLINFOA info;
    info.hwnd = host.hwnd();
    info.uId = tools[0].hwnd();
    // The tool is removed before its delay runs out, so nothing ever shows.
    ui::send_message(tooltip, ui::TTM_DELTOOLA, 0, reinterpret_cast<ui::Lparam>(&info));
    EXPECT_EQ(ui::send_message(tooltip, ui::TTM_GETTOOLCOUNT), 0);
    ui::advance_clock(1000);
    EXPECT_FALSE(shown());

    add_tool(1, "Tip");
    move_onto(1);
    // The tool window is destroyed before its delay runs out.
    tools[1].DestroyWindow();
    ui::advance_clock(1000);
    EXPECT_FALSE(shown());
}

}  // namespace
