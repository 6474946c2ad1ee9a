// The help text of a dialog item, as its hover tip shows it.
#pragma once

#include <string>

class cl_dialog_item;

// Empty when no tip is shown: the item or a parent on the way up says "nohelp", or there
// is no text. dialog_help_text is the dialog's own help text; window_text the item's
// window text (a colour item shows it before its RGB text).
std::string compose_help_text(const cl_dialog_item& item, const std::string& dialog_name,
                              const std::string& dialog_help_text, const std::string& window_text);
