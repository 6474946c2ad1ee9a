// An outline font file at one size: FreeType draws the glyphs antialiased, HarfBuzz places
// them; glyphs are rendered once and kept.
#pragma once

#include <memory>

#include "platform/gfx/font_match.h"
#include "platform/gfx/text_font.h"

namespace gfx {

// Null when the file cannot be opened as a scalable font.
std::unique_ptr<text_font> load_outline_font(const font_file& file, const font_face& face);

}  // namespace gfx
