// Tests of an edit box in a dialog: a fresh window layer, and a dialog with the edit box
// (id 100) holding a text over a button (id 101) that can take the focus from it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "agent_fixture.h"
#include "platform/win/dialogs/dialogs.h"
#include "platform/win/win_styles.h"

struct edit_dialog {
    ui::Hwnd dlg = 0, edit = 0;
};

class edit_dialog_test : public agent_test {
protected:
    edit_dialog open_edit_dialog(uint32_t style, const std::string& text, int16_t width, int16_t height) {
        using namespace ui;
        dialog_template t;
        t.style = WS_POPUP | WS_CAPTION | DS_SETFONT | WS_VISIBLE;
        t.cx = 140, t.cy = 120;
        t.title = "Edit";
        t.point_size = 8;
        t.items = {{"EDIT", "", WS_VISIBLE | WS_BORDER | style, 0, 5, 5, width, height, 100},
                   {"BUTTON", "Other", WS_VISIBLE | WS_TABSTOP, 0, 5, 100, 40, 12, 101}};
        bytes = build_dialog_template(t);
        const Hwnd dlg = create_dialog_indirect(bytes.data(), bytes.size(), 0);
        const Hwnd edit = dlg_item(dlg, 100);
        set_window_text(edit, text);
        return {dlg, edit};
    }

    std::vector<uint8_t> bytes;
};
