/*
 * Each accessor returns one function-local instance; the Ruby callback runs only when the bridge
 * is installed, and the main window falls back to the owner window.
 */
#include "dialogs/dyn_dialog_hooks.h"

#include "dialogs/dlg_command_hooks.h"
#include "dialogs/dlg_window_services.h"

cl_command_hooks& command_hooks() {
    static cl_command_hooks hooks;
    return hooks;
}

cl_dialog_hooks& dialog_hooks() {
    static cl_dialog_hooks hooks;
    return hooks;
}

void run_dialog_ruby_callback(const std::string& command) {
    if (command_hooks().call_ruby) command_hooks().call_ruby(command, {});
}

ui::Hwnd dialog_main_window() {
    if (dialog_hooks().main_window) return dialog_hooks().main_window();
    return dialog_owner_window();
}
