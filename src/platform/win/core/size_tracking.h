// Moving and sizing a window by its frame, as the platform's frames do: a press on the
// caption (WM_NCLBUTTONDOWN with HTCAPTION), or on a sizing edge or corner of a
// WS_THICKFRAME window (HTLEFT to HTBOTTOMRIGHT), takes the mouse capture; every move then
// sets the window's rectangle from the edges held, all four for the caption (WM_MOVE and
// WM_SIZE follow), never smaller than the smallest tracking size; the release ends it. The
// layer holds the press meanwhile (held_press.h). Where the desktop moves windows (a
// desktop mover is installed), a caption's press moves nothing until it is dragged past
// the drag distance (SM_CXDRAG, SM_CYDRAG), and the desktop may then take the move.
#pragma once

#include "platform/win/core/window_system.h"
#include "platform/win/layer_hooks.h"

namespace ui {

// Answers whether a move or sizing began: the code names the caption, or an edge or
// corner of a window with a thick frame, and the window is not maximized.
bool begin_size_tracking(Hwnd hwnd, int hit, Point screen);
void install_desktop_mover(desktop_mover mover);

}  // namespace ui
