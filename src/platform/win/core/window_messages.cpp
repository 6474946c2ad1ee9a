// Delivery of messages: sending, the post queue, the class behaviour and the reflection
// of notifications back to the control that sent them.
#include "platform/win/core/hit_test.h"
#include "platform/win/core/metrics.h"
#include "platform/win/core/painting.h"
#include "platform/win/core/scroll_tracking.h"
#include "platform/win/core/size_tracking.h"
#include "platform/win/core/window_records.h"
#include "platform/win/win_styles.h"

namespace ui {

// A handle that names no window answers 0, and nothing is delivered.
Lresult send_message(Hwnd hwnd, unsigned msg, Wparam w, Lparam l) {
    auto rec = detail::find_window(hwnd);
    return rec ? detail::deliver_message(rec, msg, w, l) : 0;
}

bool post_message(Hwnd hwnd, unsigned msg, Wparam w, Lparam l) {
    if (!is_window(hwnd)) return false;
    // The message waits in the shared queue until dispatch_posted sends it.
    detail::window_records().queue.push_back({hwnd, msg, w, l});
    return true;
}

// Only what was queued when the dispatch began: a handler that posts to itself cannot
// keep one dispatch going for ever.
void dispatch_posted() {
    std::deque<detail::posted_message> batch;
    // A message posted to a window destroyed before its turn comes to nothing, as send_message
    // answers 0 for a gone handle.
    batch.swap(detail::window_records().queue);
    for (const detail::posted_message& m : batch) send_message(m.hwnd, m.msg, m.w, m.l);
}

size_t posted_count() { return detail::window_records().queue.size(); }

Lresult def_window_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l) {
    auto rec = detail::find_window(hwnd);
    if (!rec) return 0;
    // This runs the class procedure or the generic behaviour, never the window's handler, so a
    // handler that calls it reaches the class behaviour and not itself.
    return rec->proc ? rec->proc(hwnd, msg, w, l) : generic_window_proc(hwnd, msg, w, l);
}

Lresult generic_window_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l) {
    switch (msg) {
    case WM_NCCREATE: return 1;
    case WM_SETTEXT:
        // A null text pointer stores an empty text.
        store_text(hwnd, l ? reinterpret_cast<const char*>(l) : "");
        return 1;
    // lparam must point to a std::string, which receives the whole text. wparam is ignored, and
    // the text's length is answered.
    case WM_GETTEXT:
        *reinterpret_cast<std::string*>(l) = stored_text(hwnd);
        return static_cast<Lresult>(stored_text(hwnd).size());
    case WM_GETTEXTLENGTH: return static_cast<Lresult>(stored_text(hwnd).size());
    // The font is kept among the window longs, indexed by the message number, where WM_GETFONT
    // reads it back.
    case WM_SETFONT: set_window_long(hwnd, WM_SETFONT, static_cast<intptr_t>(w)); return 0;
    case WM_GETFONT: return window_long(hwnd, WM_SETFONT);
    case WM_CLOSE: destroy_window(hwnd); return 0;
    case WM_ERASEBKGND:
        // Paints only when begin_paint gives a context, but answers 1 either way.
        if (gfx::draw_context* dc = begin_paint(hwnd)) dc->fill_rect(client_rect(hwnd), sys_color(COLOR_WINDOW));
        return 1;
    case WM_NCHITTEST:
        return default_hit_test(hwnd, lparam_point(l));
    case WM_NCLBUTTONDOWN:
        // Any hit code other than the close box or a scroll bar goes to begin_size_tracking as it
        // is.
        if (w == HTCLOSE) send_message(hwnd, WM_CLOSE);
        else if (w == HTVSCROLL || w == HTHSCROLL) track_scroll_bar(hwnd, w == HTVSCROLL ? SB_VERT : SB_HORZ, lparam_point(l));
        else begin_size_tracking(hwnd, static_cast<int>(w), lparam_point(l));
        return 0;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL: {
        // A child that does not scroll leaves the wheel to the window it is in.
        const Hwnd parent = (window_style(hwnd) & WS_CHILD) ? parent_of(hwnd) : 0;
        return parent ? send_message(parent, msg, w, l) : 0;
    }
    case WM_HELP:
    case WM_CONTEXTMENU: {
        // A child leaves help and its context menu to the window it is in.
        const Hwnd parent = (window_style(hwnd) & WS_CHILD) ? parent_of(hwnd) : 0;
        return parent ? send_message(parent, msg, w, l) : 0;
    }
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM: {
        Lresult result = 0;
        // The parent's default handling passes these to the control they came from. The control's
        // nonzero answer becomes the result, else 0.
        reflect_to_control(hwnd, msg, w, l, result);
        return result;
    }
    default: return 0;
    }
}

Lresult notify_parent_command(Hwnd control, unsigned code) {
    Hwnd parent = parent_of(control);
    if (!parent) return 0;
    // wparam packs the control id with the notification code, and lparam is the control's handle.
    return send_message(parent, WM_COMMAND, make_wparam(static_cast<unsigned>(control_id(control)), code),
                        static_cast<Lparam>(control));
}

Lresult notify_parent(Hwnd control, NMHDR& header) {
    // The sender fields of the header are always overwritten here, whatever the caller put in
    // them.
    header.hwndFrom = control;
    header.idFrom = static_cast<uintptr_t>(control_id(control));
    Hwnd parent = parent_of(control);
    return parent ? send_message(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<Lparam>(&header)) : 0;
}

bool reflect_to_control(Hwnd parent, unsigned msg, Wparam w, Lparam l, Lresult& result) {
    Hwnd control = 0;
    // WM_COMMAND names the control in lparam, WM_NOTIFY in its header, and WM_DRAWITEM by the id
    // in wparam, looked up among the parent's children.
    if (msg == WM_COMMAND) control = static_cast<Hwnd>(l);
    else if (msg == WM_NOTIFY && l) control = reinterpret_cast<const NMHDR*>(l)->hwndFrom;
    else if (msg == WM_DRAWITEM) control = dlg_item(parent, static_cast<int>(w));
    // Only a direct child is reflected to. A menu command (lparam 0) or a control of another
    // window stays with the parent.
    if (!control || parent_of(control) != parent) return false;
    // The reflected number is the original offset by OCM_BASE, and an answer of 0 counts as not
    // handled.
    result = send_message(control, msg + OCM_BASE, w, l);
    return result != 0;
}

void set_message_spy(message_spy spy) { detail::window_records().spy = std::move(spy); }

}  // namespace ui
