// The selection list: a report list whose selection change runs the item's `command`.
#include "dialogs/dlg_control_params.h"
#include "dialogs/dlg_list_boxes.h"
#include "dialogs/dyn_dialog.h"
#include "foundation/trace/bws_trace.h"

bool dlg_selection_list_box::create_selection_list(cl_dynamic_dialog& dialog) {
    if (!create(control_params(*this, dialog, ui::LISTVIEW_CLASS))) return false;
    ctrl.attach(hwnd());
    return true;
}

bool dlg_selection_list_box::OnChildNotify(unsigned msg, ui::Wparam w, ui::Lparam l, ui::Lresult* result) {
    // WM_DRAWITEM goes to the base before l is read, since its lParam is no notification header.
    if (msg == ui::WM_DRAWITEM) return cl_dialog_item::OnChildNotify(msg, w, l, result);
    const auto* header = reinterpret_cast<const ui::NMHDR*>(l);
    if (msg != ui::WM_NOTIFY || !header) return cl_dialog_item::OnChildNotify(msg, w, l, result);
    switch (header->code) {
    case ui::LVN_ITEMCHANGED: ctrl.on_item_changed(); break;
    case ui::NM_CLICK:
    case ui::NM_DBLCLK: ctrl.on_click(); break;
    case ui::LVN_GETINFOTIPA: ctrl.on_get_info_tip(*reinterpret_cast<ui::NMLVGETINFOTIP*>(l)); break;
    // Other notifications return false without the base handling and leave result untouched.
    default: return false;
    }
    *result = 0;
    return true;
}

void dlg_selection_list_box::DrawItem(const ui::DRAWITEMSTRUCT& draw) { ctrl.draw_item(draw); }

void dlg_selection_ctrl::on_item_changed() {
    const int selected =
        static_cast<int>(ui::send_message(hwnd(), ui::LVM_GETNEXTITEM, static_cast<ui::Wparam>(-1), ui::LVNI_SELECTED));
    BWS_TRACE("dlg_selection_ctrl::OnSelchanged")("OnSelchanged  %d  %d", last_selected, selected);
    // LVN_ITEMCHANGED comes for each item whose state changes, deselections included, so the check
    // runs `command` once per newly selected row. Clearing the selection leaves last_selected as
    // it was, so selecting that same row again runs nothing.
    if (selected < 0 || selected == last_selected) return;
    last_selected = selected;
    // last_selected moves even when the item has no dialog.
    if (cl_dynamic_dialog* dialog = owner_.get_dialog()) dialog->run_item_list(owner_, DCL_COMMAND_EVENT_COMMAND);
}

// Only click mode would run `command` and `double_click_command` here, and nothing turns
// it on.
void dlg_selection_ctrl::on_click() { BWS_TRACE("dlg_selection_ctrl::OnNMClickList1")("OnNMClickList1 "); }
