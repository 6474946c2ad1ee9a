// The selection list, tree and thumbnail boxes: each item's own window is the platform's
// list or tree view, created empty; the host fills it through the window. The item hears
// the control's notifications (reflected by the dialog) and hands them to its `ctrl`,
// which runs the item's command lists. None exchanges a value with a variable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "dialogs/dyn_dialog_item.h"
#include "platform/win/controls/views/image_lists.h"
#include "platform/win/controls/views/list_view.h"

// A list control whose cells show their full text as a tip.
class CMyListCtrl {
public:
    // Takes the created list: it accepts dropped files, and its tips are switched on.
    void attach(ui::Hwnd list);
    ui::Hwnd hwnd() const { return hwnd_; }

    // The text of a cell; empty when the row or column is -1.
    std::string get_cell_text(int row, int column) const;
    struct cell {
        int row = -1, column = -1;
    };
    // The cell under a client point: row -1 unless the point is on an item's label.
    cell hit_test_cell(ui::Point point) const;
    // Fills a tip request with its cell's text, cut to the buffer and always terminated;
    // an empty cell leaves the buffer as it was.
    void on_get_info_tip(ui::NMLVGETINFOTIP& request) const;
    // The tool of the cell under a client point, for tooltips: the whole client area, with
    // an id of its own for every cell of the list.
    struct tool {
        uintptr_t id = 0;
        ui::Rect rect;
    };
    std::optional<tool> tool_hit_test(ui::Point point) const;
    // Owner drawing: the row as the list draws it, in a black frame one pixel inside.
    void draw_item(const ui::DRAWITEMSTRUCT& draw) const;

private:
    ui::Hwnd hwnd_ = 0;
};

class dlg_selection_list_box;

// The selection list's control. Click mode stays off: selection changes run `command`,
// and clicks only trace.
class dlg_selection_ctrl : public CMyListCtrl {
public:
    explicit dlg_selection_ctrl(dlg_selection_list_box& owner) : owner_(owner) {}
    void on_item_changed();
    void on_click();

    int last_selected = -1;
    bool click_mode = false;

private:
    dlg_selection_list_box& owner_;
};

class dlg_selection_list_box : public cl_dialog_item {
public:
    using cl_dialog_item::cl_dialog_item;
    bool create_selection_list(cl_dynamic_dialog& dialog);

    dlg_selection_ctrl ctrl{*this};

protected:
    bool OnChildNotify(unsigned msg, ui::Wparam w, ui::Lparam l, ui::Lresult* result) override;
    void DrawItem(const ui::DRAWITEMSTRUCT& draw) override;
};

class cl_tree_ctrl_box;

// The tree's control: a selection change runs `command`; a right click first selects the
// node under the mouse, then runs `right_click_command`.
class dlg_tree_ctrl {
public:
    explicit dlg_tree_ctrl(cl_tree_ctrl_box& owner) : owner_(owner) {}
    void on_selection_changed();
    void on_right_click(unsigned code);

private:
    cl_tree_ctrl_box& owner_;
};

class cl_tree_ctrl_box : public cl_dialog_item {
public:
    using cl_dialog_item::cl_dialog_item;
    bool create_tree_ctrl(cl_dynamic_dialog& dialog);

    dlg_tree_ctrl ctrl{*this};

protected:
    bool OnChildNotify(unsigned msg, ui::Wparam w, ui::Lparam l, ui::Lresult* result) override;
};

class cl_thumbnail_box;

// The thumbnail list's control: every item change runs `command`, a right click
// `right_click_command` (the selection stays), a double click `double_click_command`.
class dlg_thumbnail_ctrl {
public:
    explicit dlg_thumbnail_ctrl(cl_thumbnail_box& owner) : owner_(owner) {}
    void on_item_changed();
    void on_right_click(unsigned code);
    void on_double_click();

private:
    cl_thumbnail_box& owner_;
};

class cl_thumbnail_box : public cl_dialog_item {
public:
    using cl_dialog_item::cl_dialog_item;
    ~cl_thumbnail_box() override;
    // An icon-view list with the thumbnails as its normal pictures and 16 x 16 small ones.
    bool create_thumbnail_box(cl_dynamic_dialog& dialog);

    dlg_thumbnail_ctrl ctrl{*this};
    ui::Himagelist large_images = 0, double_images = 0, small_images = 0;

protected:
    bool OnChildNotify(unsigned msg, ui::Wparam w, ui::Lparam l, ui::Lresult* result) override;
    bool OnWndMsg(unsigned msg, ui::Wparam w, ui::Lparam l, ui::Lresult* result) override;
};
