// What the desktop tests' probes share: a centred modal dialog frame of their size and
// title, and the run of their dialog on the desktop, which writes how it ended.
#pragma once

#include <cstdio>

#include "platform/screen/screen_mode.h"
#include "platform/win/dialogs/dialog_template.h"
#include "platform/win/dialogs/window_object.h"
#include "platform/win/win_styles.h"

inline ui::dialog_template probe_frame(const char* title, int cx, int cy) {
    using namespace ui;
    dialog_template t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_VISIBLE;
    t.cx = cx, t.cy = cy;
    t.title = title;
    t.point_size = 8;
    t.face = "MS Shell Dlg";
    return t;
}

// Writes "window <width> <height>" of a probe's dialog window and answers its rectangle,
// from which the points a probe writes are measured.
inline ui::Rect write_window_size(ui::Hwnd dlg) {
    const ui::Rect frame = ui::window_rect(dlg);
    std::printf("window %d %d\n", frame.width(), frame.height());
    return frame;
}

// Writes "<name> <x> <y>": the middle of a control, in its dialog window's coordinates.
inline void write_middle(const char* name, ui::Hwnd control, const ui::Rect& frame) {
    const ui::Rect r = ui::window_rect(control);
    std::printf("%s %d %d\n", name, (r.left + r.right) / 2 - frame.left, (r.top + r.bottom) / 2 - frame.top);
}

// Runs the dialog modally on the desktop and writes "answer <result>"; without the screen
// mode it writes that it did not start and answers false.
inline bool run_probe_on_screen(ui::dialog& dlg) {
    if (!ui::start_screen_mode()) {
        std::puts("the screen mode did not start");
        return false;
    }
    std::printf("answer %d\n", static_cast<int>(dlg.DoModal()));
    ui::stop_screen_mode();
    return true;
}
