// The dialog of the tip test: an edit box, "Check" and OK. The mouse resting on the dialog
// itself shows a hover tip that never hides by itself (no timer), so only what the person
// does puts it away (or the mouse leaving, as for a dialog's items). "Check" asks in a
// message box without owner, as a plug-in's command asks before it overwrites a file. It
// writes where the dialog's free place, the edit box, "Check" and OK are (desktop window
// coordinates), "tip" each time the tip shows, "box <answer>" each time the box closes,
// and how the run ended.
#include <cstdio>

#include "dialogs/dlg_tip_window.h"
#include "platform/win/core/mouse.h"
#include "platform/win/dialogs/message_box.h"
#include "probe_dialog.h"

namespace {

constexpr int ID_TEXT = 100, ID_CHECK = 101;

ui::dialog_template probe_template() {
    using namespace ui;
    dialog_template t = probe_frame("Tip probe", 160, 80);
    t.items = {
        {"EDIT", "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0, 7, 7, 146, 12, ID_TEXT},
        {"BUTTON", "Check", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 49, 60, 50, 14, ID_CHECK},
        {"BUTTON", "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 103, 60, 50, 14, IDOK},
    };
    return t;
}

class probe_dialog : public ui::dialog {
public:
    probe_dialog() : dialog(ui::build_dialog_template(probe_template())) {}

protected:
    bool OnInitDialog() override {
        const ui::Rect frame = write_window_size(hwnd());
        const ui::Rect free = MapDialogRect({7, 30, 60, 50});
        const ui::Point rest = ui::client_to_screen(hwnd(), {(free.left + free.right) / 2, (free.top + free.bottom) / 2});
        std::printf("rest %d %d\n", rest.x - frame.left, rest.y - frame.top);
        write_middle("edit", GetDlgItem(ID_TEXT), frame);
        write_middle("check", GetDlgItem(ID_CHECK), frame);
        write_middle("ok", GetDlgItem(ui::IDOK), frame);
        std::fflush(stdout);
        tip_.create_tip(hwnd(), 0);
        return dialog::OnInitDialog();
    }
    bool OnWndMsg(unsigned msg, ui::Wparam w, ui::Lparam l, ui::Lresult* result) override {
        // As a dialog's items do: the hover is asked for once the mouse comes, and again
        // only after it left.
        if (msg == ui::WM_MOUSEMOVE && !tracking_) {
            ui::TRACKMOUSEEVENT request;
            request.dwFlags = ui::TME_HOVER | ui::TME_LEAVE;
            request.hwndTrack = hwnd();
            request.dwHoverTime = 250;
            tracking_ = ui::track_mouse_event(request);
        } else if (msg == ui::WM_MOUSELEAVE) {
            tracking_ = false;
            tip_.hide_tip();
        } else if (msg == ui::WM_MOUSEHOVER) {
            tip_.show_tip("A tip", {static_cast<int16_t>(ui::low_word(static_cast<uintptr_t>(l))),
                                    static_cast<int16_t>(ui::high_word(static_cast<uintptr_t>(l)))});
            std::puts("tip");
            std::fflush(stdout);
        }
        return dialog::OnWndMsg(msg, w, l, result);
    }
    bool OnCommand(ui::Wparam w, ui::Lparam l) override {
        if (ui::low_word(w) != ID_CHECK) return dialog::OnCommand(w, l);
        std::printf("box %d\n", ui::message_box(0, "The file exists. Overwrite it?", "Check", ui::MB_OKCANCEL));
        std::fflush(stdout);
        return true;
    }

private:
    CTipWnd tip_;
    bool tracking_ = false;
};

}  // namespace

int main() {
    probe_dialog dlg;
    return run_probe_on_screen(dlg) ? 0 : 2;
}
