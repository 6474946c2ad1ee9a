#include "platform/screen/display_loss.h"

#include <X11/Xlib.h>

#include <atomic>
#include <csetjmp>

namespace ui::screen_detail {
namespace {

std::atomic<bool> lost{false};
// Where a guarded call is left when the connection breaks inside it; none outside one.
std::jmp_buf* guard = nullptr;

// The old answer first: the exit handler below decides.
int on_io_error(Display*) { return 0; }

void on_display_lost(Display*, void*) {
    lost = true;
    if (std::jmp_buf* leave = guard) {
        guard = nullptr;
        std::longjmp(*leave, 1);
    }
}

}  // namespace

void watch_display(void* x_display) {
    lost = false;
    if (!x_display) return;
    XSetIOErrorHandler(on_io_error);
    XSetIOErrorExitHandler(static_cast<Display*>(x_display), on_display_lost, nullptr);
}

bool display_lost() { return lost; }

void mark_display_lost() { lost = true; }

bool guarded_display_call(void (*call)(void* data), void* data) {
    if (lost) return false;
    std::jmp_buf here;
    if (setjmp(here) == 0) {
        guard = &here;
        call(data);
    }
    guard = nullptr;
    return !lost;
}

}  // namespace ui::screen_detail
