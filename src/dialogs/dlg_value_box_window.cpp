// The value box's windows: the container the item owns and its edit field, and the edit
// field's leaving, which takes the typed value.
#include "dialogs/dyn_dialog.h"
#include "dialogs/dyn_dialog_boxes.h"
#include "dialogs/dyn_dialog_draw.h"
#include "platform/gfx/draw_context.h"
#include "platform/win/controls.h"
#include "platform/win/metrics.h"
#include "platform/win/win_messages.h"

namespace {
constexpr uint32_t edit_style = 0x50010002;  // child, visible, tab stop, right-aligned
constexpr uint32_t edit_read_only = 0x0800;
}  // namespace

bool cl_value_box::create_value_box(cl_dynamic_dialog& dialog) {
    ui::create_params p;
    p.parent = dialog.hwnd();
    p.class_name = window_class;
    p.text = window_text;
    p.style = window_style;
    p.exstyle = kind_defaults ? kind_defaults->exstyle : 0;
    p.rect = dialog.MapDialogRect(rect);
    p.id = control_id;
    if (!create(p)) return false;

    const int width = p.rect.right - p.rect.left, height = p.rect.bottom - p.rect.top;
    // The spin buttons' room stays beside the field.
    const int spin_width = (6 * height + 9) / 10;
    const int spin_room = data.read_only ? 0 : data.sliders * spin_width;
    ui::create_params e;
    e.parent = hwnd();
    e.class_name = "EDIT";
    e.style = edit_style | (data.read_only ? edit_read_only : 0);
    e.rect = {2, 2, width - spin_room - 2, height - 2};
    e.id = control_id + 1;
    edit_field = ui::create_window(e);
    if (!edit_field) return false;
    ui::send_message(edit_field, ui::WM_SETFONT, dialog.font.get(), 1);
    return true;
}

void cl_value_box::DrawItem(const ui::DRAWITEMSTRUCT& draw) {
    auto* dc = static_cast<gfx::draw_context*>(draw.hDC);
    if (!dc || !edit_field) return;
    ui::Rect r = draw.rcItem;
    dc->fill_rect(r, ui::sys_color(ui::COLOR_BTNFACE));
    draw_3d_frame(*dc, r, 1);
}

std::string cl_value_box::get_item_text() { return ui::is_window(edit_field) ? ui::window_text(edit_field) : ""; }

void cl_value_box::set_item_text(const std::string& text) {
    if (ui::is_window(edit_field)) ui::set_window_text(edit_field, text);
}

bool cl_value_box::OnWndMsg(unsigned msg, ui::Wparam w, ui::Lparam l, ui::Lresult* result) {
    if (msg == ui::WM_COMMAND && static_cast<ui::Hwnd>(l) == edit_field && edit_field &&
        ui::high_word(w) == ui::EN_KILLFOCUS && !get_item_text().empty()) {
        value_changed();
    }
    return cl_dialog_item::OnWndMsg(msg, w, l, result);
}
