/*
 * Hands UpdateWindow to the presenter stored in the layer's hooks; with no presenter installed, or
 * for a window that is gone, nothing happens.
 */
#include "platform/win/core/window_update.h"

#include "platform/win/core/window_system.h"
#include "platform/win/layer_context.h"

namespace ui {

void update_window(Hwnd hwnd) {
    if (window_presenter presenter = detail::layer().hooks.presenter; presenter && is_window(hwnd)) presenter(hwnd);
}

void install_window_presenter(window_presenter p) { detail::layer().hooks.presenter = p; }

}  // namespace ui
