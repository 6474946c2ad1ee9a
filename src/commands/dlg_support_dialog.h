// Loading a support dialog: under a parent window, without options, always answering 0.
#pragma once

#include <string>

#include "platform/win/win_types.h"

int load_support_dialog(const std::string& name, ui::Hwnd parent);
