// Files dropped on a window: the shell's WM_DROPFILES with a drop handle, read with
// drag_query_file. Only windows that accept files (DragAcceptFiles or WS_EX_ACCEPTFILES)
// get the message.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/win_types.h"

namespace ui {

// Answers whether the window took the drop.
bool drop_files(Hwnd target, const std::vector<std::string>& files);
// index 0xFFFFFFFF: the number of files; otherwise the length of that file's name, which
// goes into *name when it is given.
unsigned drag_query_file(Hdrop drop, unsigned index, std::string* name);
void drag_finish(Hdrop drop);

}  // namespace ui
