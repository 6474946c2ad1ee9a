// The dialog of the screen-mode tests: an edit box, a drop-down list, a drop-down combo box
// that takes typing, a button that opens a popup menu, OK and Cancel, and a drop-down list
// of twelve sizes, longer than its window, run modally on the desktop. It writes where its
// window and controls are (desktop window coordinates; of the drop-down list also its box)
// where its caption bar starts and how wide a scroll bar is, what the drop-down lists tell their dialog and what is
// typed into the combo box as it happens, the menu entry chosen, then how the run ended,
// what the edit box held, the entry of the drop-down list and the combo box's text.
#include <cstdio>
#include <string>

#include "platform/win/core/metrics.h"
#include "platform/win/core/painting.h"
#include "platform/win/menus/menus.h"
#include "probe_dialog.h"

namespace {

constexpr int ID_TEXT = 100, ID_PICK = 101, ID_COLOUR = 102, ID_NAME = 103, ID_SIZE = 104, ID_FIRST = 11,
              ID_SECOND = 12;

ui::dialog_template probe_template() {
    using namespace ui;
    dialog_template t = probe_frame("Screen probe", 160, 70);
    t.items = {
        {"EDIT", "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0, 7, 7, 146, 12, ID_TEXT},
        {"COMBOBOX", "", WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, 0, 7, 20, 60, 50, ID_COLOUR},
        {"COMBOBOX", "", WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN, 0, 93, 20, 60, 50, ID_NAME},
        {"BUTTON", "Pick", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 7, 34, 38, 14, ID_PICK},
        {"BUTTON", "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 49, 34, 50, 14, IDOK},
        {"BUTTON", "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 103, 34, 50, 14, IDCANCEL},
        {"COMBOBOX", "", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, 7, 52, 60, 50, ID_SIZE},
    };
    return t;
}

class probe_dialog : public ui::dialog {
public:
    probe_dialog() : dialog(ui::build_dialog_template(probe_template())) {}
    std::string text, name;
    int colour = -1;

protected:
    bool OnInitDialog() override {
        const ui::Rect frame = ui::window_rect(hwnd());
        std::printf("window %d %d\n", frame.width(), frame.height());
        for (const char* entry : {"red", "green", "blue"})
            ui::send_message(GetDlgItem(ID_COLOUR), ui::CB_ADDSTRING, 0, reinterpret_cast<ui::Lparam>(entry));
        ui::send_message(GetDlgItem(ID_COLOUR), ui::CB_SETCURSEL, 0);
        for (const char* entry : {"Ann", "Bob"})
            ui::send_message(GetDlgItem(ID_NAME), ui::CB_ADDSTRING, 0, reinterpret_cast<ui::Lparam>(entry));
        for (int size = 1; size <= 12; ++size) {
            const std::string entry = "size " + std::to_string(size);
            ui::send_message(GetDlgItem(ID_SIZE), ui::CB_ADDSTRING, 0, reinterpret_cast<ui::Lparam>(entry.c_str()));
        }
        std::printf("bar %d\n", ui::get_system_metrics(ui::SM_CXVSCROLL));
        for (auto [name, id] : {std::pair{"edit", ID_TEXT}, std::pair{"colour", ID_COLOUR}, std::pair{"name", ID_NAME},
                                std::pair{"size", ID_SIZE}, std::pair{"pick", ID_PICK}, std::pair{"ok", ui::IDOK}}) {
            const ui::Rect r = ui::window_rect(GetDlgItem(id));
            std::printf("%s %d %d\n", name, (r.left + r.right) / 2 - frame.left, (r.top + r.bottom) / 2 - frame.top);
        }
        const ui::Rect bar = ui::caption_bar(hwnd());
        std::printf("caption %d %d\n", bar.left, bar.top);
        const ui::Rect box = ui::window_rect(GetDlgItem(ID_COLOUR));
        std::printf("colour_box %d %d %d %d\n", box.left - frame.left, box.top - frame.top, box.width(), box.height());
        std::fflush(stdout);
        return dialog::OnInitDialog();
    }
    bool OnCommand(ui::Wparam w, ui::Lparam l) override {
        if (ui::low_word(w) == ID_COLOUR || ui::low_word(w) == ID_NAME || ui::low_word(w) == ID_SIZE) {
            tell(ui::low_word(w), ui::high_word(w));
            return true;
        }
        if (ui::low_word(w) != ID_PICK) return dialog::OnCommand(w, l);
        const ui::Hmenu menu = ui::create_popup_menu();
        ui::append_menu(menu, ui::MF_STRING, ID_FIRST, "First");
        ui::append_menu(menu, ui::MF_STRING, ID_SECOND, "Second");
        const ui::Rect button = ui::window_rect(GetDlgItem(ID_PICK));
        std::printf("menu %d\n", ui::track_popup_menu(menu, ui::TPM_RETURNCMD, button.left, button.bottom, hwnd()));
        std::fflush(stdout);
        ui::destroy_menu(menu);
        return true;
    }
    void OnOK() override {
        text = ui::window_text(GetDlgItem(ID_TEXT));
        name = ui::window_text(GetDlgItem(ID_NAME));
        colour = static_cast<int>(ui::send_message(GetDlgItem(ID_COLOUR), ui::CB_GETCURSEL));
        dialog::OnOK();
    }

private:
    void tell(unsigned id, unsigned code) {
        const ui::Hwnd box = GetDlgItem(static_cast<int>(id));
        if (code == ui::CBN_DROPDOWN && id == ID_COLOUR) std::puts("dropped");
        if (code == ui::CBN_CLOSEUP && id == ID_COLOUR) std::puts("closed");
        if (code == ui::CBN_SELCHANGE && id == ID_COLOUR)
            std::printf("picked %d\n", static_cast<int>(ui::send_message(box, ui::CB_GETCURSEL)));
        if (code == ui::CBN_SELCHANGE && id == ID_SIZE) std::printf("sized %s\n", ui::window_text(box).c_str());
        if (code == ui::CBN_EDITCHANGE) std::printf("typed %s\n", ui::window_text(box).c_str());
        std::fflush(stdout);
    }
};

}  // namespace

int main() {
    probe_dialog dlg;
    if (!run_probe_on_screen(dlg)) return 2;
    std::printf("text %s\ncolour %d\nname %s\n", dlg.text.c_str(), dlg.colour, dlg.name.c_str());
    return 0;
}
