// Commands that load dialogs, move the focus, enable controls and refresh dialogs.
#include "dcl/dlg_command.h"
#include "dcl/dlg_commands.h"
#include "dialogs/dlg_window_services.h"

namespace dlg_commands {

int dc_restore_focus(cl_dialog_command&) {
    restore_focus();
    return 0;
}

}  // namespace dlg_commands
