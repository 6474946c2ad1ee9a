// The command that loads a picture into an image box of the running dialog.
#include "commands/dlg_command.h"
#include "commands/dlg_commands.h"
#include "dialogs/dlg_image_box.h"
#include "dialogs/dyn_dialog.h"

namespace dlg_commands {

int dc_load_image(cl_dialog_command& command) {
    if (!command.dialog) return -1;
    return load_image_from_control(*command.dialog, command.get_string_parameter(1), command.get_string_parameter(2),
                                   command.get_string_parameter(3));
}

}  // namespace dlg_commands
