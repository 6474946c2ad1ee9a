// One control of a dynamic dialog, and the base of every control box: its attributes and
// command lists, its value table, its place in the item tree, and what item preparation
// and layout give it before any window exists (style, class, rectangle, radio links).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "dcl/dcl_command_list.h"
#include "dcl/dcl_data.h"
#include "dcl/dcl_kind_defaults.h"
#include "dcl/dcl_value.h"
#include "platform/win/window_object.h"

// Sizes and position from the layout, in dialog units.
struct cl_item_layout {
    int natural_width = 0, natural_height = 0;
    int width = 0, height = 0;
    int x = 0, y = 0;
};

class cl_dialog_item : public ui::window {
public:
    // Applies the attribute defaults of the kind and appends the item to the parent's children.
    cl_dialog_item(std::string name, int kind, cl_dialog_item* parent);
    ~cl_dialog_item() override;

    void add_child(cl_dialog_item* child);
    void add_value(cl_dcl_value value) { values.push_back(std::move(value)); }
    cl_dialog_command_list& command_list(dcl_command_event event) { return command_lists[event]; }
    const cl_dialog_command_list& command_list(dcl_command_event event) const { return command_lists[event]; }
    // "%s sid: %s: bskip: %d global: %s :", with the label and the image name when set.
    std::string get_trace_description() const;
    // Takes what an include copies from a template: the attribute record, the kind and
    // what preparation gives; command lists, value table and children stay as they are.
    void copy_definition_from(const cl_dialog_item& source);

    std::string name;
    int kind;
    int index = -1;
    int control_id = 0;
    // A control of a template's body: in the item list, but never prepared or shown.
    bool in_template = false;

    cl_dcl_data data;
    cl_dcl_window_flags flags;
    std::array<cl_dialog_command_list, DCL_COMMAND_EVENT_COUNT> command_lists;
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

private:
    void apply_kind_defaults();
};
