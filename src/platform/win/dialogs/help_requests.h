// Help requests: the help key or a right click that asks for help sends WM_HELP to a
// window; a child window that leaves it to its class passes it on to its parent. The
// framework's help has no help files here: each request that reaches it is recorded and
// the user agent writes it.
#pragma once

#include <string>
#include <vector>

#include "platform/win/help_request_state.h"
#include "platform/win/win_messages.h"

namespace ui {

constexpr int HELPINFO_WINDOW = 1;

struct HELPINFO {
    unsigned cbSize = sizeof(HELPINFO);
    int iContextType = HELPINFO_WINDOW;
    int iCtrlId = 0;
    Hwnd hItemHandle = 0;
    uintptr_t dwContextId = 0;
    Point MousePos;  // screen coordinates
};

// WM_HELP about `hwnd` at a screen point, sent to `hwnd`; answers the message's result.
Lresult send_help_request(Hwnd hwnd, Point screen);

// The framework's help for a window (the top-level window asked about it).
void show_framework_help(Hwnd hwnd);

const std::vector<help_request_record>& help_requests();

}  // namespace ui
