// The tooltip control (tooltips_class32): a hidden top-level popup that knows tools, each a
// window or a rectangle of one. The windows of its tools relay their mouse messages to it
// (TTM_RELAYEVENT); after the mouse stayed on a tool for the initial delay it shows the
// tool's text, stored or asked of the tool's window with TTN_NEEDTEXT, below the cursor
// (or centred below the tool), and hides it after the pop-up delay, when the mouse leaves
// the tool or a button goes down.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "platform/win/win_messages.h"
#include "platform/win/win_types.h"

namespace ui {

constexpr const char* TOOLTIPS_CLASS = "tooltips_class32";

constexpr unsigned TTF_IDISHWND = 0x0001, TTF_CENTERTIP = 0x0002;

constexpr unsigned TTM_ACTIVATE = WM_USER + 1, TTM_SETDELAYTIME = WM_USER + 3, TTM_ADDTOOLA = WM_USER + 4,
                   TTM_DELTOOLA = WM_USER + 5, TTM_RELAYEVENT = WM_USER + 7, TTM_UPDATETIPTEXTA = WM_USER + 12,
                   TTM_GETTOOLCOUNT = WM_USER + 13, TTM_GETDELAYTIME = WM_USER + 21, TTM_POP = WM_USER + 28;

constexpr Wparam TTDT_AUTOMATIC = 0, TTDT_AUTOPOP = 2, TTDT_INITIAL = 3;

// The text of a tool whose window answers TTN_NEEDTEXT each time the tip shows.
inline char* text_callback() { return reinterpret_cast<char*>(static_cast<intptr_t>(-1)); }

struct TOOLINFOA {
    unsigned cbSize = sizeof(TOOLINFOA);
    unsigned uFlags = 0;
    Hwnd hwnd = 0;       // the window that holds the tool and answers its text requests
    uintptr_t uId = 0;   // the tool's window with TTF_IDISHWND, else an id of the caller's
    Rect rect;           // the tool in hwnd's client coordinates, without TTF_IDISHWND
    void* hinst = nullptr;
    const char* lpszText = nullptr;  // a text, or text_callback()
    Lparam lParam = 0;
};

// The request for a tool's text (TTN_NEEDTEXTA): the answer is copied into szText or
// lpszText is pointed at a text that lives until the request returns.
struct NMTTDISPINFOA {
    NMHDR hdr;
    char* lpszText = nullptr;
    char szText[80] = {};
    void* hinst = nullptr;
    unsigned uFlags = 0;
    Lparam lParam = 0;
};

// The same in UTF-16 (TTN_NEEDTEXTW).
struct NMTTDISPINFOW {
    NMHDR hdr;
    char16_t* lpszText = nullptr;
    char16_t szText[80] = {};
    void* hinst = nullptr;
    unsigned uFlags = 0;
    Lparam lParam = 0;
};

// A message as TTM_RELAYEVENT passes it.
struct MSG {
    Hwnd hwnd = 0;
    unsigned message = 0;
    Wparam wParam = 0;
    Lparam lParam = 0;
};

// Relays a message of a tool's window to a tooltip (nothing without one).
void relay_to_tooltip(Hwnd tooltip, Hwnd from, unsigned msg, Wparam w, Lparam l);

// What the tooltip shows now; empty while it is hidden.
std::string tooltip_text(Hwnd tooltip);
bool tooltip_active(Hwnd tooltip);

// For the clock's users: when the next tip of any tooltip is due to show (the largest
// value when none waits).
int64_t next_tooltip_due();

}  // namespace ui
