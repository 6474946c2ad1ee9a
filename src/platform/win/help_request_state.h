// The record of a help request that reached the framework's help (help_requests.h).
#pragma once

#include <string>

#include "platform/win/win_types.h"

namespace ui {

struct help_request_record {
    Hwnd hwnd = 0;
    std::string title;
};

}  // namespace ui
