// The record of a message box shown: what it was asked and its answer (message_box.h).
#pragma once

#include <string>

#include "platform/win/win_types.h"

namespace ui {

struct message_box_record {
    Hwnd owner = 0;
    std::string text, caption;
    unsigned type = 0;
    bool system_modal = false;
    int answer = 0;
};

}  // namespace ui
