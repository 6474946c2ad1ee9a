// The image-filter editor's command: each call changes the editor's state by its action,
// then rebuilds the shown picture from the file, so what is shown always follows from the
// file, the three tone settings and the active part of the history.
#include <algorithm>

#include "commands/dlg_command.h"
#include "commands/dlg_commands.h"
#include "compile/dlg_load_dialog.h"
#include "dialogs/dlg_command_hooks.h"
#include "dialogs/dlg_image_box.h"
#include "dialogs/dyn_dialog.h"
#include "dialogs/dyn_dialog_window.h"
#include "foundation/files/bws_folders.h"
#include "foundation/settings/bws_globals.h"
#include "foundation/trace/bws_trace.h"
#include "foundation/ui/bws_launch.h"
#include "imaging/bws_fast_image.h"
#include "imaging/bws_filter_history.h"
#include "imaging/bws_filter_rebuild.h"

namespace {

const char* const trace_name = "cl_dialog_command::dc_image_filters";
const char* const image_sid = "sfilter_image_path";

// The item the status line is shown in. The dialog is kept with its window handle, which
// is never used again for another window, so an editor closed since is never touched.
struct status_place {
    cl_dynamic_dialog* dialog = nullptr;
    ui::Hwnd window = 0;
    std::string sid;
};

status_place& status_item() {
    static status_place place;
    return place;
}

// With a dialog, the status line starts anew in that dialog's item of the sid.
void show_filter_status(const std::string& message, cl_dynamic_dialog* dialog = nullptr, const std::string& sid = {}) {
    if (dialog) {
        status_item() = dialog->get_dialog_control(sid) ? status_place{dialog, dialog->hwnd(), sid} : status_place{};
        filter_status().start();
    }
    filter_status().add(message);
    const status_place& place = status_item();
    if (place.dialog && ui::is_window(place.window)) set_dialog_item_text(place.dialog, place.sid, filter_status().shown());
}

// The file the edited picture is saved to; nothing when the chooser was cancelled.
std::optional<std::string> choose_save_file(cl_dynamic_dialog* dialog) {
    std::string start = global_variables().get_global_String("scomm_filter_file_name");
    if (start.empty()) start = get_my_documents_folder() + "/";
    std::string chosen;
    if (!browse_for_file(dialog->hwnd(), "Image File", start, chosen, "image", BROWSE_SAVE)) return std::nullopt;
    global_variables().set_global_String("scomm_filter_file_name", chosen);
    return chosen;
}

// A picture that fails to load further down ends the call as one that fails at once:
// the status line goes back to its first message.
int failed_load(cl_dynamic_dialog* dialog) {
    show_filter_status("Loading Image", dialog, "filter_status");
    return -1;
}

// False when the settings dialog was cancelled or could not be shown.
bool run_settings(cl_dynamic_dialog* dialog) {
    const cl_dialog_load_result::kind_t end = dlg_load_dialog("lumivane_settings", dialog->hwnd()).kind;
    if (end == cl_dialog_load_result::cancel || end == cl_dialog_load_result::none) return false;
    if (command_hooks().call_ruby) command_hooks().call_ruby("rb_filter_save_image", {});
    return true;
}

}  // namespace

namespace dlg_commands {

int dc_image_filters(cl_dialog_command& command) {
    const std::string action = command.get_string_parameter(1), argument = command.get_string_parameter(2);
    cl_dynamic_dialog* dialog = command.dialog;
    cl_global_variable_array& variables = global_variables();
    cl_filter_history& history = filter_history();
    std::optional<std::string> save_to;
    if (action == "reset") {
        history.reset();
        for (const char* name : {"ifilter_brightness", "ifilter_contrast", "ifilter_saturation"}) variables.set_global_int(name, 50);
    } else if (action == "undo") {
        history.undo();
    } else if (action == "redo") {
        history.redo();
    } else if (action == "add") {
        history.add(argument);
    } else if (action == "zoom1" || action == "zoomall") {
        variables.set_global_bool("bfilter_zoom_all", action == "zoomall");
    } else if (action == "save") {
        save_to = choose_save_file(dialog);
        if (!save_to) return -1;
    } else if (action == "settings") {
        if (!run_settings(dialog)) return -1;
    }
    variables.set_global_bool("bfilter_undo_enabled", history.can_undo());
    variables.set_global_bool("bfilter_redo_enabled", history.can_redo());

    const filter_tones tones{variables.get_global_int("ifilter_brightness"), variables.get_global_int("ifilter_contrast"),
                             variables.get_global_int("ifilter_saturation")};
    cl_image_box* box = get_image_box_control(*dialog, image_sid);
    if (box) box->data.stretch = variables.get_global_bool("bfilter_zoom_all") ? 0.0 : 1.0;

    show_filter_status("Loading Image", dialog, "filter_status");
    // The box's picture is carried on when it was made from the same file, unchanged
    // since, by steps that begin the ones asked for: the result is the same.
    const std::string file = variables.get_global_String(image_sid);
    std::vector<std::string> origin = editor_origin(file, tones, history.active());
    const int carried = box ? steps_carried(box->made_from(), origin) : -1;
    filtered_rows rows;
    std::string error;
    if (carried < 0 && !rows.open(file, error)) return -1;
    gfx::pixel_buffer pixels = box ? box->take_pixels() : gfx::pixel_buffer();
    if (carried >= 0) rows.carry_on(pixels, file);
    rows.add_editor_steps(tones, history.active(), filter_status(), std::max(carried, 0));

    // The picture is made straight into the box's memory, which is reused when it fits.
    if (!rows.make(pixels, error)) return failed_load(dialog);
    bool saved = false;
    if (save_to) {
        show_filter_status("Saving Image:");
        gfx::view_rows made(pixels, rows.has_alpha());
        saved = gfx::save_image(made, *save_to, gfx::platform_format_for_name(*save_to), error);
    }
    if (box) box->show_pixels(std::move(pixels), rows.has_alpha(), std::move(origin));
    dialog->update_dialog();
    if (!save_to) {
        show_filter_status("Done");
        return 0;
    }
    if (!saved) {
        BWS_TRACE(trace_name, TRACE_KIND_ERROR)("Could not save image: %s", *save_to);
        show_filter_status("Not saved");
        return -1;
    }
    show_filter_status(*save_to);
    return 0;
}

}  // namespace dlg_commands
