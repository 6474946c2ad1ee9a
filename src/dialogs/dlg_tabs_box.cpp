// What every tab container does with its tabs and pages: choosing the index to go to,
// saving the page shown last, showing the selected page and the wizard's back and next
// buttons.
#include "dialogs/dlg_tabs_box.h"

#include "dialogs/dlg_paned_dialog.h"
#include "dialogs/dyn_dialog.h"
#include "dialogs/dyn_dialog_hooks.h"
#include "dialogs/dyn_dialog_table.h"
#include "dialogs/dyn_dialog_window.h"
#include "foundation/settings/bws_globals.h"
#include "foundation/trace/bws_trace.h"
#include "platform/win/core/window_system.h"

int clamp_tab_index(int requested, int current, int count) {
    int index = requested == -1 ? current + 1 : requested == -2 ? current - 1 : requested;
    if (index >= count) index = count - 1;
    if (index < 0) index = 0;
    return index < count ? index : -1;
}

cl_dynamic_dialog* cl_tabs_box::page() const {
    // A page may have been closed by name, from Ruby or by the user: only a dialog still in
    // the table, with the window it had, is the page.
    if (!page_dialog || !ui::is_window(page_window) || !dialog_table().contains(page_dialog)) return nullptr;
    return page_dialog->hwnd() == page_window ? page_dialog : nullptr;
}

void cl_tabs_box::set_page(cl_dynamic_dialog* shown) {
    page_dialog = shown;
    page_window = shown ? shown->hwnd() : 0;
    if (!shown) return;
    const ui::Rect page = ui::window_rect(page_window), own = ui::window_rect(hwnd());
    page_corner = {page.left - own.left, page.top - own.top};
}

void cl_tabs_box::close_page() {
    // Its closing copies the values of the page as well, so it is forgotten afterwards,
    // unless its closing lists took this container's dialog with it.
    const ui::Hwnd own = hwnd();
    if (cl_dynamic_dialog* shown = page()) shown->OnCancel();
    if (ui::is_window(own)) set_page(nullptr);
}

const cl_tab_entry* cl_tabs_box::current_entry() {
    const int current = get_current_tab();
    if (current < 0 || current >= static_cast<int>(entries.size())) return nullptr;
    return &entries[static_cast<size_t>(current)];
}

void cl_tabs_box::show_selected_tab() {
    cl_dynamic_dialog* dialog = get_dialog();
    if (!dialog) return;
    const ui::Hwnd dialog_window = dialog->hwnd();
    if (cl_dynamic_dialog* old = page()) {
        old->do_getvals(DO_DIALOG_AND_CONNECTED);
        global_variables().save_all_globals();
    }
    const int current = get_current_tab();
    for (size_t i = 0; i < entries.size(); ++i) {
        if (static_cast<int>(i) == current) continue;
        if (cl_dynamic_dialog* other = find_open_dialog(entries[i].page_name)) ui::show_window(other->hwnd(), ui::SW_HIDE);
    }
    const cl_tab_entry* entry = current_entry();
    if (!entry) {
        BWS_TRACE("cl_tabs_box::show_selected_tab", TRACE_KIND_REPORT)("No tab selected in tab control: %s", data.sid);
        set_page(nullptr);
        return;
    }
    const std::string page_name = entry->page_name;
    cl_dynamic_dialog* shown = find_open_dialog(page_name);
    if (!shown && dialog_hooks().load_page) {
        shown = dialog_hooks().load_page(page_name, dialog_window, page_offset);
        if (!ui::is_window(dialog_window)) return;
        BWS_TRACE("cl_tabs_box::show_selected_tab")("Load New sub dialog:  %#x %s",
                                                    shown ? shown->hwnd() : ui::Hwnd{0}, page_name);
    }
    set_page(shown);
    update_wizard_buttons(*dialog, current);
    if (dialog->own_item.data.sizeable_dialog) dialog->position_controls(ui::client_rect(dialog_window));
    if (!shown) return;
    shown->connected = true;
    ui::show_window(shown->hwnd(), ui::SW_SHOW);
    global_variables().set_global_String("stab_current_tab", shown->name);
    // The page's list may close the page, or this container's dialog with it.
    if (!shown->run_item_list(shown->own_item, DCL_COMMAND_EVENT_TAB) || !ui::is_window(dialog_window) || !page()) return;
    shown->update_dialog();
    if (shown->own_item.data.sizeable_dialog) shown->position_controls(ui::client_rect(shown->hwnd()));
    if (!dialog->own_item.data.pane_dialog_global.empty()) show_paned_dlg(*dialog, false, "show_selected_tab");
}

void cl_tabs_box::update_wizard_buttons(cl_dynamic_dialog& dialog, int current) {
    if (cl_dialog_item* back = dialog.get_dialog_control("back")) back->enable_item(current > 0);
    cl_dialog_item* next = dialog.get_dialog_control("next");
    if (!next || !ui::is_window(next->hwnd())) return;
    const bool last = current == get_tab_count() - 1;
    cl_dynamic_dialog* shown = page();
    const std::string finish = last && shown ? shown->own_item.data.finish_label : std::string();
    ui::set_window_text(next->hwnd(), finish.empty() ? "Next" : finish);
    next->enable_item(!last || !finish.empty());
}
