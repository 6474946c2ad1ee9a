// The typed text of a combo box that takes typing, as a person edits it: the caret moves
// and typing, Delete and Backspace work where it stands; Shift with the arrows, Ctrl+A and
// the Tab that enters the box select; Ctrl+C, Ctrl+X and Ctrl+V use the clipboard. The box
// tells each change and keeps its text, its current entry and its own keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "combo_fixture.h"
#include "platform/win/core/metrics.h"
#include "platform/win/dialogs/user_actions.h"
#include "platform/win/dialogs/window_object.h"

namespace {

constexpr int ID_BEFORE = 101, ID_TYPED = 102, ID_AFTER = 103, ID_SIMPLE = 104;

class ComboFieldTest : public combo_dialog_test {
protected:
    void SetUp() override {
        open("Names",
             {
                 {"EDIT", "", ui::WS_VISIBLE | ui::WS_TABSTOP | ui::WS_BORDER, 0, 5, 5, 60, 12, ID_BEFORE},
                 {"COMBOBOX", "", ui::WS_VISIBLE | ui::WS_TABSTOP | ui::CBS_DROPDOWN | ui::CBS_AUTOHSCROLL, 0, 70, 5, 60,
                  50, ID_TYPED},
                 {"EDIT", "", ui::WS_VISIBLE | ui::WS_TABSTOP | ui::WS_BORDER, 0, 135, 5, 60, 12, ID_AFTER},
                 {"COMBOBOX", "", ui::WS_VISIBLE | ui::WS_TABSTOP | ui::CBS_SIMPLE, 0, 5, 30, 60, 50, ID_SIMPLE},
             });
        for (int id : {ID_TYPED, ID_SIMPLE})
            for (const char* entry : {"Ann", "Bob", "Bobby"}) add(id, entry);
    }

    ui::Hwnd field(int id) const { return ui::dlg_item(box(id), 1001); }
    size_t told(unsigned code) const { return static_cast<size_t>(std::count(notes.begin(), notes.end(), code)); }

    // A person's keys, as the keyboard delivers them: keys (with the control characters they
    // make) through the dialog, text to the window with the focus. "S-" holds Shift; "^A" is
    // Ctrl with a letter, which types its control character; any other word is typed as text.
    void keys(const std::vector<std::string>& words) const {
        struct named {
            const char* name;
            int vk;
        };
        static const named named_keys[] = {{"Left", ui::VK_LEFT},     {"Right", ui::VK_RIGHT}, {"Home", ui::VK_HOME},
                                           {"End", ui::VK_END},       {"Del", ui::VK_DELETE},  {"Tab", ui::VK_TAB},
                                           {"Down", ui::VK_DOWN},     {"Up", ui::VK_UP},       {"F4", ui::VK_F4},
                                           {"Enter", ui::VK_RETURN},  {"Esc", ui::VK_ESCAPE}};
        for (std::string word : words) {
            const bool shift = word.rfind("S-", 0) == 0;
            if (shift) word = word.substr(2);
            ui::set_key_down(ui::VK_SHIFT, shift);
            const auto key = std::find_if(std::begin(named_keys), std::end(named_keys),
                                          [&](const named& k) { return word == k.name; });
            if (key != std::end(named_keys)) {
                ui::press_dialog_key(dlg, key->vk, shift ? ui::with_shift : ui::no_modifier);
            } else if (word == "BS") {
                ui::press_dialog_key(dlg, ui::VK_BACK);
            } else if (word.size() == 2 && word[0] == '^') {
                ui::press_dialog_key(dlg, word[1], ui::with_ctrl);
            } else {
                for (char c : word) ui::send_message(ui::focus(), ui::WM_CHAR, static_cast<unsigned char>(c));
            }
        }
        ui::set_key_down(ui::VK_SHIFT, false);
    }
};

// Each case starts with "Bob" in the box, the focus in its field and the caret at the end.
TEST_F(ComboFieldTest, TheCaretMovesAndTypingWorksWhereItStands) {
    struct edit_case {
        const char* name;
        std::vector<std::string> keys;
        const char* text;
        int current;  // the entry with exactly that text, or -1
    };
    const edit_case cases[] = {
        {"typed in the middle", {"Left", "Left", "X"}, "BXob", -1},
        {"typed at the start", {"Home", "Z"}, "ZBob", -1},
        {"Right stops at the end", {"Home", "Right", "Right", "Right", "Right", "by"}, "Bobby", 2},
        {"Delete at the caret", {"Home", "Del"}, "ob", -1},
        {"Backspace at the caret", {"Left", "BS"}, "Bb", -1},
        {"Shift+Left selects what typing replaces", {"S-Left", "S-Left", "ill"}, "Bill", -1},
        {"Shift+Home selects to the start", {"Left", "S-Home", "Del"}, "b", -1},
        {"Ctrl+A selects all", {"Home", "^A", "Ann"}, "Ann", 0},
        {"Ctrl+C and Ctrl+V", {"^A", "^C", "End", "^V"}, "BobBob", -1},
        {"Ctrl+X and Ctrl+V", {"S-Left", "^X", "Home", "^V"}, "bBo", -1},
    };
    for (const edit_case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::set_window_text(box(ID_TYPED), "Bob");
        ui::set_focus(box(ID_TYPED));
        ASSERT_EQ(ui::focus(), field(ID_TYPED));
        ui::send_message(field(ID_TYPED), ui::EM_SETSEL, 3, 3);
        notes.clear();
        keys(c.keys);
        EXPECT_EQ(ui::window_text(box(ID_TYPED)), c.text);
        EXPECT_EQ(ui::window_text(field(ID_TYPED)), c.text);
        EXPECT_EQ(current(ID_TYPED), c.current);
        EXPECT_GE(told(ui::CBN_EDITCHANGE), 1u);
        EXPECT_EQ(told(ui::CBN_EDITCHANGE), told(ui::CBN_EDITUPDATE));
        EXPECT_EQ(told(ui::CBN_SELCHANGE), 0u);
    }
}

// Tab into the box selects its whole text, so typing replaces it; the box tells the focus
// coming and going once each, not the moves between itself and its field.
TEST_F(ComboFieldTest, TabSelectsTheWholeTextAndTheFocusIsToldOnce) {
    ui::set_window_text(box(ID_TYPED), "Bob");
    ui::set_focus(box(ID_BEFORE));
    notes.clear();
    keys({"Tab"});
    EXPECT_EQ(ui::focus(), field(ID_TYPED));
    keys({"Ann"});
    EXPECT_EQ(ui::window_text(box(ID_TYPED)), "Ann");
    EXPECT_EQ(current(ID_TYPED), 0);
    keys({"Tab"});
    EXPECT_EQ(ui::focus(), box(ID_AFTER));
    EXPECT_EQ(told(ui::CBN_SETFOCUS), 1u);
    EXPECT_EQ(told(ui::CBN_KILLFOCUS), 1u);
    keys({"S-Tab"});
    EXPECT_EQ(ui::focus(), field(ID_TYPED));
    uint32_t start = 9, end = 9;
    ui::send_message(field(ID_TYPED), ui::EM_GETSEL, reinterpret_cast<ui::Wparam>(&start), reinterpret_cast<ui::Lparam>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 3u);
}

// A dialog that moves the focus on as the box tells it came keeps it where it put it, told
// once: the box hands the focus to its field before it tells.
TEST_F(ComboFieldTest, TheDialogMayMoveTheFocusOnWhenTheBoxTellsItCame) {
    struct passing_on : ui::dialog {
        using dialog::dialog;
        int told = 0;
        bool OnCommand(ui::Wparam w, ui::Lparam l) override {
            if (ui::low_word(w) == ID_TYPED && ui::high_word(w) == ui::CBN_SETFOCUS) {
                ++told;
                ui::set_focus(GetDlgItem(ID_AFTER));
            }
            return dialog::OnCommand(w, l);
        }
    } moving(bytes);
    ASSERT_TRUE(moving.Create(0));
    ui::set_focus(moving.GetDlgItem(ID_TYPED));
    EXPECT_EQ(ui::focus(), moving.GetDlgItem(ID_AFTER));
    EXPECT_EQ(moving.told, 1);
}

// Up, Down, F4, and Enter and Escape with the list open, are the box's while the keyboard
// is in its field; the picked entry stands in the field all selected.
TEST_F(ComboFieldTest, TheBoxKeepsItsOwnKeysInTheField) {
    struct key_case {
        const char* name;
        std::vector<std::string> keys;
        const char* text;
        int current;
    };
    const key_case cases[] = {
        {"Down steps the closed box", {"Down"}, "Bob", 1},
        {"Up steps back", {"Down", "Down", "Up"}, "Bob", 1},
        {"F4 Down Enter picks from the list", {"F4", "Down", "Down", "Enter"}, "Bobby", 2},
        {"F4 Down Escape picks nothing", {"F4", "Down", "Esc"}, "Ann", 0},
        {"a picked entry is replaced by typing", {"Down", "Zed"}, "Zed", -1},
        {"the caret keys stay the field's", {"Left", "Left", "Left", "J"}, "JAnn", -1},
    };
    for (const key_case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::send_message(box(ID_TYPED), ui::CB_SETCURSEL, 0);
        ui::set_focus(box(ID_TYPED));
        ui::send_message(field(ID_TYPED), ui::EM_SETSEL, 3, 3);
        keys(c.keys);
        EXPECT_FALSE(ui::send_message(box(ID_TYPED), ui::CB_GETDROPPEDSTATE));
        EXPECT_FALSE(ui::dialog_ended(dlg));
        EXPECT_EQ(ui::window_text(box(ID_TYPED)), c.text);
        EXPECT_EQ(current(ID_TYPED), c.current);
    }
}

// What the box is told reaches its field, and what is typed reaches the box: its text, the
// agent's typing with the box's limit, and the case style of the box.
TEST_F(ComboFieldTest, TheBoxAndItsFieldKeepOneText) {
    for (int id : {ID_TYPED, ID_SIMPLE}) {
        SCOPED_TRACE(id);
        ui::send_message(box(id), ui::CB_SETCURSEL, 2);
        EXPECT_EQ(ui::window_text(field(id)), "Bobby");
        ui::set_window_text(box(id), "Ann");
        EXPECT_EQ(ui::window_text(field(id)), "Ann");
        EXPECT_EQ(current(id), 0);
        ui::send_message(box(id), ui::CB_RESETCONTENT);
        EXPECT_EQ(ui::window_text(field(id)), "");
        ui::send_message(box(id), ui::CB_LIMITTEXT, 4);
        EXPECT_EQ(ui::user_type_text(box(id), "Dora"), ui::typing::done);
        EXPECT_EQ(ui::user_type_text(box(id), "Doris"), ui::typing::beyond_limit);
        EXPECT_EQ(ui::window_text(box(id)), "Dora");
        ui::set_focus(box(id));
        keys({"Home", "^A", "Eve"});
        EXPECT_EQ(ui::window_text(box(id)), "Eve");
    }
}

// The box's kind and case style shape its field: a drop-down list has none and takes no
// typing; an upper-case box types capitals.
TEST_F(ComboFieldTest, TheKindAndCaseStyleOfTheBoxShapeItsField) {
    auto make = [&](int id, uint32_t style) {
        ui::create_params p;
        p.class_name = "COMBOBOX";
        p.parent = dlg;
        p.id = id;
        p.style = ui::WS_CHILD | ui::WS_VISIBLE | style;
        p.rect = {5, 70, 80, 130};
        return ui::create_window(p);
    };
    const ui::Hwnd list = make(105, ui::CBS_DROPDOWNLIST);
    EXPECT_EQ(ui::dlg_item(list, 1001), 0u);
    EXPECT_EQ(ui::user_type_text(list, "x"), ui::typing::not_typable);
    ui::destroy_window(list);
    const ui::Hwnd upper = make(106, ui::CBS_DROPDOWN | ui::CBS_UPPERCASE);
    ui::set_focus(upper);
    keys({"mixed Case"});
    EXPECT_EQ(ui::window_text(upper), "MIXED CASE");
}

}  // namespace
