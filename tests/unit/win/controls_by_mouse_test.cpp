// Windows and small controls under the person's mouse, delivered as the desktop delivers
// it: a pressed button that the mouse leaves, a slider's thumb dragged and its channel
// pressed, a window sized by its frame, and where a message box opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mouse_fixture.h"
#include "platform/win/agent/user_agent.h"
#include "platform/win/controls/controls.h"
#include "platform/win/core/metrics.h"
#include "platform/win/core/mouse.h"
#include "platform/win/core/mouse_buttons.h"
#include "platform/win/core/size_tracking.h"
#include "platform/win/core/standard_classes.h"
#include "platform/win/dialogs/message_box.h"
#include "platform/win/state_reset.h"
#include "platform/win/win_styles.h"

namespace {

using ui::Hwnd;
using ui::Point;

class controls_by_mouse : public mouse_window_test {
public:
    Hwnd child(const char* cls, ui::Rect r, uint32_t style = 0) { return mouse_window_test::child(cls, r, style, 7); }
    // The person's hand: down at the first point, through the others, up at the last.
    void drag(const std::vector<Point>& way) {
        ui::move_mouse(way.front());
        ui::press_mouse_button(ui::mouse_button::left, way.front(), ++time);
        for (size_t i = 1; i < way.size(); ++i) ui::move_mouse(way[i]);
        ui::release_mouse_button(ui::mouse_button::left, way.back());
    }
    // The scroll codes the parent got from a control, in order.
    std::vector<unsigned> scroll_codes() const {
        std::vector<unsigned> out;
        for (const delivered& d : seen)
            if (d.hwnd == top && d.msg == ui::WM_HSCROLL) out.push_back(ui::low_word(d.w));
        return out;
    }
    int clicks() const {
        int n = 0;
        for (const delivered& d : seen)
            n += d.hwnd == top && d.msg == ui::WM_COMMAND && ui::high_word(d.w) == ui::BN_CLICKED;
        return n;
    }

    int64_t time = 0;
};

TEST_F(controls_by_mouse, a_pressed_button_clicks_only_when_released_over_it) {
    const Hwnd button = child("BUTTON", {10, 40, 110, 70}, ui::BS_PUSHBUTTON);
    const Point inside = in(button, {50, 15}), outside = in(button, {200, 15}), beside = in(button, {-3, 15});
    const struct {
        const char* what;
        std::vector<Point> way;
        int clicks;
    } cases[] = {
        {"down and up on it", {inside, inside}, 1},
        {"up outside it", {inside, outside}, 0},
        {"up just left of it", {inside, beside}, 0},
        {"out and back in", {inside, outside, inside}, 1},
        {"down outside, up on it", {outside, inside}, 0},
    };
    for (const auto& c : cases) {
        seen.clear();
        drag(c.way);
        EXPECT_EQ(clicks(), c.clicks) << c.what;
        EXPECT_EQ(ui::get_capture(), 0u) << c.what;
        EXPECT_EQ(ui::send_message(button, ui::BM_GETSTATE) & ui::BST_PUSHED, 0) << c.what;
    }

    // While held it looks pushed only with the mouse over it.
    ui::move_mouse(inside);
    ui::press_mouse_button(ui::mouse_button::left, inside, time += 1000);
    EXPECT_EQ(ui::get_capture(), button);
    ui::move_mouse(outside);
    EXPECT_EQ(ui::send_message(button, ui::BM_GETSTATE) & ui::BST_PUSHED, 0);
    ui::move_mouse(inside);
    EXPECT_NE(ui::send_message(button, ui::BM_GETSTATE) & ui::BST_PUSHED, 0);
    // Another window taking the mouse ends the press without a click.
    seen.clear();
    ui::set_capture(top);
    ui::release_mouse_button(ui::mouse_button::left, inside);
    EXPECT_EQ(clicks(), 0);
    EXPECT_EQ(ui::send_message(button, ui::BM_GETSTATE) & ui::BST_PUSHED, 0);
    ui::release_capture();

    // The keyboard's click still clicks.
    seen.clear();
    ui::send_message(button, ui::BM_CLICK);
    EXPECT_EQ(clicks(), 1);
}

TEST_F(controls_by_mouse, a_check_box_left_while_pressed_keeps_its_check) {
    const Hwnd box = child("BUTTON", {10, 40, 110, 60}, ui::BS_AUTOCHECKBOX);
    drag({in(box, {5, 5}), in(box, {5, 50})});
    EXPECT_EQ(ui::send_message(box, ui::BM_GETCHECK), ui::BST_UNCHECKED);
    drag({in(box, {5, 5}), in(box, {6, 6})});
    EXPECT_EQ(ui::send_message(box, ui::BM_GETCHECK), ui::BST_CHECKED);
}

TEST_F(controls_by_mouse, a_slider_thumb_follows_the_mouse_and_its_channel_pages) {
    // 208 wide: a channel of 200 pixels from x = 4, two pixels a step over 0..100.
    const Hwnd slider = child(ui::TRACKBAR_CLASS, {10, 100, 218, 130});
    ui::send_message(slider, ui::TBM_SETPOS, 1, 20);
    const auto pos = [&] { return static_cast<int>(ui::send_message(slider, ui::TBM_GETPOS)); };
    const int thumb = 4 + 40;

    drag({in(slider, {thumb, 15}), in(slider, {thumb + 20, 15}), in(slider, {thumb + 60, 40}), in(slider, {thumb + 60, 15})});
    EXPECT_EQ(pos(), 50);
    EXPECT_EQ(scroll_codes(), (std::vector<unsigned>{ui::TB_THUMBTRACK, ui::TB_THUMBTRACK, ui::TB_THUMBPOSITION, ui::TB_ENDTRACK}));
    EXPECT_EQ(ui::get_capture(), 0u);

    // Taken off its middle, it keeps that offset; dragged past the end it stops there.
    seen.clear();
    drag({in(slider, {4 + 100 + 2, 15}), in(slider, {4 + 100 + 12, 15}), in(slider, {500, 15})});
    EXPECT_EQ(pos(), 100);
    bool tracked_55 = false;
    for (const delivered& d : seen)
        tracked_55 = tracked_55 || (d.msg == ui::WM_HSCROLL && ui::low_word(d.w) == ui::TB_THUMBTRACK && ui::high_word(d.w) == 55);
    EXPECT_TRUE(tracked_55);

    // A press on the channel moves a fifth of the range towards it, and the mouse then
    // drags nothing.
    const struct {
        int x;
        unsigned code;
        int after;
    } pages[] = {{20, ui::TB_PAGEUP, 80}, {20, ui::TB_PAGEUP, 60}, {190, ui::TB_PAGEDOWN, 80}};
    for (const auto& p : pages) {
        seen.clear();
        drag({in(slider, {p.x, 15}), in(slider, {p.x + 30, 15})});
        EXPECT_EQ(pos(), p.after) << p.x;
        EXPECT_EQ(scroll_codes(), (std::vector<unsigned>{p.code, ui::TB_ENDTRACK})) << p.x;
    }
}

TEST_F(controls_by_mouse, a_thick_frame_sizes_the_window_from_the_edges_it_holds) {
    const Hwnd frame = make({ui::DIALOG_CLASS, "Sizable", ui::WS_POPUP | ui::WS_VISIBLE | ui::WS_CAPTION | ui::WS_THICKFRAME,
                             0, {600, 200, 900, 500}});
    const int least_w = ui::get_system_metrics(ui::SM_CXMINTRACK), least_h = ui::get_system_metrics(ui::SM_CYMINTRACK);
    const struct {
        const char* edge;
        Point at;
        Point by;
        ui::Rect after;
    } cases[] = {
        {"right", {899, 350}, {40, 7}, {600, 200, 940, 500}},
        {"left", {600, 350}, {-25, 9}, {575, 200, 900, 500}},
        {"bottom", {750, 499}, {3, 30}, {600, 200, 900, 530}},
        {"top-left corner", {600, 200}, {10, 20}, {610, 220, 900, 500}},
        {"bottom-right corner", {899, 499}, {-50, 60}, {600, 200, 850, 560}},
        {"right, past the smallest", {899, 350}, {-1000, 0}, {600, 200, 600 + least_w, 500}},
        {"top, past the smallest", {750, 200}, {0, 1000}, {600, 500 - least_h, 900, 500}},
    };
    for (const auto& c : cases) {
        ui::move_window(frame, {600, 200, 900, 500});
        seen.clear();
        const Point to{c.at.x + c.by.x, c.at.y + c.by.y};
        drag({c.at, {c.at.x + c.by.x / 2, c.at.y + c.by.y / 2}, to});
        EXPECT_EQ(ui::window_rect(frame), c.after) << c.edge;
        bool sized = false;
        for (const delivered& d : seen) sized = sized || (d.hwnd == frame && d.msg == ui::WM_SIZE);
        EXPECT_TRUE(sized) << c.edge;
        EXPECT_EQ(ui::get_capture(), 0u) << c.edge;
    }
    // After the release the mouse sizes nothing; the caption moves the window, with a
    // sizing frame or without, and sizes none; a frame without the sizing style never sizes.
    ui::move_window(frame, {600, 200, 900, 500});
    ui::move_mouse({950, 350});
    EXPECT_EQ(ui::window_rect(frame), (ui::Rect{600, 200, 900, 500}));
    drag({{750, 210}, {700, 240}, {760, 265}});
    EXPECT_EQ(ui::window_rect(frame), (ui::Rect{610, 255, 910, 555}));
    EXPECT_EQ(ui::get_capture(), 0u);
    drag({{300, 110}, {280, 130}});
    EXPECT_EQ(ui::window_rect(top), (ui::Rect{80, 120, 480, 420}));
    drag({{479, 250}, {520, 250}});
    EXPECT_EQ(ui::window_rect(top), (ui::Rect{80, 120, 480, 420}));
}

// The desktop's window manager, where one moves windows: it takes the drags it is asked to
// take and writes down where each began.
struct mover_record {
    bool takes = false;
    std::vector<Point> asked;
};
mover_record& mover() {
    static mover_record record;
    return record;
}
bool record_move(Hwnd, Point pressed_at) {
    mover().asked.push_back(pressed_at);
    return mover().takes;
}

TEST_F(controls_by_mouse, where_the_desktop_moves_windows_a_caption_drag_is_its_only_past_the_drag_distance) {
    ui::install_desktop_mover(record_move);
    const ui::Rect place{100, 100, 500, 400};
    const struct {
        const char* what;
        bool takes;
        std::vector<Point> way;
        size_t asked;
        ui::Rect after;
    } cases[] = {
        {"a press and release together", true, {{300, 110}}, 0, place},
        {"a drag shorter than the distance", true, {{300, 110}, {302, 112}, {303, 107}}, 0, place},
        {"a drag the manager takes", true, {{300, 110}, {302, 110}, {320, 130}, {340, 150}}, 1, place},
        {"a drag it declines: the layer moves", false, {{300, 110}, {320, 130}, {340, 150}}, 1, {140, 140, 540, 440}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui::move_window(top, place);
        mover() = {c.takes, {}};
        drag(c.way);
        EXPECT_EQ(mover().asked.size(), c.asked);
        for (Point p : mover().asked) EXPECT_EQ(p, c.way.front());
        EXPECT_EQ(ui::window_rect(top), c.after);
        EXPECT_EQ(ui::get_capture(), 0u);
    }
    ui::install_desktop_mover(nullptr);
}

// Answers every box at once and writes down where each stood.
class box_watcher : public ui::user_agent {
public:
    std::optional<ui::agent_step> next_step(const ui::modal_view& view) override {
        places.push_back(ui::window_rect(view.window));
        return std::nullopt;
    }
    void step_failed(const ui::agent_step&, const std::string&) override {}
    void answered(const ui::modal_view&, const std::string&, bool) override {}
    std::vector<ui::Rect> places;
};

TEST_F(controls_by_mouse, a_message_box_opens_over_its_owner_inside_the_screen) {
    auto watcher = std::make_shared<box_watcher>();
    ui::install_user_agent(watcher);
    const ui::Rect screen = ui::screen().primary;
    const struct {
        const char* owner_place;
        ui::Rect owner;
    } cases[] = {
        {"in the middle", {300, 200, 900, 700}},
        {"at the right edge", {screen.right - 100, 300, screen.right + 300, 600}},
        {"above the top", {200, -400, 600, 40}},
    };
    for (const auto& c : cases) {
        ui::move_window(top, c.owner);
        watcher->places.clear();
        ui::message_box(top, "Over the owner", "Box", ui::MB_OK);
        ASSERT_EQ(watcher->places.size(), 1u);
        const ui::Rect box = watcher->places[0];
        const ui::Rect inside{screen.left, screen.top, screen.right - box.width(), screen.bottom - box.height()};
        const int x = std::clamp(c.owner.left + (c.owner.width() - box.width()) / 2, inside.left, inside.right);
        const int y = std::clamp(c.owner.top + (c.owner.height() - box.height()) / 2, inside.top, inside.bottom);
        EXPECT_EQ(box.left, x) << c.owner_place;
        EXPECT_EQ(box.top, y) << c.owner_place;
    }
    // A box without owner stands over the window the person works in.
    ui::move_window(top, {100, 100, 500, 400});
    ui::set_active_window(top);
    watcher->places.clear();
    ui::message_box(0, "No owner", "Box", ui::MB_OK);
    ASSERT_EQ(watcher->places.size(), 1u);
    EXPECT_NEAR(watcher->places[0].left + watcher->places[0].width() / 2, 300, 1);
    EXPECT_NEAR(watcher->places[0].top + watcher->places[0].height() / 2, 250, 1);
    ui::install_user_agent(nullptr);
}

}  // namespace
