// Commands on tab containers: adding the tabs a product offers, showing and selecting
// pages, replacing the page shown, and the tabs of the open-model dialog.
#include <filesystem>

#include "commands/dlg_command.h"
#include "commands/dlg_commands.h"
#include "commands/dlg_tab_visibility.h"
#include "dialogs/dlg_paned_dialog.h"
#include "dialogs/dlg_tabs_box.h"
#include "dialogs/dyn_dialog.h"
#include "dialogs/dyn_dialog_hooks.h"
#include "dialogs/dyn_dialog_table.h"
#include "foundation/files/bws_folders.h"
#include "foundation/files/bws_language.h"
#include "foundation/settings/bws_globals.h"
#include "foundation/trace/bws_format.h"
#include "foundation/trace/bws_trace.h"
#include "platform/win/core/window_system.h"

namespace {

// The text followed by the int value of the variable, when a variable is named.
std::string with_variable_number(const std::string& text, const std::string& variable) {
    // Example: text "page_" with a variable holding 3 gives "page_3". An empty variable name
    // returns the text as it is.
    if (variable.empty()) return text;
    return format_text("%s%d", text, global_variables().get_global_int(variable, false));
}

// The companion program of Qor mode, below the program-files folder.
bool companion_program_installed() {
    // The error_code overload makes a failing check answer false instead of throwing.
    std::error_code error;
    return std::filesystem::exists(std::filesystem::path(get_program_files()) / "Pellucor Studio" / "PlStudio.exe", error);
}

// The dialog named by parameter `dialog_at` (the command's own for an empty name) and its
// tab container named by parameter `sid_at` (the command's own item for an empty sid).
struct tab_target {
    // When lookup fails, tabs stays null. The dialog can still be set, if only the item was
    // missing or was not a tab container.
    cl_dynamic_dialog* dialog = nullptr;
    cl_tabs_box* tabs = nullptr;
};

// When report is false, a failed lookup returns without any trace.
tab_target find_tab_target(cl_dialog_command& command, int sid_at, int dialog_at, bool report) {
    const std::string sid = command.get_string_parameter(sid_at), name = command.get_string_parameter(dialog_at);
    tab_target target;
    target.dialog = name.empty() ? command.dialog : find_open_dialog(name);
    if (!target.dialog) {
        if (report) BWS_TRACE("cl_dialog_command::find_tab", TRACE_KIND_REPORT)("Cannot find tab dialog: %s", name);
        return target;
    }
    // An empty sid means the item whose command is running.
    cl_dialog_item* item = sid.empty() ? command.item : target.dialog->get_dialog_control(sid);
    if (!item) {
        if (report) BWS_TRACE("cl_dialog_command::find_tab", TRACE_KIND_REPORT)("Cannot find tab control: %s", sid);
        return target;
    }
    // The cast leaves tabs null when the item is some other kind of control.
    target.tabs = dynamic_cast<cl_tabs_box*>(item);
    if (!target.tabs && report)
        BWS_TRACE("cl_dialog_command::find_tab", TRACE_KIND_DEBUG_ERROR)("control is not a tab control");
    return target;
}

cl_tabs_box* subdlg_of(cl_dynamic_dialog* dialog) {
    // Null for a null dialog, a missing "subdlg" item, or an item that is not a tab container.
    return dialog ? dynamic_cast<cl_tabs_box*>(dialog->get_dialog_control("subdlg")) : nullptr;
}

// Shows the dialog and its page at once.
void show_with_page(cl_dynamic_dialog& dialog, cl_dynamic_dialog& page) {
    ui::show_window(dialog.hwnd(), ui::SW_SHOW);
    ui::show_window(page.hwnd(), ui::SW_SHOW);
}

// Parameters 2 and 3 name the container and its dialog. Any index but -1, or -1 while a tab before
// the last is current, only selects that index. Example: with 4 tabs and tab 3 current, -1 runs
// the current page's finish list and then OnOK; with tab 2 current, it calls select_tab(-1). The
// answer is always 1.
int select_tab_or_finish(cl_dialog_command& command, int index) {
    const tab_target target = find_tab_target(command, 2, 3, false);
    if (!target.tabs) return 1;
    cl_tabs_box& tabs = *target.tabs;
    const int current = tabs.get_current_tab(), count = tabs.get_tab_count();
    if (index != -1 || current != count - 1) {
        tabs.select_tab(index);
        return 1;
    }
    const cl_tab_entry* entry = tabs.current_entry();
    cl_dynamic_dialog* page = entry ? find_open_dialog(entry->page_name) : nullptr;
    const bool finish = page && !page->own_item.command_list(DCL_COMMAND_EVENT_FINISH).empty();
    BWS_TRACE("cl_dialog_command::dc_sel_tab")("index: %d size: %d command: %d", current, count, finish ? 1 : 0);
    if (!finish) return 1;
    // The handle is taken before the finish list runs, so OnOK is called only while the dialog's
    // window still exists.
    const ui::Hwnd dialog_window = command.dialog->hwnd();
    page->own_item.command_list(DCL_COMMAND_EVENT_FINISH).run_commands(command.dialog, &tabs);
    if (ui::is_window(dialog_window)) command.dialog->OnOK();
    return 1;
}

}  // namespace

namespace dlg_commands {

// Parameter 1 is the label and parameter 2 the page name, with parameter 4's variable number
// appended. Parameter 3 is passed to add_tab unchanged.
int dc_add_tab(cl_dialog_command& command) {
    const std::string label = command.get_string_parameter(1);
    const std::string page = with_variable_number(command.get_string_parameter(2), command.get_string_parameter(4));
    const cl_tab_product_modes modes = read_tab_product_modes();
    // This flag is set before the offered check, so it changes even when the tab is refused.
    if (modes.qor_mode && !modes.lowend_render && companion_program_installed())
        global_variables().set_global_bool("bvs_show_plstudio", true);
    // The offer is tested on the untranslated label, while the tab shows its translation. The
    // answer is 1 even when the item is not a tab container.
    if (!tab_is_offered(label, modes)) return 0;
    if (auto* tabs = dynamic_cast<cl_tabs_box*>(command.item))
        tabs->add_tab(translate(label), page, command.get_string_parameter(3), command.dialog->name);
    return 1;
}

int dc_do_tab(cl_dialog_command& command) {
    const tab_target target = find_tab_target(command, 1, 2, true);
    if (!target.tabs) return -1;
    // Answers -1 both when the target is not found and when the container has no current entry.
    if (!target.tabs->current_entry()) {
        BWS_TRACE("cl_dialog_command::dc_do_tab", TRACE_KIND_REPORT)("Tab control has no tab to show: %s",
                                                                     target.tabs->data.sid);
        return -1;
    }
    target.tabs->show_selected_tab();
    return 0;
}

int dc_start_tab(cl_dialog_command& command) {
    const tab_target target = find_tab_target(command, 1, 2, true);
    if (!target.tabs) return -1;
    cl_tabs_box& tabs = *target.tabs;
    cl_dynamic_dialog& dialog = *target.dialog;
    const ui::Hwnd dialog_window = dialog.hwnd();
    // Selects the bound variable's int, or tab 0 when the container is unbound. Nothing more runs
    // if the dialog's window is gone after selecting.
    tabs.select_tab(tabs.bound() ? tabs.get_variable_int() : 0);
    if (!ui::is_window(dialog_window)) return 0;
    // The paned view is shown only when the container's parent names a pane global.
    if (tabs.parent && !tabs.parent->data.pane_dialog_global.empty()) show_paned_dlg(dialog, true, "dc_start_tab");
    set_pane_button_images(dialog);
    cl_dynamic_dialog* page = tabs.page();
    // The dialog and its page are shown together only when the page has an "html_box" item.
    if (page && page->get_dialog_control("html_box")) show_with_page(dialog, *page);
    return 0;
}

int dc_update_subdlg(cl_dialog_command& command) {
    cl_tabs_box* tabs = subdlg_of(command.dialog);
    // Does nothing when the dialog has no "subdlg" container or the container has no page.
    if (cl_dynamic_dialog* page = tabs ? tabs->page() : nullptr) show_with_page(*command.dialog, *page);
    return 0;
}

int dc_sel_tab(cl_dialog_command& command) { return select_tab_or_finish(command, command.get_int_parameter(1)); }

int dc_sel_tab_from_global(cl_dialog_command& command) {
    // The index comes from the int global named by parameter 1.
    return select_tab_or_finish(command, global_variables().get_global_int(command.get_string_parameter(1), false));
}

int dc_dynamic_tab(cl_dialog_command& command) {
    // Only the open-model dialog is handled. A page is loaded once, into a container that has none
    // yet, and only when a load_page hook exists.
    if (command.dialog->name != "bws_open_model_tabs") return 0;
    cl_tabs_box* tabs = subdlg_of(command.dialog);
    if (!tabs || tabs->page() || !dialog_hooks().load_page) return 0;
    tabs->set_page(dialog_hooks().load_page("vistrel_tutorial_tabs", command.dialog->hwnd(), tabs->page_offset));
    return 0;
}

int dc_replace_tab_dialog(cl_dialog_command& command) {
    // Example: page "x" with parameter 2's variable holding 2 gives "x2". It becomes the current
    // tab's page in the parent dialog's "subdlg" container, which is then shown.
    const std::string page_name = with_variable_number(command.get_string_parameter(1), command.get_string_parameter(2));
    cl_dynamic_dialog* parent = command.dialog->get_parent_dialog();
    cl_tabs_box* tabs = subdlg_of(parent);
    if (!tabs) return -1;
    const ui::Hwnd parent_window = parent->hwnd();
    // Run from the page itself, this closes the dialog whose list runs: the list stops
    // once its window is gone.
    tabs->close_page();
    // Answers 0 when the parent closed along with the page.
    if (!ui::is_window(parent_window)) return 0;
    const int current = tabs->get_current_tab();
    // A current index outside the entries, such as -1 for no selection, answers -1 and leaves
    // every entry unchanged.
    if (current < 0 || current >= static_cast<int>(tabs->entries.size())) {
        BWS_TRACE("cl_dialog_command::dc_replace_tab_dialog", TRACE_KIND_REPORT)("Tab control has no tab to show: %s",
                                                                                 tabs->data.sid);
        return -1;
    }
    tabs->entries[static_cast<size_t>(current)].page_name = page_name;
    tabs->show_selected_tab();
    return 0;
}

}  // namespace dlg_commands
