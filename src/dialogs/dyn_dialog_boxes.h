// The control box classes that the item factory makes for the kinds that need more than a
// plain item. Each box adds its own members and window code to the base part.
#pragma once

#include <memory>

#include "dialogs/dlg_progress_ctrl.h"
#include "dialogs/dyn_dialog_item.h"

class cl_image_box : public cl_dialog_item {
public:
    using cl_dialog_item::cl_dialog_item;
};

class cl_value_box : public cl_dialog_item {
public:
    using cl_dialog_item::cl_dialog_item;
};

class cl_tabs_box : public cl_dialog_item {
public:
    using cl_dialog_item::cl_dialog_item;
};

class cl_tab_ctrl_box : public cl_tabs_box {
public:
    using cl_tabs_box::cl_tabs_box;
};

class cl_tree_ctrl_box : public cl_dialog_item {
public:
    using cl_dialog_item::cl_dialog_item;
};

class cl_thumbnail_box : public cl_dialog_item {
public:
    using cl_dialog_item::cl_dialog_item;
};

class dlg_selection_list_box : public cl_dialog_item {
public:
    using cl_dialog_item::cl_dialog_item;
};

class cl_date_ctrl_box : public cl_dialog_item {
public:
    using cl_dialog_item::cl_dialog_item;
};

// The progress bar: its window is the platform's progress control, and its int value is
// the bar's position. It exchanges nothing with a variable.
class cl_dlg_progress_bar : public cl_dialog_item {
public:
    using cl_dialog_item::cl_dialog_item;
    using cl_dialog_item::get_item_value;
    using cl_dialog_item::set_item_value;

    // Creates the bar over the item's rectangle with the range of min_value and max_value
    // (0 to 100 when they are equal).
    bool create_progress_bar(cl_dynamic_dialog& dialog);
    void get_item_value(int& value) override;
    void set_item_value(int value) override;

    // Made with the window, which is the item's own.
    std::unique_ptr<cl_progress_ctrl> progress_bar;
};

class cl_richedit_box : public cl_dialog_item {
public:
    using cl_dialog_item::cl_dialog_item;
};

class cl_html_box : public cl_dialog_item {
public:
    using cl_dialog_item::cl_dialog_item;
};
