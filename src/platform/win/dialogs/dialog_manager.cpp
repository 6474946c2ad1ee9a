// The dialog class and the dialog manager: creation from templates, modal runs, the end
// of a dialog, dialog units and the default button (its keyboard is dialog_keys.cpp).
#include "platform/win/dialogs/dialogs.h"

#include <algorithm>

#include "platform/win/agent/snapshot.h"
#include "platform/win/controls/controls.h"
#include "platform/win/core/metrics.h"
#include "platform/win/core/painting.h"
#include "platform/win/core/standard_classes.h"
#include "platform/win/core/window_placement.h"
#include "platform/win/dialogs/dialog_player.h"
#include "platform/win/dialogs/help_requests.h"
#include "platform/win/dialogs/modal_run.h"
#include "platform/win/layer_context.h"
#include "platform/win/win_styles.h"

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

// Whether a control of the dialog shows when the dialog does: it and each window between
// them are visible, whether the dialog itself shows yet or not.
bool shows_with(Hwnd dlg, Hwnd control) {
    for (Hwnd w = control; w && w != dlg; w = parent_of(w))
        if (!(window_style(w) & WS_VISIBLE)) return false;
    return true;
}

Hwnd first_tab_stop(Hwnd dlg) {
    for (Hwnd c : dialog_controls(dlg))
        if (window_style(c) & WS_TABSTOP) return c;
    return 0;
}

// The default button wears the heavier frame: the one named before loses it.
void mark_default_button(Hwnd dlg, int before, int now) {
    if (Hwnd old = dlg_item(dlg, before); old && before != now) show_as_default_button(old, false);
    if (Hwnd named = dlg_item(dlg, now)) show_as_default_button(named);
}

void send_command(Hwnd dlg, int id) {
    Hwnd ctl = dlg_item(dlg, id);
    send_message(dlg, WM_COMMAND, make_wparam(static_cast<unsigned>(id), BN_CLICKED), static_cast<Lparam>(ctl));
}

}  // namespace

Lresult dialog_class_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l) {
    dialog_model& m = control_model<dialog_model>(hwnd);
    switch (msg) {
    case WM_CLOSE: send_command(hwnd, IDCANCEL); return 0;
    case DM_GETDEFID: return m.def_id ? static_cast<Lresult>(make_wparam(static_cast<unsigned>(m.def_id), DC_HASDEFID)) : 0;
    case DM_SETDEFID:
        mark_default_button(hwnd, m.def_id, static_cast<int>(w));
        m.def_id = static_cast<int>(w);
        return 1;
    case WM_NEXTDLGCTL:
        if (low_word(static_cast<uintptr_t>(l))) focus_dialog_control(static_cast<Hwnd>(w));
        else focus_dialog_control(next_dlg_tab_item(hwnd, focus(), w != 0));
        return 0;
    case WM_SETFOCUS: {
        // The keyboard given to a dialog goes on to a control of it: back to the one it came
        // from when that is the dialog's (a page loaded under it gave its dialog the focus,
        // also while the dialog starts, not shown yet), else the first stop.
        const Hwnd from = static_cast<Hwnd>(w);
        const bool own = from && is_child_of(hwnd, from) && shows_with(hwnd, from) && is_effectively_enabled(from);
        if (const Hwnd to = own ? from : first_tab_stop(hwnd)) set_focus(to);
        return 0;
    }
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
    // A dialog inside a dialog (a tab page) lends its controls to the tab order around it.
    p.exstyle = tpl->exstyle | ((style & DS_CONTROL) ? WS_EX_CONTROLPARENT : 0);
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
    // A dialog inside a dialog (a tab page shown for the first time) leaves the keyboard
    // where the person has it.
    Hwnd first = first_tab_stop(dlg);
    if (send_message(dlg, WM_INITDIALOG, first, init_param) && first && is_window(first) && !(style & WS_CHILD))
        focus_dialog_control(first);
    if (is_window(dlg) && (tpl->style & WS_VISIBLE)) show_window(dlg, SW_SHOW);
    return is_window(dlg) ? dlg : 0;
}

namespace {

// A modal run as the dialog manager keeps it: the depth, the owner disabled meanwhile, and
// the outcome the dialog writes. However the run ends, also by an exception out of a
// handler, the depth drops, the owner is enabled and active again (without an owner, the
// window that was active before, as the platform activates the window below one that
// goes), and a dialog that is left never writes into the finished run.
class modal_scope {
public:
    explicit modal_scope(Hwnd owner) : owner_(owner ? top_level_of(owner) : 0), before_(active_window()) {
        disabled_owner_ = owner_ && is_window_enabled(owner_);
        if (disabled_owner_) enable_window(owner_, false);
    }
    modal_scope(const modal_scope&) = delete;
    modal_scope& operator=(const modal_scope&) = delete;
    ~modal_scope() {
        if (is_dialog(dlg_)) control_model<dialog_model>(dlg_).modal = nullptr;
        if (disabled_owner_ && is_window(owner_)) enable_window(owner_, true);
        if (owner_ && is_window(owner_)) set_active_window(owner_);
        else if (!owner_ && !active_window() && is_window_visible(before_) && is_effectively_enabled(before_))
            set_active_window(before_);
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
    Hwnd owner_ = 0, before_ = 0, dlg_ = 0;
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

bool check_radio_button(Hwnd dlg, int first_id, int last_id, int check_id) {
    for (int id = first_id; id <= last_id; ++id)
        if (Hwnd h = dlg_item(dlg, id)) send_message(h, BM_SETCHECK, id == check_id ? BST_CHECKED : BST_UNCHECKED);
    return true;
}

void dialog_became_visible(Hwnd dlg) { snapshot_shown_dialog(dlg); }

std::vector<window_class> dialog_classes() { return {{DIALOG_CLASS, dialog_class_proc, CS_DBLCLKS}}; }

}  // namespace ui
