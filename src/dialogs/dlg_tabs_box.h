// Tab containers: a set of tabs, each naming a page (a dialog of the same application
// shown inside the container's dialog when its tab is selected), and the logic that shows
// the selected page. The container over the platform's tab control is the one kind built.
#pragma once

#include <string>
#include <vector>

#include "dialogs/dyn_dialog_item.h"

struct cl_tab_entry {
    std::string tab_label;
    std::string page_name;
    int tab_data = 0;
    std::string image_name;
};

// The index that select_tab goes to: -1 is the next tab and -2 the previous one, the
// result clamped to the tabs; -1 when there is no tab to go to.
int clamp_tab_index(int requested, int current, int count);

class cl_tabs_box : public cl_dialog_item {
public:
    using cl_dialog_item::cl_dialog_item;

    virtual bool add_tab(const std::string& label, const std::string& page_name, const std::string& image_name,
                         const std::string& dialog_name) = 0;
    virtual bool delete_tab(int index) = 0;
    virtual int get_tab_count() = 0;
    virtual int get_current_tab() = 0;
    virtual void set_current_tab(int index) = 0;
    // The label and the page name of the selected tab; std::invalid_argument when the
    // selected index has no entry.
    virtual std::string get_current_tab_name() = 0;
    virtual std::string get_current_tab_dialog() = 0;
    virtual void select_tab(int index) = 0;

    // Saves the values of the page shown last, hides the other pages, shows the selected
    // one (loading it when it is not open yet) and sets the back and next buttons.
    void show_selected_tab();
    // The page shown last while it is still an open dialog; null once it went, whoever
    // closed it.
    cl_dynamic_dialog* page() const;
    // Closes the page shown last as by Cancel and forgets it.
    void close_page();
    // Makes the dialog the page shown (null: none).
    void set_page(cl_dynamic_dialog* page);
    // The entry of the selected tab, or null when the selected index has none.
    const cl_tab_entry* current_entry();

    std::vector<cl_tab_entry> entries;
    ui::Point page_offset;
    // Where the page shown stands from the container's top-left corner, in pixels, taken
    // when it is shown; resizing the dialog keeps it there.
    ui::Point page_corner;

protected:
    cl_dynamic_dialog* page_dialog = nullptr;
    ui::Hwnd page_window = 0;

private:
    void update_wizard_buttons(cl_dynamic_dialog& dialog, int current);
};

// The container over the platform's tab control, whose window is the item's own: its int
// value is the selected header.
class cl_tab_ctrl_box : public cl_tabs_box {
public:
    using cl_tabs_box::cl_tabs_box;
    using cl_dialog_item::get_item_value;
    using cl_dialog_item::set_item_value;

    bool create_tab_ctrl(cl_dynamic_dialog& dialog);
    bool add_tab(const std::string& label, const std::string& page_name, const std::string& image_name,
                 const std::string& dialog_name) override;
    bool delete_tab(int index) override;
    int get_tab_count() override;
    int get_current_tab() override;
    void set_current_tab(int index) override;
    std::string get_current_tab_name() override;
    std::string get_current_tab_dialog() override;
    void select_tab(int index) override;
    // Selects the header only; the page stays.
    void set_item_value(int value) override;
    void get_item_value(int& value) override;

protected:
    bool OnChildNotify(unsigned msg, ui::Wparam w, ui::Lparam l, ui::Lresult* result) override;
};
