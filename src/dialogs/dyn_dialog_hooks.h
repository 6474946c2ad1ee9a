// What the dialog windows need from the application object, which installs it at
// start-up: the host's main window that remembered dialog positions are relative to.
// Until installed, the owner window stands for it. The loader of tab pages comes from
// the dialog compile, installed with the dialog commands. The plug-in's Ruby callbacks run
// through the Ruby bridge that the "rb_" commands use too (dlg_command_hooks.h).
#pragma once

#include <functional>
#include <string>

#include "platform/win/win_types.h"

class cl_dynamic_dialog;

struct cl_dialog_hooks {
    // The host window recorded at start-up; 0 when there is none.
    std::function<ui::Hwnd()> main_window;
    // Loads a page as a modeless sub-dialog of `parent` at `offset`, reporting load
    // errors; null when it could not be loaded or its description does not make it
    // modeless (reported too: it would run as a window of its own).
    std::function<cl_dynamic_dialog*(const std::string& name, ui::Hwnd parent, ui::Point offset)> load_page;
};

cl_dialog_hooks& dialog_hooks();

void run_dialog_ruby_callback(const std::string& command);
ui::Hwnd dialog_main_window();
