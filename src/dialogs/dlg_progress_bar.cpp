// The progress item of a dialog description: its window is the platform's progress bar.
#include <memory>

#include "dialogs/dyn_dialog.h"
#include "dialogs/dyn_dialog_boxes.h"
#include "foundation/settings/bws_numbers.h"
#include "platform/win/controls/controls.h"

namespace {
// Every progress item's window carries this bit besides the style of its kind.
constexpr uint32_t progress_style_bit = 0x100;
}  // namespace

bool cl_dlg_progress_bar::create_progress_bar(cl_dynamic_dialog& dialog) {
    ui::create_params p;
    p.class_name = ui::PROGRESS_CLASS;
    p.style = window_style | progress_style_bit;
    p.exstyle = kind_defaults ? kind_defaults->exstyle : 0;
    p.rect = dialog.MapDialogRect(rect);
    p.parent = dialog.hwnd();
    p.id = control_id;
    if (!create(p)) return false;
    progress_bar = std::make_unique<cl_progress_ctrl>(hwnd());
    if (data.min_value == data.max_value) {
        data.min_value = 0;
        data.max_value = 100;
    }
    // Sent as the 32-bit range: in 16-bit halves a negative minimum or a limit above 65535
    // would become another number.
    progress_bar->set_range32(double_to_int(data.min_value), double_to_int(data.max_value));
    return true;
}

void cl_dlg_progress_bar::get_item_value(int& value) { value = progress_bar ? progress_bar->get_pos() : 0; }

void cl_dlg_progress_bar::set_item_value(int value) {
    if (progress_bar) progress_bar->set_pos(value);
}
