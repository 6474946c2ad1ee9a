// The thumbnail box: an icon-view list over its three image lists.
#include "dialogs/dlg_control_params.h"
#include "dialogs/dlg_list_boxes.h"
#include "dialogs/dlg_window_services.h"
#include "dialogs/dyn_dialog.h"
#include "foundation/trace/bws_trace.h"
#include "platform/win/core/metrics.h"

namespace {
// Child, visible, border, both scroll bars, tab stop, icon view, single selection, always
// show the selection, auto-arrange.
constexpr uint32_t thumbnail_style = 0x50B1010C;
constexpr int small_picture = 16;
}  // namespace

cl_thumbnail_box::~cl_thumbnail_box() {
    for (ui::Himagelist list : {large_images, double_images, small_images}) ui::image_list_destroy(list);
}

bool cl_thumbnail_box::create_thumbnail_box(cl_dynamic_dialog& dialog) {
    ui::create_params p = control_params(*this, dialog, ui::LISTVIEW_CLASS);
    p.style = thumbnail_style;
    p.exstyle = 0;
    if (!create(p)) return false;
    if (data.sid == "roof_matl_thumbnail" && data.thumbnail_width <= 60) data.thumbnail_width = 200;
    const int width = data.thumbnail_width, height = data.thumbnail_height;
    large_images = ui::image_list_create(width, height, ui::ILC_COLOR24, 0, 1);
    double_images = ui::image_list_create(width * 2, height * 2, ui::ILC_COLOR24, 0, 1);
    small_images = ui::image_list_create(small_picture, small_picture, ui::ILC_COLOR24, 0, 1);
    ui::send_message(hwnd(), ui::LVM_SETIMAGELIST, ui::LVSIL_NORMAL, large_images);
    ui::send_message(hwnd(), ui::LVM_SETIMAGELIST, ui::LVSIL_SMALL, small_images);
    return true;
}

// The list's own notifications, reflected from the dialog, run the item's lists.
bool cl_thumbnail_box::OnChildNotify(unsigned msg, ui::Wparam w, ui::Lparam l, ui::Lresult* result) {
    const auto* header = reinterpret_cast<const ui::NMHDR*>(l);
    if (msg != ui::WM_NOTIFY || !header) return cl_dialog_item::OnChildNotify(msg, w, l, result);
    switch (header->code) {
    case ui::LVN_ITEMCHANGED: ctrl.on_item_changed(); break;
    case ui::NM_RCLICK: ctrl.on_right_click(header->code); break;
    case ui::NM_DBLCLK: ctrl.on_double_click(); break;
    default: return false;
    }
    *result = 0;
    return true;
}

// A notification from one of the list's own child windows gives the keyboard back to the
// host window afterwards, unless a modal run has disabled that window. The list's own
// notifications keep it, so a click in the list leaves the keyboard in the dialog.
bool cl_thumbnail_box::OnWndMsg(unsigned msg, ui::Wparam w, ui::Lparam l, ui::Lresult* result) {
    const auto* header = reinterpret_cast<const ui::NMHDR*>(l);
    if (msg != ui::WM_NOTIFY || !header || ui::parent_of(header->hwndFrom) != hwnd())
        return cl_dialog_item::OnWndMsg(msg, w, l, result);
    *result = Default();
    const ui::Hwnd host = dialog_owner_window();
    if (host && ui::is_window_enabled(host)) ui::set_focus(host);
    return true;
}

void dlg_thumbnail_ctrl::on_item_changed() {
    if (cl_dynamic_dialog* dialog = owner_.get_dialog()) dialog->run_item_list(owner_, DCL_COMMAND_EVENT_COMMAND);
}

void dlg_thumbnail_ctrl::on_right_click(unsigned code) {
    BWS_TRACE("dlg_thumbnail_ctrl::OnNM_RClick")("dlg_thumbnail_ctrl::OnNM_RClick code: %d ", static_cast<int>(code));
    ui::LVHITTESTINFO hit;
    hit.pt = ui::screen_to_client(owner_.hwnd(), ui::cursor_pos());
    ui::send_message(owner_.hwnd(), ui::LVM_HITTEST, 0, reinterpret_cast<ui::Lparam>(&hit));
    BWS_TRACE("dlg_thumbnail_ctrl::OnNM_RClick")("dlg_thumbnail_ctrl::OnNM_RClick hItem: %d uFlags %d", hit.iItem,
                                                 static_cast<int>(hit.flags));
    if (cl_dynamic_dialog* dialog = owner_.get_dialog()) dialog->run_item_list(owner_, DCL_COMMAND_EVENT_RIGHT_CLICK);
}

void dlg_thumbnail_ctrl::on_double_click() {
    if (cl_dynamic_dialog* dialog = owner_.get_dialog()) dialog->run_item_list(owner_, DCL_COMMAND_EVENT_DOUBLE_CLICK);
}
