// Drawing shared by owner-drawn dialog buttons and the image box: 3D frames and centred
// text, and the names of the colours a colour box shows.
#pragma once

#include <string>

#include "platform/gfx/draw_context.h"
#include "platform/win/win_types.h"

// flags: 1 sunken, 2 raised, 4 black outer frame (6: raised in a black frame).
void draw_3d_frame(gfx::draw_context& dc, ui::Rect& r, int flags);
void draw_centered_text(gfx::draw_context& dc, const ui::Rect& r, const std::string& text, ui::Color color);

// Dialog texts write a line break as a backslash and an "n": each such pair becomes `with`.
std::string replace_written_line_breaks(const std::string& text, const std::string& with);

// The name of one of the 19 named colours; empty for any other.
std::string color_name(ui::Color color);
// Black or white, whichever reads on the colour (the system button text when neither rule fits).
ui::Color text_color_on(ui::Color color);
