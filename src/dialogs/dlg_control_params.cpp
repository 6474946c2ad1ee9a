/*
 * Fills the creation parameters of an item's own control window from the item, the extended style
 * of its kind's defaults (0 without them), and the dialog it belongs to.
 */
#include "dialogs/dlg_control_params.h"

#include "dialogs/dyn_dialog.h"

ui::create_params control_params(const cl_dialog_item& item, cl_dynamic_dialog& dialog, const char* class_name) {
    ui::create_params p;
    p.class_name = class_name;
    p.style = item.window_style;
    p.exstyle = item.kind_defaults ? item.kind_defaults->exstyle : 0;
    // The item's rectangle is in dialog units; MapDialogRect turns it into the pixels the window
    // is created with.
    p.rect = dialog.MapDialogRect(item.rect);
    p.parent = dialog.hwnd();
    p.id = item.control_id;
    return p;
}
