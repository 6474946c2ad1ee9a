/*
 * Keeps the host's wait hook in the layer's shared hooks and runs each blocking wait through it
 * once one is installed.
 */
#include "platform/screen/host_wait.h"

#include "platform/win/layer_context.h"

namespace ui {

void install_host_wait(host_wait_hook hook) { detail::layer().hooks.host_wait = hook; }

void run_blocking_wait(const blocking_wait& wait) {
    if (host_wait_hook hook = detail::layer().hooks.host_wait) hook(wait);
    else wait.block(wait.data);
}

}  // namespace ui
