// The COMBOBOX class: a list with an edit field (simple, drop-down) or with the selected
// entry as its text (drop-down list). Setting the text of an editable combo selects the
// entry with exactly that text, or none; a drop-down list keeps its text to its entries.
#include "platform/win/controls.h"
#include "platform/win/list_entry_messages.h"
#include "platform/win/metrics.h"
#include "platform/win/painting.h"
#include "platform/win/standard_classes.h"
#include "platform/win/win_styles.h"

namespace ui {
namespace {

// current is an index into entries or -1 for none; limit is the longest text typing may set;
// dropped only records the CB_SHOWDROPDOWN state, and paint never reads it.
struct combo_model : detail::class_data {
    entry_list entries;
    int current = -1;
    int limit = 0x7FFFFFFE;
    bool dropped = false;
};

bool drop_list(Hwnd hwnd) { return (window_style(hwnd) & CBS_TYPEMASK) == CBS_DROPDOWNLIST; }

// An index outside the entries clears both the selection and the text; -1 is the way to deselect
// and returns 0, while any other bad index returns CB_ERR, e.g. index 5 of 3 entries.
Lresult select(Hwnd hwnd, combo_model& m, int index) {
    if (!m.entries.valid(index)) {
        m.current = -1;
        store_text(hwnd, "");
        return index == -1 ? 0 : CB_ERR;
    }
    m.current = index;
    store_text(hwnd, m.entries.at(index).text);
    return index;
}

// The text is kept as given, and the selection moves to the first entry equal to it with case
// counted; entries "a", "b", "a" and text "a" select index 0, text "A" selects none.
void follow_text(Hwnd hwnd, combo_model& m, const std::string& text) {
    store_text(hwnd, text);
    m.current = -1;
    for (int i = 0; i < m.entries.count(); ++i)
        if (m.entries.at(i).text == text) {
            m.current = i;
            break;
        }
}

// A drop-down combo box is as high as its selection field; the height it was made with
// is the height of its opened list.
void fit_height(Hwnd hwnd) {
    // A simple combo draws its list inside its own rectangle, so it keeps the height it was made
    // with.
    if ((window_style(hwnd) & CBS_TYPEMASK) == CBS_SIMPLE) return;
    Rect r = window_rect(hwnd);
    // window_rect is in screen coordinates; move_window needs the position in the parent's client
    // area, or on the screen for a window without a parent.
    Point at = parent_of(hwnd) ? screen_to_client(parent_of(hwnd), {r.left, r.top}) : Point{r.left, r.top};
    // The field is one font cell plus 8 pixels high, e.g. a 16-pixel cell gives a 24-pixel combo.
    int field = font_cell(static_cast<Hfont>(send_message(hwnd, WM_GETFONT))).cy + 8;
    move_window(hwnd, {at.x, at.y, at.x + r.width(), at.y + field});
}

void paint(Hwnd hwnd, gfx::draw_context& dc, const combo_model& m) {
    Rect r = client_rect(hwnd);
    Color face = prepare_control_colors(hwnd, dc, WM_CTLCOLOREDIT, sys_color(COLOR_WINDOW));
    dc.fill_rect(r, sys_color(COLOR_BTNFACE));
    // Only a simple combo splits its height between a field one line plus 8 high and the list
    // below it.
    int field_h = (window_style(hwnd) & CBS_TYPEMASK) == CBS_SIMPLE ? dc.line_height() + 8 : r.height();
    Rect field{0, 0, r.right, field_h};
    dc.fill_rect(field, is_effectively_enabled(hwnd) ? face : sys_color(COLOR_BTNFACE));
    draw_edge(dc, field, edge::sunken);
    bool simple = (window_style(hwnd) & CBS_TYPEMASK) == CBS_SIMPLE;
    // Drop-down styles take 16 pixels at the right of the field for the arrow button, which the
    // text rectangle then leaves free.
    int button = simple ? 0 : 16;
    if (!simple) {
        Rect b{field.right - 2 - button, 2, field.right - 2, field.bottom - 2};
        dc.fill_rect(b, sys_color(COLOR_BTNFACE));
        draw_edge(dc, b, edge::raised);
        int cx = b.left + b.width() / 2, cy = b.top + b.height() / 2 - 1;
        // Four rows, 7, 5, 3 and 1 pixels wide, make a downward triangle centred in the button.
        for (int k = 0; k < 4; ++k) dc.fill_rect({cx - 3 + k, cy + k, cx + 4 - k, cy + k + 1}, sys_color(COLOR_BTNTEXT));
    }
    Rect text{4, 2, field.right - 4 - button, field.bottom - 2};
    // Only a drop-down list shows its text as selected, and only while it has the focus.
    bool highlight = drop_list(hwnd) && focus() == hwnd;
    if (highlight) {
        dc.fill_rect(text.inflate(1, 0), sys_color(COLOR_HIGHLIGHT));
        dc.set_text_color(sys_color(COLOR_HIGHLIGHTTEXT));
    }
    dc.draw_text(text, stored_text(hwnd), gfx::DT_SINGLELINE | gfx::DT_VCENTER | gfx::DT_NOPREFIX);
    if (!simple) return;
    Rect list{0, field_h + 2, r.right, r.bottom};
    dc.fill_rect(list, face);
    draw_edge(dc, list, edge::sunken);
    int h = dc.line_height();
    // Rows stop at the first one that would cross the list's bottom; there is no scrolling, so
    // later entries are not drawn.
    for (int i = 0, y = list.top + 2; i < m.entries.count() && y + h <= list.bottom; ++i, y += h) {
        Rect row{list.left + 2, y, list.right - 2, y + h};
        Color text_color = dc.text_color();
        if (i == m.current) {
            dc.fill_rect(row, sys_color(COLOR_HIGHLIGHT));
            dc.set_text_color(sys_color(COLOR_HIGHLIGHTTEXT));
        }
        Rect t = row.inflate(-2, 0);
        dc.draw_text(t, m.entries.at(i).text, gfx::DT_SINGLELINE | gfx::DT_NOPREFIX);
        // The colour is restored after each row so the highlight of the current row does not carry
        // into the next.
        dc.set_text_color(text_color);
    }
}

}  // namespace

// Typing is refused outright by a drop-down list, and refused without any change when longer than
// the limit; otherwise the text is followed and the parent gets CBN_EDITUPDATE, then
// CBN_EDITCHANGE.
typing combo_user_type(Hwnd hwnd, const std::string& text) {
    if (drop_list(hwnd)) return typing::not_typable;
    combo_model& m = control_model<combo_model>(hwnd);
    if (text.size() > static_cast<size_t>(m.limit)) return typing::beyond_limit;
    follow_text(hwnd, m, text);
    notify_parent_command(hwnd, CBN_EDITUPDATE);
    notify_parent_command(hwnd, CBN_EDITCHANGE);
    return typing::done;
}

// Unlike CB_SETCURSEL, a user pick rejects an out-of-range index, including -1, and tells the
// parent with CBN_SELCHANGE.
bool combo_user_pick(Hwnd hwnd, int index) {
    combo_model& m = control_model<combo_model>(hwnd);
    if (!m.entries.valid(index)) return false;
    select(hwnd, m, index);
    notify_parent_command(hwnd, CBN_SELCHANGE);
    return true;
}

Lresult combobox_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l) {
    combo_model& m = control_model<combo_model>(hwnd);
    int index = static_cast<int>(static_cast<intptr_t>(w));
    // Messages shared with the list box, answered from entries and current, are handled first; the
    // switch sees only those that answer_entry_request leaves.
    if (std::optional<Lresult> answer = answer_entry_request(hwnd, m.entries, m.current, combobox_entry_codes, msg, w, l))
        return *answer;
    switch (msg) {
    case CB_RESETCONTENT:
        m.entries.clear();
        m.current = -1;
        store_text(hwnd, "");
        return 0;
    case CB_SETCURSEL: return select(hwnd, m, index);
    case CB_GETCURSEL: return m.current;
    case CB_SELECTSTRING: {
        int found = m.entries.find(index, entry_text_of(l), false);
        return found < 0 ? CB_ERR : select(hwnd, m, found);
    }
    // A limit of zero restores the largest limit, and larger values are capped at it.
    case CB_LIMITTEXT: m.limit = w == 0 ? 0x7FFFFFFE : static_cast<int>(std::min<Wparam>(w, 0x7FFFFFFE)); return 1;
    case CB_SHOWDROPDOWN:
        // The parent hears CBN_DROPDOWN or CBN_CLOSEUP only when the state really changes, so
        // repeating a request is silent.
        if (m.dropped != (w != 0)) {
            m.dropped = w != 0;
            notify_parent_command(hwnd, m.dropped ? CBN_DROPDOWN : CBN_CLOSEUP);
        }
        return 1;
    case CB_GETDROPPEDSTATE: return m.dropped;
    case WM_SETTEXT:
        if (drop_list(hwnd)) return CB_ERR;
        follow_text(hwnd, m, entry_text_of(l));
        return 1;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS | (drop_list(hwnd) ? 0 : DLGC_HASSETSEL);
    case WM_KEYDOWN: {
        // Up and down arrows step the selection by one and stop at either end; with nothing
        // selected, down picks entry 0 and up does nothing.
        int step = w == VK_DOWN ? 1 : w == VK_UP ? -1 : 0;
        int next = m.current + step;
        if (step && m.entries.valid(next)) combo_user_pick(hwnd, next);
        return 0;
    }
    case WM_SETFOCUS: notify_parent_command(hwnd, CBN_SETFOCUS); return 0;
    case WM_KILLFOCUS: notify_parent_command(hwnd, CBN_KILLFOCUS); return 0;
    case WM_LBUTTONDOWN:
        if (is_effectively_enabled(hwnd)) set_focus(hwnd);
        return 0;
    case WM_CREATE: fit_height(hwnd); return 0;
    case WM_SETFONT:
        // The standard procedure stores the new font first, so fit_height's WM_GETFONT returns the
        // font just set.
        standard_control_proc(hwnd, msg, w, l);
        fit_height(hwnd);
        return 0;
    default: return painted_control_proc(hwnd, msg, w, l, paint, m);
    }
}

}  // namespace ui
