// The file and folder choosers, and opening files, programs and web pages.
#pragma once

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
// a separator. True with the chosen file in `chosen`; false when cancelled.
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
