// The person's mouse as the layer delivers it: where presses, moves, releases and the wheel
// go (capture, hit test, client or frame), which part of a window a point is on, and when
// a quick second press is a double click.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mouse_fixture.h"
#include "platform/win/controls/controls.h"
#include "platform/win/core/metrics.h"
#include "platform/win/core/mouse.h"
#include "platform/win/core/mouse_buttons.h"
#include "platform/win/core/standard_classes.h"
#include "platform/win/state_reset.h"
#include "platform/win/win_styles.h"

namespace {

using ui::Hwnd;
using ui::Point;

// Fixture that puts an edit, a push button, an up-down control and a list box into the dialog, so
// each test can press on children whose classes differ in how they take clicks, frame parts and
// the wheel.
class mouse_routing : public mouse_window_test {
public:
    void SetUp() override {
        mouse_window_test::SetUp();
        edit = child("EDIT", {10, 10, 110, 30}, ui::WS_BORDER);
        button = child("BUTTON", {10, 40, 110, 70});
        spin = child(ui::UPDOWN_CLASS, {120, 40, 140, 80});
        // An empty list box keeps its bar only with LBS_DISABLENOSCROLL.
        list = child("LISTBOX", {150, 10, 300, 150}, ui::WS_VSCROLL | ui::WS_BORDER | ui::LBS_DISABLENOSCROLL);
        // Making the children delivers messages of its own; clearing here lets presses_of and last
        // see only what the test itself caused.
        seen.clear();
    }
    // The messages of one kind each window got, in order.
    std::vector<unsigned> presses_of(Hwnd h) const {
        // Only left presses and left double clicks are kept, in delivery order, so a press that
        // the layer turned into a double click shows up as dbl where a plain press would be down.
        std::vector<unsigned> out;
        for (const delivered& d : seen)
            if (d.hwnd == h && (d.msg == ui::WM_LBUTTONDOWN || d.msg == ui::WM_LBUTTONDBLCLK)) out.push_back(d.msg);
        return out;
    }
    // Searches newest first across all windows and returns nullptr when no message of that kind
    // arrived, which is why callers assert non-null before reading fields.
    const delivered* last(unsigned msg) const {
        for (auto it = seen.rbegin(); it != seen.rend(); ++it)
            if (it->msg == msg) return &*it;
        return nullptr;
    }
    // The press carries the time used for double-click pairing; the release takes no time, so only
    // the press times of successive clicks decide pairing.
    void click(Point screen, int64_t time) {
        ui::press_mouse_button(ui::mouse_button::left, screen, time);
        ui::release_mouse_button(ui::mouse_button::left, screen);
    }

    Hwnd edit = 0, button = 0, spin = 0, list = 0;
};

// Short names so each case's expected list reads as one row.
constexpr unsigned down = ui::WM_LBUTTONDOWN, dbl = ui::WM_LBUTTONDBLCLK;

TEST_F(mouse_routing, a_quick_second_press_is_a_double_click_only_for_classes_that_take_them) {
    struct press {
        int64_t time;
        int dx;
    };
    struct case_row {
        const char* what;
        Hwnd mouse_routing::*target;
        std::vector<press> presses;
        std::vector<unsigned> expected;
    };
    // Times are offsets added to 10000 and dx shifts the second press sideways. The rows pin the
    // limits: 500 ms still pairs and 501 does not, 4 px off still pairs and 5 px does not. After a
    // double click the next quick press starts a new pair, so three clicks give down, dbl, down
    // and four give down, dbl, down, dbl.
    const std::vector<case_row> cases = {
        {"edit, three quick clicks", &mouse_routing::edit, {{0, 0}, {150, 0}, {300, 0}}, {down, dbl, down}},
        {"edit, four quick clicks", &mouse_routing::edit, {{0, 0}, {150, 0}, {300, 0}, {450, 0}}, {down, dbl, down, dbl}},
        {"edit, second click at the time limit", &mouse_routing::edit, {{0, 0}, {500, 0}}, {down, dbl}},
        {"edit, second click too late", &mouse_routing::edit, {{0, 0}, {501, 0}}, {down, down}},
        {"edit, second click 4 px off", &mouse_routing::edit, {{0, 0}, {100, 4}}, {down, dbl}},
        {"edit, second click 5 px off", &mouse_routing::edit, {{0, 0}, {100, 5}}, {down, down}},
        {"list box, two quick clicks", &mouse_routing::list, {{0, 0}, {150, 0}}, {down, dbl}},
        {"button, three quick clicks", &mouse_routing::button, {{0, 0}, {150, 0}, {300, 0}}, {down, down, down}},
        {"spin button, three quick clicks", &mouse_routing::spin, {{0, 0}, {150, 0}, {300, 0}}, {down, down, down}},
    };
    for (const case_row& c : cases) {
        // Rebuilding the layer per case keeps the last click of one case from pairing with the
        // first click of the next.
        TearDown();
        SetUp();
        // The member pointer is read after SetUp, because SetUp has just replaced every window
        // handle.
        const Hwnd target = this->*c.target;
        // For the first row this presses at times 10000, 10150 and 10300, all at client point (5,
        // 5).
        for (const press& p : c.presses) click(in(target, {5 + p.dx, 5}), 10000 + p.time);
        EXPECT_EQ(presses_of(target), c.expected) << c.what;
    }
}

// All three presses are 100 ms apart, yet the press on the list between them keeps the edit's
// second press a plain down rather than a double click.
TEST_F(mouse_routing, quick_presses_on_two_windows_are_two_single_clicks) {
    click(in(edit, {5, 5}), 1000);
    click(in(list, {5, 5}), 1100);
    click(in(edit, {5, 5}), 1200);
    EXPECT_EQ(presses_of(edit), (std::vector<unsigned>{down, down}));
    EXPECT_EQ(presses_of(list), (std::vector<unsigned>{down}));
}

TEST_F(mouse_routing, three_quick_clicks_on_a_spin_buttons_upper_half_step_three_times) {
    // Range 0 to 100, so three steps up from 0 read back as 3.
    ui::send_message(spin, ui::UDM_SETRANGE32, 0, 100);
    // Point (5, 3) is in the upper half of the 20 x 40 control. Since the up-down class gets no
    // double clicks, each of the three quick presses is a plain press and steps once.
    for (int i = 0; i < 3; ++i) click(in(spin, {5, 3}), 5000 + 150 * i);
    EXPECT_EQ(ui::send_message(spin, ui::UDM_GETPOS32), 3);
}

TEST_F(mouse_routing, the_default_hit_test_names_each_part_of_a_window) {
    // Sizing frame, both scroll bars and a system menu give this window resize edges, bars and a
    // close box.
    const Hwnd sized = make({"STATIC", "Sized",
                             ui::WS_POPUP | ui::WS_VISIBLE | ui::WS_CAPTION | ui::WS_SYSMENU | ui::WS_THICKFRAME |
                                 ui::WS_VSCROLL | ui::WS_HSCROLL,
                             0, {600, 100, 900, 300}});
    // A modal frame without WS_SYSMENU gives a frame that does not resize and a caption without a
    // close box.
    const Hwnd fixed = make({"STATIC", "Fixed", ui::WS_POPUP | ui::WS_VISIBLE | ui::WS_CAPTION | ui::DS_MODALFRAME, 0,
                             {600, 400, 900, 600}});
    // Points in window coordinates of a 300 x 200 window: a 4 px sizing frame, a 19 px
    // caption below it, bars along the right and bottom inner edges.
    struct point_case {
        const char* what;
        Hwnd window;
        Point at;
        int expected;
    };
    // The corner rows show that a corner answer reaches along the edge beyond the frame's own
    // width: (290, 1) is on the top edge but answers HTTOPRIGHT.
    const std::vector<point_case> cases = {
        {"client area", sized, {100, 100}, ui::HTCLIENT},
        {"vertical bar", sized, {290, 100}, ui::HTVSCROLL},
        {"horizontal bar", sized, {100, 190}, ui::HTHSCROLL},
        {"caption", sized, {100, 12}, ui::HTCAPTION},
        {"close box", sized, {285, 12}, ui::HTCLOSE},
        {"left edge", sized, {1, 100}, ui::HTLEFT},
        {"right edge", sized, {298, 100}, ui::HTRIGHT},
        {"top edge", sized, {150, 1}, ui::HTTOP},
        {"bottom edge", sized, {150, 198}, ui::HTBOTTOM},
        {"top left corner", sized, {1, 1}, ui::HTTOPLEFT},
        {"top edge near the right corner", sized, {290, 1}, ui::HTTOPRIGHT},
        {"left edge near the bottom corner", sized, {1, 190}, ui::HTBOTTOMLEFT},
        {"bottom right corner", sized, {298, 198}, ui::HTBOTTOMRIGHT},
        {"frame of a window that is not sized", fixed, {1, 100}, ui::HTBORDER},
        {"caption of a window without a close box", fixed, {285, 12}, ui::HTCAPTION},
        {"outside the window", fixed, {-5, 100}, ui::HTNOWHERE},
    };
    for (const point_case& c : cases) {
        // WM_NCHITTEST takes a screen point, so the window-relative case point is shifted by the
        // window's top-left corner.
        const ui::Rect r = ui::window_rect(c.window);
        const Point screen{r.left + c.at.x, r.top + c.at.y};
        EXPECT_EQ(ui::send_message(c.window, ui::WM_NCHITTEST, 0, ui::make_lparam(screen.x, screen.y)), c.expected)
            << c.what;
    }
}

TEST_F(mouse_routing, presses_go_to_the_client_area_or_the_frame_part_under_the_mouse) {
    const Point on_edit = in(edit, {7, 4});
    // The press returns the window it was delivered to, and a client press carries client
    // coordinates, here (7, 4).
    EXPECT_EQ(ui::press_mouse_button(ui::mouse_button::left, on_edit, 0), edit);
    ASSERT_NE(last(down), nullptr);
    EXPECT_EQ(last(down)->l, ui::make_lparam(7, 4));
    ui::release_mouse_button(ui::mouse_button::left, on_edit);

    // The list's own scroll bar is part of its frame.
    const ui::Rect lr = ui::window_rect(list);
    // Five pixels in from the list's right edge lies inside its vertical bar, so the press is a
    // frame press: the hit code goes in wparam, the screen point in lparam, and no client press
    // reaches the list.
    const Point on_bar{lr.right - 5, lr.top + 40};
    EXPECT_EQ(ui::press_mouse_button(ui::mouse_button::left, on_bar, 2000), list);
    const delivered* nc = last(ui::WM_NCLBUTTONDOWN);
    ASSERT_NE(nc, nullptr);
    EXPECT_EQ(nc->hwnd, list);
    EXPECT_EQ(nc->w, static_cast<ui::Wparam>(ui::HTVSCROLL));
    EXPECT_EQ(nc->l, ui::make_lparam(on_bar.x, on_bar.y));
    EXPECT_EQ(presses_of(list), std::vector<unsigned>{});
    ui::release_mouse_button(ui::mouse_button::left, on_bar);
    ASSERT_NE(last(ui::WM_NCLBUTTONUP), nullptr);
    EXPECT_EQ(last(ui::WM_NCLBUTTONUP)->w, static_cast<ui::Wparam>(ui::HTVSCROLL));

    // Moves over the caption are frame moves; over a control, client moves.
    const ui::Rect tr = ui::window_rect(top);
    // Ten pixels below the dialog's top is within its caption, so the move arrives as a frame move
    // with HTCAPTION.
    ui::move_mouse({tr.left + 50, tr.top + 10});
    ASSERT_NE(last(ui::WM_NCMOUSEMOVE), nullptr);
    EXPECT_EQ(last(ui::WM_NCMOUSEMOVE)->w, static_cast<ui::Wparam>(ui::HTCAPTION));
    ui::move_mouse(in(button, {3, 3}));
    ASSERT_NE(last(ui::WM_MOUSEMOVE), nullptr);
    EXPECT_EQ(last(ui::WM_MOUSEMOVE)->hwnd, button);
}

TEST_F(mouse_routing, the_capture_holder_gets_every_press_move_and_release_wherever_the_mouse_is) {
    ui::set_capture(edit);
    // With the capture set, even a point over no window is delivered to the edit.
    const Point far_off{50, 50};  // outside every window
    const Point edit_origin = in(edit, {0, 0});
    EXPECT_EQ(ui::press_mouse_button(ui::mouse_button::left, far_off, 0), edit);
    ui::move_mouse(in(button, {3, 3}));
    EXPECT_EQ(ui::release_mouse_button(ui::mouse_button::left, in(button, {3, 3})), edit);
    ASSERT_NE(last(down), nullptr);
    // The point is made relative to the edit's client origin, so it comes out negative here:
    // far_off lies above and left of the edit.
    EXPECT_EQ(last(down)->l, ui::make_lparam(far_off.x - edit_origin.x, far_off.y - edit_origin.y));
    EXPECT_EQ(last(ui::WM_MOUSEMOVE)->hwnd, edit);
    EXPECT_EQ(last(ui::WM_LBUTTONUP)->hwnd, edit);
    EXPECT_EQ(presses_of(button), std::vector<unsigned>{});
}

TEST_F(mouse_routing, a_release_goes_to_the_window_that_took_the_press_even_off_it) {
    // The release over the edit still goes to the button, the window that took the press.
    ui::press_mouse_button(ui::mouse_button::left, in(button, {5, 5}), 0);
    ui::release_mouse_button(ui::mouse_button::left, in(edit, {5, 5}));
    ASSERT_NE(last(ui::WM_LBUTTONUP), nullptr);
    EXPECT_EQ(last(ui::WM_LBUTTONUP)->hwnd, button);
}

TEST_F(mouse_routing, a_press_on_the_close_box_asks_the_window_to_close) {
    const ui::Rect tr = ui::window_rect(top);
    // Twelve pixels in from the right edge and down from the top; the assert checks the hit test
    // first so a wrong part is not reported as a missing WM_CLOSE.
    const Point box{tr.left + tr.width() - 12, tr.top + 12};
    ASSERT_EQ(ui::send_message(top, ui::WM_NCHITTEST, 0, ui::make_lparam(box.x, box.y)), ui::HTCLOSE);
    ui::press_mouse_button(ui::mouse_button::left, box, 0);
    ASSERT_NE(last(ui::WM_CLOSE), nullptr);
    EXPECT_EQ(last(ui::WM_CLOSE)->hwnd, top);
}

// The wheel turns what is under the mouse, not the control with the keyboard; a window
// that does not scroll passes it up.
TEST_F(mouse_routing, the_wheel_goes_to_the_window_under_the_mouse_and_up_to_the_window_that_takes_it) {
    struct wheel_case {
        const char* what;
        Hwnd mouse_routing::*over;
        bool edit_disabled;
        bool edit_captures;
        // Windows that hear WM_MOUSEWHEEL, in order; member pointers because each case rebuilds
        // the windows.
        std::vector<Hwnd mouse_routing::*> heard;
    };
    const std::vector<wheel_case> cases = {
        {"over the list, with the keyboard on the button", &mouse_routing::list, false, false, {&mouse_routing::list}},
        {"over the button, which does not scroll", &mouse_routing::button, false, false,
         {&mouse_routing::button, &mouse_routing::top}},
        {"over a disabled edit", &mouse_routing::edit, true, false, {&mouse_routing::top}},
        {"over the list, with the capture on the edit", &mouse_routing::list, false, true,
         {&mouse_routing::edit, &mouse_routing::top}},
    };
    for (const wheel_case& c : cases) {
        TearDown();
        SetUp();
        // The keyboard focus sits on the button in every case, so a wheel that followed the focus
        // would show up as a wrong first window.
        ui::set_focus(button);
        if (c.edit_disabled) ui::enable_window(edit, false);
        if (c.edit_captures) ui::set_capture(edit);
        // Cleared after the focus, enable and capture changes so only the wheel's own deliveries
        // are compared.
        seen.clear();
        const Point at = in(this->*c.over, {5, 5});
        // Two notches down; the high word of wparam then reads -240, and lparam keeps the same
        // screen point on every window it is passed up to.
        ui::roll_mouse_wheel(at, -2 * ui::WHEEL_DELTA);
        std::vector<Hwnd> got, expected;
        for (const delivered& d : seen)
            if (d.msg == ui::WM_MOUSEWHEEL) {
                got.push_back(d.hwnd);
                EXPECT_EQ(static_cast<int16_t>(ui::high_word(d.w)), -240) << c.what;
                EXPECT_EQ(d.l, ui::make_lparam(at.x, at.y)) << c.what;
            }
        for (Hwnd mouse_routing::*h : c.heard) expected.push_back(this->*h);
        EXPECT_EQ(got, expected) << c.what;
    }
}

}  // namespace
