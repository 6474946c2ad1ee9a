#include "platform/screen/host_wait.h"

namespace ui {
namespace {

host_wait_hook& installed() {
    static host_wait_hook hook = nullptr;
    return hook;
}

}  // namespace

void install_host_wait(host_wait_hook hook) { installed() = hook; }

void run_blocking_wait(const blocking_wait& wait) {
    if (installed()) installed()(wait);
    else wait.block(wait.data);
}

}  // namespace ui
