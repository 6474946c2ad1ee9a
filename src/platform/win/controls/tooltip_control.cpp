// The tooltip control: its tools, the relayed mouse messages that start and end a tip, the
// text asked of a tool's window, and the popup's place and look.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/win/controls/common_controls.h"
#include "platform/win/controls/tooltip.h"
#include "platform/win/core/fonts.h"
#include "platform/win/core/metrics.h"
#include "platform/win/core/mouse.h"
#include "platform/win/core/painting.h"
#include "platform/win/core/popups.h"
#include "platform/win/core/standard_classes.h"
#include "platform/win/core/timers.h"
#include "platform/win/win_styles.h"

namespace ui {
namespace {

// Ids of the tooltip's own timers: show_timer runs the initial delay and pop_timer the time a
// shown tip stays up; WM_TIMER tells them apart by these ids.
constexpr unsigned show_timer = 1, pop_timer = 2;
constexpr int default_initial_ms = 500;  // the double-click time
constexpr int margin = 3;
// Marks "no tool" in tooltip_model::current; otherwise current is an index into tools.
constexpr int no_tool = -1;

// One tool, copied from a TOOLINFOA. hwnd and id together identify it: add_tool refuses a second
// tool with the same pair.
struct tool_rec {
    unsigned flags = 0;
    Hwnd hwnd = 0;
    uintptr_t id = 0;
    Rect rect;
    // When set, text is ignored and TTN_NEEDTEXTA asks the tool's window for the text each time
    // the tip shows.
    bool callback = false;
    std::string text;
    Lparam param = 0;
};

struct tooltip_model : detail::class_data {
    std::vector<tool_rec> tools;
    bool active = true;
    int initial_ms = default_initial_ms;
    // Ten times the initial delay: 500 ms gives a tip that stays 5000 ms.
    int autopop_ms = default_initial_ms * 10;
    int current = no_tool;  // the tool the mouse is on
    // The text on the popup now; pop clears it, and paint and tooltip_text read it.
    std::string shown;
};

tooltip_model& model(Hwnd hwnd) { return control_model<tooltip_model>(hwnd); }

// Class names are kept in capitals.
bool is_tooltip(Hwnd hwnd) { return is_window(hwnd) && class_name(hwnd) == "TOOLTIPS_CLASS32"; }

bool same_tool(const tool_rec& t, Hwnd hwnd, uintptr_t id) { return t.hwnd == hwnd && t.id == id; }

// Matches on hwnd and uId only, so deleting or updating a tool needs just those two fields filled
// in.
int find_tool(const tooltip_model& m, const TOOLINFOA* info) {
    if (!info) return no_tool;
    for (size_t i = 0; i < m.tools.size(); ++i)
        if (same_tool(m.tools[i], info->hwnd, info->uId)) return static_cast<int>(i);
    return no_tool;
}

Hwnd window_of(const tool_rec& t) { return (t.flags & TTF_IDISHWND) ? static_cast<Hwnd>(t.id) : t.hwnd; }

// The tool a message of `from` at the cursor falls on: a window tool also holds the
// windows inside it.
int tool_at(const tooltip_model& m, Hwnd from) {
    // Where tools overlap, the one added first wins.
    for (size_t i = 0; i < m.tools.size(); ++i) {
        const tool_rec& t = m.tools[i];
        if (t.flags & TTF_IDISHWND) {
            const Hwnd tool = static_cast<Hwnd>(t.id);
            if (tool == from || is_child_of(tool, from)) return static_cast<int>(i);
            continue;
        }
        // A rectangle tool is tested against the cursor's current position, not the relayed
        // message's lParam, in the holder's client coordinates.
        const Point p = screen_to_client(t.hwnd, cursor_pos());
        if (t.hwnd == from && t.rect.contains(p.x, p.y)) return static_cast<int>(i);
    }
    return no_tool;
}

// Ends a shown tip and a pending one. current is kept, so later moves on the same tool do not
// restart the wait; only reaching another tool does.
void pop(Hwnd hwnd, tooltip_model& m) {
    kill_timer(hwnd, show_timer);
    kill_timer(hwnd, pop_timer);
    m.shown.clear();
    close_popup(hwnd);
    if (window_style(hwnd) & WS_VISIBLE) show_window(hwnd, SW_HIDE);
}

// With no tool or an inactive tooltip this only hides; max(1, ...) turns a zero delay into 1 ms.
void wait_for(Hwnd hwnd, tooltip_model& m, int tool) {
    pop(hwnd, m);
    m.current = tool;
    if (tool == no_tool || !m.active) return;
    set_timer(hwnd, show_timer, static_cast<unsigned>(std::max(1, m.initial_ms)));
}

// The stored text, or the one the tool's window answers: copied into the request's
// buffer, or pointed at.
std::string text_of(Hwnd hwnd, const tool_rec& t) {
    if (!t.callback) return t.text;
    NMTTDISPINFOA request;
    request.hdr.hwndFrom = hwnd;
    request.hdr.idFrom = t.id;
    request.hdr.code = TTN_NEEDTEXTA;
    // The window may copy its answer into szText or repoint lpszText; comparing the pointer
    // afterwards tells which it did.
    request.lpszText = request.szText;
    request.uFlags = t.flags;
    request.lParam = t.param;
    send_message(t.hwnd, WM_NOTIFY, t.id, reinterpret_cast<Lparam>(&request));
    // strnlen stops at the 80-byte buffer's end even without a NUL.
    if (request.lpszText == request.szText) return {request.szText, strnlen(request.szText, sizeof request.szText)};
    if (!request.lpszText || request.lpszText == text_callback()) return {};
    return request.lpszText;
}

Hfont font_of_tip(Hwnd hwnd) {
    const auto font = static_cast<Hfont>(send_message(hwnd, WM_GETFONT));
    return font ? font : default_gui_font();
}

// Runs when show_timer fires. The tool is copied, not referenced, because the WM_NOTIFY in text_of
// may add or delete tools and move the vector.
void show(Hwnd hwnd) {
    kill_timer(hwnd, show_timer);
    tooltip_model& m = model(hwnd);
    if (m.current == no_tool || static_cast<size_t>(m.current) >= m.tools.size()) return;
    const tool_rec t = m.tools[static_cast<size_t>(m.current)];
    const Hwnd tool_window = window_of(t);
    const Hwnd under = window_from_point(cursor_pos());
    // Shows nothing once the mouse is over neither the tool's window nor a window inside it.
    if (!is_window(tool_window) || (under != tool_window && !is_child_of(tool_window, under))) return;
    const std::string text = text_of(hwnd, t);
    // The notify may have destroyed the tooltip. An empty text shows nothing and starts no
    // pop_timer.
    if (!is_window(hwnd) || text.empty()) return;
    const text_size size = measure_text(font_of_tip(hwnd), text);
    // Text of 60x13 gives a 66x19 popup: margin pixels on every side.
    const int cx = size.cx + 2 * margin, cy = size.cy + 2 * margin;
    Point at{cursor_pos().x, cursor_pos().y + get_system_metrics(SM_CYCURSOR)};
    if (t.flags & TTF_CENTERTIP) {
        const Point origin = client_to_screen(t.hwnd, {0, 0});
        // Centred: a tool spanning x 100..200 with cx 66 puts the tip's left at 100 + (100 - 66) /
        // 2 = 117, two pixels below the tool.
        const Rect r = (t.flags & TTF_IDISHWND) ? window_rect(tool_window) : t.rect.offset(origin.x, origin.y);
        at = {r.left + (r.width() - cx) / 2, r.bottom + 2};
    }
    // On the screen; above the cursor where there is no room below.
    const Rect screen_area = screen().primary;
    // Keeps the right edge on the primary screen: right 1024, cx 66 and x 1000 give 958. A tip
    // wider than the screen keeps its left edge at the screen's left.
    at.x = std::clamp(at.x, screen_area.left, std::max(screen_area.left, screen_area.right - cx));
    if (at.y + cy > screen_area.bottom) at.y = cursor_pos().y - cy - 2;
    // The model is fetched again after the notify rather than reusing m.
    tooltip_model& now = model(hwnd);
    now.shown = text;
    set_window_pos(hwnd, HWND_TOPMOST, at.x, at.y, cx, cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    set_timer(hwnd, pop_timer, static_cast<unsigned>(std::max(1, now.autopop_ms)));
    open_popup(hwnd, popup_kind::tip);
}

void paint(Hwnd hwnd, gfx::draw_context& dc, const tooltip_model& m) {
    const Rect r = client_rect(hwnd);
    dc.fill_rect(r, sys_color(COLOR_INFOBK));
    dc.frame_rect(r, sys_color(COLOR_WINDOWFRAME));
    dc.set_font(face_of(font_of_tip(hwnd)));
    dc.set_text_color(sys_color(COLOR_INFOTEXT));
    dc.set_transparent_background(true);
    Rect inside = r.inflate(-margin, -margin);
    dc.draw_text(inside, m.shown, gfx::DT_LEFT | gfx::DT_NOPREFIX);
}

void relay(Hwnd hwnd, tooltip_model& m, const MSG& msg) {
    switch (msg.message) {
    case WM_MOUSEMOVE: {
        const int tool = tool_at(m, msg.hwnd);
        // Moves within the same tool keep the running timer; only a change of tool restarts the
        // wait.
        if (tool != m.current) wait_for(hwnd, m, tool);
        return;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        // A click ends the tip; it shows again only after the mouse went to another tool.
        pop(hwnd, m);
        return;
    case WM_MOUSELEAVE:
        // Only a leave from the current tool's window ends the wait; leaves from other windows are
        // ignored.
        if (m.current != no_tool && window_of(m.tools[static_cast<size_t>(m.current)]) == msg.hwnd) wait_for(hwnd, m, no_tool);
        return;
    default: return;
    }
}

// A negative time restores the default.
void set_delay(tooltip_model& m, Wparam which, int ms) {
    switch (which) {
    case TTDT_AUTOMATIC:
        m.initial_ms = ms < 0 ? default_initial_ms : ms;
        m.autopop_ms = m.initial_ms * 10;
        return;
    case TTDT_INITIAL: m.initial_ms = ms < 0 ? default_initial_ms : ms; return;
    case TTDT_AUTOPOP: m.autopop_ms = ms < 0 ? default_initial_ms * 10 : ms; return;
    default: return;
    }
}

// Answers 1 when added, 0 for null or an existing (hwnd, uId). The text is copied, so the caller's
// string need not outlive the call.
Lresult add_tool(tooltip_model& m, const TOOLINFOA* info) {
    if (!info || find_tool(m, info) != no_tool) return 0;
    tool_rec t;
    t.flags = info->uFlags;
    t.hwnd = info->hwnd;
    t.id = info->uId;
    t.rect = info->rect;
    t.callback = info->lpszText == text_callback();
    if (!t.callback && info->lpszText) t.text = info->lpszText;
    t.param = info->lParam;
    m.tools.push_back(std::move(t));
    return 1;
}

}  // namespace

Lresult tooltip_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l) {
    tooltip_model& m = model(hwnd);
    switch (msg) {
    // Reactivating starts no wait; show_timer begins only when the mouse reaches another tool.
    case TTM_ACTIVATE:
        m.active = w != 0;
        if (!m.active) pop(hwnd, m);
        return 0;
    // The low word is read as signed 16 bits, so 0xFFFF is -1 and restores the default.
    case TTM_SETDELAYTIME: set_delay(m, w, static_cast<int16_t>(low_word(static_cast<uintptr_t>(l)))); return 0;
    // Any selector but TTDT_AUTOPOP answers the initial delay.
    case TTM_GETDELAYTIME: return w == TTDT_AUTOPOP ? m.autopop_ms : m.initial_ms;
    case TTM_ADDTOOLA: return add_tool(m, reinterpret_cast<const TOOLINFOA*>(l));
    case TTM_DELTOOLA: {
        const int i = find_tool(m, reinterpret_cast<const TOOLINFOA*>(l));
        if (i == no_tool) return 0;
        // Deleting the current tool hides it and clears current; a current above the deleted index
        // moves down one so it still names the same tool.
        if (i == m.current) wait_for(hwnd, m, no_tool);
        if (m.current > i) --m.current;
        m.tools.erase(m.tools.begin() + i);
        return 0;
    }
    case TTM_UPDATETIPTEXTA: {
        const auto* info = reinterpret_cast<const TOOLINFOA*>(l);
        const int i = find_tool(m, info);
        if (i == no_tool) return 0;
        tool_rec& t = m.tools[static_cast<size_t>(i)];
        // May switch between stored and asked-for text; a tip already shown keeps its text until
        // it shows again.
        t.callback = info->lpszText == text_callback();
        t.text = !t.callback && info->lpszText ? info->lpszText : "";
        return 0;
    }
    case TTM_GETTOOLCOUNT: return static_cast<Lresult>(m.tools.size());
    case TTM_RELAYEVENT:
        if (const auto* relayed = reinterpret_cast<const MSG*>(l)) relay(hwnd, m, *relayed);
        return 0;
    // The person typed or pressed a button: as after a click, the tip shows again only once
    // the mouse went to another tool.
    case TTM_POP:
    case WM_CANCELMODE: pop(hwnd, m); return 0;
    case WM_TIMER:
        if (w == show_timer) show(hwnd);
        else if (w == pop_timer) pop(hwnd, m);
        return 0;
    default: return painted_control_proc(hwnd, msg, w, l, paint, m);
    }
}

void relay_to_tooltip(Hwnd tooltip, Hwnd from, unsigned msg, Wparam w, Lparam l) {
    // Wraps the message in a MSG for TTM_RELAYEVENT; relay reads it during the send.
    if (!is_window(tooltip)) return;
    MSG relayed{from, msg, w, l};
    send_message(tooltip, TTM_RELAYEVENT, 0, reinterpret_cast<Lparam>(&relayed));
}

std::string tooltip_text(Hwnd tooltip) {
    // Checks the class before reading the model, so another kind of window answers empty.
    return is_tooltip(tooltip) ? model(tooltip).shown : std::string();
}

bool tooltip_active(Hwnd tooltip) {
    return is_tooltip(tooltip) && model(tooltip).active;
}

// The smallest show_timer due time over the top-level tooltips, or the largest int64_t when none
// is a tooltip.
int64_t next_tooltip_due() {
    int64_t due = std::numeric_limits<int64_t>::max();
    for (Hwnd h : top_level_windows())
        if (is_tooltip(h)) due = std::min(due, timer_due(h, show_timer));
    return due;
}

}  // namespace ui
