/*
 * Holds one installed presenter, empty until set; update_window passes a handle to it only when
 * is_window accepts that handle.
 */
#include "platform/win/window_update.h"

#include "platform/win/window_system.h"

namespace ui {
namespace {

window_presenter& presenter() {
    static window_presenter installed = nullptr;
    return installed;
}

}  // namespace

void update_window(Hwnd hwnd) {
    if (presenter() && is_window(hwnd)) presenter()(hwnd);
}

void install_window_presenter(window_presenter p) { presenter() = p; }

}  // namespace ui
