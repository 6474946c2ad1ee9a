/*
 * Answers machine-wide settings from the layer's machine state. System metrics read screen sizes
 * from the screen setup, and the rest are fixed numbers. It also holds the system colour table,
 * the cursor position and the set of keys held down. Colours pack red in the low byte, green next
 * and blue above.
 */
#include "platform/win/core/metrics.h"

#include <array>
#include <cstddef>
#include <set>

#include "platform/win/layer_context.h"

namespace ui {
namespace {

constexpr Color classic(int r, int g, int b) {
    // Packs COLORREF order: classic(10, 36, 106) is 0x6A240A.
    return static_cast<Color>(r) | static_cast<Color>(g) << 8 | static_cast<Color>(b) << 16;
}

// The classic desktop scheme: grey faces, navy captions.
constexpr std::array<Color, COLOR_COUNT> classic_scheme = {
    classic(212, 208, 200), classic(58, 110, 165), classic(10, 36, 106), classic(128, 128, 128),
    classic(212, 208, 200), classic(255, 255, 255), classic(0, 0, 0), classic(0, 0, 0),
    classic(0, 0, 0), classic(255, 255, 255), classic(212, 208, 200), classic(212, 208, 200),
    classic(128, 128, 128), classic(10, 36, 106), classic(255, 255, 255), classic(212, 208, 200),
    classic(128, 128, 128), classic(128, 128, 128), classic(0, 0, 0), classic(212, 208, 200),
    classic(255, 255, 255), classic(64, 64, 64), classic(212, 208, 200), classic(0, 0, 0),
    classic(255, 255, 225)};

detail::machine_state& machine() { return detail::layer().machine; }

}  // namespace

std::array<Color, COLOR_COUNT> detail::classic_colors() { return classic_scheme; }

screen_setup& screen() { return machine().screen; }

int get_system_metrics(int index) {
    const screen_setup& s = machine().screen;
    switch (index) {
    case SM_CXSCREEN: return s.primary.width();
    case SM_CYSCREEN: return s.primary.height();
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return 16;
    case SM_CYCAPTION: return 19;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CYMENU: return 19;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXMINTRACK: return 112;
    case SM_CYMINTRACK: return 27;
    case SM_XVIRTUALSCREEN: return s.virtual_screen.left;
    case SM_YVIRTUALSCREEN: return s.virtual_screen.top;
    case SM_CXVIRTUALSCREEN: return s.virtual_screen.width();
    case SM_CYVIRTUALSCREEN: return s.virtual_screen.height();
    case SM_CMONITORS: return s.monitors;
    case SM_CXDRAG:
    case SM_CYDRAG: return 4;
    // Any index not listed answers 0.
    default: return 0;
    }
}

Color sys_color(int index) {
    // An out-of-range index answers 0 rather than reading outside the table.
    if (index < 0 || index >= COLOR_COUNT) return 0;
    return machine().colors[static_cast<size_t>(index)];
}

void set_sys_color(int index, Color color) {
    // The mask keeps only the 24 colour bits, so any high byte passed in is dropped; out-of-range
    // indices are ignored.
    if (index >= 0 && index < COLOR_COUNT) machine().colors[static_cast<size_t>(index)] = color & 0xFFFFFF;
}

Point cursor_pos() { return machine().cursor; }
void set_cursor_pos(Point p) { machine().cursor = p; }

// A key is down while it is in the set; repeated presses leave one entry.
bool is_key_down(int vk) { return machine().keys_down.count(vk) != 0; }

void set_key_down(int vk, bool down) {
    if (down) machine().keys_down.insert(vk);
    else machine().keys_down.erase(vk);
}

// Only the high bit is reported, marking the key as down; no toggle state is kept.
short get_key_state(int vk) { return is_key_down(vk) ? static_cast<short>(0x8000) : 0; }

}  // namespace ui
