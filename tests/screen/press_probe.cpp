// A person's small dialog: an edit box labelled "&Name:", a check box "&Keep", a button
// "Note" and OK, run modally on the desktop. It writes where its caption bar starts and the
// middles of its controls (desktop window coordinates), then, as they happen, where the
// mouse moved to over the dialog ("mouse x y") and where each left press landed
// ("pressed x y"), the clicks on "Note", and at the end how the run ended, what the edit box
// held and whether "Keep" was checked. Where a compositor places the window and moves its
// own pointer, these lines tell the test where the library saw the mouse.
#include <string>
#include <utility>

#include "platform/win/core/metrics.h"
#include "platform/win/core/painting.h"
#include "probe_dialog.h"

namespace {

constexpr int ID_LABEL = 100, ID_NAME = 101, ID_KEEP = 102, ID_NOTE = 103;

ui::dialog_template probe_template() {
    using namespace ui;
    dialog_template t = probe_frame("Press probe", 160, 62);
    t.items = {
        {"STATIC", "&Name:", WS_VISIBLE, 0, 7, 9, 30, 8, ID_LABEL},
        {"EDIT", "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0, 40, 7, 113, 12, ID_NAME},
        {"BUTTON", "&Keep", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 7, 25, 60, 10, ID_KEEP},
        {"BUTTON", "Note", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 7, 41, 50, 14, ID_NOTE},
        {"BUTTON", "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 103, 41, 50, 14, IDOK},
    };
    return t;
}

class probe_dialog : public ui::dialog {
public:
    probe_dialog() : dialog(ui::build_dialog_template(probe_template())) {}
    std::string name;
    bool keep = false;

protected:
    bool OnInitDialog() override {
        const ui::Rect frame = write_window_size(hwnd());
        const ui::Rect bar = ui::caption_bar(hwnd());
        std::printf("caption %d %d\n", bar.left, bar.top);
        for (auto [name, id] : {std::pair{"edit", ID_NAME}, std::pair{"keep", ID_KEEP}, std::pair{"note", ID_NOTE},
                                std::pair{"ok", ui::IDOK}})
            write_middle(name, GetDlgItem(id), frame);
        std::fflush(stdout);
        // Every message of the dialog's windows passes here: the mouse's are written in the
        // dialog window's coordinates.
        const ui::Hwnd dlg = hwnd();
        ui::set_message_spy([dlg, last = ui::Point{-1, -1}](ui::Hwnd to, unsigned msg, ui::Wparam, ui::Lparam) mutable {
            if (to != dlg && !ui::is_child_of(dlg, to)) return;
            const ui::Rect at = ui::window_rect(dlg);
            const ui::Point p{ui::cursor_pos().x - at.left, ui::cursor_pos().y - at.top};
            if (msg == ui::WM_MOUSEMOVE && (p.x != last.x || p.y != last.y)) std::printf("mouse %d %d\n", p.x, p.y);
            else if (msg == ui::WM_LBUTTONDOWN) std::printf("pressed %d %d\n", p.x, p.y);
            else return;
            last = p;
            std::fflush(stdout);
        });
        return dialog::OnInitDialog();
    }
    bool OnCommand(ui::Wparam w, ui::Lparam l) override {
        if (ui::low_word(w) != ID_NOTE) return dialog::OnCommand(w, l);
        std::puts("note");
        std::fflush(stdout);
        return true;
    }
    void OnOK() override {
        name = ui::window_text(GetDlgItem(ID_NAME));
        keep = ui::send_message(GetDlgItem(ID_KEEP), ui::BM_GETCHECK) == ui::BST_CHECKED;
        dialog::OnOK();
    }
};

}  // namespace

int main() {
    probe_dialog dlg;
    if (!run_probe_on_screen(dlg)) return 2;
    std::printf("name %s\nkeep %d\n", dlg.name.c_str(), dlg.keep ? 1 : 0);
    return 0;
}
