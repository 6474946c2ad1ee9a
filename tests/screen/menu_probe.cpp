// The dialog of the desktop menu test: an edit box, a "Menu" button whose popup menu has
// entries, a separator, a greyed entry and a sub-menu, and OK, run modally on the desktop.
// A context-menu request that reaches the dialog opens a small menu: made by the keyboard
// at the lower left corner of the control with the focus, else at the mouse. It writes
// where its window and controls are (desktop window coordinates), the middles of the
// menu's rows from the menu's top, its highlight and menu colours, every request ("context
// <control id> <x> <y>" with the message's point) and each menu's choice.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/win/core/metrics.h"
#include "platform/win/menus/menus.h"
#include "probe_dialog.h"

namespace {

constexpr int ID_TEXT = 100, ID_MENU = 101, ID_COPY = 21, ID_PASTE = 22;

ui::dialog_template probe_template() {
    using namespace ui;
    dialog_template t = probe_frame("Menu probe", 160, 48);
    t.items = {
        {"EDIT", "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0, 7, 7, 146, 12, ID_TEXT},
        {"BUTTON", "Menu", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 7, 26, 50, 14, ID_MENU},
        {"BUTTON", "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 103, 26, 50, 14, IDOK},
    };
    return t;
}

struct entry {
    unsigned flags;
    unsigned id;
    const char* text;
};
// New, Open, a separator, a greyed entry, the sub-menu Recent (One, Two), Exit.
const std::vector<entry> file_entries = {{ui::MF_STRING, 1, "&New"},   {ui::MF_STRING, 2, "&Open"},
                                         {ui::MF_SEPARATOR, 0, ""},    {ui::MF_GRAYED, 3, "&Greyed"},
                                         {ui::MF_POPUP, 0, "&Recent"}, {ui::MF_STRING, 9, "E&xit"}};

ui::Hmenu file_menu() {
    const ui::Hmenu recent = ui::create_popup_menu();
    ui::append_menu(recent, ui::MF_STRING, 41, "&One");
    ui::append_menu(recent, ui::MF_STRING, 42, "&Two");
    const ui::Hmenu menu = ui::create_popup_menu();
    for (const entry& e : file_entries)
        ui::append_menu(menu, e.flags, e.flags & ui::MF_POPUP ? recent : e.id, e.text);
    return menu;
}

std::string hex(ui::Color c) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    return text;
}

class probe_dialog : public ui::dialog {
public:
    probe_dialog() : dialog(ui::build_dialog_template(probe_template())) {}

protected:
    bool OnInitDialog() override {
        const ui::Rect frame = ui::window_rect(hwnd());
        for (auto [name, id] : {std::pair{"edit", ID_TEXT}, std::pair{"menu", ID_MENU}, std::pair{"ok", ui::IDOK}})
            write_middle(name, GetDlgItem(id), frame);
        const ui::Rect edit = ui::window_rect(GetDlgItem(ID_TEXT));
        std::printf("edit_corner %d %d\n", edit.left - frame.left, edit.bottom - frame.top);
        std::vector<ui::menu_entry_record> records;
        for (const entry& e : file_entries) records.push_back({e.id, e.text, e.flags, 0, 0, {}});
        std::printf("rows");
        for (const ui::menu_row& r : ui::menu_rows(records)) std::printf(" %d", (r.top + r.bottom) / 2);
        std::printf("\ncolours %s %s\nok ready\n", hex(ui::sys_color(ui::COLOR_HIGHLIGHT)).c_str(),
                    hex(ui::sys_color(ui::COLOR_MENU)).c_str());
        std::fflush(stdout);
        return dialog::OnInitDialog();
    }
    bool OnCommand(ui::Wparam w, ui::Lparam l) override {
        if (ui::low_word(w) != ID_MENU) return dialog::OnCommand(w, l);
        const ui::Rect button = ui::window_rect(GetDlgItem(ID_MENU));
        track("menu", file_menu(), {button.left, button.bottom});
        return true;
    }
    bool OnWndMsg(unsigned msg, ui::Wparam w, ui::Lparam l, ui::Lresult* result) override {
        if (msg != ui::WM_CONTEXTMENU) return dialog::OnWndMsg(msg, w, l, result);
        const ui::Hwnd control = static_cast<ui::Hwnd>(w);
        const ui::Point at = ui::lparam_point(l);
        std::printf("context %d %d %d\n", ui::control_id(control), at.x, at.y);
        const ui::Rect r = ui::window_rect(control);
        const ui::Hmenu menu = ui::create_popup_menu();
        ui::append_menu(menu, ui::MF_STRING, ID_COPY, "&Copy");
        ui::append_menu(menu, ui::MF_STRING, ID_PASTE, "&Paste");
        track("context menu", menu, l == ui::context_menu_from_keys ? ui::Point{r.left, r.bottom} : at);
        *result = 0;
        return true;
    }

private:
    void track(const char* what, ui::Hmenu menu, ui::Point at) {
        std::fflush(stdout);
        std::printf("%s %d\n", what, ui::track_popup_menu(menu, ui::TPM_RETURNCMD, at.x, at.y, hwnd()));
        std::fflush(stdout);
        ui::destroy_menu(menu);
    }
};

}  // namespace

int main() {
    probe_dialog dlg;
    return run_probe_on_screen(dlg) ? 0 : 2;
}
