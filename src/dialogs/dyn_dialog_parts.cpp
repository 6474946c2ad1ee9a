/*
 * Font reset deletes the held handle only if it is owned and being replaced; destroying an
 * open-dialog entry stops a click running in its dialog.
 */
#include "dialogs/dyn_dialog_parts.h"

#include "dialogs/dyn_dialog_table.h"

void cl_dialog_font::reset(ui::Hfont font, bool owned) {
    if (owned_ && font_ && font_ != font) ui::delete_font(font_);
    font_ = font;
    owned_ = owned;
}

cl_open_dialog_entry::~cl_open_dialog_entry() {
    if (current_button_dialog == dialog_) continue_button_commands = false;
    dialog_table().remove(dialog_);
}
