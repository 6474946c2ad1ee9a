// Another program that takes the keyboard without moving the X focus, as a launcher or a
// program's own menu does: it grabs the keyboard, writes "grabbed" and holds it until it
// is ended.
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 2;
    if (XGrabKeyboard(display, DefaultRootWindow(display), False, GrabModeAsync, GrabModeAsync, CurrentTime) !=
        GrabSuccess)
        return 1;
    XSync(display, False);
    std::puts("grabbed");
    std::fflush(stdout);
    for (;;) pause();
}
