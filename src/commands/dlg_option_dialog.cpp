// The option dialog of the current product and the refresh of its pages.
#include "commands/dlg_option_dialog.h"

#include <span>

#include "commands/dlg_command.h"
#include "dialogs/dlg_tabs_box.h"
#include "dialogs/dyn_dialog.h"
#include "dialogs/dyn_dialog_table.h"
#include "foundation/settings/bws_application_data.h"
#include "foundation/trace/bws_trace.h"

namespace {

// One command by name with one or two literal parameters; a name the command table lacks
// does nothing, so a product that defines none of them loses nothing.
struct refresh_step {
    const char* command;
    int parameter_count;
    const char* first;
    const char* second;
};

constexpr refresh_step hdri_steps[] = {
    {"dc_vistrel_options_setup", 1, "init", ""},
    {"dc_vistrel_options_setup", 1, "show_hdri_thumbnail", ""},
    {"dc_vistrel_options_setup", 1, "show_hdri_title", ""},
};
constexpr refresh_step background_steps[] = {
    {"dc_vistrel_options_setup", 1, "init", ""},
    {"dc_background_dlg", 2, "%dlg%", "init"},
    {"dc_background_dlg", 2, "%dlg%", "load_background_image"},
    {"dc_background_dlg", 2, "%dlg%", "enable_buttons"},
};
constexpr refresh_step foreground_steps[] = {
    {"dc_load_image", 1, "sqor_foreground_image", ""},
    {"dc_foreground_dlg", 2, "%dlg%", "set_foreground_image"},
    {"dc_foreground_dlg", 2, "%dlg%", "enable_buttons"},
};

constexpr struct {
    const char* page;
    std::span<const refresh_step> steps;
} page_refreshes[] = {
    {"vistrel_hdri_tab1", hdri_steps},
    {"vistrel_hdri_tab2", hdri_steps},
    {"vistrel_hdri_tab3", hdri_steps},
    {"vistrel_background_tab", background_steps},
    {"vistrel_foreground_tab", foreground_steps},
};

}  // namespace

cl_dynamic_dialog* find_option_dialog() { return find_open_dialog(current_application().setup_tabs_dialog); }

void update_option_dialog(bool to_variables) {
    cl_dynamic_dialog* dialog = find_option_dialog();
    if (!dialog) return;
    auto* tabs = dynamic_cast<cl_tabs_box*>(dialog->get_dialog_control("subdlg"));
    if (!tabs) {
        BWS_TRACE("SEXT_calls::dll_call_update_options_dialog", TRACE_KIND_REPORT)(
            "The option dialog has no tab container \"subdlg\": %s", dialog->name);
        return;
    }
    if (cl_dynamic_dialog* page = find_open_dialog(tabs->get_current_tab_dialog())) page->UpdateData(to_variables);
    // Each step finds its page again: a command may have closed it.
    for (const auto& refresh : page_refreshes)
        for (const refresh_step& step : refresh.steps)
            if (cl_dynamic_dialog* page = find_open_dialog(refresh.page))
                run_dc_command(page, step.command, step.parameter_count, step.first, step.second);
}
