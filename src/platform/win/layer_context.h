// Everything the window layer remembers, in one object: windows and their queue, the
// clock and its timers, mouse tracking, the machine's metrics, fonts, bitmaps, menus,
// dropped files, the clipboard, the dialog manager, the records of modal runs and help
// requests, the user agent, and the hooks installed from above. ui::reset() replaces the
// object whole, so a test starts from a fresh layer and no part of it can be forgotten.
// Internal to the window layer.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/gfx/draw_context.h"
#include "platform/gfx/raster.h"
#include "platform/win/choosers.h"
#include "platform/win/dialog_player.h"
#include "platform/win/drop_files.h"
#include "platform/win/fonts.h"
#include "platform/win/help_requests.h"
#include "platform/win/gdi_objects.h"
#include "platform/win/held_press.h"
#include "platform/win/image_lists.h"
#include "platform/win/layer_hooks.h"
#include "platform/win/menus.h"
#include "platform/win/message_box.h"
#include "platform/win/metrics.h"
#include "platform/win/popups.h"
#include "platform/win/scroll_bars.h"
#include "platform/win/user_agent.h"
#include "platform/win/window_records.h"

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

struct timer_rec {
    Hwnd hwnd;
    unsigned id;
    unsigned period;
    int64_t due;
    uint64_t order;
};

struct clock_state {
    int64_t now = 0;
    std::vector<timer_rec> timers;
    uint64_t next_order = 0;
    std::optional<int64_t> local_origin;  // local time in ms since 1970 at clock 0
};

struct mouse_tracking {
    Hwnd hwnd;
    bool hover, leave;
    unsigned hover_ms;
    int64_t rest_start;
};

// The last press of the left button, for counting double clicks.
struct click_record {
    Hwnd hwnd = 0;
    Point at;
    int64_t time_ms = 0;
    bool ended_double = false;  // it was the second of a double click: the next starts anew
};

// A window being sized from one of its edges: where it stood and where the mouse took it.
struct size_tracking_state {
    Hwnd hwnd = 0;
    int hit = 0;
    Rect start;
    Point grab;
};

struct mouse_press_state {
    click_record last_click;
    Hwnd pressed = 0;  // the window whose client area took the press: it gets the release
};

std::array<Color, COLOR_COUNT> classic_colors();

// A press held on a scroll bar: the part it began on, where on the thumb it took hold,
// the position a dragged thumb stands at, and the mouse's last place (window coordinates).
struct scroll_track {
    Hwnd hwnd = 0;
    int bar = 0;
    scroll_part part = scroll_part::none;
    int grab = 0, thumb_pos = 0;
    Point mouse;
    bool had_capture = false;  // the window held the capture before the press, and keeps it
};

struct popup_rec {
    Hwnd hwnd;
    popup_kind kind;
};

// The press the layer holds, and who takes its window's messages meanwhile.
struct held_press_slot {
    Hwnd hwnd = 0;
    held_press_handler handler = nullptr;
};

struct machine_state {
    screen_setup screen;
    std::array<Color, COLOR_COUNT> colors = classic_colors();
    Point cursor{400, 300};
    std::set<int> keys_down;
};

struct font_table {
    std::map<Hfont, font_spec> fonts;
    Hfont gui = 0, system = 0;
    // Outline fonts live as long as the process; rows of lists and trees ask for their
    // average widths on every paint.
    std::map<const gfx::text_font*, int> average_widths;
};

struct menu_item {
    unsigned flags = 0;
    uintptr_t id = 0;  // or the sub-menu
    std::string text;
    Hbitmap unchecked = 0, checked = 0;
};

struct menu_state {
    std::map<Hmenu, std::vector<menu_item>> menus;
    std::vector<tracked_menu_record> tracked;
};

struct clipboard_state {
    std::optional<std::string> text;
    bool busy = false;
};

struct chooser_records {
    std::vector<file_chooser_request> files;
    std::vector<folder_chooser_request> folders;
    chooser_style style = chooser_style::agent_answers;
};

struct player_state {
    std::map<Hwnd, dialog_step_rules> rules;
    Hwnd modeless_target = 0;
    bool playing_modeless = false;
};

struct agent_state {
    std::shared_ptr<user_agent> installed;
    bool environment_read = false;
    default_agent fallback;
    agent_sink sink;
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
