#include "platform/screen/screen_wait.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <wayland-client.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "platform/screen/display_loss.h"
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

}  // namespace

struct wake_descriptors {
    int fds[3] = {eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC), eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC),
                  eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)};
    wake_descriptors() = default;
    wake_descriptors(const wake_descriptors&) = delete;
    wake_descriptors& operator=(const wake_descriptors&) = delete;
    ~wake_descriptors() {
        for (int fd : fds)
            if (fd >= 0) close(fd);
    }
    int of(waiter who) const { return fds[static_cast<int>(who)]; }
};

namespace {

// The running session's, for wake(); the waits hold their own while they block.
std::shared_ptr<wake_descriptors>& current_wakes() {
    static std::shared_ptr<wake_descriptors> wakes;
    return wakes;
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
        if (set.fds[1].revents & (POLLHUP | POLLERR)) mark_display_lost();
    }
    uint64_t count = 0;
    [[maybe_unused]] const ssize_t read_back = read(set.fds[0].fd, &count, sizeof count);
}

}  // namespace

desktop_wait::desktop_wait() : wakes_(std::make_shared<wake_descriptors>()) {
    current_wakes() = wakes_;
    anchor_ = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (anchor_ && SDL_GetWindowWMInfo(anchor_, &info)) {
        if (info.subsystem == SDL_SYSWM_X11) display_ = info.info.x11.display;
        else if (info.subsystem == SDL_SYSWM_WAYLAND) wayland_ = info.info.wl.display;
    }
    watch_display(display_);
}

desktop_wait::~desktop_wait() {
    for (waiter who : {waiter::modal_run, waiter::host_loop, waiter::presenter}) wake(who);
    current_wakes().reset();
    if (anchor_) guarded([this] { SDL_DestroyWindow(anchor_); });
}

void desktop_wait::wait(waiter who, int timeout_ms, bool watch_display) {
    // Held until the wait ends: the session may end meanwhile.
    const std::shared_ptr<wake_descriptors> wakes = wakes_;
    poll_set set{{{wakes->of(who), POLLIN, 0}, {-1, POLLIN, 0}}, 1, timeout_ms, nullptr};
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
    if (wl_display_get_error(set.wayland) != 0) return mark_display_lost();
    if (a_key_is_held()) set.timeout_ms = capped(timeout_ms);
    block();
}

void desktop_wait::forget_display() {
    anchor_ = nullptr;
    display_ = nullptr;
    wayland_ = nullptr;
}

void wake(waiter who) {
    if (const std::shared_ptr<wake_descriptors>& wakes = current_wakes())
        write_wake(reinterpret_cast<void*>(static_cast<intptr_t>(wakes->of(who))));
}

}  // namespace ui::screen_detail
