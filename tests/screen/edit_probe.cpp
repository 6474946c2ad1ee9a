// The dialog of the edit test: a one-line edit box holding "hello world", a multi-line one
// holding three lines, and OK, run modally on the desktop. It writes where its window is,
// the points a person aims at (desktop window coordinates): between "hel" and "lo", the
// middle of "world", between "second" and " row" and the start and end of "first" in the
// multi-line box, and OK; then each text as it changes (line ends written as '|'), and how
// the run ended.
#include <string>

#include "platform/gfx/text_font.h"
#include "platform/win/core/painting.h"
#include "probe_dialog.h"

namespace {

constexpr int ID_LINE = 100, ID_LINES = 101;

ui::dialog_template probe_template() {
    using namespace ui;
    dialog_template t = probe_frame("Edit probe", 160, 96);
    t.items = {
        {"EDIT", "hello world", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0, 7, 7, 146, 12, ID_LINE},
        {"EDIT", "first row\r\nsecond row\r\nthird row",
         WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN, 0, 7, 24, 146, 46, ID_LINES},
        {"BUTTON", "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 103, 76, 50, 14, IDOK},
    };
    return t;
}

std::string one_line(std::string text) {
    for (size_t at; (at = text.find("\r\n")) != std::string::npos;) text.replace(at, 2, "|");
    return text;
}

class probe_dialog : public ui::dialog {
public:
    probe_dialog() : dialog(ui::build_dialog_template(probe_template())) {}

protected:
    bool OnInitDialog() override {
        const ui::Rect frame = write_window_size(hwnd());
        // A point in a row of an edit box, `before` across from where its text starts.
        const auto aim = [&](const char* name, int id, int row, const std::string& before) {
            const ui::Hwnd edit = GetDlgItem(id);
            const gfx::text_font& font =
                gfx::font_for(ui::face_of(static_cast<ui::Hfont>(ui::send_message(edit, ui::WM_GETFONT))));
            const ui::Point p = ui::client_to_screen(edit, {1 + font.advance(before), 1 + row * font.height() + font.height() / 2});
            std::printf("%s %d %d\n", name, p.x - frame.left, p.y - frame.top);
        };
        aim("gap", ID_LINE, 0, "hel");
        aim("word", ID_LINE, 0, "hello wo");
        aim("row", ID_LINES, 1, "second");
        aim("first_start", ID_LINES, 0, "");
        aim("first_end", ID_LINES, 0, "first");
        write_middle("ok", GetDlgItem(ui::IDOK), frame);
        std::fflush(stdout);
        return dialog::OnInitDialog();
    }
    bool OnCommand(ui::Wparam w, ui::Lparam l) override {
        const unsigned id = ui::low_word(w);
        if ((id == ID_LINE || id == ID_LINES) && ui::high_word(w) == ui::EN_CHANGE) {
            std::printf("%s %s\n", id == ID_LINE ? "line" : "lines", one_line(ui::window_text(GetDlgItem(static_cast<int>(id)))).c_str());
            std::fflush(stdout);
            return true;
        }
        return dialog::OnCommand(w, l);
    }
};

}  // namespace

int main() {
    probe_dialog dlg;
    return run_probe_on_screen(dlg) ? 0 : 2;
}
