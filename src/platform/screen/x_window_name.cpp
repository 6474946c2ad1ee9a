/*
 * Writes a window's title into WM_NAME through Xlib, converted from UTF-8 to a standard X text
 * type; windows not on X are left alone.
 */
#include "platform/screen/x_window_name.h"

#include <X11/Xutil.h>

#include "platform/screen/x_window.h"

namespace ui::screen_detail {

void name_window(SDL_Window* window, const std::string& title) {
    const x_window x = x_window_of(window);
    if (!x) return;
    char* text = const_cast<char*>(title.c_str());
    XTextProperty property;
    // XStdICCTextStyle picks STRING when the title fits Latin-1, else COMPOUND_TEXT; a negative
    // result means no property was made, so nothing is set or freed.
    if (Xutf8TextListToTextProperty(x.display, &text, 1, XStdICCTextStyle, &property) < Success) return;
    XSetWMName(x.display, x.window, &property);
    XFree(property.value);
    XFlush(x.display);
}

}  // namespace ui::screen_detail
