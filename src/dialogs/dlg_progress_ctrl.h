// The platform's progress bar as the dialogs use it: a range and a position, through its
// messages.
#pragma once

#include <cstdint>

#include "platform/win/core/window_system.h"

class cl_progress_ctrl {
public:
    explicit cl_progress_ctrl(ui::Hwnd hwnd) : hwnd_(hwnd) {}

    ui::Hwnd hwnd() const { return hwnd_; }
    void set_range32(int low, int high) const {
        ui::send_message(hwnd_, ui::PBM_SETRANGE32, static_cast<ui::Wparam>(static_cast<intptr_t>(low)), high);
    }
    void set_pos(int pos) const {
        ui::send_message(hwnd_, ui::PBM_SETPOS, static_cast<ui::Wparam>(static_cast<intptr_t>(pos)));
    }
    int get_pos() const { return static_cast<int>(ui::send_message(hwnd_, ui::PBM_GETPOS)); }

private:
    ui::Hwnd hwnd_;
};
