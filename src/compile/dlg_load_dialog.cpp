/*
 * Loads a dialog described in DCL by its name and shows it. The name and options become a request,
 * an open dialog of that name may be reused, and a cl_dialog_loader fills a new cl_dynamic_dialog
 * from its description. The run mode, modal option and offsets are then applied, and
 * show_loaded_dialog runs the dialog and decides who owns it afterwards. Tab pages take the same
 * road through the installed hook, but a page that would run modally is refused. The launch
 * services also get their dialog hooks here.
 */
#include "compile/dlg_load_dialog.h"

#include <exception>
#include <functional>
#include <memory>

#include "compile/dlg_dialog_loader.h"
#include "compile/dlg_load_request.h"
#include "dialogs/bws_sleep_dialog.h"
#include "dialogs/dlg_window_services.h"
#include "dialogs/dyn_dialog.h"
#include "dialogs/dyn_dialog_hooks.h"
#include "dialogs/dyn_dialog_table.h"
#include "dialogs/dyn_dialog_window.h"
#include "foundation/trace/bws_error_out.h"
#include "foundation/ui/bws_launch.h"
#include "foundation/trace/bws_trace.h"
#include "platform/win/core/metrics.h"

namespace {

// Puts the window's top-right corner at the cursor, with the left edge clamped to 0; e.g. cursor
// (100, 300) and width 250 give left -150, so 0, and a target from (0, 300) to (250, 300 +
// height).
void move_to_cursor(cl_dynamic_dialog& dialog) {
    const ui::Hwnd window = dialog.hwnd();
    if (!ui::is_window(window)) return;
    const ui::Rect r = ui::window_rect(window);
    const ui::Point cursor = ui::cursor_pos();
    int left = cursor.x - r.width();
    if (left < 0) left = 0;
    ui::Rect target{left, cursor.y, left + r.width(), cursor.y + r.height()};
    // A child window is placed in its parent's client coordinates, so the screen point is
    // converted and the rectangle is shifted by the difference.
    if (ui::Hwnd up = ui::parent_of(window)) {
        const ui::Point p = ui::screen_to_client(up, {target.left, target.top});
        target = target.offset(p.x - target.left, p.y - target.top);
    }
    ui::move_window(window, target, true);
}

cl_dialog_load_result show_loaded_dialog(std::unique_ptr<cl_dynamic_dialog> dialog,
                                         const cl_dialog_load_request& request) {
    int answer = 0;
    // Until the load is over, a modeless dialog whose window goes is deleted here, not by
    // its window.
    dialog->owned_by_loader = true;
    try {
        // Script raises pass on unchanged to the caller; any other exception is traced and ends
        // the load with nothing shown.
        answer = process_loaded_dialog(*dialog);
    } catch (const cl_ruby_raise&) {
        throw;
    } catch (const std::exception&) {
        BWS_TRACE("dlg_load_dialog_or_sub", TRACE_KIND_REPORT)("Unknown error during process dialog: %s %s",
                                                               request.application_code, request.name);
        // A modeless dialog whose window exists belongs to its window now.
        if (dialog->own_item.flags.modeless && ui::is_window(dialog->hwnd())) {
            dialog->owned_by_loader = false;
            // The release hands the object over to its window; in every other early return the
            // unique_ptr deletes the dialog.
            dialog.release()->DestroyWindow();
        }
        return {};
    }
    if (dialog->own_item.flags.modeless) {
        // A window that could not be made leaves nothing open.
        if (answer == 0 || !ui::is_window(dialog->hwnd())) return {};
        dialog->owned_by_loader = false;
        // From here on the window owns the dialog, so the pointer in the result is only lent to
        // the caller.
        cl_dynamic_dialog* open = dialog.release();
        if (request.move_to_cursor) move_to_cursor(*open);
        // With parent_focus set, focus goes back to the parent window once the modeless dialog is
        // open.
        if (open->own_item.data.parent_focus && ui::is_window(open->hwnd()) && ui::is_window(open->parent_window))
            ui::set_focus(open->parent_window);
        return {cl_dialog_load_result::open, open};
    }
    // A run that threw or never showed counts as Cancel, never as OK.
    const bool ok = answer == ui::IDOK && !dialog->cancelled;
    // A modal dialog has closed by now, and the unique_ptr deletes it on return.
    return {ok ? cl_dialog_load_result::ok : cl_dialog_load_result::cancel, nullptr};
}

// A tab page lives inside its tab only as a modeless child; one that would run modally
// would open as a window of its own, without buttons, in the middle of the tab's dialog.
bool refuse_modal_page(const cl_dynamic_dialog& page) {
    // A page passes when either its own flags or the dialog itself say it is modeless.
    if (page.own_item.flags.modeless || page.is_always_modeless()) return false;
    BWS_TRACE("dlg_load_dialog_or_sub", TRACE_KIND_ERROR)(
        "Tab page '%s' is not modeless: a page needs modeless = 1; in its description, so it is not shown",
        page.name);
    return true;
}

enum class load_as { dialog, tab_page };

cl_dialog_load_result load_dialog_or_page(const std::string& name, ui::Hwnd parent, const std::string& options,
                                          int run_mode, int offset_x, int offset_y, bool report, load_as as) {
    BWS_TRACE("dlg_load_dialog_or_sub")("LOAD DIALOG: %s options: %s", name, options);
    cl_dialog_load_request request;
    std::string error;
    // A refused name is only traced, and the load ends with nothing shown.
    if (!make_dialog_load_request(name, options, request, error)) {
        BWS_TRACE("dlg_load_dialog_or_sub", TRACE_KIND_ERROR)("%s", error);
        return {};
    }
    // An open dialog of that name is reused only with no options or "modal", no parent given, and
    // run_mode other than 1.
    if ((options.empty() || request.modal) && !parent && run_mode != 1)
        if (cl_dynamic_dialog* open = find_open_dialog(name)) return {cl_dialog_load_result::open, open};
    if (!parent) parent = dialog_owner_window();
    if (parent && ui::is_window(parent)) ui::set_focus(parent);
    // The defaults are reset before the loader builds any item, because each item's data copies
    // them when it is constructed.
    dcl_moveable_defaults() = cl_dcl_moveable_defaults{};

    try {
        auto dialog = std::make_unique<cl_dynamic_dialog>(parent, request.application_code, name);
        {
            // The loader lives only for the parse; the dialog outlives it.
            cl_dialog_loader loader(dialog.get());
            loader.define_string = request.define_text;
            // A negative answer or any counted DCL error ends the load, and the unique_ptr frees
            // the half-built dialog.
            if (loader.load_from_dcl(request.application_code, name, request.file_path, report) < 0 ||
                loader.error_count > 0)
                return {};
        }
        // The offset is applied only with a parent, and only y is scaled by the DPI factor; e.g.
        // offset_y 20 at factor 1.5 adds 30.
        if (dialog->parent_window) {
            dialog->own_item.data.orgx += offset_x;
            dialog->own_item.data.orgy += static_cast<int>(offset_y * get_dpi_factor());
        }
        dialog->mode = run_mode;
        // run_mode 1 forces modeless and the "modal" option forces modal; otherwise the
        // description's flag stands.
        if (run_mode == 1)
            dialog->own_item.flags.modeless = 1;
        else if (request.modal)
            dialog->own_item.flags.modeless = 0;
        if (as == load_as::tab_page && refuse_modal_page(*dialog)) return {};
        return show_loaded_dialog(std::move(dialog), request);
    } catch (const cl_ruby_raise&) {
        throw;
    } catch (const std::exception& e) {
        BWS_TRACE("dlg_load_dialog_or_sub", TRACE_KIND_ERROR)("Failed to load dialog: %s\n\n%s", name, e.what());
    }
    return {};
}

}  // namespace

int process_loaded_dialog(cl_dynamic_dialog& dialog) { return dialog.load_dialog(); }

cl_dialog_load_result dlg_load_dialog_or_sub(const std::string& name, ui::Hwnd parent, const std::string& options,
                                             int run_mode, int offset_x, int offset_y, bool report) {
    // Plain dialogs are never checked for being modeless; only tab pages are.
    return load_dialog_or_page(name, parent, options, run_mode, offset_x, offset_y, report, load_as::dialog);
}

cl_dialog_load_result dlg_load_dialog(const std::string& name, ui::Hwnd parent) {
    // No options, mode 0 and no offset; a file that cannot be opened is only traced.
    return dlg_load_dialog_or_sub(name, parent, "", 0, 0, 0, false);
}

cl_dialog_load_result dlg_load_dialog_with_options(const std::string& name, ui::Hwnd parent,
                                                   const std::string& options, int run_mode, bool report) {
    return dlg_load_dialog_or_sub(name, parent, options, run_mode, 0, 0, report);
}

cl_dialog_load_result dlg_load_sub_dialog(const std::string& name, ui::Hwnd parent, const std::string& options,
                                          int run_mode, int offset_x, int offset_y, bool report) {
    return dlg_load_dialog_or_sub(name, parent, options, run_mode, offset_x, offset_y, report);
}

void install_tab_page_loader() {
    // The hook returns a dialog only when the page ended open and modeless; in every other case it
    // returns null.
    dialog_hooks().load_page = [](const std::string& name, ui::Hwnd parent, ui::Point offset) {
        return load_dialog_or_page(name, parent, "", 0, offset.x, offset.y, true, load_as::tab_page).dialog;
    };
}

void install_dialog_launch_hooks() {
    cl_launch_hooks& hooks = launch_hooks();
    // The launch-file dialog has no parent, reports file errors, and its result is dropped.
    hooks.load_dialog = [](const std::string& dialog_name) { dlg_load_dialog_or_sub(dialog_name, 0, "", 0, 0, 0, true); };
    hooks.show_wait_dialog = [](const std::string& title, const std::string& message) {
        // The shared_ptr captured in the returned closer keeps the wait dialog alive until the
        // closer and all its copies are gone.
        auto dialog = std::make_shared<cl_sleep_dialog>(title, message, 0);
        dialog->set_progress(50, "");
        return std::function<void()>([dialog] { dialog->close_dialog(); });
    };
    // Both hooks pass the caller's text on to the dialog table.
    hooks.disable_dialogs = [](const std::string& caller) { dialog_table().disable_dialogs(caller); };
    hooks.enable_dialogs = [](const std::string& caller) { dialog_table().enable_dialogs(caller); };
}
