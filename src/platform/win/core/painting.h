// Every window paints itself through a drawing context: render_window draws a window's
// frame and caption, sends it WM_ERASEBKGND and WM_PAINT, then does the same for each
// visible child. A WM_PAINT handler gets its context from begin_paint.
#pragma once

#include "platform/gfx/draw_context.h"
#include "platform/gfx/raster.h"
#include "platform/win/core/fonts.h"
#include "platform/win/core/gdi_objects.h"
#include "platform/win/core/scroll_bars.h"
#include "platform/win/core/window_system.h"

namespace ui {

// The context of the paint in progress for the window, in its client coordinates and
// clipped to its client area; null outside a paint. WM_ERASEBKGND and WM_CTLCOLOR*
// carry it in wparam too.
gfx::draw_context* begin_paint(Hwnd hwnd);

gfx::raster render_window(Hwnd hwnd);
// The same into a raster kept from before: its memory serves again while the size stays.
void render_window(Hwnd hwnd, gfx::raster& into);
// Where a window's caption bar and the close box on it are, in window coordinates; empty
// when the window has none.
Rect caption_bar(Hwnd hwnd);
Rect close_box(Hwnd hwnd);
// Where the frame's scroll bar `bar` (SB_HORZ, SB_VERT) is, in window coordinates; empty
// when the window shows none.
Rect scroll_bar_rect(Hwnd hwnd, int bar);
// Paints the window tree into `dc` (device origin: the window's top-left corner).
void paint_window_tree(Hwnd hwnd, gfx::draw_context& dc);

gfx::font_face face_of(Hfont font);
// The context's font and colours for a control: its font, then WM_CTLCOLOR<kind> to the
// parent, which may set colours on the context, its background among them. Answers the
// background to fill with.
Color prepare_control_colors(Hwnd hwnd, gfx::draw_context& dc, unsigned ctlcolor_msg, Color background);

// 3D edges in the system colours: raised (buttons), sunken (fields), etched (group boxes).
enum class edge { raised, sunken, etched, raised_thin, sunken_thin };
void draw_edge(gfx::draw_context& dc, const gfx::rect& r, edge kind);
// A scroll bar laid out by lay_out_scroll_bar: arrow boxes, the track and the thumb; the
// part held down by the person's press shows pressed; arrows grey while nothing scrolls.
void draw_scroll_bar(gfx::draw_context& dc, const scroll_bar_parts& parts, scroll_part pressed);
void draw_stock_icon(gfx::draw_context& dc, int x, int y, uintptr_t icon);

}  // namespace ui
