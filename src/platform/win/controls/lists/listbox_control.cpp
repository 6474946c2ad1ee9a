// The LISTBOX class: entries with item data, sorted insertion with LBS_SORT, single or
// multiple selection, an entry picked by a click. LBN_ notifications go to the parent only
// with LBS_NOTIFY, and only for what a user did. A box made with WS_VSCROLL shows its bar
// while more entries are there than fit (always with LBS_DISABLENOSCROLL); the bar, the
// wheel and the keyboard's moves scroll it.
#include <algorithm>
#include <optional>

#include "platform/win/controls/controls.h"
#include "platform/win/controls/lists/list_entry_messages.h"
#include "platform/win/controls/lists/lists.h"
#include "platform/win/core/fonts.h"
#include "platform/win/core/metrics.h"
#include "platform/win/core/painting.h"
#include "platform/win/core/scroll_bars.h"
#include "platform/win/core/standard_classes.h"
#include "platform/win/win_styles.h"

namespace ui {
namespace {

struct listbox_model : detail::class_data {
    entry_list entries;
    int current = -1;  // the selection of a single-selection box; the caret of a multiple one
    int top = 0;
    bool bar = false;  // made with WS_VSCROLL
};

bool multiple(Hwnd hwnd) { return (window_style(hwnd) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }

void notify(Hwnd hwnd, unsigned code) {
    if (window_style(hwnd) & LBS_NOTIFY) notify_parent_command(hwnd, code);
}

Lresult set_current(Hwnd hwnd, listbox_model& m, int index) {
    if (multiple(hwnd)) return LB_ERR;
    if (!m.entries.valid(index)) {
        m.current = -1;
        return index == -1 ? 0 : LB_ERR;
    }
    m.current = index;
    return index;
}

int item_height(Hwnd hwnd) { return font_cell(static_cast<Hfont>(send_message(hwnd, WM_GETFONT))).cy; }

int rows_in_sight(Hwnd hwnd) { return std::max(1, client_rect(hwnd).height() / std::max(1, item_height(hwnd))); }

void fit_scrolling(Hwnd hwnd, listbox_model& m) {
    const bool follows_need = m.bar && !(window_style(hwnd) & LBS_DISABLENOSCROLL);
    m.top = fit_line_scrolling(hwnd, m.entries.count(), rows_in_sight(hwnd), m.top, follows_need);
}

// Scrolls the least that brings the entry into sight.
void show_entry(Hwnd hwnd, listbox_model& m, int index) {
    if (m.entries.valid(index)) m.top = top_showing(index, m.top, rows_in_sight(hwnd));
}

// Messages after which the entries, their height or the room for them may have changed.
bool changes_rows(unsigned msg) {
    switch (msg) {
    case WM_CREATE:
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
    case LB_DELETESTRING:
    case LB_RESETCONTENT:
    case LB_SETCURSEL:
    case LB_SETTOPINDEX:
    case WM_KEYDOWN:
    case WM_VSCROLL:
    case WM_SIZE:
    case WM_SETFONT: return true;
    default: return false;
    }
}

void paint(Hwnd hwnd, gfx::draw_context& dc, const listbox_model& m) {
    Rect r = client_rect(hwnd);
    Color field = prepare_control_colors(hwnd, dc, WM_CTLCOLORLISTBOX, sys_color(COLOR_WINDOW));
    dc.fill_rect(r, field);
    int h = dc.line_height();
    bool many = multiple(hwnd);
    for (int i = std::max(0, m.top), y = 0; i < m.entries.count() && y < r.bottom; ++i, y += h) {
        const list_entry& e = m.entries.at(i);
        Rect row{0, y, r.right, y + h};
        bool selected = many ? e.selected : i == m.current;
        Color text = dc.text_color();
        if (selected) {
            dc.fill_rect(row, sys_color(COLOR_HIGHLIGHT));
            dc.set_text_color(sys_color(COLOR_HIGHLIGHTTEXT));
        }
        Rect t = row.inflate(-2, 0);
        dc.draw_text(t, e.text, gfx::DT_SINGLELINE | gfx::DT_NOPREFIX);
        dc.set_text_color(text);
        if (focus() == hwnd && i == m.current) dc.focus_rect(row);
    }
    // Without a current entry the first row's place shows that the list has the keyboard.
    if (focus() == hwnd && (m.current < 0 || m.current >= m.entries.count())) dc.focus_rect({0, 0, r.right, h});
}

}  // namespace

bool list_user_pick(Hwnd hwnd, int index) {
    listbox_model& m = control_model<listbox_model>(hwnd);
    if (!m.entries.valid(index)) return false;
    if (multiple(hwnd)) {
        m.entries.at(index).selected = !m.entries.at(index).selected;
        m.current = index;
    } else {
        m.current = index;
    }
    notify(hwnd, LBN_SELCHANGE);
    return true;
}

namespace {

// The messages about the selection and the entry in sight at the top.
std::optional<Lresult> selection_request(Hwnd hwnd, listbox_model& m, unsigned msg, Wparam w, Lparam l) {
    const int index = static_cast<int>(static_cast<intptr_t>(w));
    switch (msg) {
    case LB_SETCURSEL: {
        const Lresult result = set_current(hwnd, m, index);
        show_entry(hwnd, m, m.current);
        return result;
    }
    case LB_GETCURSEL: return m.current;
    case LB_SETSEL: {
        if (!multiple(hwnd)) return LB_ERR;
        const int target = static_cast<int>(l);
        if (target == -1) {
            for (int i = 0; i < m.entries.count(); ++i) m.entries.at(i).selected = w != 0;
            return 0;
        }
        if (!m.entries.valid(target)) return LB_ERR;
        m.entries.at(target).selected = w != 0;
        m.current = target;
        return 0;
    }
    case LB_GETSEL:
        if (!m.entries.valid(index)) return LB_ERR;
        return multiple(hwnd) ? m.entries.at(index).selected : index == m.current;
    case LB_GETSELCOUNT: {
        if (!multiple(hwnd)) return LB_ERR;
        int n = 0;
        for (int i = 0; i < m.entries.count(); ++i) n += m.entries.at(i).selected;
        return n;
    }
    case LB_GETSELITEMS: {
        if (!multiple(hwnd)) return LB_ERR;
        int* out = reinterpret_cast<int*>(l);
        int n = 0;
        for (int i = 0; i < m.entries.count() && n < index; ++i)
            if (m.entries.at(i).selected) out[n++] = i;
        return n;
    }
    case LB_SELECTSTRING: {
        const int found = m.entries.find(index, entry_text_of(l), false);
        return found < 0 ? LB_ERR : set_current(hwnd, m, found);
    }
    case LB_GETTOPINDEX: return m.top;
    case LB_SETTOPINDEX:
        if (!m.entries.valid(index) && index != 0) return LB_ERR;
        m.top = index;
        return 0;
    default: return std::nullopt;
    }
}

// The arrows step a single-selection box's selection, kept in sight.
void press_key(Hwnd hwnd, listbox_model& m, Wparam vk) {
    const int step = vk == VK_DOWN || vk == VK_RIGHT ? 1 : vk == VK_UP || vk == VK_LEFT ? -1 : 0;
    if (!step || !m.entries.count() || multiple(hwnd)) return;
    list_user_pick(hwnd, std::clamp(m.current + step, 0, m.entries.count() - 1));
    if (is_window(hwnd)) show_entry(hwnd, m, m.current);
}

// A click picks the entry under the mouse; in a list of many it turns that entry on or off.
// The second press of a double click is a press too, before the list hears of it.
void click(Hwnd hwnd, listbox_model& m, unsigned msg, Lparam l) {
    if (!is_effectively_enabled(hwnd)) return;
    set_focus(hwnd);
    const int y = static_cast<int16_t>(high_word(static_cast<uintptr_t>(l)));
    const int row = y < 0 ? -1 : m.top + y / std::max(1, item_height(hwnd));
    if (m.entries.valid(row) && (multiple(hwnd) || row != m.current)) list_user_pick(hwnd, row);
    if (msg == WM_LBUTTONDBLCLK && is_window(hwnd)) notify(hwnd, LBN_DBLCLK);
}

Lresult handle_message(Hwnd hwnd, unsigned msg, Wparam w, Lparam l) {
    listbox_model& m = control_model<listbox_model>(hwnd);
    if (std::optional<Lresult> answer = answer_entry_request(hwnd, m.entries, m.current, listbox_entry_codes, msg, w, l))
        return *answer;
    if (std::optional<Lresult> answer = selection_request(hwnd, m, msg, w, l)) return *answer;
    switch (msg) {
    case LB_RESETCONTENT:
        m.entries.clear();
        m.current = -1;
        m.top = 0;
        return 0;
    case WM_CREATE: m.bar = (window_style(hwnd) & WS_VSCROLL) != 0; return 0;
    case LB_GETITEMHEIGHT: return item_height(hwnd);
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN: press_key(hwnd, m, w); return 0;
    case WM_SETFOCUS: notify(hwnd, LBN_SETFOCUS); return 0;
    case WM_KILLFOCUS: notify(hwnd, LBN_KILLFOCUS); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: click(hwnd, m, msg, l); return 0;
    case WM_VSCROLL: m.top = scroll_request_top(w, m.top, rows_in_sight(hwnd), m.entries.count()); return 0;
    case WM_MOUSEWHEEL: scroll_by_wheel(hwnd, w); return 0;
    default: return painted_control_proc(hwnd, msg, w, l, paint, m);
    }
}

}  // namespace

Lresult listbox_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l) {
    return fitted_after(hwnd, handle_message(hwnd, msg, w, l), changes_rows(msg),
                        [](Hwnd h) { fit_scrolling(h, control_model<listbox_model>(h)); });
}

}  // namespace ui
