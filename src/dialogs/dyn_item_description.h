// What the compile makes of one control before any window exists: its attributes and
// command lists, its value table, its place in the item tree, its layout, and what item
// preparation gives it (text, style, class, rectangle, radio links). The item's window
// side works from it; the compile steps fill it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "dcl/dcl_command_list.h"
#include "dcl/dcl_data.h"
#include "dcl/dcl_kind_defaults.h"
#include "dcl/dcl_value.h"
#include "platform/win/win_types.h"

// Sizes and position from the layout, in dialog units.
struct cl_item_layout {
    int natural_width = 0, natural_height = 0;
    int width = 0, height = 0;
    int x = 0, y = 0;
};

class cl_dialog_item;

struct cl_dialog_item_description {
    std::string name;
    int kind = 0;
    int index = -1;
    int control_id = 0;
    // A control of a template's body: in the item list, but never prepared or shown.
    bool in_template = false;

    cl_dcl_data data;
    cl_dcl_window_flags flags;
    cl_dcl_command_lists command_lists;
    std::vector<cl_dcl_value> values;

    bool arranges_horizontally = false;
    cl_item_layout layout;

    // Filled by item preparation.
    std::string window_text;
    bool gets_window = false;
    uint32_t window_style = 0;
    const cl_control_kind_defaults* kind_defaults = nullptr;
    ui::Rect rect;  // dialog units
    std::string window_class;

    cl_dialog_item* parent = nullptr;
    cl_dialog_item* first_child = nullptr;
    cl_dialog_item* last_child = nullptr;
    cl_dialog_item* next_sibling = nullptr;
    cl_dialog_item* first_radio = nullptr;
    cl_dialog_item* next_radio = nullptr;
};
