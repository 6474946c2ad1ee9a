// Loading a dialog described in DCL by name: the one road by which the library opens one.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win/win_types.h"

class cl_dynamic_dialog;

// How a load ended: nothing shown (or it failed), a modal dialog closed with OK or Cancel,
// or the modeless dialog that is now open (a new one, or the open one reused).
struct cl_dialog_load_result {
    enum kind_t { none = 0, ok = 1, cancel = 2, open = 3 };
    kind_t kind = none;
    cl_dynamic_dialog* dialog = nullptr;  // with `open` only; the caller must not delete it
};

// run_mode 1 forces a modeless dialog and never reuses an open one; the offset is added
// to the dialog's orgx and orgy when it has a parent; with `report` a file that cannot
// be opened is an error, else a trace.
cl_dialog_load_result dlg_load_dialog_or_sub(const std::string& name, ui::Hwnd parent, const std::string& options,
                                             int run_mode, int offset_x, int offset_y, bool report);
cl_dialog_load_result dlg_load_dialog(const std::string& name, ui::Hwnd parent);
cl_dialog_load_result dlg_load_dialog_with_options(const std::string& name, ui::Hwnd parent,
                                                   const std::string& options, int run_mode, bool report);
cl_dialog_load_result dlg_load_sub_dialog(const std::string& name, ui::Hwnd parent, const std::string& options,
                                          int run_mode, int offset_x, int offset_y, bool report);

// The completing steps after the description was read; the last builds the windows (a
// modal dialog runs until it is closed). Answers cl_dynamic_dialog::load_dialog's answer.
int process_loaded_dialog(cl_dynamic_dialog& dialog);

// Lets tab containers load their pages as modeless sub-dialogs through this road; a page
// that its description does not make modeless is reported and not shown.
void install_tab_page_loader();

// Enters the dialog layer into the launch services (the launch-file dialog, the wait
// dialog at 50 while a launch waits, the begin/end-modal hooks around choosers).
void install_dialog_launch_hooks();
