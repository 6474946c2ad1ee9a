// Fonts behind handles: the LOGFONT each was made from, and the stock fonts once made
// (fonts.h makes and measures them).
#pragma once

#include <map>
#include <string>

#include "platform/win/win_types.h"

namespace gfx {
class text_font;
}

namespace ui {

struct font_spec {
    std::string face = "MS Shell Dlg";
    int height = 0;  // LOGFONT lfHeight
    int weight = 400;
    bool italic = false;
    bool underline = false;
};

namespace detail {

struct font_table {
    std::map<Hfont, font_spec> fonts;
    Hfont gui = 0, system = 0;
    // Outline fonts live as long as the process; rows of lists and trees ask for their
    // average widths on every paint.
    std::map<const gfx::text_font*, int> average_widths;
};

}  // namespace detail
}  // namespace ui
