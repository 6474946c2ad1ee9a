// Basic types of the window layer and the message-box numbers, with the values the
// Windows interfaces document, so code above reads like the behaviour it keeps.
#pragma once

#include <cstdint>

#include "platform/gfx/geometry.h"

namespace ui {

using Hwnd = uint32_t;  // 0 = none; handles are never reused within a process
using Hmenu = uint32_t;
using Hfont = uint32_t;
using Hbitmap = uint32_t;
using Himagelist = uint32_t;
using Hdrop = uintptr_t;
using Color = uint32_t;  // COLORREF layout 0x00BBGGRR

using Rect = gfx::rect;
using Point = gfx::point;

// Message box types (low four bits: the buttons) and answers.
constexpr unsigned MB_OK = 0, MB_OKCANCEL = 1, MB_ABORTRETRYIGNORE = 2, MB_YESNOCANCEL = 3,
                   MB_YESNO = 4, MB_RETRYCANCEL = 5, MB_CANCELTRYCONTINUE = 6, MB_TYPEMASK = 0xF,
                   MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20, MB_ICONWARNING = 0x30,
                   MB_ICONINFORMATION = 0x40, MB_ICONMASK = 0xF0, MB_DEFBUTTON1 = 0,
                   MB_DEFBUTTON2 = 0x100, MB_DEFBUTTON3 = 0x200, MB_DEFBUTTON4 = 0x300,
                   MB_DEFMASK = 0xF00, MB_APPLMODAL = 0, MB_SYSTEMMODAL = 0x1000,
                   MB_TASKMODAL = 0x2000;
constexpr int IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7,
              IDCLOSE = 8, IDHELP = 9, IDTRYAGAIN = 10, IDCONTINUE = 11;

}  // namespace ui
