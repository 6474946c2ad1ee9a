// The file and folder choosers, and opening files, programs and web pages.
#pragma once

#include <functional>
#include <string>

#include "platform/win/win_types.h"

// Chooser types: 0 open an existing file, 1 open, 2 save.
enum browse_type : int { BROWSE_OPEN_EXISTING = 0, BROWSE_OPEN = 1, BROWSE_SAVE = 2 };

// The filter ("label|pattern|...|") and default extension for a file-type keyword.
struct browse_filter {
    std::string filter;
    std::string default_extension;
};
browse_filter browse_filter_for(const std::string& keyword);

// The file chooser for a file-type keyword; initial_name is a file or a folder ending in
// a separator; owner 0: the application window. True with the chosen file in `chosen`;
// false when cancelled.
bool browse_for_file(ui::Hwnd owner, const std::string& title, const std::string& initial_name, std::string& chosen,
                     const std::string& keyword, int type);

// The chooser type of a Ruby or dialog-command mode: 1 -> 0, 2 -> 1, anything else -> 2.
int browse_type_for_mode(int mode);

// The folder chooser, opening in start_folder, else the user folder, else "/".
bool browse_for_folder(ui::Hwnd owner, const std::string& title, const std::string& start_folder,
                       std::string& folder);

// Opens a file in the user's application for it (through the opener program with the
// path as one argument). Unless no_waiting, waits for the opener in 500 ms steps until it
// ends or, when longest_wait_ms is above 0, until that much time has passed.
bool launch_file(const std::string& path, const std::string& label, bool no_waiting, bool no_wait_dialog,
                 int longest_wait_ms);

// Opens a web address ("http://" put in front when it names no scheme) without waiting.
void load_url(const std::string& address);

// What launching needs from the dialog layer, which installs it at start-up. Empty: no
// wait dialog is shown, and the launch-file dialog cannot be loaded (an error says so).
struct cl_launch_hooks {
    // Loads a dialog by name without a parent.
    std::function<void(const std::string& dialog_name)> load_dialog;
    // Shows the wait dialog with a title and message; answers what closes and deletes it.
    std::function<std::function<void()>(const std::string& title, const std::string& message)> show_wait_dialog;
    // The owner window of choosers that name none.
    std::function<ui::Hwnd()> app_window;
    // The begin- and end-modal calls around a file chooser, with "GetOpenFileName" or
    // "GetSaveFileName": open dialogs are disabled while it runs.
    std::function<void(const std::string& name)> disable_dialogs;
    std::function<void(const std::string& name)> enable_dialogs;
};
cl_launch_hooks& launch_hooks();

// The program the user picked once for the file's type (the profile variable
// "scomm_launch_<ext>_file_name"), else the opener program; empty when neither is a
// launchable program, which on Linux is an executable regular file.
std::string get_launch_application(const std::string& file);

// The dialog that opens a file just saved in its program; with launch_at_once and a known
// program, the program is started at once with the file and no dialog is shown.
bool launch_file_dialog(const std::string& file, const std::string& label, bool launch_at_once);

// The sub-commands of the dialog command "dc_launch_file": "open_file", "open_folder",
// "browse" (pick the program), "QorImage". Answers 1 when a program was started, else 0;
// refresh_dialog is set when the dialog's variables changed.
int launch_file_command(const std::string& sub_command, ui::Hwnd dialog_window, bool& refresh_dialog);

// folder/program, or its 64-bit form "<name>64.exe" when that exists and the variable
// "bvs_run_32_bit_batch_exe" does not ask for the 32-bit one.
std::string choose_64bit_executable(const std::string& folder, const std::string& program);
std::string get_VistrelBatch_exe();
