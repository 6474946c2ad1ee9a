// Closing a dynamic dialog: OK and Cancel with their closing command lists, the position
// saved in the profile store, the end of the window; and the table's searches by name.
#include <exception>

#include "dialogs/dlg_window_services.h"
#include "dcl/dcl_keywords.h"
#include "dialogs/dyn_dialog.h"
#include "dialogs/dyn_dialog_hooks.h"
#include "dialogs/dyn_dialog_table.h"
#include "dialogs/dyn_dialog_window.h"
#include "foundation/settings/bws_globals.h"
#include "foundation/settings/bws_profile.h"
#include "foundation/settings/bws_profile_batch.h"
#include "foundation/trace/bws_trace.h"

void cl_dynamic_dialog::OnOK() {
    BWS_TRACE("cl_dynamic_dialog::OnOK")("OnOK: %s", name);
    // The batch is held until the method returns, so the position writes and the profile writes
    // made while closing all fall inside it.
    profile_write_batch batch;
    save_dialog_position();
    cancelled = false;
    do_close_dialog();
}

void cl_dynamic_dialog::OnCancel() {
    profile_write_batch batch;
    save_dialog_position();
    cancelled = true;
    do_close_dialog();
}

void cl_dynamic_dialog::do_close_dialog() {
    const ui::Hwnd self = hwnd();
    const cl_dcl_data& d = own_item.data;
    // Control values go into their variables before the globals are saved, and the globals are
    // saved before the Ruby callback passes them on, so each later step sees the values just read.
    do_getvals(DO_DIALOG_AND_CONNECTED);
    global_variables().save_all_globals();
    if (d.use_option_globals) {
        run_dialog_ruby_callback("rb_save_globals_to_sketchup_model");
    } else if (d.use_database_globals) {
        BWS_TRACE("cl_dynamic_dialog::do_close_dialog")("CALL rb_save_globals_to_sketchup_model in ONOK: %s", name);
        run_dialog_ruby_callback("rb_save_globals_to_sketchup_model");
    }
    // The steps above can end the window; if so, no command list runs and the window is not closed
    // again.
    if (!ui::is_window(self)) return;
    // On Cancel, each item that is not skipped runs its cleanup list, or its exit list when the
    // cleanup list is empty. A list that fails or answers below zero stops the close, and the
    // dialog stays open.
    if (cancelled) {
        for (const auto& item : items()) {
            if (item->data.skip) continue;
            const dcl_command_event event = item->command_list(DCL_COMMAND_EVENT_CLEANUP).empty()
                                                ? DCL_COMMAND_EVENT_EXIT
                                                : DCL_COMMAND_EVENT_CLEANUP;
            int answer = 0;
            if (!run_item_list(*item, event, &answer) || answer < 0) return;
        }
    }
    int answer = 0;
    // The dialog's own list runs last: cleanup on Cancel, exit on OK, with the same rule for
    // stopping.
    if (!run_item_list(own_item, cancelled ? DCL_COMMAND_EVENT_CLEANUP : DCL_COMMAND_EVENT_EXIT, &answer) || answer < 0)
        return;
    // Read before the window ends: a modeless dialog is deleted once its messages unwind.
    const ui::Hwnd focus_target = d.parent_focus && parent_window && ui::is_window(parent_window) ? parent_window : 0;
    try {
        if (own_item.flags.modeless)
            DestroyWindow();
        else
            EndDialog(cancelled ? ui::IDCANCEL : ui::IDOK);
    } catch (const std::exception&) {
        BWS_TRACE("cl_dynamic_dialog::do_close_dialog", TRACE_KIND_DEBUG_ERROR)("Could not Close Dialog %s", name);
    }
    // With parent_focus the parent window takes the focus; otherwise restore_focus chooses it.
    if (focus_target)
        ui::set_focus(focus_target);
    else
        restore_focus();
}

void cl_dynamic_dialog::save_dialog_position() {
    const ui::Hwnd self = hwnd();
    const ui::Hwnd main = dialog_main_window();
    // Nothing is stored for a fixed location or a nonzero mode, or when either window is gone.
    if (!ui::is_window(self) || !main || !ui::is_window(main) || own_item.data.fixed_location || mode != 0) return;
    const ui::Rect r = ui::window_rect(self);
    // The corner is stored in the main window's client coordinates. A dialog at screen (530, 240)
    // over a client area whose origin is at (500, 200) stores 30 and 40, which place_from_profile
    // turns back with client_to_screen.
    const ui::Point corner = ui::screen_to_client(main, {r.left, r.top});
    write_profile_int("Dialogs", name + "_x", corner.x);
    write_profile_int("Dialogs", name + "_y", corner.y);
    if (!own_item.data.sizeable_dialog) return;
    write_profile_int("Dialogs", name + "_w", r.width());
    write_profile_int("Dialogs", name + "_h", r.height());
    // Short heights are still written; place_from_profile replaces a stored height under 50 with
    // 500.
    if (r.height() < 100)
        BWS_TRACE("cl_dynamic_dialog::save_dialog_position", TRACE_KIND_REPORT)("BAD DIALOG HEIGHT: %d", r.height());
}

// The table lost the dialog when its window ended (WM_NCDESTROY).
void cl_dynamic_dialog::PostNcDestroy() {
    // Only a modeless dialog that the loader does not own deletes its own object here.
    if (own_item.flags.modeless && !owned_by_loader) delete this;
}

cl_dynamic_dialog* cl_dialog_table::find_dialog(const std::string& name) const {
    for (cl_dynamic_dialog* dialog : dialogs_)
        if (dialog->name == name) return dialog;
    return nullptr;
}

// The search restarts after each close because closing can remove dialogs from dialogs_. An empty
// name matches every dialog, and the loop ends when no matching dialog is left uncancelled.
void cl_dialog_table::close_dialogs(const std::string& name) {
    for (;;) {
        cl_dynamic_dialog* target = nullptr;
        for (cl_dynamic_dialog* dialog : dialogs_)
            if (!dialog->cancelled && (name.empty() || dialog->name == name)) {
                target = dialog;
                break;
            }
        if (!target) return;
        // Marked first, so a dialog whose window is already gone is not taken again.
        target->cancelled = true;
        target->OnCancel();
    }
}
