// File, folder and colour choosers: modal runs answered by the user agent, or the layer's
// own dialogs when a person (or a script playing dialog steps) works them. The file and
// folder choosers record what they were asked, for tests.
#pragma once

#include <cstdint>
#include <optional>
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
std::optional<std::vector<std::string>> choose_files(const file_chooser_request& request);  // none: cancelled

struct folder_chooser_request {
    Hwnd owner = 0;
    std::string title, initial_folder;
};
std::optional<std::string> choose_folder(const folder_chooser_request& request);

std::optional<uint32_t> choose_color(Hwnd owner, uint32_t initial_colorref);

// How a chooser meets its user: the agent answers it at once with 'choose' and the chooser
// keys (the headless default), or it is a dialog of the layer, drawn and driven like the
// others, for a person on the desktop.
enum class chooser_style { agent_answers, layer_dialogs };
void set_chooser_style(chooser_style style);
chooser_style current_chooser_style();

const std::vector<file_chooser_request>& asked_file_choosers();
const std::vector<folder_chooser_request>& asked_folder_choosers();

}  // namespace ui
