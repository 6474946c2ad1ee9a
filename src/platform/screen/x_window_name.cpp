#include "platform/screen/x_window_name.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace ui::screen_detail {

void name_window(SDL_Window* window, const std::string& title) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    char* text = const_cast<char*>(title.c_str());
    XTextProperty property;
    if (Xutf8TextListToTextProperty(info.info.x11.display, &text, 1, XStdICCTextStyle, &property) < Success) return;
    XSetWMName(info.info.x11.display, info.info.x11.window, &property);
    XFree(property.value);
    XFlush(info.info.x11.display);
}

}  // namespace ui::screen_detail
