// What stands behind a window's messages: the handler object a framework window is, its
// class with the class procedure, the control's model the record owns, and the spy that
// sees every message. Types only, so that the window records can hold them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/win/win_messages.h"
#include "platform/win/win_types.h"

namespace ui {

// What a framework window subclass is to us: it sees a window's messages first and
// chains to the class behaviour with def_window_proc.
class window_handler {
public:
    virtual ~window_handler() = default;
    virtual Lresult window_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l);
    // Called once after the window is gone and none of its messages is still running.
    virtual void post_nc_destroy(Hwnd) {}
};

// A window class: its behaviour when no handler takes a message (the class procedure),
// and its class style (CS_*).
using class_proc = Lresult (*)(Hwnd hwnd, unsigned msg, Wparam w, Lparam l);
struct window_class {
    std::string name;
    class_proc proc = nullptr;
    uint32_t style = 0;
};

// Sees every delivered message, for tests of message order.
using message_spy = std::function<void(Hwnd hwnd, unsigned msg, Wparam w, Lparam l)>;

namespace detail {
// Class state of a window (a control's model), owned by the window record.
struct class_data {
    virtual ~class_data() = default;
};
}  // namespace detail

}  // namespace ui
