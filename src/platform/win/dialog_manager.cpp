// The dialog class and the dialog manager: creation from templates, modal runs, the end
// of a dialog, dialog units and the keyboard.
#include "platform/win/dialogs.h"

#include <algorithm>

#include "platform/win/controls.h"
#include "platform/win/dialog_player.h"
#include "platform/win/help_requests.h"
#include "platform/win/layer_context.h"
#include "platform/win/metrics.h"
#include "platform/win/modal_run.h"
#include "platform/win/painting.h"
#include "platform/win/popups.h"
#include "platform/win/snapshot.h"
#include "platform/win/standard_classes.h"
#include "platform/win/win_styles.h"
#include "platform/win/window_placement.h"

namespace ui {
namespace {

struct modal_outcome {
    bool ended = false;
    int result = IDCANCEL;
};

struct dialog_model : detail::class_data {
    base_units base;
    Hfont font = 0;
    bool owns_font = false;
    bool ended = false;
    int result = 0;
    int def_id = IDOK;
    modal_outcome* modal = nullptr;
};

bool takes_part(Hwnd h) { return is_window_visible(h) && is_window_enabled(h); }

void select_all_if_edit(Hwnd h) {
    if (send_message(h, WM_GETDLGCODE) & DLGC_HASSETSEL) send_message(h, EM_SETSEL, 0, -1);
}

void move_focus(Hwnd to) {
    if (!to) return;
    set_focus(to);
    select_all_if_edit(to);
}

Hwnd first_tab_stop(Hwnd dlg) {
    for (Hwnd c : children_of(dlg))
        if (takes_part(c) && (window_style(c) & WS_TABSTOP)) return c;
    return 0;
}

// The focus window's child of the dialog (the focus may sit deeper, in a composite control).
Hwnd focus_in(Hwnd dlg) {
    Hwnd f = focus();
    while (f && parent_of(f) != dlg) f = parent_of(f);
    return f;
}

void send_command(Hwnd dlg, int id) {
    Hwnd ctl = dlg_item(dlg, id);
    send_message(dlg, WM_COMMAND, make_wparam(static_cast<unsigned>(id), BN_CLICKED), static_cast<Lparam>(ctl));
}

// A combo box whose list is open takes Enter and Escape itself, also where the keyboard is
// in its edit field: they close the list.
bool list_open(Hwnd control) {
    const Hwnd box = control && class_name(control) != "COMBOBOX" ? parent_of(control) : control;
    return box && class_name(box) == "COMBOBOX" && send_message(box, CB_GETDROPPEDSTATE);
}

void press_enter(Hwnd dlg, Hwnd f) {
    if (f && is_push_button(f)) {
        send_command(dlg, control_id(f));
        return;
    }
    Lresult def = send_message(dlg, DM_GETDEFID);
    int id = high_word(static_cast<uintptr_t>(def)) == DC_HASDEFID ? static_cast<int>(low_word(static_cast<uintptr_t>(def))) : IDOK;
    Hwnd ctl = dlg_item(dlg, id);
    if (ctl && !is_window_enabled(ctl)) return;
    send_command(dlg, id);
}

}  // namespace

Lresult dialog_class_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l) {
    dialog_model& m = control_model<dialog_model>(hwnd);
    switch (msg) {
    case WM_CLOSE: send_command(hwnd, IDCANCEL); return 0;
    case DM_GETDEFID: return m.def_id ? static_cast<Lresult>(make_wparam(static_cast<unsigned>(m.def_id), DC_HASDEFID)) : 0;
    case DM_SETDEFID: m.def_id = static_cast<int>(w); return 1;
    case WM_NEXTDLGCTL:
        if (low_word(static_cast<uintptr_t>(l))) move_focus(static_cast<Hwnd>(w));
        else move_focus(next_dlg_tab_item(hwnd, focus_in(hwnd), w != 0));
        return 0;
    case WM_GETDLGCODE: return 0;
    case WM_ERASEBKGND:
        if (gfx::draw_context* dc = begin_paint(hwnd)) {
            // The handler may choose another face by setting the context's background.
            Color kept = dc->background();
            dc->set_background(sys_color(COLOR_BTNFACE));
            send_message(hwnd, WM_CTLCOLORDLG, w, static_cast<Lparam>(hwnd));
            dc->fill_rect(client_rect(hwnd), dc->background());
            dc->set_background(kept);
        }
        return 1;
    case WM_SETFONT: m.font = static_cast<Hfont>(w); return 0;
    case WM_GETFONT: return m.font;
    case WM_NCDESTROY:
        if (m.owns_font) delete_font(m.font);
        m.owns_font = false;
        return 0;
    default: return generic_window_proc(hwnd, msg, w, l);
    }
}

bool is_dialog(Hwnd hwnd) { return class_name(hwnd) == DIALOG_CLASS; }

Hwnd create_dialog_indirect(const uint8_t* bytes, size_t size, Hwnd parent, window_handler* handler,
                            Lparam init_param) {
    std::optional<dialog_template> tpl = parse_dialog_template(bytes, size);
    if (!tpl) return 0;
    base_units base = template_base_units(*tpl);
    Rect units{tpl->x, tpl->y, tpl->x + tpl->cx, tpl->y + tpl->cy};
    Rect pixels = map_dialog_units(units, base);
    uint32_t style = tpl->style & ~WS_VISIBLE;
    Rect outer = window_rect_for_client({0, 0, pixels.width(), pixels.height()}, style, tpl->exstyle);
    Point origin{pixels.left, pixels.top};
    if (!(style & WS_CHILD) && !(style & DS_ABSALIGN) && parent) origin = client_to_screen(top_level_of(parent), origin);
    Rect rect{origin.x, origin.y, origin.x + outer.width(), origin.y + outer.height()};
    if (style & DS_CENTER) rect = centred_on_screen(rect, parent ? window_rect(top_level_of(parent)) : screen().primary);
    create_params p;
    p.class_name = tpl->class_name.empty() ? DIALOG_CLASS : tpl->class_name;
    p.text = tpl->title;
    p.style = style;
    p.exstyle = tpl->exstyle;
    p.rect = rect;
    p.parent = parent;
    p.param = init_param;
    Hwnd dlg = create_window(p, handler);
    if (!dlg) return 0;
    dialog_model& m = control_model<dialog_model>(dlg);
    m.base = base;
    Hfont font = 0;
    if (tpl->style & DS_SETFONT) {
        font = create_point_font(tpl->face, tpl->point_size);
        m.owns_font = true;
    }
    send_message(dlg, WM_SETFONT, font);
    for (const dialog_item_template& item : tpl->items) {
        create_params c;
        c.class_name = item.class_name;
        c.text = item.text;
        c.style = item.style | WS_CHILD;
        c.exstyle = item.exstyle;
        c.rect = map_dialog_units({item.x, item.y, item.x + item.cx, item.y + item.cy}, base);
        c.parent = dlg;
        c.id = item.id;
        Hwnd ctl = create_window(c);
        if (!ctl) {
            destroy_window(dlg);
            return 0;
        }
        if (font) send_message(ctl, WM_SETFONT, font);
        if (is_button_class(ctl, BS_DEFPUSHBUTTON)) m.def_id = item.id;
    }
    Hwnd first = first_tab_stop(dlg);
    if (send_message(dlg, WM_INITDIALOG, first, init_param) && first && is_window(first)) move_focus(first);
    if (is_window(dlg) && (tpl->style & WS_VISIBLE)) show_window(dlg, SW_SHOW);
    return is_window(dlg) ? dlg : 0;
}

namespace {

// A modal run as the dialog manager keeps it: the depth, the owner disabled meanwhile, and
// the outcome the dialog writes. However the run ends, also by an exception out of a
// handler, the depth drops, the owner is enabled and active again, and a dialog that is
// left never writes into the finished run.
class modal_scope {
public:
    explicit modal_scope(Hwnd owner) : owner_(owner ? top_level_of(owner) : 0) {
        disabled_owner_ = owner_ && is_window_enabled(owner_);
        if (disabled_owner_) enable_window(owner_, false);
    }
    modal_scope(const modal_scope&) = delete;
    modal_scope& operator=(const modal_scope&) = delete;
    ~modal_scope() {
        if (is_dialog(dlg_)) control_model<dialog_model>(dlg_).modal = nullptr;
        if (disabled_owner_ && is_window(owner_)) enable_window(owner_, true);
        if (owner_ && is_window(owner_)) set_active_window(owner_);
    }

    void watch(Hwnd dlg) {
        dlg_ = dlg;
        // A dialog may end itself while it initialises.
        if (dialog_ended(dlg)) outcome = {true, dialog_result(dlg)};
        control_model<dialog_model>(dlg).modal = &outcome;
    }

    modal_outcome outcome;

private:
    modal_depth_scope depth_;
    Hwnd owner_ = 0, dlg_ = 0;
    bool disabled_owner_ = false;
};

}  // namespace

int dialog_box_indirect(const uint8_t* bytes, size_t size, Hwnd owner, window_handler* handler, Lparam init_param) {
    modal_scope run(owner);
    Hwnd dlg = create_dialog_indirect(bytes, size, owner, handler, init_param);
    if (!dlg) return -1;
    run.watch(dlg);
    if (!(window_style(dlg) & WS_VISIBLE)) show_window(dlg, SW_SHOW);
    auto close = [&] {
        if (is_window(dlg)) control_model<dialog_model>(dlg).modal = nullptr;
        destroy_window(dlg);
    };
    try {
        run_dialog_steps(dlg, [&] { return run.outcome.ended || !is_window(dlg); });
    } catch (...) {
        // The wait was left by an exception (a signal for the host, say): the dialog ends as
        // Cancel leaves it, without running more of its handler, and goes.
        if (!run.outcome.ended) end_dialog(dlg, IDCANCEL);
        close();
        throw;
    }
    close();
    return run.outcome.result;
}

bool end_dialog(Hwnd dlg, int result) {
    if (!is_window(dlg)) return false;
    dialog_model& m = control_model<dialog_model>(dlg);
    m.ended = true;
    m.result = result;
    if (m.modal) {
        m.modal->ended = true;
        m.modal->result = result;
    }
    show_window(dlg, SW_HIDE);
    return true;
}

bool dialog_ended(Hwnd dlg) { return !is_window(dlg) || control_model<dialog_model>(dlg).ended; }
int dialog_result(Hwnd dlg) { return is_window(dlg) ? control_model<dialog_model>(dlg).result : 0; }
int modal_depth() { return detail::layer().modal_depth; }

base_units dialog_base_units(Hwnd dlg) {
    if (is_dialog(dlg)) return control_model<dialog_model>(dlg).base;
    text_size system = font_cell(system_font());
    return {system.cx, system.cy};
}

Rect map_dialog_rect(Hwnd dlg, const Rect& units) { return map_dialog_units(units, dialog_base_units(dlg)); }

namespace {

bool is_radio(Hwnd h) { return is_button_class(h, BS_AUTORADIOBUTTON) || is_button_class(h, BS_RADIOBUTTON); }

std::vector<Hwnd> radio_group_of(Hwnd dlg, Hwnd radio) {
    std::vector<Hwnd> out;
    for (Hwnd c : dialog_group_of(dlg, radio))
        if (is_radio(c) && takes_part(c)) out.push_back(c);
    return out;
}

// Where Tab enters a group of radio buttons: its checked button, else its first.
Hwnd radio_group_entry(Hwnd dlg, Hwnd radio) {
    const std::vector<Hwnd> group = radio_group_of(dlg, radio);
    for (Hwnd c : group)
        if (send_message(c, BM_GETCHECK) == BST_CHECKED) return c;
    return group.empty() ? radio : group.front();
}

}  // namespace

// A group of radio buttons is one stop, whether its buttons have the tab-stop style or not.
Hwnd next_dlg_tab_item(Hwnd dlg, Hwnd from, bool previous) {
    const std::vector<Hwnd> children = children_of(dlg);
    const auto n = static_cast<std::ptrdiff_t>(children.size());
    const auto found = std::find(children.begin(), children.end(), from);
    const std::ptrdiff_t start = found != children.end() ? found - children.begin() : previous ? n : -1;
    const std::vector<Hwnd> own_group = from && is_radio(from) ? radio_group_of(dlg, from) : std::vector<Hwnd>{};
    for (std::ptrdiff_t k = 1; k <= n; ++k) {
        const Hwnd c = children[static_cast<size_t>(((start + (previous ? -k : k)) % n + n) % n)];
        if (!takes_part(c)) continue;
        if (is_radio(c)) {
            if (c != from && std::find(own_group.begin(), own_group.end(), c) != own_group.end()) continue;
            return radio_group_entry(dlg, c);
        }
        if (window_style(c) & WS_TABSTOP) return c;
    }
    return 0;
}

Hwnd next_dlg_group_item(Hwnd dlg, Hwnd from, bool previous) {
    std::vector<Hwnd> members;
    for (Hwnd c : dialog_group_of(dlg, from))
        if (c == from || takes_part(c)) members.push_back(c);
    size_t n = members.size();
    for (size_t i = 0; i < n; ++i)
        if (members[i] == from) return members[(i + (previous ? n - 1 : 1)) % n];
    return from;
}

bool check_radio_button(Hwnd dlg, int first_id, int last_id, int check_id) {
    for (int id = first_id; id <= last_id; ++id)
        if (Hwnd h = dlg_item(dlg, id)) send_message(h, BM_SETCHECK, id == check_id ? BST_CHECKED : BST_UNCHECKED);
    return true;
}

void press_dialog_key(Hwnd dlg, int vk, bool shift) {
    close_tips();
    Hwnd f = focus_in(dlg);
    // The keys a control asks for go to the window that has the focus, also when that is a
    // part of a control built of controls (a value box's spin button).
    const Hwnd held = f && is_child_of(f, focus()) ? focus() : f;
    unsigned code = held ? static_cast<unsigned>(send_message(held, WM_GETDLGCODE, static_cast<Wparam>(vk))) : 0;
    auto to_control = [&] {
        send_message(held, WM_KEYDOWN, static_cast<Wparam>(vk));
        send_message(held, WM_KEYUP, static_cast<Wparam>(vk));
    };
    switch (vk) {
    case VK_TAB:
        if (code & (DLGC_WANTTAB | DLGC_WANTALLKEYS)) to_control();
        else move_focus(next_dlg_tab_item(dlg, f, shift));
        return;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: {
        if (code & (DLGC_WANTARROWS | DLGC_WANTALLKEYS)) {
            to_control();
            return;
        }
        if (!f) return;
        Hwnd next = next_dlg_group_item(dlg, f, vk == VK_LEFT || vk == VK_UP);
        move_focus(next);
        if (next != f && is_button_class(next, BS_AUTORADIOBUTTON)) send_message(next, BM_CLICK);
        return;
    }
    case VK_RETURN:
        if (held && (code & DLGC_WANTALLKEYS) && (window_style(held) & ES_WANTRETURN)) to_control();
        else if (list_open(held)) to_control();
        else press_enter(dlg, f);
        return;
    case VK_ESCAPE:
        if (list_open(held)) to_control();
        else send_command(dlg, IDCANCEL);
        return;
    case VK_F1:
        // The help key asks for help about the window with the focus.
        if (held) to_control();
        send_help_request(held && is_window(held) ? held : dlg, cursor_pos());
        return;
    case VK_APPS:
    case VK_F10:
        // The context-menu key and Shift+F10 ask the window with the focus for its context
        // menu; F10 alone has no menu bar to open here.
        if (vk == VK_APPS || shift) {
            const Hwnd target = held ? held : dlg;
            send_message(target, WM_CONTEXTMENU, static_cast<Wparam>(target), context_menu_from_keys);
        } else if (held) {
            to_control();
        }
        return;
    case VK_SPACE:
        if (held && class_name(held) == "BUTTON") send_message(held, BM_CLICK);
        else if (held) to_control();
        return;
    default:
        if (held) to_control();
        return;
    }
}

void dialog_became_visible(Hwnd dlg) { snapshot_shown_dialog(dlg); }

}  // namespace ui
