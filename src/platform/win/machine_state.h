// The machine the layer pretends to run on: its screen, its system colours (by their
// COLOR_ indices), the cursor and the keys held down (metrics.h reads and sets them).
#pragma once

#include <array>
#include <set>

#include "platform/win/win_types.h"

namespace ui {

struct screen_setup {
    Rect primary{0, 0, 1920, 1080};
    Rect virtual_screen{0, 0, 1920, 1080};
    int monitors = 1;
    int dpi = 96;
};

constexpr int COLOR_SCROLLBAR = 0, COLOR_BACKGROUND = 1, COLOR_ACTIVECAPTION = 2, COLOR_INACTIVECAPTION = 3,
              COLOR_MENU = 4, COLOR_WINDOW = 5, COLOR_WINDOWFRAME = 6, COLOR_MENUTEXT = 7,
              COLOR_WINDOWTEXT = 8, COLOR_CAPTIONTEXT = 9, COLOR_ACTIVEBORDER = 10, COLOR_INACTIVEBORDER = 11,
              COLOR_APPWORKSPACE = 12, COLOR_HIGHLIGHT = 13, COLOR_HIGHLIGHTTEXT = 14, COLOR_BTNFACE = 15,
              COLOR_BTNSHADOW = 16, COLOR_GRAYTEXT = 17, COLOR_BTNTEXT = 18, COLOR_INACTIVECAPTIONTEXT = 19,
              COLOR_BTNHIGHLIGHT = 20, COLOR_3DDKSHADOW = 21, COLOR_3DLIGHT = 22, COLOR_INFOTEXT = 23,
              COLOR_INFOBK = 24, COLOR_COUNT = 25;

namespace detail {

std::array<Color, COLOR_COUNT> classic_colors();

struct machine_state {
    screen_setup screen;
    std::array<Color, COLOR_COUNT> colors = classic_colors();
    Point cursor{400, 300};
    std::set<int> keys_down;
};

}  // namespace detail
}  // namespace ui
