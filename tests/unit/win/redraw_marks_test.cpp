// The redraw mark of each top-level window: what sets it (a message to the window or one in
// it, a change of a record without a message, the owner's change for the popups it owns),
// what leaves other windows alone, and that taking it clears it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "mouse_fixture.h"
#include "platform/win/core/scroll_bars.h"
#include "platform/win/core/window_system.h"

namespace {

using ui::Hwnd;

class redraw_marks : public mouse_window_test {
public:
    void SetUp() override {
        mouse_window_test::SetUp();
        box = child("BUTTON", {10, 10, 100, 30}, ui::BS_AUTOCHECKBOX);
        popup = make({"STATIC", "", ui::WS_POPUP | ui::WS_VISIBLE, 0, {120, 120, 200, 140}, top});
        other = make({ui::DIALOG_CLASS, "Other", ui::WS_POPUP | ui::WS_VISIBLE | ui::WS_CAPTION, 0, {600, 100, 800, 300}});
        for (Hwnd h : {top, popup, other}) ui::take_redraw_mark(h);
    }
    // Which of the three top-level windows are marked, as "top popup other" letters.
    std::string marked() {
        std::string out;
        for (auto [h, name] : {std::pair{top, 't'}, std::pair{popup, 'p'}, std::pair{other, 'o'}})
            if (ui::take_redraw_mark(h)) out += name;
        return out;
    }
    Hwnd box = 0, popup = 0, other = 0;
};

TEST_F(redraw_marks, a_change_marks_its_top_level_window_and_the_popups_it_owns) {
    const struct {
        const char* what;
        std::function<void(redraw_marks&)> change;
        const char* marked;
    } cases[] = {
        {"a message to a control", [](redraw_marks& t) { ui::send_message(t.box, ui::BM_SETCHECK, ui::BST_CHECKED); }, "tp"},
        {"a message to the owned popup alone", [](redraw_marks& t) { ui::set_window_text(t.popup, "tip"); }, "p"},
        {"a style set without a message", [](redraw_marks& t) { ui::set_window_style(t.box, ui::WS_CHILD); }, "tp"},
        {"a text stored without a message", [](redraw_marks& t) { ui::store_text(t.box, "Keep"); }, "tp"},
        {"a scroll bar's position", [](redraw_marks& t) {
             ui::SCROLLINFO info{};
             info.fMask = ui::SIF_RANGE | ui::SIF_POS;
             info.nMax = 10;
             info.nPos = 3;
             ui::set_scroll_info(t.other, ui::SB_VERT, info);
         }, "o"},
        {"a window invalidated by hand", [](redraw_marks& t) { ui::invalidate_window(t.other); }, "o"},
        {"nothing", [](redraw_marks&) {}, ""},
    };
    for (const auto& c : cases) {
        c.change(*this);
        EXPECT_EQ(marked(), c.marked) << c.what;
        EXPECT_EQ(marked(), "") << c.what << ": the marks were taken";
    }
}

}  // namespace
