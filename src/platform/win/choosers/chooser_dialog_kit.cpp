/*
 * Builds the frame every chooser dialog shares and runs it modally. chooser_template and
 * add_control assemble a dialog_template, and run_chooser_dialog turns it into bytes and hands
 * them, with the handler, to dialog_box_indirect. chooser_handler::window_proc routes OK, Cancel
 * and other notifications to the subclass's hooks. On WM_INITDIALOG it also registers dialog step
 * rules, so the agent's 'choose' step fills the dialog in and then presses OK. The colour helpers
 * convert between script text and COLORREF values, with red in the low byte.
 */
#include <cstdio>

#include "platform/win/choosers/chooser_dialogs.h"
#include "platform/win/dialogs/dialog_player.h"
#include "platform/win/dialogs/dialogs.h"
#include "platform/win/win_styles.h"

namespace ui {

dialog_template chooser_template(const std::string& title, int16_t cx, int16_t cy) {
    dialog_template tpl;
    tpl.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_VISIBLE;
    tpl.title = title;
    tpl.cx = cx;
    tpl.cy = cy;
    tpl.point_size = 8;
    tpl.face = "MS Shell Dlg";
    return tpl;
}

void add_control(dialog_template& tpl, const char* class_name, const std::string& text, uint32_t style, int16_t x,
                 int16_t y, int16_t cx, int16_t cy, int id) {
    // WS_CHILD and WS_VISIBLE are added to every control, so callers pass only the class-specific
    // styles.
    tpl.items.push_back({class_name, text, WS_CHILD | WS_VISIBLE | style, 0, x, y, cx, cy, id});
}

Lresult chooser_handler::window_proc(Hwnd dlg, unsigned msg, Wparam w, Lparam l) {
    switch (msg) {
    case WM_INITDIALOG: {
        // dlg_ must be set before init() and before any step rule runs, since both reach controls
        // through dlg_item(dlg_, ...).
        dlg_ = dlg;
        init();
        dialog_step_rules rules;
        rules.kind = kind();
        // Only 'choose' steps are claimed; returning false leaves other verbs to the generic
        // dialog step handling. After fill_in succeeds, OK is pressed through accept(). If the
        // dialog is still open afterwards, accept refused the input, and the status line's text
        // becomes the step's error.
        rules.special = [this](Hwnd, const agent_step& step, std::string& error) {
            if (step.verb != step_verb::choose) return false;
            error = fill_in(step);
            if (error.empty()) accept();
            if (error.empty() && !dialog_ended(dlg_)) error = window_text(dlg_item(dlg_, chooser_status_id));
            return true;
        };
        rules.answer_text = [this](int result) { return result == IDOK ? answer_text() : "Cancel"; };
        set_dialog_step_rules(dlg, std::move(rules));
        return 0;
    }
    case WM_COMMAND:
        // OK goes through accept so the subclass can check its input first; Cancel ends at once
        // with IDCANCEL.
        if (low_word(w) == IDOK) accept();
        else if (low_word(w) == IDCANCEL) end_dialog(dlg, IDCANCEL);
        else command(static_cast<int>(low_word(w)), high_word(w));
        return 1;
    default: return def_window_proc(dlg, msg, w, l);
    }
}

void chooser_handler::set_status(const std::string& text) { set_window_text(dlg_item(dlg_, chooser_status_id), text); }

int run_chooser_dialog(const dialog_template& tpl, Hwnd owner, chooser_handler& handler) {
    // bytes stays alive for the whole modal run, which returns the code later passed to
    // end_dialog.
    const std::vector<uint8_t> bytes = build_dialog_template(tpl);
    return dialog_box_indirect(bytes.data(), bytes.size(), owner, &handler);
}

std::optional<uint32_t> parse_script_color(const std::string& text) {
    unsigned r = 0, g = 0, b = 0;
    char end = 0;
    // The hex form needs exactly six hex digits after '#'; the character check rejects signs or
    // spaces that %2x would otherwise accept. Example: "#FF8000" reads r=255, g=128, b=0 and gives
    // 0x0080FF.
    if (text.size() == 7 && text[0] == '#' &&
        text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos &&
        std::sscanf(text.c_str() + 1, "%2x%2x%2x", &r, &g, &b) == 3)
        return r | g << 8 | b << 16;
    // Only digits and commas are allowed, and the trailing %c must find nothing, so the count is 3
    // only when the text ends right after blue. "255,128,0" gives 0x0080FF; "1,2,3,4" counts 4 and
    // fails; "256,0,0" fails the range check.
    if (text.find_first_not_of("0123456789,") == std::string::npos &&
        std::sscanf(text.c_str(), "%3u,%3u,%3u%c", &r, &g, &b, &end) == 3 && r < 256 && g < 256 && b < 256)
        return r | g << 8 | b << 16;
    return std::nullopt;
}

std::string color_text(uint32_t colorref) {
    char buffer[32];
    // Example: 0x0080FF prints "255,128,0".
    std::snprintf(buffer, sizeof buffer, "%u,%u,%u", colorref & 0xFF, colorref >> 8 & 0xFF, colorref >> 16 & 0xFF);
    return buffer;
}

}  // namespace ui
