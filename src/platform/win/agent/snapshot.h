// Pictures of windows as PNG files. LUMIVANE_SNAPSHOT_DIR makes every dialog that is
// shown save one there, named by its title and a number one above the highest picture
// already there.
#pragma once

#include <string>

#include "platform/gfx/raster.h"
#include "platform/win/win_types.h"

namespace ui {

bool save_window_snapshot(Hwnd hwnd, const std::string& path, std::string& error);
// The same picture with `overlay` drawn over it at a screen point (an open popup menu).
bool save_window_snapshot(Hwnd hwnd, const gfx::raster& overlay, Point at, const std::string& path,
                          std::string& error);
// A relative name lands in LUMIVANE_SNAPSHOT_DIR when it is set, else in the current folder.
std::string snapshot_path(const std::string& name);
// Saves the dialog's snapshot when LUMIVANE_SNAPSHOT_DIR is set.
void snapshot_shown_dialog(Hwnd dlg);

}  // namespace ui
