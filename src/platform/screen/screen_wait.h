// The screen mode's one wait, for a modal run and for the host's loop between calls alike:
// it sleeps until the display has something for us, the waiter is woken, or a time-out
// passes. It watches the X connection's descriptor itself: SDL's own wait sends its
// wake-up to the newest window it knows, which may be a menu that is already closed.
// A display that breaks is noticed here too (display_loss.h).
#pragma once

#include <SDL.h>

#include <memory>

namespace ui::screen_detail {

// Who waits: each has a wake-up of its own. The presenter waits for the desktop inside a
// call that holds the thread: the host's own work waits with it, and only what arrives
// after the events already queued ends its wait.
enum class waiter { modal_run, host_loop, presenter };

// The wake-ups of one session; closed when the session and every wait that used them
// have ended (the host may still wake a waiter that is just leaving).
struct wake_descriptors;

class desktop_wait {
public:
    desktop_wait();
    desktop_wait(const desktop_wait&) = delete;
    desktop_wait& operator=(const desktop_wait&) = delete;
    // Every waiter wakes: the session ends.
    ~desktop_wait();

    // Blocks until the display has events (when `watch_display`), wake(who) or
    // `timeout_ms` (negative: none). Returns at once when events are already queued, or,
    // when `watch_display`, once the display is lost.
    void wait(waiter who, int timeout_ms, bool watch_display);
    // The display broke: nothing may call SDL's video any more, not even to close windows.
    void forget_display();

private:
    std::shared_ptr<wake_descriptors> wakes_;
    SDL_Window* anchor_ = nullptr;  // hidden: SDL names its connection only through a window
    void* display_ = nullptr;       // X's
    void* wayland_ = nullptr;
};

// Ends a wait of `who` in the session that runs, if any.
void wake(waiter who);

}  // namespace ui::screen_detail
