// The tab container over the platform's tab control: its headers are the tabs, and a
// click on a header writes the variable and runs the item's command list, leaving the
// page to that list.
#include <algorithm>
#include <cstddef>
#include <stdexcept>

#include "dialogs/dlg_tabs_box.h"
#include "dialogs/dyn_dialog.h"
#include "platform/win/controls/controls.h"
#include "platform/win/win_messages.h"
#include "platform/win/win_styles.h"

namespace {
// Multi-line headers and the client edge are not used.
constexpr uint32_t dropped_style_bit = 0x200;
}  // namespace

bool cl_tab_ctrl_box::create_tab_ctrl(cl_dynamic_dialog& dialog) {
    ui::create_params p;
    p.parent = dialog.hwnd();
    p.class_name = ui::TAB_CLASS;
    // The headers are a stop of the dialog's tab order, as every control that takes input.
    p.style = (window_style & ~dropped_style_bit) | ui::WS_TABSTOP;
    // The same bit is cleared from the extended style as well.
    p.exstyle = (kind_defaults ? kind_defaults->exstyle : 0) & ~dropped_style_bit;
    p.rect = dialog.MapDialogRect(rect);
    p.id = control_id;
    if (!create(p)) return false;
    ui::Rect first;
    const bool has_header = ui::send_message(hwnd(), ui::TCM_GETITEMRECT, 0, reinterpret_cast<ui::Lparam>(&first)) != 0;
    // add_tab does not change this offset: with no header at creation it is (2, 3), with a
    // 20-pixel header (2, 23).
    page_offset = {2, (has_header ? first.height() : 0) + 3};
    return true;
}

bool cl_tab_ctrl_box::add_tab(const std::string& label, const std::string& page_name, const std::string& image_name,
                              const std::string&) {
    // Before the control exists nothing is added.
    if (!ui::is_window(hwnd())) return false;
    ui::TCITEM header;
    header.text = label;
    const int at = static_cast<int>(ui::send_message(hwnd(), ui::TCM_INSERTITEMA, static_cast<ui::Wparam>(get_tab_count()),
                                                     reinterpret_cast<ui::Lparam>(&header)));
    if (at < 0) return false;
    // The control's index is capped at the entries' size: if it returns 3 while there are 2
    // entries, the entry goes at 2.
    entries.insert(entries.begin() + std::min<ptrdiff_t>(at, static_cast<ptrdiff_t>(entries.size())),
                   cl_tab_entry{label, page_name, 0, image_name});
    return true;
}

bool cl_tab_ctrl_box::delete_tab(int index) {
    // When the control refuses, the entries stay; an index past the entries removes only the
    // header.
    if (!ui::send_message(hwnd(), ui::TCM_DELETEITEM, static_cast<ui::Wparam>(index))) return false;
    if (index >= 0 && index < static_cast<int>(entries.size())) entries.erase(entries.begin() + index);
    return true;
}

int cl_tab_ctrl_box::get_tab_count() {
    return ui::is_window(hwnd()) ? static_cast<int>(ui::send_message(hwnd(), ui::TCM_GETITEMCOUNT)) : 0;
}

int cl_tab_ctrl_box::get_current_tab() {
    return ui::is_window(hwnd()) ? static_cast<int>(ui::send_message(hwnd(), ui::TCM_GETCURSEL)) : -1;
}

void cl_tab_ctrl_box::set_current_tab(int index) {
    if (ui::is_window(hwnd())) ui::send_message(hwnd(), ui::TCM_SETCURSEL, static_cast<ui::Wparam>(index));
}

std::string cl_tab_ctrl_box::get_current_tab_name() {
    const cl_tab_entry* entry = current_entry();
    // Throws when no tab is selected as well, since -1 has no entry.
    if (!entry) throw std::invalid_argument("no tab entry at the selected index");
    return entry->tab_label;
}

std::string cl_tab_ctrl_box::get_current_tab_dialog() {
    const cl_tab_entry* entry = current_entry();
    if (!entry) throw std::invalid_argument("no tab entry at the selected index");
    return entry->page_name;
}

void cl_tab_ctrl_box::select_tab(int index) {
    const int count = get_tab_count();
    // With 3 tabs and the last one selected, -1 stays at 2 and the page is shown again; with no
    // tabs the result is -1 and nothing happens.
    const int target = clamp_tab_index(index, get_current_tab(), count);
    if (target < 0) return;
    set_current_tab(target);
    // A selection the control did not take writes nothing and shows nothing.
    if (get_current_tab() != target) return;
    // Unlike a click on a header, no command list runs: the page is shown here.
    if (bound()) set_variable_int(target);
    show_selected_tab();
}

void cl_tab_ctrl_box::set_item_value(int value) { set_current_tab(value); }

void cl_tab_ctrl_box::get_item_value(int& value) { value = get_current_tab(); }

bool cl_tab_ctrl_box::OnChildNotify(unsigned msg, ui::Wparam w, ui::Lparam l, ui::Lresult* result) {
    const auto* header = msg == ui::WM_NOTIFY ? reinterpret_cast<const ui::NMHDR*>(l) : nullptr;
    // Every other message, notification or not, goes to the base handling.
    if (!header || header->code != ui::TCN_SELCHANGE) return cl_dialog_item::OnChildNotify(msg, w, l, result);
    // The variable is written first so the command list reads the new index.
    if (bound()) set_variable_int(get_current_tab());
    if (cl_dynamic_dialog* dialog = get_dialog()) dialog->run_item_list(*this, DCL_COMMAND_EVENT_COMMAND);
    *result = 0;
    return true;
}
