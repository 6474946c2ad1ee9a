// Inside an open popup menu: the keys a person presses, the row the mouse is over, the
// sub-menus that open and close, and the highlighted row's picture. The context-menu key
// and Shift+F10 ask the control with the focus for its context menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "agent_fixture.h"
#include "platform/win/agent/user_script.h"
#include "platform/win/core/metrics.h"
#include "platform/win/dialogs/dialog_template.h"
#include "platform/win/dialogs/dialogs.h"
#include "platform/win/dialogs/window_object.h"
#include "platform/win/menus/menu_navigation.h"
#include "platform/win/menus/menus.h"
#include "platform/win/win_styles.h"

namespace {

using MenuKeysTest = agent_test;

// New, Open, a separator, a greyed entry, a sub-menu, two entries marked by the same
// letter, Exit.
ui::Hmenu file_menu() {
    const ui::Hmenu recent = ui::create_popup_menu();
    ui::append_menu(recent, ui::MF_STRING, 41, "&One");
    ui::append_menu(recent, ui::MF_STRING, 42, "&Two");
    const ui::Hmenu menu = ui::create_popup_menu();
    ui::append_menu(menu, ui::MF_STRING, 1, "&New");
    ui::append_menu(menu, ui::MF_STRING, 2, "&Open");
    ui::append_menu(menu, ui::MF_SEPARATOR, 0, "");
    ui::append_menu(menu, ui::MF_STRING | ui::MF_GRAYED, 3, "&Greyed");
    ui::append_menu(menu, ui::MF_POPUP, recent, "&Recent");
    ui::append_menu(menu, ui::MF_STRING, 5, "&Save");
    ui::append_menu(menu, ui::MF_STRING, 6, "&Send");
    ui::append_menu(menu, ui::MF_STRING, 9, "E&xit");
    return menu;
}

// Each case presses its keys in the menu, then a step chooses Open. When the keys ended
// the menu, that step reaches a second menu; when they left it open, the first menu takes
// it and the second finds no step left.
TEST_F(MenuKeysTest, KeysMoveOpenCloseAndChoose) {
    const struct {
        const char* keys;
        int first, second;
        const char* what;
    } cases[] = {
        {"Down Enter", 1, 2, "Down lights the first row"},
        {"Down Down Enter", 2, 2, "and the next"},
        {"Up Enter", 9, 2, "Up from no row lights the last"},
        {"Down Up Enter", 9, 2, "Up from the first goes round to the last"},
        {"Up Down Enter", 1, 2, "Down from the last goes round to the first"},
        {"Down Down Down Enter", 2, 0, "the separator is skipped; Enter on a greyed row does nothing"},
        {"Down Down Down Down Enter Enter", 41, 2, "Enter opens a sub-menu on its first row"},
        {"Up Up Up Up Right Down Enter", 42, 2, "Right opens it too"},
        {"R Left Down Enter", 5, 2, "Left closes the sub-menu and keeps its row lit"},
        {"R Escape Down Enter", 5, 2, "Escape closes the sub-menu"},
        {"R Escape Escape", 0, 2, "a second Escape closes the menu"},
        {"Escape", 0, 2, "Escape on the menu closes it"},
        {"Alt", 0, 2, "Alt closes it"},
        {"R F10", 0, 2, "F10 closes it with its sub-menu"},
        {"Cancel", 0, 2, "Cancel closes it"},
        {"x", 9, 2, "a marked letter chooses its row"},
        {"R T", 42, 2, "in the sub-menu too"},
        {"S Enter", 5, 2, "a letter that marks two rows lights the first"},
        {"S S Enter", 6, 2, "then the next"},
        {"S S S Enter", 5, 2, "and round again"},
        {"G", 2, 0, "a marked greyed row is lit, not chosen"},
        {"Q", 2, 0, "a letter that marks no row does nothing"},
        {"Enter", 2, 0, "Enter with no row lit does nothing"},
        {"Left", 2, 0, "Left on the menu itself does nothing"},
        {"Down Right", 2, 0, "Right on an entry does nothing"},
    };
    const ui::Hmenu menu = file_menu();
    for (const auto& c : cases) {
        std::string script;
        for (size_t start = 0; start < std::string(c.keys).size();) {
            const std::string keys = c.keys;
            const size_t end = std::min(keys.find(' ', start), keys.size());
            script += "press " + keys.substr(start, end - start) + "\n";
            start = end + 1;
        }
        auto agent = ui::install_user_script(script + "menu Open\n", "keys.txt");
        EXPECT_EQ(ui::track_popup_menu(menu, ui::TPM_RETURNCMD, 10, 10, 0), c.first) << c.keys << ": " << c.what;
        EXPECT_EQ(ui::track_popup_menu(menu, ui::TPM_RETURNCMD, 10, 10, 0), c.second) << c.keys << ": " << c.what;
        EXPECT_TRUE(agent->errors().empty()) << c.keys << ": " << agent->errors().front();
    }
}

TEST_F(MenuKeysTest, AKeyThatIsNoneIsRefusedWhenTheScriptIsRead) {
    for (const char* known : {"press Shift+F10\n", "press menu\n", "press Alt\n", "press F10\n", "press x\n", "press 7\n"})
        EXPECT_NO_THROW(ui::install_user_script(known)) << known;
    for (const char* unknown : {"press Insert\n", "press xy\n", "press +\n", "press Ctrl+\n"})
        EXPECT_THROW(ui::install_user_script(unknown), std::exception) << unknown;
}

// The mouse lights the row it is over (a greyed one too, never a separator); a sub-menu
// opens when the mouse rests on its row or at a click, and one of another row closes
// when the mouse rests there.
TEST_F(MenuKeysTest, TheMouseLightsRowsAndOpensSubMenus) {
    ui::track_popup_menu(file_menu(), ui::TPM_RETURNCMD, 10, 10, 0);
    const std::vector<ui::menu_entry_record>& entries = ui::tracked_menus().back().entries;
    ui::menu_navigation menu(entries);
    auto lit = [&] {
        std::vector<std::pair<int, int>> rows;  // per level: its highlight, the row it opened from
        for (const ui::menu_level& level : menu.levels()) rows.emplace_back(level.highlight, level.opened_from);
        return rows;
    };
    using rows = std::vector<std::pair<int, int>>;
    menu.point_at(0, 2);
    EXPECT_EQ(lit(), (rows{{-1, -1}})) << "a separator is not lit";
    menu.point_at(0, 3);
    menu.click(0, 3);
    EXPECT_EQ(lit(), (rows{{3, -1}})) << "a greyed row is lit, and a click on it does nothing";
    EXPECT_EQ(menu.outcome(), ui::menu_outcome::open);
    menu.point_at(0, 4);
    EXPECT_EQ(lit(), (rows{{4, -1}})) << "the sub-menu waits for the mouse to rest";
    menu.settle(0);
    EXPECT_EQ(lit(), (rows{{4, -1}, {-1, 4}})) << "opened by the mouse, nothing is lit in it";
    menu.point_at(1, 1);
    menu.point_at(0, 5);
    EXPECT_EQ(lit(), (rows{{5, -1}, {1, 4}})) << "passing over another row leaves the sub-menu open";
    menu.point_at(0, 4);
    menu.settle(0);
    EXPECT_EQ(lit(), (rows{{4, -1}, {1, 4}})) << "resting on its own row again keeps it";
    menu.point_at(0, 6);
    menu.settle(0);
    EXPECT_EQ(lit(), (rows{{6, -1}})) << "resting on another row closes it";
    menu.point_at(0, -1);
    EXPECT_EQ(lit(), (rows{{-1, -1}})) << "off the menu nothing is lit";
    menu.click(0, 4);
    menu.point_at(1, -1);
    EXPECT_EQ(lit(), (rows{{4, -1}, {-1, 4}})) << "a click opens the sub-menu at once";
    menu.click(1, 1);
    EXPECT_EQ(menu.outcome(), ui::menu_outcome::chosen);
    EXPECT_EQ(menu.chosen_id(), 42u);
}

// The lit row is drawn in the highlight colours over the row's whole width; a greyed row
// keeps its grey text there, a lit entry's text is in the highlight text colour.
TEST_F(MenuKeysTest, TheLitRowIsDrawnInTheHighlightColours) {
    ui::track_popup_menu(file_menu(), ui::TPM_RETURNCMD, 10, 10, 0);
    const std::vector<ui::menu_entry_record>& entries = ui::tracked_menus().back().entries;
    const std::vector<ui::menu_row> rows = ui::menu_rows(entries);
    auto colour_at = [](const gfx::raster& picture, int x, int y) {
        const uint8_t* p = picture.at(x, y);
        return gfx::rgb(p[2], p[1], p[0]);
    };
    auto colours_in_row = [&](const gfx::raster& picture, const ui::menu_row& row) {
        std::vector<ui::Color> seen;
        for (int y = row.top; y < row.bottom; ++y)
            for (int x = ui::menu_margin + 1; x < picture.width - ui::menu_margin - 1; ++x)
                if (std::find(seen.begin(), seen.end(), colour_at(picture, x, y)) == seen.end())
                    seen.push_back(colour_at(picture, x, y));
        return seen;
    };
    auto holds = [](const std::vector<ui::Color>& seen, int colour) {
        return std::find(seen.begin(), seen.end(), ui::sys_color(colour)) != seen.end();
    };
    const gfx::raster plain = ui::render_menu(entries);
    const gfx::raster new_lit = ui::render_menu(entries, 0);
    const gfx::raster greyed_lit = ui::render_menu(entries, 3);
    const gfx::raster separator_lit = ui::render_menu(entries, 2);
    const int right = plain.width - ui::menu_margin - 3;
    EXPECT_EQ(colour_at(plain, right, (rows[0].top + rows[0].bottom) / 2), ui::sys_color(ui::COLOR_MENU));
    EXPECT_EQ(colour_at(new_lit, right, (rows[0].top + rows[0].bottom) / 2), ui::sys_color(ui::COLOR_HIGHLIGHT));
    EXPECT_EQ(colour_at(new_lit, right, (rows[1].top + rows[1].bottom) / 2), ui::sys_color(ui::COLOR_MENU));
    EXPECT_TRUE(holds(colours_in_row(new_lit, rows[0]), ui::COLOR_HIGHLIGHTTEXT));
    EXPECT_FALSE(holds(colours_in_row(new_lit, rows[0]), ui::COLOR_MENUTEXT));
    EXPECT_EQ(colour_at(greyed_lit, right, (rows[3].top + rows[3].bottom) / 2), ui::sys_color(ui::COLOR_HIGHLIGHT));
    EXPECT_TRUE(holds(colours_in_row(greyed_lit, rows[3]), ui::COLOR_GRAYTEXT));
    EXPECT_EQ(separator_lit.pixels, plain.pixels);
}

// A dialog that writes down every context-menu request that reaches it.
class requests_dialog : public ui::dialog {
public:
    static ui::dialog_template layout() {
        using namespace ui;
        dialog_template t;
        t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT | WS_VISIBLE;
        t.cx = 120, t.cy = 60;
        t.title = "Requests";
        t.point_size = 8;
        t.face = "MS Shell Dlg";
        t.items = {
            {"EDIT", "", WS_VISIBLE | WS_TABSTOP | WS_BORDER, 0, 7, 7, 100, 12, 101},
            {"BUTTON", "&Keep", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 7, 24, 60, 10, 102},
            {"BUTTON", "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 60, 40, 50, 14, IDCANCEL},
        };
        return t;
    }
    requests_dialog() : dialog(ui::build_dialog_template(layout())) {}
    std::vector<std::pair<int, ui::Lparam>> requests;  // the control's id, the message's point

protected:
    bool OnWndMsg(unsigned msg, ui::Wparam w, ui::Lparam l, ui::Lresult* result) override {
        if (msg == ui::WM_CONTEXTMENU) requests.emplace_back(ui::control_id(static_cast<ui::Hwnd>(w)), l);
        return dialog::OnWndMsg(msg, w, l, result);
    }
};

// The context-menu key and Shift+F10 send WM_CONTEXTMENU to the control with the focus
// (the dialog itself while none has it), made by the keyboard; a control that does not
// answer it leaves it to its dialog. F10 alone asks for nothing.
TEST_F(MenuKeysTest, TheContextMenuKeysAskTheFocusedControl) {
    ui::install_user_script("press Menu\npress Tab\npress Shift+F10\npress F10\npress Tab\npress Menu\npress Cancel\n");
    requests_dialog dlg;
    EXPECT_EQ(dlg.DoModal(), ui::IDCANCEL);
    EXPECT_EQ(dlg.requests, (std::vector<std::pair<int, ui::Lparam>>{{0, ui::context_menu_from_keys},
                                                                      {101, ui::context_menu_from_keys},
                                                                      {102, ui::context_menu_from_keys}}));
    EXPECT_EQ(ui::lparam_point(ui::context_menu_from_keys).x, -1);
    EXPECT_EQ(ui::lparam_point(ui::context_menu_from_keys).y, -1);
}

}  // namespace
