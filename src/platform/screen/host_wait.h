// How the screen mode's waits block: the host that loaded the library may go on with its
// own work meanwhile (Ruby's other threads and signal handlers) and may leave the wait by
// an exception of its own afterwards. Without a host hook the wait blocks in place.
#pragma once

#include "platform/win/layer_hooks.h"

namespace ui {

struct blocking_wait {
    void (*block)(void* data);  // blocks; touches nothing of the layer
    void* data;
    void (*wake)(void* data);  // ends the block early, from any thread
    void* wake_data;
};

void install_host_wait(host_wait_hook hook);  // none: block in place
void run_blocking_wait(const blocking_wait& wait);

}  // namespace ui
