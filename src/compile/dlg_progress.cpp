// The progress dialog driven by name: opened when it is not, its caption and its bar set.
#include "compile/dlg_progress.h"

#include "compile/dlg_load_dialog.h"
#include "dialogs/dyn_dialog.h"
#include "dialogs/dyn_dialog_boxes.h"
#include "dialogs/dyn_dialog_table.h"
#include "foundation/settings/bws_globals.h"
#include "foundation/services/bws_helpers.h"
#include "platform/win/core/window_system.h"
#include "platform/win/core/window_update.h"

// Any dialog_name it cannot find open is loaded with no parent. The caption is always set, and the
// outcome only tells whether the sid named a live progress bar.
progress_outcome set_dialog_progress(const std::string& dialog_name, const std::string& sid,
                                     const std::string& message, int low, int high, int position) {
    cl_dynamic_dialog* dialog = find_open_dialog(dialog_name);
    // The loaded dialog is non-null only when it ends open, that is, modeless.
    if (!dialog) dialog = dlg_load_dialog(dialog_name, 0).dialog;
    if (!dialog) return progress_outcome::no_dialog;
    std::string caption = message;
    const std::string geometry = "Writing Geometry:";
    if (message.find(geometry) != std::string::npos) {
        caption = "Writing Geometry";
        std::string rest = message;
        replace_text(rest, geometry, "");
        global_variables().set_global_String("scomm_progress_message", rest + " - Please Wait");
        // The variable is set before update_dialog, so the controls pick up the new message.
        dialog->update_dialog();
    }
    ui::set_window_text(dialog->hwnd(), caption);
    // The cast gives null when the sid names no item or an item that is not a progress bar.
    auto* bar = dynamic_cast<cl_dlg_progress_bar*>(dialog->get_dialog_control(sid));
    // The bar counts only with its control object and a live window.
    const bool has_bar = bar && bar->progress_bar && ui::is_window(bar->hwnd());
    if (has_bar) {
        bar->progress_bar->set_range32(low, high);
        bar->progress_bar->set_pos(position);
    }
    // The caller goes on working on this thread: the dialog shows its progress now.
    ui::update_window(dialog->hwnd());
    return has_bar ? progress_outcome::done : progress_outcome::not_a_progress_item;
}
