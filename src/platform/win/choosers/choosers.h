// File, folder and colour choosers: modal runs answered by the user agent, or the layer's
// own dialogs when a person (or a script playing dialog steps) works them. The file and
// folder choosers record what they were asked, for tests.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/win/chooser_state.h"
#include "platform/win/win_types.h"

namespace ui {

std::optional<std::vector<std::string>> choose_files(const file_chooser_request& request);  // none: cancelled

std::optional<std::string> choose_folder(const folder_chooser_request& request);

std::optional<uint32_t> choose_color(Hwnd owner, uint32_t initial_colorref);

void set_chooser_style(chooser_style style);
chooser_style current_chooser_style();

const std::vector<file_chooser_request>& asked_file_choosers();
const std::vector<folder_chooser_request>& asked_folder_choosers();

}  // namespace ui
