#include "platform/screen/screen_wait.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <wayland-client.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>

#include "platform/screen/host_wait.h"

namespace ui::screen_detail {
namespace {

// How often the wait looks again where it cannot sleep on the connection: without its
// descriptor, and on Wayland while a key is held (SDL makes the repeats when pumped).
constexpr int look_again_ms = 15;

int capped(int timeout_ms) { return timeout_ms < 0 ? look_again_ms : std::min(timeout_ms, look_again_ms); }

bool a_key_is_held() {
    int count = 0;
    const Uint8* keys = SDL_GetKeyboardState(&count);
    return std::any_of(keys, keys + count, [](Uint8 down) { return down != 0; });
}

std::atomic<bool>& lost() {
    static std::atomic<bool> flag{false};
    return flag;
}

// Xlib's default answer to a fatal I/O error ends the process, from inside whichever call
// found it; these return instead. The display is marked dead, its calls return from then
// on, and the mode says once that it is gone.
int on_io_error(Display*) { return 0; }
void on_display_lost(Display*, void*) { lost() = true; }

int wake_descriptor(waiter who) {
    static const int descriptors[] = {eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC), eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC),
                                      eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)};
    return descriptors[static_cast<int>(who)];
}

void write_wake(void* descriptor) {
    const uint64_t one = 1;
    // A full counter already wakes the waiter.
    [[maybe_unused]] const ssize_t written = write(static_cast<int>(reinterpret_cast<intptr_t>(descriptor)), &one, sizeof one);
}

struct poll_set {
    pollfd fds[2];
    nfds_t count;
    int timeout_ms;
    wl_display* wayland;
};

// Wayland's way to sleep on a connection that SDL reads: announce the read (refused while
// events taken in wait to be handled), sleep, and leave the reading to SDL's next pump. The
// announcement ends here, before Ruby may unwind the wait: one left open would keep SDL's
// next read waiting for it for ever.
void block_in_poll(void* data) {
    poll_set& set = *static_cast<poll_set*>(data);
    if (set.wayland) {
        if (wl_display_prepare_read(set.wayland) != 0) return;
        wl_display_flush(set.wayland);
        set.fds[1].fd = wl_display_get_fd(set.wayland);
        set.count = 2;
    }
    set.fds[1].revents = 0;
    poll(set.fds, set.count, set.timeout_ms);
    if (set.wayland) {
        wl_display_cancel_read(set.wayland);
        if (set.fds[1].revents & (POLLHUP | POLLERR)) lost() = true;
    }
    uint64_t count = 0;
    [[maybe_unused]] const ssize_t read_back = read(set.fds[0].fd, &count, sizeof count);
}

}  // namespace

desktop_wait::desktop_wait() {
    anchor_ = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!anchor_ || !SDL_GetWindowWMInfo(anchor_, &info)) return;
    if (info.subsystem == SDL_SYSWM_X11) {
        display_ = info.info.x11.display;
        XSetIOErrorHandler(on_io_error);
        XSetIOErrorExitHandler(static_cast<Display*>(display_), on_display_lost, nullptr);
    } else if (info.subsystem == SDL_SYSWM_WAYLAND) {
        wayland_ = info.info.wl.display;
    }
}

desktop_wait::~desktop_wait() {
    if (anchor_) SDL_DestroyWindow(anchor_);
}

void desktop_wait::wait(waiter who, int timeout_ms, bool watch_display) {
    poll_set set{{{wake_descriptor(who), POLLIN, 0}, {-1, POLLIN, 0}}, 1, timeout_ms, nullptr};
    const auto block = [&set, who] {
        if (who == waiter::presenter) return block_in_poll(&set);
        run_blocking_wait({block_in_poll, &set, write_wake, reinterpret_cast<void*>(static_cast<intptr_t>(set.fds[0].fd))});
    };
    if (!watch_display) return block();
    // The display may have broken in the drawing just before: the caller is to see that
    // now, not after a wait that nothing may end.
    if (display_lost()) return;
    if (who != waiter::presenter && SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
    if (display_) {
        Display* display = static_cast<Display*>(display_);
        // Sends what is still buffered and takes in what has arrived.
        if (XEventsQueued(display, QueuedAfterFlush) > 0 || display_lost()) return;
        set.fds[1].fd = ConnectionNumber(display);
        set.count = 2;
        return block();
    }
    if (!wayland_) {
        set.timeout_ms = capped(timeout_ms);
        return block();
    }
    set.wayland = static_cast<wl_display*>(wayland_);
    // A protocol error ends the connection on the compositor's side; SDL only reports it.
    if (wl_display_get_error(set.wayland) != 0) {
        lost() = true;
        return;
    }
    if (a_key_is_held()) set.timeout_ms = capped(timeout_ms);
    block();
}

bool desktop_wait::display_lost() const { return lost(); }

void desktop_wait::forget_display() {
    anchor_ = nullptr;
    display_ = nullptr;
    wayland_ = nullptr;
}

void wake(waiter who) { write_wake(reinterpret_cast<void*>(static_cast<intptr_t>(wake_descriptor(who)))); }

}  // namespace ui::screen_detail
