// The steps that complete a parsed dialog, in the order they run: includes are replaced by
// copies of their templates, skip conditions are evaluated and every item measured, items
// are placed, then prepared for their windows and collected into the template rectangle.
// All lengths are dialog units.
#pragma once

#include <string>

class cl_dialog_item;
class cl_dynamic_dialog;

void resolve_included_controls(cl_dynamic_dialog& dialog, cl_dialog_item& item);
void evaluate_skip_conditions(cl_dialog_item& item);
void layout_items(cl_dialog_item& item, int x, int y);
// What preparation carries from item to item, for one load only: a group starts at the
// next radio button; the open radio group.
struct cl_item_grouping {
    bool group_pending = true;
    bool radio_group_open = false;
    cl_dialog_item* first_radio = nullptr;
    cl_dialog_item* last_radio = nullptr;
};
void prepare_item(cl_dialog_item& item, cl_item_grouping& grouping);
void collect_item_windows(cl_dynamic_dialog& dialog, cl_dialog_item& item);

// The whole sequence on the dialog's own item, with the title taken from its label.
void complete_dialog_items(cl_dynamic_dialog& dialog);

struct cl_label_extent {
    int width = 0;
    int height = 0;
};
cl_label_extent get_label_extent(const cl_dialog_item& item);
// Width of one line of text in the system font: pixels x 4 / its horizontal base unit.
int get_text_width(const std::string& text);
