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
