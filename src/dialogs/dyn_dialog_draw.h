// Drawing shared by owner-drawn dialog buttons and the image box: 3D frames, colour
// swatches and centred text, and the names of the colours a colour box shows.
#pragma once

#include <string>

#include "platform/gfx/draw_context.h"
#include "platform/win/win_types.h"

// flags: 1 sunken, 2 raised, 4 black outer frame (6: raised in a black frame).
void draw_3d_frame(gfx::draw_context& dc, ui::Rect& r, int flags);
// Fills with the colour (its top byte ignored), then moves the left edge to the middle.
void fill_color_rect(gfx::draw_context& dc, ui::Rect& r, ui::Color color);
void draw_centered_text(gfx::draw_context& dc, const ui::Rect& r, const std::string& text, ui::Color color);
// Every "\n" (backslash and n) starts a new centred line.
void draw_multiline_text(gfx::draw_context& dc, const ui::Rect& r, const std::string& text, ui::Color color);

// The name of one of the 19 named colours; empty for any other.
std::string color_name(ui::Color color);
// Black or white, whichever reads on the colour (the system button text when neither rule fits).
ui::Color text_color_on(ui::Color color);
