// Whether the display's connection is gone, and how the calls that must not outlive it are
// made. Xlib's default answer to a broken X connection ends the process from inside
// whichever call found it; ours marks the display lost and returns, and from then on the
// connection's calls return at once, except those that wait for an event of the server:
// they go round for ever. SDL waits so for a window's mapping when it shows or hides one
// (creating and destroying windows), so those calls run guarded: a break inside one leaves
// it at once.
#pragma once

#include <utility>

namespace ui::screen_detail {

// A display of a new session: not lost. An X display (Xlib's Display) gets the handlers.
void watch_display(void* x_display);
bool display_lost();
// A Wayland connection that failed.
void mark_display_lost();

// Runs `call` unless the display is lost; answers whether the display is still there
// after it. Should the X connection break inside the call, the call is left where Xlib
// found it: its own frames (SDL's and Xlib's, plain C) are never returned to.
bool guarded_display_call(void (*call)(void* data), void* data);

// The same for a callable whose body holds nothing that needs destroying.
template <class F>
bool guarded(F&& f) {
    return guarded_display_call([](void* data) { (*static_cast<std::remove_reference_t<F>*>(data))(); }, &f);
}

}  // namespace ui::screen_detail
