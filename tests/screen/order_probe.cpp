// The windows of the desktop order test: a modal dialog "Order owner" with an edit box, a
// drop-down list and OK; over its upper right corner a modeless dialog "Order owned" that
// it owns, and over its lower left corner a modeless dialog "Order other" that nobody owns.
// It writes where the owner's controls and an empty spot of it are and where a point of
// each other dialog lies that nothing covers (desktop window coordinates of each), what
// the drop-down list tells its dialog, then how the run ended and what the edit box held.
#include <cstdio>
#include <memory>
#include <string>

#include "platform/win/controls/controls.h"
#include "probe_dialog.h"

namespace {

constexpr int ID_TEXT = 100, ID_COLOUR = 101;

ui::dialog_template owner_template() {
    using namespace ui;
    dialog_template t = probe_frame("Order owner", 200, 100);
    t.items = {
        {"EDIT", "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0, 7, 20, 110, 12, ID_TEXT},
        {"COMBOBOX", "", WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, 0, 7, 38, 60, 50, ID_COLOUR},
        {"BUTTON", "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 143, 80, 50, 14, IDOK},
    };
    return t;
}

// A modeless dialog without controls, placed by its upper left corner.
class side_dialog : public ui::dialog {
public:
    explicit side_dialog(const char* title) {
        ui::dialog_template t = probe_frame(title, 80, 40);
        t.style &= ~ui::DS_CENTER;
        set_template(ui::build_dialog_template(t));
    }
};

class owner_dialog : public ui::dialog {
public:
    owner_dialog() : dialog(ui::build_dialog_template(owner_template())) {}
    std::string text;

protected:
    bool OnInitDialog() override {
        const ui::Rect frame = ui::window_rect(hwnd());
        for (const char* entry : {"red", "green", "blue"})
            ui::send_message(GetDlgItem(ID_COLOUR), ui::CB_ADDSTRING, 0, reinterpret_cast<ui::Lparam>(entry));
        ui::send_message(GetDlgItem(ID_COLOUR), ui::CB_SETCURSEL, 0);
        owned_ = place(std::make_unique<side_dialog>("Order owned"), hwnd(), {frame.right - 60, frame.top - 30});
        other_ = place(std::make_unique<side_dialog>("Order other"), 0, {frame.left - 60, frame.bottom - 40});
        for (auto [name, id] : {std::pair{"edit", ID_TEXT}, std::pair{"colour", ID_COLOUR}, std::pair{"ok", ui::IDOK}}) {
            const ui::Rect r = ui::window_rect(GetDlgItem(id));
            std::printf("%s %d %d\n", name, (r.left + r.right) / 2 - frame.left, (r.top + r.bottom) / 2 - frame.top);
        }
        std::printf("empty %d %d\n", frame.width() / 2, frame.height() - 12);
        // Right of the owner's frame, and left of it: parts of theirs that nothing covers.
        const ui::Rect side = ui::window_rect(owned_->hwnd());
        std::printf("owned_free %d %d\nother_free 20 %d\n", side.width() - 20, side.height() - 10, side.height() - 10);
        std::fflush(stdout);
        return dialog::OnInitDialog();
    }
    bool OnCommand(ui::Wparam w, ui::Lparam l) override {
        if (ui::low_word(w) != ID_COLOUR) return dialog::OnCommand(w, l);
        if (ui::high_word(w) == ui::CBN_DROPDOWN) std::puts("dropped");
        if (ui::high_word(w) == ui::CBN_CLOSEUP) std::puts("closed");
        std::fflush(stdout);
        return true;
    }
    void OnOK() override {
        text = ui::window_text(GetDlgItem(ID_TEXT));
        dialog::OnOK();
    }

private:
    static std::unique_ptr<side_dialog> place(std::unique_ptr<side_dialog> dlg, ui::Hwnd owner, ui::Point at) {
        dlg->Create(owner);
        const ui::Rect r = ui::window_rect(dlg->hwnd());
        ui::move_window(dlg->hwnd(), {at.x, at.y, at.x + r.width(), at.y + r.height()});
        return dlg;
    }

    std::unique_ptr<side_dialog> owned_, other_;
};

}  // namespace

int main() {
    owner_dialog dlg;
    if (!run_probe_on_screen(dlg)) return 2;
    std::printf("text %s\n", dlg.text.c_str());
    return 0;
}
