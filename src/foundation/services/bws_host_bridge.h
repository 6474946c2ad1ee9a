// What the foundation needs from the layers above it, apart from the trace sinks. The Ruby
// bridge installs these at start-up; until then each is empty and has a harmless default.
#pragma once

#include <functional>
#include <string>

#include "platform/win/win_types.h"

struct cl_host_bridge {
    // The path of the host's active model; empty when there is none. Empty: no host.
    std::function<std::string()> active_model_path;
    // The owner of the library's modal windows: the host window, else the foreground
    // window. Empty: no owner.
    std::function<ui::Hwnd()> app_window;
};

cl_host_bridge& host_bridge();
