// The dialog of the desktop windows test: an edit box, a push button that counts its clicks,
// a slider that writes what it reports, a group of three radio buttons (the second checked)
// and OK. It writes where its controls are (desktop window coordinates), then how the run
// ended and which radio button was checked; then the text viewer opens over the desktop
// and, closed, the place and size it keeps. With the argument "viewer" only the viewer
// opens.
#include <cstdio>
#include <string>

#include "dialogs/bws_text_box.h"
#include "foundation/settings/bws_globals.h"
#include "platform/screen/screen_mode.h"
#include "platform/win/controls/controls.h"
#include "platform/win/core/window_system.h"
#include "probe_dialog.h"

namespace {

constexpr int ID_TEXT = 100, ID_PRESS = 101, ID_SLIDER = 102, ID_A = 103, ID_B = 104, ID_C = 105;

ui::dialog_template probe_template() {
    using namespace ui;
    dialog_template t = probe_frame("Windows probe", 160, 100);
    t.items = {
        {"EDIT", "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0, 7, 7, 146, 12, ID_TEXT},
        {"BUTTON", "Press", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 7, 22, 50, 14, ID_PRESS},
        {TRACKBAR_CLASS, "", WS_VISIBLE | WS_TABSTOP, 0, 7, 40, 146, 14, ID_SLIDER},
        // As dialogs describe radio buttons: the group's first starts it, none is a tab stop.
        {"BUTTON", "A", WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, 0, 7, 58, 40, 10, ID_A},
        {"BUTTON", "B", WS_VISIBLE | BS_AUTORADIOBUTTON, 0, 50, 58, 40, 10, ID_B},
        {"BUTTON", "C", WS_VISIBLE | BS_AUTORADIOBUTTON, 0, 93, 58, 40, 10, ID_C},
        {"BUTTON", "OK", WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 0, 103, 80, 50, 14, IDOK},
    };
    return t;
}

class windows_probe : public ui::dialog {
public:
    windows_probe() : dialog(ui::build_dialog_template(probe_template())) {}
    int clicks = 0;
    char radio = '-';

protected:
    bool OnInitDialog() override {
        const ui::Rect frame = ui::window_rect(hwnd());
        ui::send_message(GetDlgItem(ID_SLIDER), ui::TBM_SETPOS, 1, 20);
        ui::send_message(GetDlgItem(ID_B), ui::BM_SETCHECK, ui::BST_CHECKED);
        // The slider's channel runs 4 pixels inside its ends over 0..100.
        const ui::Rect s = ui::window_rect(GetDlgItem(ID_SLIDER));
        std::printf("channel %d %d %d\n", s.left + 4 - frame.left, s.right - 4 - frame.left, (s.top + s.bottom) / 2 - frame.top);
        for (auto [name, id] : {std::pair{"edit", ID_TEXT}, std::pair{"press", ID_PRESS}, std::pair{"ok", ui::IDOK}}) {
            const ui::Rect r = ui::window_rect(GetDlgItem(id));
            std::printf("%s %d %d %d\n", name, (r.left + r.right) / 2 - frame.left, (r.top + r.bottom) / 2 - frame.top,
                        r.width());
        }
        std::fflush(stdout);
        return dialog::OnInitDialog();
    }
    bool OnCommand(ui::Wparam w, ui::Lparam l) override {
        if (ui::low_word(w) != ID_PRESS) return dialog::OnCommand(w, l);
        std::printf("clicked %d\n", ++clicks);
        std::fflush(stdout);
        return true;
    }
    bool OnWndMsg(unsigned msg, ui::Wparam w, ui::Lparam l, ui::Lresult* result) override {
        if (msg != ui::WM_HSCROLL) return dialog::OnWndMsg(msg, w, l, result);
        std::printf("slid %u %d\n", ui::low_word(w), static_cast<int>(ui::send_message(GetDlgItem(ID_SLIDER), ui::TBM_GETPOS)));
        std::fflush(stdout);
        return true;
    }
    void OnOK() override {
        for (auto [id, name] : {std::pair{ID_A, 'A'}, std::pair{ID_B, 'B'}, std::pair{ID_C, 'C'}})
            if (ui::send_message(GetDlgItem(id), ui::BM_GETCHECK) == ui::BST_CHECKED) radio = name;
        dialog::OnOK();
    }
};

}  // namespace

int main(int argc, char** argv) {
    const bool viewer_only = argc > 1 && std::string(argv[1]) == "viewer";
    // One desktop session for the dialog and the viewer after it.
    if (!ui::start_screen_mode()) {
        std::puts("the screen mode did not start");
        return 2;
    }
    if (!viewer_only) {
        windows_probe dlg;
        std::printf("answer %d\n", static_cast<int>(dlg.DoModal()));
        std::printf("radio %c\n", dlg.radio);
        std::fflush(stdout);
    }
    // Over the desktop, as a plug-in's viewer opens in a plain Ruby process.
    cl_text_box viewer(ui::terminal_window(), "line one\nline two\nline three", "Probe text");
    cl_global_variable_array& globals = global_variables();
    std::printf("viewer %d %d %d %d\n", globals.get_global_int("icomm_text_box_dialog_x"),
                globals.get_global_int("icomm_text_box_dialog_y"), globals.get_global_int("icomm_text_box_dialog_wd"),
                globals.get_global_int("icomm_text_box_dialog_ht"));
    ui::stop_screen_mode();
    return 0;
}
