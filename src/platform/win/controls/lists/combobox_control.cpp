// The COMBOBOX class: a list with an edit field (simple, drop-down) or with the selected
// entry as its text (drop-down list). The edit field is an EDIT control child of the box
// (id 1001) that the box keeps in step with its own text: the person types, moves the
// caret and selects there as in any edit box, and the box tells its parent CBN_EDITUPDATE
// and CBN_EDITCHANGE for each change the person makes. Setting the text of an editable
// combo selects the entry with exactly that text, or none; a drop-down list keeps its text
// to its entries. A drop-down box opens its list window on a click (on its button, where
// the field takes typing), on F4 and on Alt+Down; while the list is open the box hands it
// its keys. Up, Down and the wheel step a closed box through its entries.
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "platform/win/controls/controls.h"
#include "platform/win/controls/edit/edit_control.h"
#include "platform/win/controls/lists/combo_list_window.h"
#include "platform/win/controls/lists/list_entry_messages.h"
#include "platform/win/controls/lists/lists.h"
#include "platform/win/core/metrics.h"
#include "platform/win/core/mouse.h"
#include "platform/win/core/painting.h"
#include "platform/win/core/popups.h"
#include "platform/win/core/standard_classes.h"
#include "platform/win/win_styles.h"

namespace ui {
namespace {

// The box's edit field hands the box what is the box's: the keys that step and open its
// list, and the focus entering or leaving the box.
class field_handler : public window_handler {
public:
    Lresult window_proc(Hwnd field, unsigned msg, Wparam w, Lparam l) override;
};

struct combo_model : detail::class_data {
    field_handler field_keys;
    entry_list entries;
    int current = -1;
    int made_height = 0;         // the height the box was made with: its field and its opened list
    int min_visible = 0;         // entries its opened list shows at least (CB_SETMINVISIBLE), where it has them
    Hwnd list = 0;               // the open list window
    Hwnd field = 0;              // the edit control of a box that takes typing
    bool filling_field = false;  // the box itself sets its field's text
    int wheel_rest = 0;          // the turn of the wheel short of a notch, kept for the next turn
};

constexpr int button_width = 16;
constexpr int field_id = 1001;

bool drop_list(Hwnd hwnd) { return (window_style(hwnd) & CBS_TYPEMASK) == CBS_DROPDOWNLIST; }
bool simple(Hwnd hwnd) { return (window_style(hwnd) & CBS_TYPEMASK) == CBS_SIMPLE; }

// The box's text, and its field's where it has one, without telling anyone of a change.
void show_text(Hwnd hwnd, combo_model& m, const std::string& text) {
    store_text(hwnd, text);
    if (!m.field) return;
    m.filling_field = true;
    send_message(m.field, WM_SETTEXT, 0, reinterpret_cast<Lparam>(text.c_str()));
    m.filling_field = false;
}

Lresult select(Hwnd hwnd, combo_model& m, int index) {
    if (!m.entries.valid(index)) {
        m.current = -1;
        show_text(hwnd, m, "");
        return index == -1 ? 0 : CB_ERR;
    }
    m.current = index;
    show_text(hwnd, m, m.entries.at(index).text);
    return index;
}

// The text is the box's; the entry with exactly that text becomes the current one.
void match_text(Hwnd hwnd, combo_model& m, const std::string& text) {
    store_text(hwnd, text);
    m.current = -1;
    for (int i = 0; i < m.entries.count(); ++i)
        if (m.entries.at(i).text == text) {
            m.current = i;
            break;
        }
}

void follow_text(Hwnd hwnd, combo_model& m, const std::string& text) {
    match_text(hwnd, m, text);
    show_text(hwnd, m, text);
}

// The height of the field at the top of the box.
int field_height(Hwnd hwnd) { return font_cell(static_cast<Hfont>(send_message(hwnd, WM_GETFONT))).cy + 8; }

// The edit field inside the box's sunken frame, left of its button, its text where the box
// draws a drop-down list's.
void place_field(Hwnd hwnd, const combo_model& m) {
    if (!m.field) return;
    const int right = client_rect(hwnd).right - 3 - (simple(hwnd) ? 0 : button_width);
    move_window(m.field, {3, 3, std::max(3, right), field_height(hwnd) - 3});
}

// The field of a box that takes typing: no border of its own, scrolling sideways, the
// box's case style, and no limit until one is set.
void make_field(Hwnd hwnd, combo_model& m) {
    const uint32_t style = window_style(hwnd);
    create_params p;
    p.class_name = "EDIT";
    p.style = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | ((style & CBS_UPPERCASE) ? ES_UPPERCASE : 0) |
              ((style & CBS_LOWERCASE) ? ES_LOWERCASE : 0);
    p.parent = hwnd;
    p.id = field_id;
    m.field = create_window(p, &m.field_keys);
    send_message(m.field, EM_LIMITTEXT, 0);
    place_field(hwnd, m);
}

// A drop-down combo box is as high as its selection field; the height it was made with
// is the height of its opened list.
void fit_height(Hwnd hwnd) {
    if (simple(hwnd)) return;
    Rect r = window_rect(hwnd);
    Point at = parent_of(hwnd) ? screen_to_client(parent_of(hwnd), {r.left, r.top}) : Point{r.left, r.top};
    move_window(hwnd, {at.x, at.y, at.x + r.width(), at.y + field_height(hwnd)});
}

// The entries the opened list shows at once: as many as fill the height the box was made
// with below its field, and at least the number set with CB_SETMINVISIBLE.
int list_rows(Hwnd hwnd, const combo_model& m) {
    const int row = std::max(1, font_cell(static_cast<Hfont>(send_message(hwnd, WM_GETFONT))).cy);
    return std::max({1, (m.made_height - window_rect(hwnd).height() - 2) / row, m.min_visible});
}

// The entry the list opens on: the current one, else the first that begins with the text
// typed into the field.
int opening_entry(const combo_model& m) {
    if (m.current >= 0 || !m.field) return m.current;
    const std::string typed = window_text(m.field);
    return typed.empty() ? -1 : m.entries.find(-1, typed, false);
}

// CBN_DROPDOWN comes first, so its handler may still fill the list.
void drop(Hwnd hwnd) {
    if (simple(hwnd) || control_model<combo_model>(hwnd).list) return;
    notify_parent_command(hwnd, CBN_DROPDOWN);
    if (!is_window(hwnd)) return;
    combo_model& m = control_model<combo_model>(hwnd);
    if (!m.list) m.list = open_combo_list(hwnd, list_rows(hwnd, m), opening_entry(m));
}

void close_list(Hwnd hwnd) { combo_list_closed(hwnd, -1); }

// A person's pick: the field holds the entry all selected, so typing replaces it.
void pick(Hwnd hwnd, combo_model& m, int index) {
    select(hwnd, m, index);
    if (m.field) send_message(m.field, EM_SETSEL, 0, -1);
    notify_parent_command(hwnd, CBN_SELCHANGE);
}

// The keys while the list is open: Up and Down move its highlight, Enter, F4 and Alt+Up or
// Alt+Down close it with the highlighted entry, Escape without a change.
void list_key(Hwnd hwnd, const combo_model& m, int vk, bool toggle) {
    const int lit = static_cast<int>(send_message(m.list, LB_GETCURSEL));
    if (toggle || vk == VK_RETURN) return combo_list_closed(hwnd, lit);
    if (vk == VK_ESCAPE) return close_list(hwnd);
    const int step = vk == VK_DOWN ? 1 : vk == VK_UP ? -1 : 0;
    if (step && m.entries.count())
        send_message(m.list, LB_SETCURSEL, static_cast<Wparam>(std::clamp(lit + step, 0, m.entries.count() - 1)));
}

// Up and Down on a closed box: the next entry, up to either end.
void step_closed(Hwnd hwnd, const combo_model& m, int step) {
    const int next = m.current + step;
    if (step && m.entries.valid(next)) combo_user_pick(hwnd, next);
}

// The wheel on a closed box steps as Up and Down do, an entry a notch (a turn away from the
// person goes up), each step told as a key's.
void roll_closed(Hwnd hwnd, combo_model& m, int turn) {
    m.wheel_rest += turn;
    const int notches = m.wheel_rest / WHEEL_DELTA;
    m.wheel_rest -= notches * WHEEL_DELTA;
    for (int n = 0; n < std::abs(notches) && is_window(hwnd); ++n)
        step_closed(hwnd, control_model<combo_model>(hwnd), notches > 0 ? -1 : 1);
}

// What the field says of a change the person made: the box's text follows it first.
void field_changed(Hwnd hwnd, combo_model& m, unsigned code) {
    if (m.filling_field || (code != EN_UPDATE && code != EN_CHANGE)) return;
    match_text(hwnd, m, window_text(m.field));
    notify_parent_command(hwnd, code == EN_UPDATE ? CBN_EDITUPDATE : CBN_EDITCHANGE);
}

// The focus enters the box from outside it (into the box or its field), or leaves it.
void focus_entered(Hwnd hwnd, const combo_model& m, Hwnd from) {
    if (from != hwnd && (!m.field || from != m.field)) notify_parent_command(hwnd, CBN_SETFOCUS);
}

void focus_left(Hwnd hwnd, const combo_model& m, Hwnd to) {
    if (to == hwnd || (m.field && to == m.field)) return;
    close_list(hwnd);
    if (is_window(hwnd)) notify_parent_command(hwnd, CBN_KILLFOCUS);
}

// An open list takes every key, so Enter and Escape close it instead of the dialog.
unsigned list_claim(const combo_model& m) { return m.list ? DLGC_WANTALLKEYS : 0; }

// Up, Down and F4 are the box's; Enter and Escape too while its list is open.
Lresult field_handler::window_proc(Hwnd field, unsigned msg, Wparam w, Lparam l) {
    if (msg != WM_KEYDOWN && msg != WM_SETFOCUS && msg != WM_KILLFOCUS && msg != WM_GETDLGCODE)
        return def_window_proc(field, msg, w, l);
    const Hwnd box = parent_of(field);
    const combo_model& m = control_model<combo_model>(box);
    if (msg == WM_GETDLGCODE) return def_window_proc(field, msg, w, l) | list_claim(m);
    if (msg == WM_SETFOCUS) focus_entered(box, m, static_cast<Hwnd>(w));
    if (msg == WM_KILLFOCUS) focus_left(box, m, static_cast<Hwnd>(w));
    const int vk = static_cast<int>(w);
    const bool box_key = vk == VK_UP || vk == VK_DOWN || vk == VK_F4 || (m.list && (vk == VK_RETURN || vk == VK_ESCAPE));
    if (msg != WM_KEYDOWN || !box_key) return def_window_proc(field, msg, w, l);
    send_message(box, WM_KEYDOWN, w, l);
    return 0;
}

// A simple box's list, always shown under its field.
void paint_list(gfx::draw_context& dc, const combo_model& m, const Rect& list, Color face) {
    dc.fill_rect(list, face);
    draw_edge(dc, list, edge::sunken);
    int h = dc.line_height();
    for (int i = 0, y = list.top + 2; i < m.entries.count() && y + h <= list.bottom; ++i, y += h) {
        Rect row{list.left + 2, y, list.right - 2, y + h};
        Color text_color = dc.text_color();
        if (i == m.current) {
            dc.fill_rect(row, sys_color(COLOR_HIGHLIGHT));
            dc.set_text_color(sys_color(COLOR_HIGHLIGHTTEXT));
        }
        Rect t = row.inflate(-2, 0);
        dc.draw_text(t, m.entries.at(i).text, gfx::DT_SINGLELINE | gfx::DT_NOPREFIX);
        dc.set_text_color(text_color);
    }
}

// The field's frame and the button; a drop-down list draws its text, lit while it has the
// focus, where the other kinds have their edit field.
void paint(Hwnd hwnd, gfx::draw_context& dc, const combo_model& m) {
    Rect r = client_rect(hwnd);
    Color face = prepare_control_colors(hwnd, dc, WM_CTLCOLOREDIT, sys_color(COLOR_WINDOW));
    dc.fill_rect(r, sys_color(COLOR_BTNFACE));
    const bool simple_box = simple(hwnd);
    int field_h = simple_box ? field_height(hwnd) : r.height();
    Rect field{0, 0, r.right, field_h};
    dc.fill_rect(field, is_effectively_enabled(hwnd) ? face : sys_color(COLOR_BTNFACE));
    draw_edge(dc, field, edge::sunken);
    if (simple_box) return paint_list(dc, m, {0, field_h + 2, r.right, r.bottom}, face);
    Rect b{field.right - 2 - button_width, 2, field.right - 2, field.bottom - 2};
    dc.fill_rect(b, sys_color(COLOR_BTNFACE));
    draw_edge(dc, b, edge::raised);
    int cx = b.left + b.width() / 2, cy = b.top + b.height() / 2 - 1;
    for (int k = 0; k < 4; ++k) dc.fill_rect({cx - 3 + k, cy + k, cx + 4 - k, cy + k + 1}, sys_color(COLOR_BTNTEXT));
    if (m.field) return;
    Rect text{4, 2, field.right - 4 - button_width, field.bottom - 2};
    if (focus() == hwnd) {
        dc.fill_rect(text.inflate(1, 0), sys_color(COLOR_HIGHLIGHT));
        dc.set_text_color(sys_color(COLOR_HIGHLIGHTTEXT));
    }
    dc.draw_text(text, stored_text(hwnd), gfx::DT_SINGLELINE | gfx::DT_VCENTER | gfx::DT_NOPREFIX);
}

}  // namespace

typing combo_user_type(Hwnd hwnd, const std::string& text) {
    const Hwnd field = control_model<combo_model>(hwnd).field;
    return field ? edit_user_type(field, text) : typing::not_typable;
}

bool combo_user_pick(Hwnd hwnd, int index) {
    combo_model& m = control_model<combo_model>(hwnd);
    if (!m.entries.valid(index)) return false;
    if (m.list) combo_list_closed(hwnd, index);
    else pick(hwnd, m, index);
    return true;
}

void combo_list_closed(Hwnd combo, int chosen) {
    if (!is_window(combo)) return;
    combo_model& m = control_model<combo_model>(combo);
    const Hwnd list = std::exchange(m.list, 0);
    if (!list) return;
    close_popup(list);
    destroy_window(list);
    notify_parent_command(combo, CBN_CLOSEUP);
    if (!is_window(combo)) return;
    combo_model& after = control_model<combo_model>(combo);
    if (after.entries.valid(chosen) && chosen != after.current) pick(combo, after, chosen);
}

namespace {

// The messages about the entries, the selection, the text and the list's state.
std::optional<Lresult> box_request(Hwnd hwnd, combo_model& m, unsigned msg, Wparam w, Lparam l) {
    const int index = static_cast<int>(static_cast<intptr_t>(w));
    if (std::optional<Lresult> answer = answer_entry_request(hwnd, m.entries, m.current, combobox_entry_codes, msg, w, l))
        return answer;
    switch (msg) {
    case CB_RESETCONTENT:
        m.entries.clear();
        m.current = -1;
        show_text(hwnd, m, "");
        return 0;
    case CB_SETCURSEL: return select(hwnd, m, index);
    case CB_GETCURSEL: return m.current;
    case CB_SELECTSTRING: {
        const int found = m.entries.find(index, entry_text_of(l), false);
        return found < 0 ? CB_ERR : select(hwnd, m, found);
    }
    case CB_LIMITTEXT:
        if (!m.field) return CB_ERR;
        send_message(m.field, EM_LIMITTEXT, w);
        return 1;
    case EM_SETSEL: return m.field ? send_message(m.field, msg, w, l) : CB_ERR;
    case CB_SHOWDROPDOWN:
        if (w) drop(hwnd);
        else close_list(hwnd);
        return 1;
    case CB_GETDROPPEDSTATE: return m.list != 0;
    case CB_SETMINVISIBLE:
        if (static_cast<int>(w) < 1) return 0;
        m.min_visible = static_cast<int>(w);
        return 1;
    case CB_GETMINVISIBLE: return m.min_visible;
    case WM_SETTEXT:
        if (drop_list(hwnd)) return CB_ERR;
        follow_text(hwnd, m, entry_text_of(l));
        return 1;
    default: return std::nullopt;
    }
}

// F4 and Alt with Up or Down open and close the list; while it is open it takes the keys,
// while it is closed Up and Down step through the entries.
void press_key(Hwnd hwnd, const combo_model& m, int vk) {
    const bool toggle = vk == VK_F4 || (is_key_down(VK_MENU) && (vk == VK_DOWN || vk == VK_UP));
    if (m.list) list_key(hwnd, m, vk, toggle);
    else if (toggle) drop(hwnd);
    else step_closed(hwnd, m, vk == VK_DOWN ? 1 : vk == VK_UP ? -1 : 0);
}

// A press while the list is open closes it; the field of a box that takes typing keeps the
// press for itself, and its button opens the list.
void press_mouse(Hwnd hwnd, const combo_model& m, Lparam l) {
    if (!is_effectively_enabled(hwnd)) return;
    if (!m.field || focus() != m.field) set_focus(m.field ? m.field : hwnd);
    const int x = static_cast<int16_t>(low_word(static_cast<uintptr_t>(l)));
    if (m.list) close_list(hwnd);
    else if (drop_list(hwnd) || x >= client_rect(hwnd).right - 2 - button_width) drop(hwnd);
}

// The focus that comes to a box that takes typing goes on into its field.
void take_focus(Hwnd hwnd, const combo_model& m, Hwnd from) {
    if (m.field) set_focus(m.field);
    if (is_window(hwnd)) focus_entered(hwnd, control_model<combo_model>(hwnd), from);
}

void change_font(Hwnd hwnd, const combo_model& m, Wparam w, Lparam l) {
    standard_control_proc(hwnd, WM_SETFONT, w, l);
    if (m.field) send_message(m.field, WM_SETFONT, w, l);
    fit_height(hwnd);
    place_field(hwnd, m);
}

}  // namespace

Lresult combobox_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l) {
    combo_model& m = control_model<combo_model>(hwnd);
    if (std::optional<Lresult> answer = box_request(hwnd, m, msg, w, l)) return *answer;
    switch (msg) {
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS | (m.field ? DLGC_HASSETSEL : 0) | list_claim(m);
    case WM_KEYDOWN: press_key(hwnd, m, static_cast<int>(w)); return 0;
    case WM_CHAR:
        if (m.field) send_message(m.field, msg, w, l);
        return 0;
    case WM_COMMAND:
        if (!m.field || static_cast<Hwnd>(l) != m.field) return painted_control_proc(hwnd, msg, w, l, paint, m);
        field_changed(hwnd, m, high_word(w));
        return 0;
    case WM_MOUSEWHEEL:
        if (m.list) send_message(m.list, msg, w, l);
        else roll_closed(hwnd, m, static_cast<int16_t>(high_word(w)));
        return 0;
    case WM_SETFOCUS: take_focus(hwnd, m, static_cast<Hwnd>(w)); return 0;
    case WM_KILLFOCUS: focus_left(hwnd, m, static_cast<Hwnd>(w)); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: press_mouse(hwnd, m, l); return 0;
    case WM_DESTROY:
        if (const Hwnd list = std::exchange(m.list, 0)) destroy_window(list);
        return standard_control_proc(hwnd, msg, w, l);
    case WM_CREATE:
        m.made_height = window_rect(hwnd).height();
        fit_height(hwnd);
        if (!drop_list(hwnd)) make_field(hwnd, m);
        return 0;
    case WM_SETFONT: change_font(hwnd, m, w, l); return 0;
    case WM_SIZE:
        place_field(hwnd, m);
        return painted_control_proc(hwnd, msg, w, l, paint, m);
    // The field's colours are asked of the box's parent as the box's own.
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: {
        const Hwnd parent = parent_of(hwnd);
        return parent ? send_message(parent, msg, w, static_cast<Lparam>(hwnd)) : 0;
    }
    default: return painted_control_proc(hwnd, msg, w, l, paint, m);
    }
}

std::vector<window_class> list_classes() {
    return {{"LISTBOX", listbox_proc, CS_DBLCLKS}, {"COMBOBOX", combobox_proc, CS_DBLCLKS}, {COMBOLBOX_CLASS, combo_list_proc}};
}

}  // namespace ui
