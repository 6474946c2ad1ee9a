// Everything the window layer remembers, in one object: windows and their queue, the
// clock and its timers, mouse tracking and the held press, the open popups, the machine's
// metrics, fonts, bitmaps, menus, dropped files, the clipboard, the dialog manager, the
// records of modal runs and help requests, the user agent, and the hooks installed from
// above. ui::reset() replaces the object whole, so a test starts from a fresh layer and no
// part of it can be forgotten. Internal to the window layer. Each part's state is declared
// in a small header of its own (the *_state.h files, layer_hooks.h) that includes nothing
// of the layer but types, so the files that use the context include it and never the other
// way round.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/raster.h"
#include "platform/win/agent_state.h"
#include "platform/win/chooser_state.h"
#include "platform/win/clipboard_state.h"
#include "platform/win/clock_state.h"
#include "platform/win/font_state.h"
#include "platform/win/help_request_state.h"
#include "platform/win/image_list_state.h"
#include "platform/win/layer_hooks.h"
#include "platform/win/machine_state.h"
#include "platform/win/menu_state.h"
#include "platform/win/message_box_state.h"
#include "platform/win/mouse_state.h"
#include "platform/win/player_state.h"
#include "platform/win/popup_state.h"
#include "platform/win/win_types.h"
#include "platform/win/window_state.h"

namespace gfx {
class draw_context;
}

namespace ui::detail {

// Handles are never given twice, not even across a reset: a handle kept from before a
// reset names nothing after it.
struct layer_counters {
    Hwnd window = 0x10010;
    Hfont font = 0x0A000001;
    Hbitmap bitmap = 0x05000001;
    Hmenu menu = 0x03000001;
    Hdrop drop = 0x0D000001;
    Himagelist image_list = 0x0B000001;
};

struct layer_context {
    layer_counters next;
    window_state windows;
    std::map<Hwnd, gfx::draw_context*> paints;  // the windows being painted now
    clock_state clock;
    std::vector<mouse_tracking> trackers;
    Hwnd capture = 0;  // the window that takes the mouse wherever it is
    std::vector<popup_rec> popups;  // bottom to top
    mouse_press_state presses;
    held_press_slot held_press;
    std::optional<scroll_track> scroll_tracking;
    size_tracking_state sizing;
    machine_state machine;
    font_table fonts;
    std::map<Hbitmap, gfx::raster> bitmaps;
    std::map<Himagelist, image_list_record> image_lists;
    menu_state menus;
    std::map<Hdrop, std::vector<std::string>> drops;
    clipboard_state clipboard;
    int modal_depth = 0;
    std::vector<message_box_record> message_boxes;
    std::vector<help_request_record> help_requests;
    chooser_records choosers;
    player_state players;
    agent_state agent;
    layer_hooks hooks;
};

layer_context& layer();

// Destroys every top-level window but the terminal, as a reset begins.
void destroy_top_level_windows();

}  // namespace ui::detail
