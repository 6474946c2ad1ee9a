// Paned dialogs: a dialog whose lower pane collapses and expands as the bool variable
// named by its pane_dialog_global says, with the page of its "subdlg" tab container.
#pragma once

#include <string>

class cl_dynamic_dialog;

// Sets the dialog's height for its pane variable. With "subdlg" the heights come from the
// page's "pane_split" and "pane_bottom" items and are kept in the dialog: the reset flag
// replaces them, otherwise they only grow. "OK_MOVEABLE" then stays 14 pixels above the
// bottom; `caller` "post_init" also makes that its place for later resizing.
void show_paned_dlg(cl_dynamic_dialog& dialog, bool reset, const std::string& caller);
// Shows the page's windows from its first do_hide item on while its pane variable is true,
// hides them while it is false, makes the page as high as its parent, and shows the
// selected tab's picture in the parent's "current_tab_image".
void show_paned_tab_items(cl_dynamic_dialog& page);
// The pane toggle shows whether a click will collapse or expand the lower pane, the tack
// whether the dialog stays open.
void set_pane_button_images(cl_dynamic_dialog& dialog);
