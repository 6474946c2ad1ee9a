// Which font file draws a face: the file LUMIVANE_FONT_FILE names, else the installed font
// that fontconfig finds best for the face's family, weight and slant, with the desktop's
// sans-serif font standing in for a family that is not installed ("MS Shell Dlg", "Arial").
#pragma once

#include <optional>
#include <string>

#include "platform/gfx/text_font.h"

namespace gfx {

struct font_file {
    std::string path;
    int index = 0;  // face in a collection
    // What the file lacks of the face asked for, drawn by thickening or slanting its outlines.
    bool embolden = false;
    bool slant = false;
};

// The file named by LUMIVANE_FONT_FILE, or empty.
std::string pinned_font_file();

std::optional<font_file> match_font(const font_face& face);

}  // namespace gfx
