// Commands that open the maker's pages and other web pages in the browser.
#include <array>

#include "commands/dlg_command.h"
#include "commands/dlg_commands.h"
#include "foundation/settings/bws_application_data.h"
#include "foundation/trace/bws_format.h"
#include "foundation/settings/bws_globals.h"
#include "foundation/ui/bws_launch.h"

namespace {

// The maker's pages live on the current product's web address.
void open_maker_page(const std::string& path_and_query) {
    cl_application_data& application = current_application();
    load_url(application.expand_text_macros("http://" + application.web_address + path_and_query));
}

std::string help_page_name(const std::string& requested) {
    // The eleven pages are indexed by the setup tab: 0 gives the first name and 3 the fourth.
    static const std::array<const char*, 11> setup_tab_pages = {
        "Vistrel_Presets_Tab", "Vistrel_Render_Tab",     "Vistrel_Lights_Tab",  "Vistrel_Sky_Tab",
        "Vistrel_HDRi_Tab",    "Vistrel_Background_Tab", "Vistrel_Foreground_Tab", "Vistrel_Special_Tab",
        "Vistrel_Image_Tab",   "Vistrel_More_Tab",       "Vistrel_Qor_Tab"};
    // An empty request opens the getting-started page. Only "Vistrel_Qor_Options" is mapped
    // through the setup tab, and a tab outside 0 to 10 keeps that name.
    if (requested.empty()) return "Getting_Started_with_Vistrel";
    if (requested != "Vistrel_Qor_Options") return requested;
    const int tab = global_variables().get_global_int("ivs_setup_tab", false);
    if (tab >= 0 && tab < static_cast<int>(setup_tab_pages.size())) return setup_tab_pages[static_cast<size_t>(tab)];
    return requested;
}

}  // namespace

namespace dlg_commands {

int dc_load_webpage(cl_dialog_command& command) {
    // Macros in the parameter are expanded, but no web address is put in front of it.
    load_url(current_application().expand_text_macros(command.get_string_parameter(1)));
    return 0;
}

int dc_check_for_updates(cl_dialog_command&) {
    const cl_application_data& application = current_application();
    // The query carries the product name, version and build of the current application.
    open_maker_page(format_text("/php/latest_version.php?product=%s&current_version=%s&build=%s",
                                application.product_name, application.version, application.build));
    return 0;
}

int dc_load_help(cl_dialog_command& command) {
    // Example: a request for "X" opens "/wk/X_w.htm" on the maker's address.
    open_maker_page(format_text("/wk/%s_w.htm", help_page_name(command.get_string_parameter(1))));
    return 0;
}

}  // namespace dlg_commands
