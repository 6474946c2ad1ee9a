// Screen and monitor metrics, DPI, system colours, cursor position and key state: the
// machine the layer pretends to run on. Everything is settable by tests; reset() restores
// one 1920 x 1080 monitor at 96 DPI with the classic colours.
#pragma once

#include "platform/win/machine_state.h"
#include "platform/win/win_types.h"

namespace ui {

screen_setup& screen();

constexpr int SM_CXSCREEN = 0, SM_CYSCREEN = 1, SM_CXVSCROLL = 2, SM_CYHSCROLL = 3, SM_CYCAPTION = 4,
              SM_CXBORDER = 5, SM_CYBORDER = 6, SM_CXDLGFRAME = 7, SM_CYDLGFRAME = 8, SM_CXICON = 11,
              SM_CYICON = 12, SM_CXCURSOR = 13, SM_CYCURSOR = 14, SM_CYMENU = 15, SM_CXFRAME = 32,
              SM_CYFRAME = 33, SM_CXMINTRACK = 34, SM_CYMINTRACK = 35, SM_XVIRTUALSCREEN = 76, SM_YVIRTUALSCREEN = 77, SM_CXVIRTUALSCREEN = 78,
              SM_CYVIRTUALSCREEN = 79, SM_CMONITORS = 80, SM_CXDRAG = 68, SM_CYDRAG = 69;
int get_system_metrics(int index);

Color sys_color(int index);
void set_sys_color(int index, Color color);

Point cursor_pos();
void set_cursor_pos(Point p);

bool is_key_down(int vk);
void set_key_down(int vk, bool down);
short get_key_state(int vk);  // high bit set while down

}  // namespace ui
