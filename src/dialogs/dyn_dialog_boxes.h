// The control box classes that the item factory makes for the kinds that need more than a
// plain item. Each box adds its own members and window code to the base part.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "dialogs/dlg_image_box.h"
#include "dialogs/dlg_list_boxes.h"
#include "dialogs/dlg_progress_ctrl.h"
#include "dialogs/dlg_text_boxes.h"
#include "dialogs/dlg_tabs_box.h"
#include "dialogs/dyn_dialog_item.h"

// One of a value box's spin buttons, over the layer's spin button: the step of one click,
// the position its last click left, and its own look of two raised halves.
class cl_value_box_updown : public ui::window {
public:
    double spin_step = 0;
    int last_position = 0;

protected:
    bool OnWndMsg(unsigned msg, ui::Wparam w, ui::Lparam l, ui::Lresult* result) override;
};

class cl_value_box;

// A value box's edit field over the layer's edit control. Like the spin buttons it asks
// for no mouse notices of its own; a hover notice that reaches it is traced. Up and Down
// in it step its box's value.
class cl_edit_box : public ui::window {
public:
    cl_value_box* box = nullptr;

protected:
    bool OnWndMsg(unsigned msg, ui::Wparam w, ui::Lparam l, ui::Lresult* result) override;
};

// A value box's slider over the layer's trackbar.
class cl_slider_ctrl : public ui::window {
protected:
    bool OnWndMsg(unsigned msg, ui::Wparam w, ui::Lparam l, ui::Lresult* result) override;
};

// The item for one number: its text by the format letter, rounded to the item's rounding,
// stepped within min_value and max_value, and the command lists run when it changes.
class cl_value_box : public cl_dialog_item {
public:
    using cl_dialog_item::cl_dialog_item;

    // Makes the container over the item's rectangle and the right-aligned edit field in it.
    bool create_value_box(cl_dynamic_dialog& dialog);
    // A sunken frame around the edit field and its spin buttons' room.
    void DrawItem(const ui::DRAWITEMSTRUCT& draw) override;
    std::string get_item_text() override;
    void set_item_text(const std::string& text) override;
    void get_item_value(int& value) override;
    void get_item_value(double& value) override;
    void set_item_value(int value) override;
    void set_item_value(double value) override;
    // Fills increment to increment4 from the defaults when increment is 0; increment is
    // at least the rounding.
    void init_increments();
    // Adds delta to the value, clamped; runs the lists when the value changed.
    void step_value(double delta);
    // Runs slider_end_command, else command, else copies the values for getvals, when the
    // value differs from the last one the user produced.
    void value_changed();
    // Places the slider at the value (nothing without a slider).
    void set_slider_position(double value);
    // Steps the value as a click on the first spin button's arrow does; false without one.
    bool spin_by_key(bool up);

    // Set by the first value set: reading the unchanged text gives this exact value back.
    double initial_value = 0;
    std::string initial_text;
    double last_value = 0;
    ui::Hwnd edit_field = 0;
    cl_edit_box edit_window;
    std::array<cl_value_box_updown, 4> spin_buttons;
    ui::Hwnd slider = 0;
    cl_slider_ctrl slider_window;
    // The edit field with its spin buttons, in pixels; 0 when the box has neither.
    int edit_width = 0;

protected:
    bool OnWndMsg(unsigned msg, ui::Wparam w, ui::Lparam l, ui::Lresult* result) override;

private:
    void remember_first(double value, const std::string& text);
    std::string kept_text;
    void create_spin_buttons(int width, int height);
    ui::Rect spin_size(int height) const;
    bool create_slider(const ui::Rect& where);
    // The value of a slider position, and the position of a value, over the split point
    // when there is one.
    double slider_value(int position) const;
    int split_position(double value) const;
    void slider_moved(unsigned code);
    void spin_moved(ui::Hwnd from);
    void edit_focus_changed(unsigned code);
    bool on_control_color(ui::Lparam child, ui::Wparam context);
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
