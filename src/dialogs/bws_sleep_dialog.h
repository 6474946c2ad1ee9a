// The wait dialog: a small modeless window with a message, a status line and a bar from 0
// to 100, shown while the library or the plug-in works on the host's thread. It has no
// buttons; its owner closes it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/dlg_progress_ctrl.h"
#include "platform/win/core/window_system.h"

enum sleep_dialog_ids : int {
    IDD_SLEEP_DIALOG = 12090,
    IDC_SLEEP_MESSAGE = 12091,
    IDC_SLEEP_STATUS = 12092,
    IDC_SLEEP_PROGRESS = 12093,
};

// The template of the wait dialog.
std::vector<uint8_t> sleep_dialog_template();

class cl_sleep_dialog : public ui::window_handler {
public:
    // Creates and shows the dialog; parent 0: the host window. Without a window (creation
    // failed) every later call does nothing.
    cl_sleep_dialog(const std::string& title, const std::string& message, ui::Hwnd parent);
    ~cl_sleep_dialog() override;
    cl_sleep_dialog(const cl_sleep_dialog&) = delete;
    cl_sleep_dialog& operator=(const cl_sleep_dialog&) = delete;

    void set_progress(int percent, const std::string& status);
    void close_dialog();
    ui::Hwnd hwnd() const { return hwnd_; }

    std::string wait_message;
    std::string wait_status;
    cl_progress_ctrl progress_bar{0};

    ui::Lresult window_proc(ui::Hwnd hwnd, unsigned msg, ui::Wparam w, ui::Lparam l) override;

private:
    void DoDataExchange();

    ui::Hwnd hwnd_ = 0;
};
