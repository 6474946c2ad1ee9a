// Commands on item texts, check states and radio groups.
#include <cstdint>

#include "commands/dlg_command.h"
#include "commands/dlg_command_controls.h"
#include "commands/dlg_commands.h"
#include "dialogs/dyn_dialog.h"
#include "dialogs/dyn_dialog_table.h"
#include "dialogs/dyn_dialog_window.h"
#include "foundation/settings/bws_globals.h"
#include "foundation/settings/bws_numbers.h"

namespace {

// Answers -1 when the sid names no control of the dialog; otherwise it answers the value
// get_item_value writes, or 0 when nothing is written.
int read_check(cl_dynamic_dialog* dialog, const std::string& sid) {
    if (!command_control(dialog, sid)) return -1;
    int value = 0;
    dialog->get_item_value(sid, value);
    return value;
}

// The text after `marker` cut at up to `count` separators: ",", ",", then a line break.
std::vector<std::string> marked_pieces(const std::string& text, const std::string& marker, size_t count) {
    // Example with count 3: after "PEYE;" the text "1,2,3\n" gives "1", "2" and "3". "1,2" with no
    // line break gives only "1", because the second comma is not found and the loop stops.
    std::vector<std::string> pieces;
    size_t at = text.find(marker);
    if (at == std::string::npos) return pieces;
    at += marker.size();
    for (size_t i = 0; i < count; ++i) {
        // Only the last piece ends at a line break; every piece before it ends at a comma.
        const size_t end = text.find(i + 1 < count ? "," : "\n", at);
        if (end == std::string::npos) break;
        pieces.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return pieces;
}

// Sets up to three doubles from the pieces after the marker. Parts the text lacks become 0.0 when
// missing_is_zero is set, and otherwise keep their old values.
void apply_camera_vector(const std::string& text, const std::string& marker, const char* const names[3],
                         bool missing_is_zero) {
    // Without this early return, a text lacking the marker would still zero every value when
    // missing_is_zero is set.
    if (text.find(marker) == std::string::npos) return;
    const std::vector<std::string> pieces = marked_pieces(text, marker, 3);
    for (size_t i = 0; i < 3; ++i) {
        if (i < pieces.size()) global_variables().set_global_double(names[i], atof_c(pieces[i]));
        else if (missing_is_zero) global_variables().set_global_double(names[i], 0.0);
    }
}

}  // namespace

namespace dlg_commands {

int dc_set_check_box(cl_dialog_command& command) {
    const std::string name = command.get_string_parameter(1);
    // An empty name means the command's own dialog. An unknown name finds no dialog and changes
    // nothing, yet the command still answers 0.
    cl_dynamic_dialog* dialog = name.empty() ? command.dialog : find_open_dialog(name);
    if (dialog) set_dialog_item_value(dialog, command.get_string_parameter(2), command.get_int_parameter(3));
    return 0;
}

int dc_set_item_radio(cl_dialog_command& command) {
    const std::string sid = command.get_string_parameter(1);
    command.dialog->set_item_radio(sid, command.get_int_parameter(2));
    // Answers the radio value read back after setting it, not the parameter it was given.
    return command.dialog->get_item_radio(sid);
}

int dc_get_item_radio(cl_dialog_command& command) {
    return command.dialog->get_item_radio(command.get_string_parameter(1));
}

int dc_get_item_text(cl_dialog_command& command) {
    command.dialog->get_item_text(command.get_string_parameter(1));
    return 0;
}

int dc_set_item_text(cl_dialog_command& command) {
    set_dialog_item_text(command.dialog, command.get_string_parameter(1), command.get_string_parameter(2));
    return 0;
}

int dc_get_item_check(cl_dialog_command& command) { return read_check(command.dialog, command.get_string_parameter(1)); }

int dc_set_item_check(cl_dialog_command& command) {
    const std::string sid = command.get_string_parameter(1);
    set_dialog_item_value(command.dialog, sid, command.get_int_parameter(2));
    // Reads the check back, so the answer is -1 when the sid names no control.
    return read_check(command.dialog, sid);
}

int dc_apply_view_text(cl_dialog_command& command) {
    const std::optional<std::string> view = command_control_text(command.dialog, "view_text");
    // A dialog with no "view_text" text changes nothing but still answers 1.
    if (!view) return 1;
    const std::string& text = *view;
    static const char* const eye[3] = {"rvs_camera_eye_x", "rvs_camera_eye_y", "rvs_camera_eye_z"};
    static const char* const dir[3] = {"rvs_camera_dir_x", "rvs_camera_dir_y", "rvs_camera_dir_z"};
    static const char* const up[3] = {"rvs_camera_up_x", "rvs_camera_up_y", "rvs_camera_up_z"};
    apply_camera_vector(text, "PEYE;", eye, false);
    // Only the direction is zeroed for missing parts; eye and up keep their earlier values.
    apply_camera_vector(text, "PDIR;", dir, true);
    apply_camera_vector(text, "PUP;", up, false);
    // Example: "FOV;45\n" sets the value to 45. With no line break after it, the rest of the text
    // is read and is stored only when it is not 0.0, so a zero or unreadable tail leaves the old
    // value.
    if (const size_t at = text.find("FOV;"); at != std::string::npos) {
        const size_t start = at + 4;
        const size_t end = text.find('\n', start);
        if (end != std::string::npos) {
            global_variables().set_global_double("rvs_camera_fov", atof_c(text.substr(start, end - start)));
        } else if (const double fov = atof_c(text.substr(start)); fov != 0.0) {
            global_variables().set_global_double("rvs_camera_fov", fov);
        }
    }
    // Runs once, after every global has been set.
    command.dialog->update_dialog();
    return 1;
}

}  // namespace dlg_commands
