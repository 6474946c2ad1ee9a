// The value box's windows: the container the item owns, its edit field, spin buttons and
// slider, and the edit field's leaving, which takes the typed value.
#include <algorithm>

#include "dialogs/dlg_tool_tips.h"
#include "dialogs/dyn_dialog.h"
#include "dialogs/dyn_dialog_boxes.h"
#include "dialogs/dyn_dialog_draw.h"
#include "platform/gfx/draw_context.h"
#include "foundation/settings/bws_numbers.h"
#include "foundation/trace/bws_trace.h"
#include "platform/win/controls/controls.h"
#include "platform/win/core/metrics.h"
#include "platform/win/core/painting.h"
#include "platform/win/win_messages.h"
#include "platform/win/win_styles.h"

namespace {
constexpr uint32_t edit_style = 0x50010002;  // child, visible, tab stop, right-aligned
constexpr uint32_t edit_read_only = 0x0800;
constexpr uint32_t spin_style = 0x5001012B;  // child, visible, tab stop, wrap, arrow keys, hot-track
constexpr int spin_limit = 3000000;
constexpr uint32_t slider_style = 0x50010010;  // child, visible, tab stop, no ticks
constexpr uint32_t slider_auto_ticks = 0x0001, slider_tooltips = 0x0100;
}  // namespace

bool cl_value_box::create_value_box(cl_dynamic_dialog& dialog) {
    ui::create_params p;
    p.parent = dialog.hwnd();
    p.class_name = window_class;
    p.text = window_text;
    p.style = window_style;
    // The box is no stop of the dialog's tab order itself: its field, spin buttons and
    // slider are, in its place.
    p.exstyle = (kind_defaults ? kind_defaults->exstyle : 0) | ui::WS_EX_CONTROLPARENT;
    p.rect = dialog.MapDialogRect(rect);
    p.id = control_id;
    if (!create(p)) return false;

    const int width = p.rect.right - p.rect.left, height = p.rect.bottom - p.rect.top;
    const int n = data.sliders, spin_width = spin_size(height).right;
    auto units_width = [&](double units) { return dialog.MapDialogRect({0, 0, static_cast<int>(units * 4 + 2), 0}).right; };
    edit_width = width;
    int slider_width = 0;
    if (data.slider_bar_width > 0 && data.use_value_box) {
        edit_width = n * spin_width + units_width(data.characters);
        slider_width = width - edit_width - n * spin_width - 4;
    } else if (data.slider_bar_width > 0) {
        edit_width = 0;
        slider_width = units_width(data.slider_bar_width);
    }
    // Without an edit field the slider starts at the box's left edge.
    ui::Rect slider_rect = {0, 0, std::min(slider_width, width), height};
    if (edit_width > 0) {
        // The spin buttons' room stays beside the field, also when no button is made.
        const int spin_room = data.read_only ? 0 : n * spin_width;
        const bool left_slider = data.slider_on_left && slider_width > 0;
        const int spin_right = left_slider ? width : edit_width;
        ui::create_params e;
        e.parent = hwnd();
        e.class_name = "EDIT";
        e.style = edit_style | (data.read_only ? edit_read_only : 0);
        e.rect = {left_slider ? slider_width : 2, 2, spin_right - spin_room - 2, height - 2};
        e.id = control_id + 1;
        edit_window.box = this;
        slider_rect = left_slider ? ui::Rect{2, 0, slider_width - 2, height}
                                  : ui::Rect{e.rect.right + 2 + n * spin_width, 0, width - 2, height};
        if (!edit_window.create(e)) return false;
        edit_field = edit_window.hwnd();
        ui::send_message(edit_field, ui::WM_SETFONT, dialog.font.get(), 1);
        if (!data.read_only) create_spin_buttons(spin_right, height);
    }
    return slider_width <= 0 || create_slider(slider_rect);
}

bool cl_value_box::create_slider(const ui::Rect& where) {
    if (data.min_value == data.max_value) {
        data.min_value = 0;
        data.max_value = 100;
    }
    ui::create_params t;
    t.parent = hwnd();
    t.class_name = ui::TRACKBAR_CLASS;
    t.style = slider_style | (data.tics > 1 ? slider_auto_ticks : 0) | (data.slider_bar_split_pos == 0 ? slider_tooltips : 0);
    t.rect = where;
    t.id = control_id + 5;
    if (!slider_window.create(t)) return false;
    slider = slider_window.hwnd();
    ui::send_message(slider, ui::TBM_SETRANGEMIN, 0, double_to_int(data.min_value));
    ui::send_message(slider, ui::TBM_SETRANGEMAX, 1, double_to_int(data.max_value));
    if (data.tics > 1)
        ui::send_message(slider, ui::TBM_SETTICFREQ,
                         static_cast<ui::Wparam>(double_to_int((data.max_value - data.min_value + data.tics / 2) / data.tics)));
    return true;
}

// Width and height of a spin button; tall boxes get the buttons of a box 1.6 characters
// high.
ui::Rect cl_value_box::spin_size(int height) const {
    if (data.height <= 1.6) return {0, 0, (6 * height + 9) / 10, height - 4};
    const double f = 1.6 / data.height;
    return {0, 0, static_cast<int>((6 * height + 9) * f / 10), static_cast<int>(height * f - 4)};
}

// From the last button to the first, right to left from the box's right edge; a count
// outside 1 to 4 makes none. The spin buttons do not decide the creation.
void cl_value_box::create_spin_buttons(int width, int height) {
    init_increments();
    const double steps[] = {data.increment, data.increment2, data.increment3, data.increment4};
    const ui::Rect size = spin_size(height);
    const int spin_width = size.right, spin_height = size.bottom;
    const int n = data.sliders;
    if (n < 1 || n > 4) return;
    for (int k = n; k >= 1; --k) {
        cl_value_box_updown& button = spin_buttons[static_cast<size_t>(k - 1)];
        button.spin_step = steps[k - 1];
        ui::create_params b;
        b.parent = hwnd();
        b.class_name = ui::UPDOWN_CLASS;
        b.style = spin_style;
        b.rect = {width - k * spin_width - 2, 2, width - (k - 1) * spin_width - 2, spin_height + 2};
        b.id = control_id + 6 - k;
        if (!button.create(b)) continue;
        ui::send_message(button.hwnd(), ui::UDM_SETRANGE32, static_cast<ui::Wparam>(-spin_limit), spin_limit);
        ui::send_message(button.hwnd(), ui::UDM_SETPOS32, 0, 0);
    }
}

// A click on a spin button moves the value by its step per position moved; the up arrow
// adds.
void cl_value_box::spin_moved(ui::Hwnd from) {
    for (cl_value_box_updown& button : spin_buttons) {
        if (!button.hwnd() || button.hwnd() != from) continue;
        const int position = static_cast<int>(ui::send_message(from, ui::UDM_GETPOS32));
        const double delta = (position - button.last_position) * button.spin_step;
        button.last_position = position;
        step_value(delta);
        return;
    }
}

// A sunken frame two pixels wide around the edit field and its spin buttons.
void cl_value_box::DrawItem(const ui::DRAWITEMSTRUCT& draw) {
    auto* dc = static_cast<gfx::draw_context*>(draw.hDC);
    if (!dc || edit_width <= 0 || !ui::is_window(edit_field)) return;
    dc->fill_rect(draw.rcItem, ui::sys_color(ui::COLOR_BTNFACE));
    const ui::Rect edit = ui::window_rect(edit_field);
    const int left = ui::screen_to_client(hwnd(), {edit.left, edit.top}).x - 2;
    const ui::Rect r{left, draw.rcItem.top, left + edit_width, draw.rcItem.bottom};
    auto top_left = [&](const ui::Rect& f, ui::Color c) {
        dc->fill_rect({f.left, f.top, f.right, f.top + 1}, c);
        dc->fill_rect({f.left, f.top, f.left + 1, f.bottom}, c);
    };
    auto bottom_right = [&](const ui::Rect& f, ui::Color c) {
        dc->fill_rect({f.left, f.bottom - 1, f.right, f.bottom}, c);
        dc->fill_rect({f.right - 1, f.top, f.right, f.bottom}, c);
    };
    const ui::Rect inner = r.inflate(-1, -1);
    bottom_right(r, ui::sys_color(ui::COLOR_BTNHIGHLIGHT));
    bottom_right(inner, ui::sys_color(ui::COLOR_3DLIGHT));
    top_left(r, ui::sys_color(ui::COLOR_BTNSHADOW));
    top_left(inner, ui::sys_color(ui::COLOR_3DDKSHADOW));
}

bool cl_value_box::spin_by_key(bool up) {
    const ui::Hwnd first = spin_buttons[0].hwnd();
    return first && ui::user_spin(first, up);
}

// The parts of a value box pass the mouse on to the dialog's tooltips.
bool cl_edit_box::OnWndMsg(unsigned msg, ui::Wparam w, ui::Lparam l, ui::Lresult* result) {
    relay_to_dialog_tool_tips(hwnd(), msg, w, l);
    if (msg == ui::WM_KEYDOWN && (w == ui::VK_UP || w == ui::VK_DOWN) && box && box->spin_by_key(w == ui::VK_UP)) {
        *result = 0;
        return true;
    }
    if (msg == ui::WM_MOUSEHOVER) BWS_TRACE("cl_edit_box::OnMouseHover")("cl_edit_box::OnMouseHover");
    return ui::window::OnWndMsg(msg, w, l, result);
}

// The slider takes the keyboard focus when the button is released over it.
bool cl_slider_ctrl::OnWndMsg(unsigned msg, ui::Wparam w, ui::Lparam l, ui::Lresult* result) {
    relay_to_dialog_tool_tips(hwnd(), msg, w, l);
    if (msg == ui::WM_LBUTTONUP) ui::set_focus(hwnd());
    return ui::window::OnWndMsg(msg, w, l, result);
}

// Two raised halves with a black arrow each, drawn row by row; a pressed half looks the same.
// With the keyboard the button is framed.
bool cl_value_box_updown::OnWndMsg(unsigned msg, ui::Wparam w, ui::Lparam l, ui::Lresult* result) {
    relay_to_dialog_tool_tips(hwnd(), msg, w, l);
    if (msg == ui::WM_MOUSEHOVER) BWS_TRACE("cl_value_box_updown::OnMouseHover")("cl_value_box_updown::OnMouseHover");
    if (msg != ui::WM_PAINT) return ui::window::OnWndMsg(msg, w, l, result);
    gfx::draw_context* dc = ui::begin_paint(hwnd());
    *result = 0;
    if (!dc) return true;
    const ui::Rect r = ui::client_rect(hwnd());
    const int width = r.width(), height = r.height(), half = (height - 1) / 2;
    dc->fill_rect(r, ui::sys_color(ui::COLOR_BTNFACE));
    for (const ui::Rect& part : {ui::Rect{0, 0, width, half}, ui::Rect{0, height - half, width, height}}) {
        dc->draw_3d_rect(part, ui::sys_color(ui::COLOR_BTNHIGHLIGHT), ui::sys_color(ui::COLOR_3DDKSHADOW));
        dc->draw_3d_rect(part.inflate(-1, -1), ui::sys_color(ui::COLOR_3DLIGHT), ui::sys_color(ui::COLOR_BTNSHADOW));
    }
    const int tip = (width - 4) / 2 + 2;
    for (int row = 0, y = 2; y < half - 3 && tip - row > 2; ++row, ++y) dc->fill_rect({tip - row, y, tip + row + 1, y + 1}, 0);
    for (int row = 0, y = height - 3; y > height - half + 2 && tip - row > 2; ++row, --y)
        dc->fill_rect({tip - row, y, tip + row + 1, y + 1}, 0);
    if (ui::focus() == hwnd()) dc->focus_rect(r);
    return true;
}

// A box without an edit field keeps its text itself, so a slider alone reads back the
// value it set rather than nothing.
std::string cl_value_box::get_item_text() { return ui::is_window(edit_field) ? ui::window_text(edit_field) : kept_text; }

void cl_value_box::set_item_text(const std::string& text) {
    if (ui::is_window(edit_field))
        ui::set_window_text(edit_field, text);
    else
        kept_text = text;
}

// The edit field of an enabled box stands on the window colour; the slider, and every part
// of a disabled box, on the button face.
bool cl_value_box::on_control_color(ui::Lparam child, ui::Wparam context) {
    auto* dc = reinterpret_cast<gfx::draw_context*>(context);
    if (!dc) return false;
    const bool enabled = ui::is_window_enabled(hwnd());
    if (enabled && static_cast<ui::Hwnd>(child) == edit_field)
        dc->set_background(ui::sys_color(ui::COLOR_WINDOW));
    else if (!enabled || static_cast<ui::Hwnd>(child) == slider)
        dc->set_background(ui::sys_color(ui::COLOR_BTNFACE));
    else
        return false;
    return true;
}

// Leaving the field with text in it takes the typed value, the slider too; entering it
// puts the hover tip away, which would cover what is typed.
void cl_value_box::edit_focus_changed(unsigned code) {
    if (code == ui::EN_SETFOCUS) {
        hide_help_tip();
    } else if (code == ui::EN_KILLFOCUS && !get_item_text().empty()) {
        double value = 0;
        get_item_value(value);
        set_slider_position(value);
        value_changed();
    }
}

bool cl_value_box::OnWndMsg(unsigned msg, ui::Wparam w, ui::Lparam l, ui::Lresult* result) {
    if (msg == ui::WM_CTLCOLOREDIT || msg == ui::WM_CTLCOLORSTATIC) {
        if (on_control_color(l, w)) {
            *result = 0;
            return true;
        }
    }
    if (msg == ui::WM_COMMAND && edit_field && static_cast<ui::Hwnd>(l) == edit_field) edit_focus_changed(ui::high_word(w));
    if (msg == ui::WM_HSCROLL && slider && static_cast<ui::Hwnd>(l) == slider) slider_moved(ui::low_word(w));
    if (msg == ui::WM_VSCROLL && ui::low_word(w) == ui::SB_THUMBPOSITION) spin_moved(static_cast<ui::Hwnd>(l));
    return cl_dialog_item::OnWndMsg(msg, w, l, result);
}
