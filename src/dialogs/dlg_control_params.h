// What a box that wraps one platform control creates it with.
#pragma once

#include "dialogs/dyn_dialog_item.h"
#include "platform/win/core/window_system.h"

// The item's own control window: of `class_name`, with the item's style and its kind's
// extended style, over the item's rectangle in pixels, a child of the dialog with the
// item's control id.
ui::create_params control_params(const cl_dialog_item& item, cl_dynamic_dialog& dialog, const char* class_name);
