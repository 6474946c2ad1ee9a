// Window creation and initialisation of a dynamic dialog: its font, its place, its
// controls, the init command lists, the values into the controls, and the focus.
#include <cmath>
#include <exception>

#include "dcl/dcl_keywords.h"
#include "dialogs/dlg_text_boxes.h"
#include "dialogs/dlg_tool_tips.h"
#include "dialogs/dlg_window_services.h"
#include "dialogs/dyn_dialog.h"
#include "dialogs/dyn_dialog_hooks.h"
#include "dialogs/dyn_dialog_table.h"
#include "dialogs/dyn_dialog_window.h"
#include "foundation/settings/bws_globals.h"
#include "foundation/settings/bws_profile.h"
#include "foundation/settings/bws_profile_batch.h"
#include "foundation/trace/bws_trace.h"
#include "platform/win/controls/controls.h"
#include "platform/win/core/metrics.h"
#include "platform/win/dialogs/help_requests.h"
#include "platform/win/win_styles.h"

namespace {

constexpr unsigned WM_INIT_HTML = 0x2F41;
constexpr unsigned WM_COPYGLOBALDATA = 0x49;
constexpr int default_font_height = 14;

// An empty face name falls back to MS Shell Dlg; a longer one is cut to its first 32 characters.
std::string dialog_face(const cl_dcl_data& d) { return d.face_name.empty() ? "MS Shell Dlg" : d.face_name.str().substr(0, 32); }

}  // namespace

double get_dpi_factor() {
    // The DPI over 96 is rounded down to a half step, raised to at least 1, and stored as a global
    // on each call: 144 dpi gives 1.5, 120 dpi gives 1, and 72 dpi gives 1.
    double factor = std::trunc(ui::screen().dpi / 96.0 * 2.0) / 2.0;
    if (factor < 1) factor = 1;
    set_global_double("bws_dpi_factor", factor);
    return factor;
}

void cl_dynamic_dialog::OnHelp() { ui::show_framework_help(hwnd()); }

bool cl_dynamic_dialog::OnWndMsg(unsigned msg, ui::Wparam w, ui::Lparam l, ui::Lresult* result) {
    switch (msg) {
    case ui::WM_CREATE: {
        *result = Default();
        // A result of -1 means the window is not being created, so no font is made.
        if (*result == -1) return true;
        if (font.get()) {
            BWS_TRACE("cl_dynamic_dialog::OnCreate", TRACE_KIND_ERROR)("Font already created");
            return true;
        }
        const cl_dcl_data& d = own_item.data;
        ui::font_spec spec;
        spec.face = dialog_face(d);
        // A set font size gets 6 added, otherwise the height is 14; either is multiplied by the
        // DPI factor, so font size 10 at 144 dpi gives a height of 24.
        spec.height = static_cast<int>((d.font_size > 0 ? d.font_size + 6 : default_font_height) * get_dpi_factor());
        font.reset(ui::create_font(spec), true);
        return true;
    }
    case ui::WM_NCCREATE:
        *result = Default();
        // The help style is added only once non-client creation succeeded; it gives the caption a
        // help button, whose requests arrive as WM_HELP.
        if (*result) ui::set_window_exstyle(hwnd(), ui::window_exstyle(hwnd()) | ui::WS_EX_CONTEXTHELP);
        return true;
    case ui::WM_SIZE:
        *result = Default();
        // Controls are laid out again from the new client area after the default handling.
        position_controls(ui::client_rect(hwnd()));
        return true;
    case ui::WM_DRAWITEM: {
        const auto* draw = reinterpret_cast<const ui::DRAWITEMSTRUCT*>(l);
        // Only items found by control id draw themselves; other draw requests go back unhandled.
        cl_dialog_item* item = draw ? get_item_by_control_id(static_cast<int>(draw->CtlID)) : nullptr;
        if (!item) return false;
        item->DrawItem(*draw);
        *result = 1;
        return true;
    }
    case ui::WM_NOTIFY: {
        const auto* header = reinterpret_cast<const ui::NMHDR*>(l);
        if (header && header->code == ui::HDN_ITEMCLICKA) {
            on_header_item_click(l);
            *result = 0;
            return true;
        }
        // Tooltip text requests, ANSI or wide, go to OnToolTipText first; unanswered ones and
        // other notifications fall through to the base dialog.
        if (header && (header->code == ui::TTN_NEEDTEXTA || header->code == ui::TTN_NEEDTEXTW) &&
            OnToolTipText(*reinterpret_cast<ui::NMHDR*>(l), result))
            return true;
        return ui::dialog::OnWndMsg(msg, w, l, result);
    }
    case ui::WM_DROPFILES:
        if (drop_files) on_drop_files(w);
        *result = Default();
        return true;
    case ui::WM_DESTROY:
        // The object outlives its window until the messages unwind; a click that runs in
        // it must stop now.
        if (current_button_dialog == this) continue_button_commands = false;
        // A page's tooltips belong to the dialog around it, which may stay.
        if (ui::is_window(tool_tips)) ui::destroy_window(tool_tips);
        return false;
    case ui::WM_NCDESTROY:
        // Closed means no longer open, although the object stays until its messages unwind:
        // a page replaced from its own button is gone for the new page's lists.
        dialog_table().remove(this);
        return false;
    case ui::WM_HELP:
        OnHelp();
        *result = 1;
        return true;
    case ui::WM_MOUSEMOVE:
    case ui::WM_LBUTTONDOWN:
    case ui::WM_RBUTTONDOWN:
        // Returning false lets these mouse messages reach normal handling after the tooltips have
        // seen them.
        relay_to_dialog_tool_tips(hwnd(), msg, w, l);
        return false;
    case ui::WM_HSCROLL:
        if (ui::low_word(w) > ui::SB_ENDSCROLL)
            BWS_TRACE("cl_dynamic_dialog::OnHScroll")("Unknown (yet) value!!!: %d", static_cast<int>(ui::high_word(w)));
        return false;
    case ui::WM_LBUTTONUP:
        BWS_TRACE("cl_dynamic_dialog::OnLButtonUp")("cl_dynamic_dialog::OnLButtonUp");
        return false;
    case WM_INIT_HTML:
        BWS_TRACE("cl_dynamic_dialog::init_html")("init_html()");
        // The html_box control is filled from its global's string only when it is an html box
        // bound to a global.
        if (auto* html = dynamic_cast<cl_html_box*>(get_dialog_control("html_box"));
            html && !html->data.get_global_name().empty())
            html->set_html_text(get_global_String(html->data.get_global_name()));
        *result = 0;
        return true;
    default: return ui::dialog::OnWndMsg(msg, w, l, result);
    }
}

bool cl_dynamic_dialog::OnInitDialog() {
    bool answer = true;
    const ui::Hwnd self = hwnd();
    try {
        const cl_dcl_data& d = own_item.data;
        // Globals are fetched from the model before anything else, so the placement, the init
        // lists and the values shown all use them. The callback may end the window, which is
        // checked next.
        if (d.use_option_globals || d.use_database_globals)
            run_dialog_ruby_callback("rb_get_globals_from_sketchup_model");
        if (!ui::is_window(self)) return false;
        // Both rects start at the client size the window was created with; place_fixed_dialog
        // replaces them for a sub-dialog that holds an html box.
        initial_client_rect = current_client_rect = ui::client_rect(self);

        // A movable dialog, or any dialog in mode 1, takes its place from the profile; a fixed one
        // is centred on its parent or laid over its anchor control.
        if (!d.fixed_location || mode == 1) {
            if (!place_from_profile()) return true;
        } else {
            place_fixed_dialog();
        }
        create_controls();
        // Items described as disabled are disabled before the init lists run, so a list can still
        // enable them.
        for (const auto& item : items())
            if (!item->data.skip && item->data.is_enabled == 0) item->enable_item(false);

        // Init lists run before the base initialisation; post-init lists run only after the focus
        // has been set below.
        if (!run_init_lists(DCL_COMMAND_EVENT_INIT)) return false;
        ui::dialog::OnInitDialog();
        for (const auto& item : items()) {
            if (item->data.skip || !(item->data.set_focus || item->data.is_default) || !ui::is_window(item->hwnd()))
                continue;
            // The item marked as default wears the default frame; Enter presses only the
            // focused button and runs the focused item's Enter list elsewhere (OnCommand).
            if (item->data.is_default) ui::show_as_default_button(item->hwnd());
            // WM_NEXTDLGCTL with 1 focuses that control handle. Each marked item takes the focus
            // in turn, so the last one in item order keeps it, and false tells the dialog not to
            // set its own focus.
            ui::send_message(self, ui::WM_NEXTDLGCTL, item->hwnd(), 1);
            answer = false;
        }
        if (!run_init_lists(DCL_COMMAND_EVENT_POST_INIT)) return false;

        // Topmost is applied without moving or resizing, and shows the window.
        if (own_item.flags.always_on_top)
            ui::set_window_pos(self, ui::HWND_TOPMOST, 0, 0, 0, 0,
                               ui::SWP_NOSIZE | ui::SWP_NOMOVE | ui::SWP_SHOWWINDOW);
        if (drop_files) {
            // These messages are allowed past the window message filter so that drops from
            // processes of lower integrity can still arrive.
            for (unsigned msg : {ui::WM_DROPFILES, ui::WM_COPYDATA, WM_COPYGLOBALDATA})
                ui::change_window_message_filter(msg, ui::MSGFLT_ADD);
            ui::drag_accept_files(self, true);
        }
        tip_window.create_tip(self, 1);
        tool_tips = create_dialog_tool_tips(*this);
        ui::show_window(self, ui::SW_SHOW);
    } catch (const std::exception&) {
        BWS_TRACE("cl_dynamic_dialog::OnInitDialog", TRACE_KIND_REPORT)("Could not init dialog");
    }
    return answer;
}

// Answers false when the host window is gone: the dialog then stays without controls.
bool cl_dynamic_dialog::place_from_profile() {
    const ui::Hwnd self = hwnd();
    const ui::Hwnd main = dialog_main_window();
    if (!main || !ui::is_window(main)) return false;
    const ui::Rect current = ui::window_rect(self);
    // The stored corner, 30 and 30 by default, is in the main window's client coordinates, and the
    // size is kept unless the dialog is sizeable. With the main client origin at screen (100, 80),
    // a stored corner of 30, 40 becomes screen (130, 120).
    const int x = get_profile_int_or_registry("Dialogs", name + "_x", 30, true);
    const int y = get_profile_int_or_registry("Dialogs", name + "_y", 30, true);
    int width = current.width(), height = current.height();
    if (own_item.data.sizeable_dialog) {
        width = get_profile_int_or_registry("Dialogs", name + "_w", width, true);
        height = get_profile_int_or_registry("Dialogs", name + "_h", height, true);
        if (height < 50) height = 500;
    }
    const ui::Point origin = ui::client_to_screen(main, {x, y});
    ui::Rect r{origin.x, origin.y, origin.x + width, origin.y + height};
    // A child window is moved in its parent's client coordinates, so the screen corner is
    // converted once more.
    if (ui::Hwnd up = ui::parent_of(self)) {
        const ui::Point p = ui::screen_to_client(up, {r.left, r.top});
        r = r.offset(p.x - r.left, p.y - r.top);
    }
    keep_window_on_screen(self, r);
    return true;
}

void cl_dynamic_dialog::place_fixed_dialog() {
    const ui::Hwnd self = hwnd();
    const cl_dcl_data& d = own_item.data;
    // A main dialog is centred horizontally over its parent, with its left edge given relative to
    // the parent's corner. A parent 800 wide at screen left 100 and a dialog 400 wide at left 150
    // give shift 200 and left 252. A dialog no more than one pixel narrower than its parent stays
    // where it is.
    if (d.main_dialog && parent_window && ui::is_window(parent_window)) {
        const ui::Rect parent = ui::window_rect(parent_window), own = ui::window_rect(self);
        BWS_TRACE("cl_dynamic_dialog::OnInitDialog")("Parent Rect %d %d %d %d", parent.left, parent.top, parent.right,
                                                     parent.bottom);
        BWS_TRACE("cl_dynamic_dialog::OnInitDialog")("dlg rect %d %d %d %d", own.left, own.top, own.right, own.bottom);
        const int shift = (parent.width() - own.width()) / 2;
        if (shift < 1) return;
        const int left = own.left - parent.left + shift + 2, top = own.top - parent.top;
        keep_window_on_screen(self, {left, top, left + own.width(), top + own.height()});
        return;
    }
    cl_dynamic_dialog* up = get_parent_dialog();
    if (!up) return;
    // A sub-dialog loses its modal frame and is laid over the control named by the parent's
    // sub_dialog_control.
    ui::set_window_exstyle(self, ui::window_exstyle(self) & ~ui::WS_EX_DLGMODALFRAME);
    const std::string& anchor_sid = up->own_item.data.sub_dialog_control;
    if (anchor_sid.empty()) return;
    cl_dialog_item* anchor = up->get_dialog_control(anchor_sid);
    if (!anchor || !ui::is_window(anchor->hwnd())) {
        BWS_TRACE("cl_dynamic_dialog::OnInitDialog", TRACE_KIND_DEBUG_ERROR)("sub dialog control not found for: %s - %s",
                                                                           name, anchor_sid);
        return;
    }
    const ui::Rect control = ui::window_rect(anchor->hwnd());
    const ui::Point corner = ui::screen_to_client(up->hwnd(), {control.left, control.top});
    // The origin offset moves the corner but not the far edge, so it shrinks the dialog: an anchor
    // at client (10, 20) of 300 by 200 with offsets 5 and 5 gives (15, 25, 310, 220). With
    // sub_dialog_scroll the dialog keeps its own size from the shifted corner.
    ui::Rect r{corner.x + d.orgx, corner.y + d.orgy, corner.x + control.width(), corner.y + control.height()};
    if (d.sub_dialog_scroll) {
        const ui::Rect own = ui::window_rect(self);
        r.right = r.left + own.width();
        r.bottom = r.top + own.height();
    }
    if (get_dialog_control("html_box")) initial_client_rect = current_client_rect = r;
    ui::move_window(self, r, true);
    ui::show_window(self, ui::SW_SHOW);
}

void cl_dynamic_dialog::create_controls() {
    const ui::Hwnd self = hwnd();
    for (const auto& owned : items()) {
        cl_dialog_item& item = *owned;
        // Skipped items and those that make no window are passed over; a failed creation is traced
        // and the loop goes on to the next item.
        if (item.data.skip || !item.gets_window) continue;
        if (!item.create_control(*this))
            BWS_TRACE("cl_dynamic_dialog::OnInitDialog", TRACE_KIND_REPORT)("Failed to create DlgItem: %s (%s)",
                                                                            item.window_class,
                                                                            item.get_trace_description());
        if (!ui::is_window(item.hwnd())) continue;
        // With no font size, the item and its label take the dialog font. A set size gives the
        // item its own font of that size times the DPI factor, without the 6 the dialog font adds.
        if (item.data.font_size == 0) {
            ui::send_message(item.hwnd(), ui::WM_SETFONT, font.get(), 1);
            if (item.label && ui::is_window(item.label->hwnd()))
                ui::send_message(item.label->hwnd(), ui::WM_SETFONT, font.get(), 1);
        } else {
            ui::font_spec spec;
            spec.face = dialog_face(own_item.data);
            spec.height = static_cast<int>(item.data.font_size * get_dpi_factor());
            item.own_font.reset(ui::create_font(spec), true);
            ui::send_message(item.hwnd(), ui::WM_SETFONT, item.own_font.get(), 1);
        }
        const ui::Rect screen = ui::window_rect(item.hwnd());
        const ui::Point corner = ui::screen_to_client(self, {screen.left, screen.top});
        item.initial_window_rect =
            ui::Rect{corner.x, corner.y, corner.x + screen.width(), corner.y + screen.height()};
    }
}

// The dialog's list, then every item's; false when a command closed the dialog.
bool cl_dynamic_dialog::run_init_lists(dcl_command_event event) {
    // The first list that answers false stops the rest.
    if (!run_item_list(own_item, event)) return false;
    for (const auto& item : items())
        if (!item->data.skip && !run_item_list(*item, event)) return false;
    return true;
}

void cl_dynamic_dialog::DoDataExchange(bool save) {
    // Showing values writes profile variables back as well as taking them.
    profile_write_batch batch;
    // Items are visited from last to first; save true moves control values into variables, and
    // false shows the variables in the controls.
    for (auto it = items().rbegin(); it != items().rend(); ++it) {
        cl_dialog_item& item = **it;
        if (item.data.skip || !item.gets_window || !ui::is_window(item.hwnd())) continue;
        try {
            switch (item.kind) {
            case DCL_KIND_COMBO_BOX:
                if (save) item.set_variable_from_combo_box();
                else item.select_combo_box_from_variable();
                break;
            case DCL_KIND_LIST_BOX:
                if (save) item.set_variable_from_list_box();
                else item.select_list_box_from_variable();
                break;
            case DCL_KIND_TAB_CTRL:
            case DCL_KIND_BUTTON_TAB_CONTROL:
                // The selected tab follows its variable only through the tab commands.
                if (save) item.DoDataExchange(true);
                break;
            default: item.DoDataExchange(save);
            }
        } catch (const std::exception&) {
            BWS_TRACE("cl_dynamic_dialog::DoDataExchange", TRACE_KIND_DEBUG_ERROR)("Could not DoDataExchange: %s",
                                                                                 item.get_trace_description());
        }
    }
}
