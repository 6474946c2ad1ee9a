// Activation and the order of top-level windows as a desktop keeps them: the activated
// window comes to the top with the windows it owns above it; when another program takes
// the keyboard the active window is told, loses its focus and capture, and gets the focus
// back when it is activated again; a window gets back its focus after a message box too,
// with or without owner. And the fewest desktop windows to raise for a new order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mouse_fixture.h"
#include "platform/screen/desktop_order.h"
#include "platform/win/agent/user_agent.h"
#include "platform/win/core/mouse.h"
#include "platform/win/core/window_system.h"
#include "platform/win/dialogs/message_box.h"

namespace {

using ui::Hwnd;

class activation : public mouse_window_test {
public:
    // A top-level window over the same spot as `top`, owned by `owner`.
    Hwnd window(const char* text, Hwnd owner) {
        return make({ui::DIALOG_CLASS, text, ui::WS_POPUP | ui::WS_VISIBLE | ui::WS_CAPTION, 0, {150, 150, 450, 350}, owner});
    }
    // Our top-level windows, bottom to top, by their texts.
    std::string order() const {
        std::string out;
        for (Hwnd h : ui::top_level_windows())
            if (h != ui::terminal_window()) out += ui::window_text(h);
        return out;
    }
    std::vector<unsigned> activation_messages(Hwnd h) const {
        std::vector<unsigned> out;
        for (const delivered& d : seen)
            if (d.hwnd == h && (d.msg == ui::WM_NCACTIVATE || d.msg == ui::WM_ACTIVATE || d.msg == ui::WM_KILLFOCUS ||
                                d.msg == ui::WM_SETFOCUS || d.msg == ui::WM_CAPTURECHANGED))
                out.push_back(d.msg);
        return out;
    }
};

TEST_F(activation, brings_the_window_up_with_its_owners_and_the_windows_it_owns) {
    ui::set_window_text(top, "T");
    const Hwnd a = window("A", top), b = window("B", a), c = window("C", 0), d = window("D", top);
    struct step {
        Hwnd activated;
        const char* order;
    };
    const step steps[] = {
        {c, "TABDC"},
        {top, "CTABD"},  // the owned windows, at any depth, stay above their owner
        {a, "CTDAB"},    // its owner comes too, and it is above the owner's other windows
        {d, "CTABD"},
        {c, "TABDC"},
        {b, "CTADB"},
    };
    for (const step& s : steps) {
        ui::set_active_window(s.activated);
        EXPECT_EQ(order(), s.order) << "after " << ui::window_text(s.activated);
    }
    // A point that all of them cover belongs to the top one.
    EXPECT_EQ(ui::window_from_point({200, 200}), b);
}

TEST_F(activation, another_program_takes_the_activation_and_gives_the_focus_back_with_it) {
    const Hwnd edit = child("EDIT", {10, 10, 110, 30}), button = child("BUTTON", {10, 40, 110, 70});
    ui::set_active_window(top);
    ui::set_focus(edit);
    ui::set_capture(button);  // a held press, or an open drop-down list
    seen.clear();

    ui::lose_activation();
    EXPECT_EQ(ui::active_window(), 0u);
    EXPECT_NE(ui::foreground_window(), top);  // the caption is drawn as inactive
    EXPECT_EQ(ui::focus(), 0u);
    EXPECT_EQ(ui::get_capture(), 0u);
    EXPECT_EQ(activation_messages(top), (std::vector<unsigned>{ui::WM_NCACTIVATE, ui::WM_ACTIVATE}));
    EXPECT_EQ(activation_messages(edit), (std::vector<unsigned>{ui::WM_KILLFOCUS}));
    EXPECT_EQ(activation_messages(button), (std::vector<unsigned>{ui::WM_CAPTURECHANGED}));
    for (const delivered& d : seen)
        if (d.hwnd == top && (d.msg == ui::WM_NCACTIVATE || d.msg == ui::WM_ACTIVATE)) {
            EXPECT_EQ(d.w, ui::WA_INACTIVE);
        }

    seen.clear();
    ui::set_active_window(top);
    EXPECT_EQ(ui::foreground_window(), top);
    EXPECT_EQ(ui::focus(), edit);
    EXPECT_EQ(activation_messages(top), (std::vector<unsigned>{ui::WM_NCACTIVATE, ui::WM_ACTIVATE}));
    EXPECT_EQ(activation_messages(edit), (std::vector<unsigned>{ui::WM_SETFOCUS}));
}

TEST_F(activation, the_focus_comes_back_only_to_the_window_that_had_it) {
    const Hwnd other = window("other", 0);
    struct case_ {
        const char* name;
        void (*between)(Hwnd edit);
        bool comes_back;
    };
    const case_ cases[] = {
        {"nothing between", [](Hwnd) {}, true},
        {"the control went", [](Hwnd e) { ui::destroy_window(e); }, false},
        {"the control was disabled", [](Hwnd e) { ui::enable_window(e, false); }, false},
    };
    for (const case_& c : cases) {
        SCOPED_TRACE(c.name);
        const Hwnd e = child("EDIT", {10, 10, 110, 30});
        ui::set_focus(e);
        ui::lose_activation();
        c.between(e);
        ui::set_active_window(top);
        EXPECT_EQ(ui::focus() == e && ui::is_window(e), c.comes_back);
    }
    // Another of our windows activated in between, which had no focus: each window keeps
    // its own.
    const Hwnd e = child("EDIT", {10, 10, 110, 30});
    ui::set_focus(e);
    ui::lose_activation();
    ui::set_active_window(other);
    EXPECT_EQ(ui::focus(), 0u);
    ui::set_active_window(top);
    EXPECT_EQ(ui::focus(), e);
}

TEST_F(activation, the_control_that_had_the_focus_gets_it_back_when_a_message_box_closes) {
    const Hwnd button = child("BUTTON", {10, 10, 110, 30});
    std::string said;
    ui::set_agent_output([&said](const std::string& text) { said += text; });
    for (const Hwnd owner : {top, Hwnd{0}}) {
        SCOPED_TRACE(owner ? "owned by the window" : "without owner");
        ui::set_active_window(top);
        ui::set_focus(button);
        // Without steps the box's run ends at once, as Escape ends it.
        EXPECT_EQ(ui::message_box(owner, "Overwrite?", "Check", ui::MB_OKCANCEL), ui::IDCANCEL);
        EXPECT_EQ(ui::active_window(), top);
        EXPECT_EQ(ui::focus(), button);
    }
    ui::set_agent_output(nullptr);
}

TEST(desktop_order, raises_the_fewest_windows_that_give_the_new_order) {
    struct case_ {
        std::vector<Hwnd> stacked, wanted, raised;
    };
    const case_ cases[] = {
        {{1, 2, 3}, {1, 2, 3}, {}},
        {{1, 2, 3}, {2, 3, 1}, {1}},
        {{1, 2, 3}, {3, 1, 2}, {1, 2}},  // the owner and its owned window came up together
        {{1, 2, 3}, {1, 3, 2}, {2}},
        {{1, 2, 3}, {3, 2, 1}, {2, 1}},
        {{}, {}, {}},
    };
    for (const case_& c : cases) EXPECT_EQ(ui::screen_detail::windows_to_raise(c.stacked, c.wanted), c.raised);
}

}  // namespace
