// One control of a dynamic dialog, and the base of every control box: its description
// (what the compile gives it before any window exists) and its window.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dcl/dcl_command_list.h"
#include "dialogs/dlg_cmenu.h"
#include "dialogs/dyn_dialog_parts.h"
#include "dialogs/dyn_item_description.h"
#include "foundation/settings/bws_units.h"
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/window_object.h"

class cl_dynamic_dialog;

class cl_dialog_item : public ui::window, public cl_dialog_item_description {
public:
    // Applies the attribute defaults of the kind and appends the item to the parent's children.
    cl_dialog_item(std::string name, int kind, cl_dialog_item* parent);
    ~cl_dialog_item() override;

    void add_child(cl_dialog_item* child);
    void add_value(cl_dcl_value value) { values.push_back(std::move(value)); }
    const cl_dialog_command_list& command_list(dcl_command_event event) const { return command_lists[event]; }
    cl_dialog_command_list& command_list_to_fill(dcl_command_event event) { return command_lists.to_fill(event); }
    // "%s sid: %s: bskip: %d global: %s :", with the label and the image name when set.
    std::string get_trace_description() const;
    // Takes what an include copies from a template: the attribute record, the kind and
    // what preparation gives; command lists, value table and children stay as they are.
    void copy_definition_from(const cl_dialog_item& source);

    // ---- The window: creation, clicks and notifications (dyn_dialog_item_create.cpp),
    // value exchange and list operations (dyn_dialog_values.cpp, dyn_dialog_lists.cpp).
    bool create_control(cl_dynamic_dialog& dialog);
    int enable_item(bool enable);
    cl_dynamic_dialog* get_dialog() const;
    // The length-unit settings of the item's dialog (every dialog answers the same record).
    cl_length& get_units() const { return length_units(); }
    cl_dialog_item* get_cbutton_pointer();
    bool bound() const { return !data.get_global_name().empty(); }

    virtual void DrawItem(const ui::DRAWITEMSTRUCT& draw);
    virtual std::string get_item_text();
    virtual void set_item_text(const std::string& text);
    virtual void get_item_value(int& value);
    virtual void get_item_value(double& value);
    virtual void set_item_value(int value);
    virtual void set_item_value(double value);
    virtual void DoDataExchange(bool save_and_validate);

    // The bound variable (created with its save type when missing).
    int32_t get_variable_int() const;
    double get_variable_double() const;
    uint32_t get_variable_color() const;
    std::string get_variable_text() const;
    void set_variable_int(int32_t value) const;
    void set_variable_double(double value) const;
    void set_variable_color(uint32_t value) const;
    void set_variable_text(const std::string& text) const;

    // Hover help (dlg_help_tip.cpp): the item's help text in its dialog's tip, at the
    // mouse or at a point of the screen; with help_next a right click shows the next
    // item's help instead.
    bool show_help_tip();
    bool show_help_tip(ui::Point screen);
    bool show_help_or_next(ui::Point screen);
    void hide_help_tip() const;

    void update_list_box();
    void select_list_box_by_value(int key);
    void select_list_box_by_text(const std::string& text);
    int get_value_from_list_box();
    std::string get_text_from_list_box();
    void set_variable_from_list_box();
    void select_list_box_from_variable();
    void update_combo_box();
    void select_combo_box_by_value(int key);
    void select_combo_box_by_text(const std::string& text);
    int get_value_from_combo_box();
    std::string get_text_from_combo_box();
    void set_variable_from_combo_box();
    void select_combo_box_from_variable();
    std::string get_value_text(int index) const;
    void fill_values_from_global();

    std::unique_ptr<cl_dlg_label> label;
    std::unique_ptr<cl_cmenu_values> context_menu;  // a cmenu item's, made when it first opens
    bool hovered = false;
    bool tracking = false;
    ui::Rect initial_window_rect;  // dialog client pixels, the base of resizing
    uint32_t item_color = 0;
    cl_dialog_font own_font;

protected:
    bool OnWndMsg(unsigned msg, ui::Wparam w, ui::Lparam l, ui::Lresult* result) override;
    bool OnChildNotify(unsigned msg, ui::Wparam w, ui::Lparam l, ui::Lresult* result) override;

private:
    // Mouse move, hover, leave and right click for the hover help; true when a right
    // click showed help.
    bool track_help(unsigned msg);
    // A click: a cmenu item opens its menu at `menu_at`, a point of the screen.
    void OnBnClicked(ui::Point menu_at);
    void run_click_lists(cl_dynamic_dialog& dialog, ui::Point menu_at);
    // The context-menu key on the item: what a right click does, at the item's corner.
    void open_context_from_keys();
    // Where a click opens a cmenu item's menu: at the mouse over the item, else (Space or
    // Enter) at the item's lower left corner.
    ui::Point click_menu_point() const;
    // Alt+Down opens a cmenu item's menu at its lower left corner.
    bool open_cmenu_by_key(unsigned msg, ui::Wparam w, ui::Lresult* result);
    void exchange_int(bool save);
    double read_double();
    bool fill_list_control(bool combo);
    ui::Hwnd list_control(bool combo, const char* complaint);

private:
    void apply_kind_defaults();
};
