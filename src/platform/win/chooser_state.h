// What the file and folder choosers were asked, and how a chooser meets its user
// (choosers.h runs them).
#pragma once

#include <string>
#include <vector>

#include "platform/win/win_types.h"

namespace ui {

struct file_chooser_request {
    Hwnd owner = 0;
    bool save = false;
    bool multiple = false;
    std::string title, initial_folder, initial_name, default_extension;
    std::string filter;  // "Text files (*.txt)|*.txt|All files (*.*)|*.*|" as the framework takes it
    unsigned flags = 0;
};

struct folder_chooser_request {
    Hwnd owner = 0;
    std::string title, initial_folder;
};

// How a chooser meets its user: the agent answers it at once with 'choose' and the chooser
// keys (the headless default), or it is a dialog of the layer, drawn and driven like the
// others, for a person on the desktop.
enum class chooser_style { agent_answers, layer_dialogs };

namespace detail {

struct chooser_records {
    std::vector<file_chooser_request> files;
    std::vector<folder_chooser_request> folders;
    chooser_style style = chooser_style::agent_answers;
};

}  // namespace detail
}  // namespace ui
