/*
 * Checks that dlg_item answers with the first direct child of a parent, in child order, whose id
 * matches, and 0 when there is none. The fixture gives each test a fresh layer with a parent and
 * six STATIC children with repeated ids. A table of destroys and GWLP_ID changes names the child
 * each id should find. Another test rules out grandchildren, top-level windows and destroyed
 * parents. A seeded random run compares dlg_item with a plain walk of children_of after every
 * step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/win/core/window_system.h"
#include "platform/win/state_reset.h"
#include "platform/win/win_styles.h"

namespace {

// Gives a child style when a parent is passed and a popup style otherwise, so make_window(0, 0)
// yields a top-level window.
ui::Hwnd make_window(ui::Hwnd parent, int id) {
    ui::create_params p;
    p.class_name = "STATIC";
    p.style = parent ? ui::WS_CHILD | ui::WS_VISIBLE : ui::WS_POPUP | ui::WS_VISIBLE;
    p.rect = {0, 0, 20, 10};
    p.parent = parent;
    p.id = id;
    return ui::create_window(p);
}

// The answer a dialog gave by walking its children: the first in order with the id.
ui::Hwnd first_child_with_id(ui::Hwnd parent, int id) {
    // Returns 0 when no direct child has the id; dlg_item must agree with this walk in the random
    // test.
    for (ui::Hwnd c : ui::children_of(parent))
        if (ui::control_id(c) == id) return c;
    return 0;
}

class ControlsById : public ::testing::Test {
protected:
    void SetUp() override { make_dialog(); }
    void TearDown() override { ui::reset(); }

    // A fresh layer with a dialog of six children, ids 5, 7, 5, 0xFFFF, 5, 0xFFFF (labels
    // share one id).
    void make_dialog() {
        ui::reset();
        dialog = make_window(0, 0);
        children.clear();
        // The vector keeps creation order, so a place in a case table is an index here: places 0,
        // 2 and 4 hold id 5, place 1 holds id 7, and places 3 and 5 hold the label id.
        for (int id : {5, 7, 5, 0xFFFF, 5, 0xFFFF}) children.push_back(make_window(dialog, id));
    }

    ui::Hwnd dialog = 0;
    std::vector<ui::Hwnd> children;
};

TEST_F(ControlsById, TheFirstChildInOrderWithTheIdAnswers) {
    // Each case changes the children, then names the child (by place) each id finds.
    struct change_case {
        std::string what;
        std::function<void(const std::vector<ui::Hwnd>&)> change;
        int finds_5, finds_7, finds_label;  // -1: none
    };
    const auto set_id = [](ui::Hwnd h, int id) { ui::set_window_long(h, ui::GWLP_ID, id); };
    // For example, in "an earlier child takes a later one's id" place 0 becomes 7 and comes before
    // place 1, so 7 finds place 0 and 5 falls to place 2.
    const std::vector<change_case> cases = {
        {"as made", [](const auto&) {}, 0, 1, 3},
        {"the first of a repeated id destroyed", [](const auto& c) { ui::destroy_window(c[0]); }, 2, 1, 3},
        {"a later one of a repeated id destroyed", [](const auto& c) { ui::destroy_window(c[2]); }, 0, 1, 3},
        {"every one of an id destroyed", [](const auto& c) { ui::destroy_window(c[1]); }, 0, -1, 3},
        {"the first one's id changed", [&](const auto& c) { set_id(c[0], 9); }, 2, 1, 3},
        {"an earlier child takes a later one's id", [&](const auto& c) { set_id(c[0], 7); }, 2, 0, 3},
        {"a later child takes an earlier one's id", [&](const auto& c) { set_id(c[4], 7); }, 0, 1, 3},
        {"the only one of an id changed away", [&](const auto& c) { set_id(c[1], 5); }, 0, -1, 3},
        {"an id set to the one it has", [&](const auto& c) { set_id(c[0], 5); }, 0, 1, 3},
        {"an id changed away and back", [&](const auto& c) { set_id(c[0], 8), set_id(c[0], 5); }, 0, 1, 3},
        {"a label destroyed", [](const auto& c) { ui::destroy_window(c[3]); }, 0, 1, 5},
    };
    for (const change_case& test : cases) {
        SCOPED_TRACE(test.what);
        // Rebuilt for each case so one change never carries into the next.
        make_dialog();
        test.change(children);
        const auto child = [&](int place) { return place < 0 ? 0 : children[static_cast<size_t>(place)]; };
        EXPECT_EQ(ui::dlg_item(dialog, 5), child(test.finds_5));
        EXPECT_EQ(ui::dlg_item(dialog, 7), child(test.finds_7));
        EXPECT_EQ(ui::dlg_item(dialog, 0xFFFF), child(test.finds_label));
    }
}

TEST_F(ControlsById, OnlyALiveParentsOwnChildrenAnswer) {
    const ui::Hwnd inner = make_window(children[1], 11);
    EXPECT_EQ(ui::dlg_item(dialog, 11), 0u) << "a grandchild is not the dialog's item";
    EXPECT_EQ(ui::dlg_item(children[1], 11), inner);
    EXPECT_EQ(ui::dlg_item(inner, 0), 0u) << "a window without children has no item";
    const ui::Hwnd top = make_window(0, 0);
    ui::set_window_long(top, ui::GWLP_ID, 5);
    EXPECT_EQ(ui::dlg_item(dialog, 5), children[0]) << "a top-level window given an id is no child";
    ui::destroy_window(children[1]);
    EXPECT_EQ(ui::dlg_item(children[1], 11), 0u) << "a destroyed parent has no items";
    ui::destroy_window(dialog);
    EXPECT_EQ(ui::dlg_item(dialog, 5), 0u);
    EXPECT_EQ(ui::dlg_item(0, 5), 0u);
}

// Children made, destroyed and given other ids at random: every id finds what a walk over
// the children finds.
TEST_F(ControlsById, AnyMixOfChangesAnswersAsTheWalk) {
    // The fixed seed makes every run take the same 400 steps, so a failure's step and id can be
    // reproduced.
    std::mt19937 random(47);
    std::uniform_int_distribution<int> ids(0, 6), steps(0, 2);
    for (int step = 0; step < 400; ++step) {
        const std::vector<ui::Hwnd> now = ui::children_of(dialog);
        // Picks a current child by remainder; the step is chosen equally among adding a child with
        // an id from 0 to 6, destroying one, and giving one a new id.
        const ui::Hwnd some = now.empty() ? 0 : now[random() % now.size()];
        switch (steps(random)) {
        case 0: make_window(dialog, ids(random)); break;
        case 1: ui::destroy_window(some); break;
        default: ui::set_window_long(some, ui::GWLP_ID, ids(random)); break;
        }
        // Ids 0 to 6 are every id the steps can give, so each one is checked after every step.
        for (int id = 0; id <= 6; ++id) ASSERT_EQ(ui::dlg_item(dialog, id), first_child_with_id(dialog, id)) << "step " << step << ", id " << id;
    }
}

}  // namespace
