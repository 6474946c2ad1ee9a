// The tree box: a selection change runs `command`; a right click selects the node under
// the mouse (which runs `command` as any selection change does), then runs
// `right_click_command`.
#include "dialogs/dlg_control_params.h"
#include "dialogs/dlg_list_boxes.h"
#include "dialogs/dyn_dialog.h"
#include "foundation/trace/bws_trace.h"
#include "platform/win/controls/views/tree_view.h"
#include "platform/win/core/metrics.h"

bool cl_tree_ctrl_box::create_tree_ctrl(cl_dynamic_dialog& dialog) {
    // The control gets the item's generic parameters; no tree-specific style is added.
    return create(control_params(*this, dialog, ui::TREEVIEW_CLASS));
}

bool cl_tree_ctrl_box::OnChildNotify(unsigned msg, ui::Wparam w, ui::Lparam l, ui::Lresult* result) {
    const auto* header = reinterpret_cast<const ui::NMHDR*>(l);
    if (msg != ui::WM_NOTIFY || !header) return cl_dialog_item::OnChildNotify(msg, w, l, result);
    switch (header->code) {
    // Only the ANSI selection-changed code is handled; its wide counterpart falls to the default
    // branch.
    case ui::TVN_SELCHANGEDA: ctrl.on_selection_changed(); break;
    case ui::NM_RCLICK: ctrl.on_right_click(header->code); break;
    default: return false;  // selection changing, display info and keys: answered 0
    }
    *result = 0;
    return true;
}

void dlg_tree_ctrl::on_selection_changed() {
    if (cl_dynamic_dialog* dialog = owner_.get_dialog()) dialog->run_item_list(owner_, DCL_COMMAND_EVENT_COMMAND);
}

void dlg_tree_ctrl::on_right_click(unsigned code) {
    BWS_TRACE("dlg_tree_ctrl::OnNM_RClick")("dlg_tree_ctrl::OnNM_RClick code: %d ", static_cast<int>(code));
    const ui::Hwnd tree = owner_.hwnd();
    ui::TVHITTESTINFO hit;
    // The notification carries no point, so the cursor's current position is converted to tree
    // coordinates.
    hit.pt = ui::screen_to_client(tree, ui::cursor_pos());
    ui::send_message(tree, ui::TVM_HITTEST, 0, reinterpret_cast<ui::Lparam>(&hit));
    BWS_TRACE("dlg_tree_ctrl::OnNM_RClick")("dlg_tree_ctrl::OnNM_RClick hItem: %d uFlags %d", static_cast<int>(hit.hItem),
                                            static_cast<int>(hit.flags));
    // Only a hit on a node's item selects it. The right-click list then runs with that node
    // current.
    if (hit.hItem && (hit.flags & ui::TVHT_ONITEM)) ui::send_message(tree, ui::TVM_SELECTITEM, ui::TVGN_CARET, hit.hItem);
    // The commands run by the selection change may have destroyed the tree; nothing more runs
    // then.
    if (!ui::is_window(tree)) return;
    if (cl_dynamic_dialog* dialog = owner_.get_dialog()) dialog->run_item_list(owner_, DCL_COMMAND_EVENT_RIGHT_CLICK);
}
