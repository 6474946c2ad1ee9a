// One dialog built from a DCL description. This part holds what the loader fills before
// any window exists: the dialog's own item with the dialog-level attributes, every item in
// creation order (the item at index i has control id 7000 + 10 x i), the named control
// templates and the template rectangle.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/dlg_tip_window.h"
#include "dialogs/dyn_dialog_item.h"
#include "dialogs/dyn_dialog_parts.h"
#include "foundation/settings/bws_globals.h"
#include "foundation/settings/bws_units.h"
#include "platform/win/dialogs/window_object.h"

constexpr int DIALOG_FIRST_CONTROL_ID = 7000;
constexpr int DIALOG_CONTROL_ID_STEP = 10;

// A named control template of the dialog's descriptions.
struct cl_dialog_template_entry {
    std::string name;
    std::unique_ptr<cl_dialog_item> item;
};

class cl_tabs_box;

class cl_dynamic_dialog : public ui::dialog {
public:
    cl_dynamic_dialog(ui::Hwnd parent_window, std::string application_code, std::string name);
    ~cl_dynamic_dialog() override;

    // Appends to the item list: the item's index and control id follow from its place.
    cl_dialog_item* add_item(std::unique_ptr<cl_dialog_item> item);
    // Puts `replacement` where `item` stands in the item list and in the tree (index,
    // control id, parent and sibling links); `item` is deleted. Its children move over.
    cl_dialog_item* replace_item(cl_dialog_item* item, std::unique_ptr<cl_dialog_item> replacement);
    cl_dialog_item* add_template(const std::string& template_name, std::unique_ptr<cl_dialog_item> item);
    // The first template of that name, or null.
    cl_dialog_item* find_template(const std::string& template_name) const;

    const std::vector<std::unique_ptr<cl_dialog_item>>& items() const { return items_; }
    const std::vector<cl_dialog_template_entry>& includes() const { return includes_; }
    // The first item whose sid is not empty and equals `sid`, in creation order. Controls
    // of template bodies are passed over: their copies are the ones shown.
    cl_dialog_item* get_dialog_control(const std::string& sid) const;
    // The item whose window has this control id, or null.
    cl_dialog_item* get_item_by_control_id(int id) const;

    // Grows the template rectangle to hold `r`: left and top become the smaller, right and
    // bottom the rectangle's edge plus 5 where it reaches further.
    void extend_dialog_rect(const ui::Rect& r);
    void set_dialog_title(const std::string& title);

    std::string name;
    std::string application_code;
    bool cancelled = false;
    bool connected = false;
    int mode = 0;
    cl_local_variable_array local_variables;
    cl_dialog_item own_item;
    ui::Hwnd parent_window = 0;
    std::string title;
    bool drop_files = false;

    // The template header, in dialog units.
    uint32_t template_style = 0;
    uint32_t template_exstyle = 0;
    int template_x = 0, template_y = 0, template_cx = 0, template_cy = 0;

    // ---- The window: template, showing, running and closing (dyn_dialog_template.cpp,
    // dyn_dialog_init.cpp, dyn_dialog_run.cpp, dyn_dialog_close.cpp).
    // Builds the template, enters the dialog in the table of open dialogs and shows it: a
    // modeless dialog answers whether its window was made, a modal one the run's result
    // (IDOK, IDCANCEL, -1 when the run threw or the window could not be made).
    int load_dialog();
    // A status dialog that is not the main dialog, and a properties dialog, are shown
    // modeless (and fixed) whatever their description says.
    bool is_always_modeless() const;
    void set_template_rect(const ui::Rect& r);
    std::vector<uint8_t> build_template();

    void do_getvals(int mode);
    void update_dialog();
    // Previous enabled state as 0 or 1; 0 when the sid names no item.
    int enable_control(const std::string& sid, bool enable);
    std::string get_item_text(const std::string& sid) const;
    void get_item_value(const std::string& sid, int& value) const;
    int get_item_radio(const std::string& sid) const;
    void set_item_radio(const std::string& sid, int value);
    cl_dynamic_dialog* get_parent_dialog() const;
    // The length-unit settings lengths are shown and read with: the one module-wide record.
    cl_length& get_units() const { return length_units(); }
    void save_dialog_position();
    void position_controls(const ui::Rect& client);
    // Runs an item's command list for this dialog; false when the dialog's window went
    // while it ran (a command closed it), so the caller must not go on.
    bool run_item_list(cl_dialog_item& item, dcl_command_event event, int* answer = nullptr);

    bool OnInitDialog() override;
    void DoDataExchange(bool save_and_validate) override;
    bool OnCommand(ui::Wparam w, ui::Lparam l) override;
    void OnOK() override;
    void OnCancel() override;
    // The help key and help requests (WM_HELP): the framework's help.
    virtual void OnHelp();
    // A tooltip's text request (TTN_NEEDTEXT, either form) about an item's window: the
    // item's "tool_tip", else its "help_label", cut to the request's buffer. False when
    // no item has a text for it: the request is left to default processing.
    virtual bool OnToolTipText(ui::NMHDR& request, ui::Lresult* result);

    uint16_t template_point_size = 0;
    // Set while a load request still owns a modeless dialog: its window then does not
    // delete it.
    bool owned_by_loader = false;
    cl_dialog_font font;
    // The hover-help popup, made with the window.
    CTipWnd tip_window;
    // The tooltip control of the items' "tool_tip" texts (dlg_tool_tips.h), made with the
    // window and gone with it.
    ui::Hwnd tool_tips = 0;
    ui::Rect initial_client_rect;
    ui::Rect current_client_rect;
    // A paned dialog's heights in pixels with its lower pane collapsed and expanded; 0
    // until the paned layout first ran.
    int pane_collapsed_height = 0;
    int pane_expanded_height = 0;

protected:
    bool OnWndMsg(unsigned msg, ui::Wparam w, ui::Lparam l, ui::Lresult* result) override;
    void PostNcDestroy() override;

private:
    cl_dialog_item* focused_item() const;
    void do_close_dialog();
    bool place_from_profile();
    void place_fixed_dialog();
    void create_controls();
    bool run_init_lists(dcl_command_event event);
    void on_header_item_click(ui::Lparam l);
    void on_drop_files(ui::Wparam w);
    void place_tab_page(cl_tabs_box& tabs);

    cl_open_dialog_entry open_entry_{this};

private:
    std::vector<std::unique_ptr<cl_dialog_item>> items_;
    std::vector<cl_dialog_template_entry> includes_;
};
