// The screen mode: with a display (X11 or Wayland) and LUMIVANE_DISPLAY=screen, every
// visible top-level window of the layer also appears as a desktop window (SDL2), drawn by
// the layer's own painting, and the person's mouse and keyboard answer modal runs in place
// of the user agent. Without the variable or a display nothing changes.
#pragma once

namespace ui {

// Starts the mode when the environment asks for it and a display is there; answers whether
// it is on. When SDL cannot start, says so once and leaves the user agent in charge.
bool start_screen_mode();
bool screen_mode_on();

// One turn of the host's message loop between calls into the library: it sleeps until the
// person does something, the layer's clock is due or wake_screen_loop() is called, then
// the layer's clock moves on by the time that passed, what the person did is delivered and
// the desktop windows follow the layer's. While a modal run delivers for itself it
// only sleeps, until the last modal run has ended.
void pump_screen_events();
// A call into the library may have changed the windows or the timers: the loop looks again
// and draws every window again where its picture changed.
void wake_screen_loop();

// Closes the desktop windows and SDL; the user agent is in charge again.
void stop_screen_mode();

}  // namespace ui
