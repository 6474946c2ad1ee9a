// Windows kept in memory: handles, the tree, class, text, styles, rectangles, state, and
// the synchronous delivery of messages. Handles are plain integers never reused within a
// process. Destroying a window removes it from every look-up at once; the handler's
// post_nc_destroy (where a window object may delete itself) runs only after every
// message of the destroyed windows has unwound, so a handler that closes its own dialog
// never runs on freed memory.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/win/win_messages.h"
#include "platform/win/win_types.h"
#include "platform/win/window_class.h"

namespace ui {

struct create_params {
    std::string class_name;
    std::string text;
    uint32_t style = 0;
    uint32_t exstyle = 0;
    Rect rect;  // parent client coordinates for a child, screen coordinates otherwise
    Hwnd parent = 0;  // the parent of a child, the owner of a top-level window
    int id = 0;
    Lparam param = 0;  // handed on to WM_CREATE / WM_INITDIALOG handlers that ask for it
};

// Sends WM_NCCREATE and WM_CREATE (lparam: the create_params); 0 when the class is unknown
// or a handler refused.
Hwnd create_window(const create_params& params, window_handler* handler = nullptr);
bool destroy_window(Hwnd hwnd);  // children first get WM_DESTROY after the parent, as Windows does
void attach_handler(Hwnd hwnd, window_handler* handler);  // subclassing an existing window
window_handler* handler_of(Hwnd hwnd);

bool is_window(Hwnd hwnd);
std::string class_name(Hwnd hwnd);
uint32_t class_style(Hwnd hwnd);  // GetClassLong(GCL_STYLE)
Hwnd parent_of(Hwnd hwnd);  // parent of a child window; 0 for a top-level window
Hwnd owner_of(Hwnd hwnd);   // owner of a top-level window
Hwnd top_level_of(Hwnd hwnd);
std::vector<Hwnd> children_of(Hwnd hwnd);  // in creation (z) order
std::vector<Hwnd> top_level_windows();     // bottom to top
bool is_child_of(Hwnd parent, Hwnd hwnd);  // any depth
Hwnd dlg_item(Hwnd parent, int id);        // first child with the id
int control_id(Hwnd hwnd);
uint32_t owner_process(Hwnd hwnd);
uint32_t our_process();

std::string window_text(Hwnd hwnd);            // WM_GETTEXT
void set_window_text(Hwnd hwnd, const std::string& text);  // WM_SETTEXT, with class side effects
// The stored text itself, for class procedures.
const std::string& stored_text(Hwnd hwnd);
void store_text(Hwnd hwnd, const std::string& text);

uint32_t window_style(Hwnd hwnd);
uint32_t window_exstyle(Hwnd hwnd);
void set_window_style(Hwnd hwnd, uint32_t style);
void set_window_exstyle(Hwnd hwnd, uint32_t exstyle);
intptr_t window_long(Hwnd hwnd, int index);  // GWL_*, DWLP_*, or any other slot as per-window user data
intptr_t set_window_long(Hwnd hwnd, int index, intptr_t value);

// Rectangles: the window rectangle in screen coordinates; the client rectangle from (0, 0).
Rect window_rect(Hwnd hwnd);
Rect client_rect(Hwnd hwnd);
Point client_to_screen(Hwnd hwnd, Point p);
Point screen_to_client(Hwnd hwnd, Point p);
Rect client_rect_in_screen(Hwnd hwnd);
// Moves and sizes; the rectangle is in parent client coordinates for a child. Sends
// WM_MOVE and WM_SIZE when they changed.
void move_window(Hwnd hwnd, const Rect& rect, bool repaint = true);
void set_window_pos(Hwnd hwnd, Hwnd insert_after, int x, int y, int cx, int cy, unsigned flags);
// The border widths that the styles give: the client rectangle is the window rectangle less these.
Rect non_client_insets(uint32_t style, uint32_t exstyle);
// The styles that shape a window's frame: its own, but a combo box's scroll bars belong to
// its list, never to its field.
uint32_t frame_style(Hwnd hwnd);
Rect window_rect_for_client(const Rect& client, uint32_t style, uint32_t exstyle);  // AdjustWindowRectEx

bool show_window(Hwnd hwnd, int command);  // answers whether it was visible before
bool is_window_visible(Hwnd hwnd);         // own WS_VISIBLE and every ancestor's
bool enable_window(Hwnd hwnd, bool enable);  // answers whether it was disabled before
bool is_window_enabled(Hwnd hwnd);
bool is_effectively_enabled(Hwnd hwnd);  // own and every ancestor's
bool is_topmost(Hwnd hwnd);

Hwnd set_focus(Hwnd hwnd);  // answers the window that had it
Hwnd focus();
Hwnd active_window();
Hwnd foreground_window();
// Also the foreground window; it comes to the top of the order with the windows it owns.
// The window that loses the activation keeps its focus, and gets it back when it is
// activated again while the focus is nowhere (the window that had it went).
void set_active_window(Hwnd hwnd);
// Another program took the keyboard: the active window is told it lost the activation and
// the focus, which it gets back when it is activated again.
void lose_activation();
// The desktop or terminal that runs the process: a top-level window of another process,
// whose client area is the primary screen.
Hwnd terminal_window();

void drag_accept_files(Hwnd hwnd, bool accept);
bool accepts_files(Hwnd hwnd);
// No process here is less privileged than another, so every message passes; answers true
// as the platform does.
bool change_window_message_filter(unsigned msg, unsigned action);

// Messages. Text travels as in Windows: WM_SETTEXT, LB_ADDSTRING and the like take a
// NUL-terminated const char*; WM_GETTEXT, LB_GETTEXT and CB_GETLBTEXT fill a std::string*.
// send_message delivers at once to the handler (or the class procedure);
// post_message queues for dispatch_posted. Messages to a window that is gone answer 0.
Lresult send_message(Hwnd hwnd, unsigned msg, Wparam w = 0, Lparam l = 0);
bool post_message(Hwnd hwnd, unsigned msg, Wparam w = 0, Lparam l = 0);
void dispatch_posted();
size_t posted_count();
Lresult def_window_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l);  // the class behaviour
// The behaviour shared by every class for messages it does not handle itself.
Lresult generic_window_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l);

// A control tells its parent: WM_COMMAND (id, code, control); the parent's default
// processing reflects it back to the control as OCM_COMMAND.
Lresult notify_parent_command(Hwnd control, unsigned code);
Lresult notify_parent(Hwnd control, NMHDR& header);  // WM_NOTIFY
// Reflects WM_COMMAND / WM_NOTIFY / WM_DRAWITEM a parent received back to the control;
// answers whether the control handled it.
bool reflect_to_control(Hwnd parent, unsigned msg, Wparam w, Lparam l, Lresult& result);

// The redraw mark of a top-level window: set when a message reaches the window or one in
// it, when its record changes (text, styles, longs, scroll bars) and for the popups it
// owns along with it, as every change of a window comes with one of these. A screen that
// shows the window draws it again once the mark is taken (InvalidateRect of the whole
// window sets it by hand, for a picture changed outside any message).
void invalidate_window(Hwnd hwnd);
// Answers whether the mark was set, and clears it.
bool take_redraw_mark(Hwnd top);

// Sees every delivered message, for tests of message order.
void set_message_spy(message_spy spy);

namespace detail {
class_data* window_class_data(Hwnd hwnd);
// Takes ownership; answers the data as stored (a scratch object for a window that is gone).
class_data& set_window_class_data(Hwnd hwnd, std::unique_ptr<class_data> data);
// The classes every process has, gathered from their families (standard_classes.h).
std::vector<window_class> standard_window_classes();
}  // namespace detail

// The model of a control class, created on first use.
template <class T>
T& control_model(Hwnd hwnd) {
    if (auto* data = dynamic_cast<T*>(detail::window_class_data(hwnd))) return *data;
    return static_cast<T&>(detail::set_window_class_data(hwnd, std::make_unique<T>()));
}

}  // namespace ui
