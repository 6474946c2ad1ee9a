// The edit control (EDIT, and the rich edit, which is one): what the controls built on it
// use. Internal to the window layer.
#pragma once

#include <string>

#include "platform/win/controls/controls.h"

namespace ui {

typing edit_user_type(Hwnd hwnd, const std::string& text);

}  // namespace ui
