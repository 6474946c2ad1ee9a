// The Ruby methods on tab containers and on the option dialog of the current product.
#include "commands/dlg_command.h"
#include "dialogs/dlg_tabs_box.h"
#include "dialogs/dyn_dialog.h"
#include "dialogs/dyn_dialog_table.h"
#include "foundation/settings/bws_application_data.h"
#include "foundation/trace/bws_trace.h"
#include "ruby/ruby_guard.h"
#include "ruby/sext_calls.h"
#include "ruby/skp_ruby.h"

namespace {

cl_tabs_box* open_tab_container(const std::string& dialog_name, const std::string& sid) {
    cl_dynamic_dialog* dialog = find_open_dialog(dialog_name);
    return dialog ? dynamic_cast<cl_tabs_box*>(dialog->get_dialog_control(sid)) : nullptr;
}

cl_dynamic_dialog* open_option_dialog() { return find_open_dialog(current_application().setup_tabs_dialog); }

// The commands that bring a page of the option dialog up to date with its variables.
void refresh_option_page(cl_dynamic_dialog& page) {
    const std::string& name = page.name;
    if (name == "vistrel_hdri_tab1" || name == "vistrel_hdri_tab2" || name == "vistrel_hdri_tab3") {
        for (const char* step : {"init", "show_hdri_thumbnail", "show_hdri_title"})
            run_dc_command(&page, "dc_vistrel_options_setup", 1, step);
    } else if (name == "vistrel_background_tab") {
        run_dc_command(&page, "dc_vistrel_options_setup", 1, "init");
        for (const char* step : {"init", "load_background_image", "enable_buttons"})
            run_dc_command(&page, "dc_background_dlg", 2, "%dlg%", step);
    } else if (name == "vistrel_foreground_tab") {
        run_dc_command(&page, "dc_load_image", 1, "sqor_foreground_image");
        for (const char* step : {"set_foreground_image", "enable_buttons"})
            run_dc_command(&page, "dc_foreground_dlg", 2, "%dlg%", step);
    }
}

}  // namespace

VALUE SEXT_calls::dll_call_do_tab(VALUE, VALUE dialog_name, VALUE sid, VALUE index) {
    return SEXT_GUARDED("SEXT_calls::dll_call_do_tab", [&] {
        const std::string name = cl_ruby::value_to_CString(dialog_name);
        const std::string id = cl_ruby::value_to_CString(sid);
        const int selected = cl_ruby::value_to_int(index);
        if (cl_tabs_box* tabs = open_tab_container(name, id)) {
            tabs->set_current_tab(selected);
            tabs->show_selected_tab();
        } else {
            BWS_TRACE("SEXT_calls::dll_call_do_tab", TRACE_KIND_DEBUG_ERROR)("control is not a tab control");
        }
        return Qnil;
    });
}

VALUE SEXT_calls::dll_call_get_current_tab_name(VALUE, VALUE dialog_name, VALUE sid) {
    return SEXT_GUARDED("SEXT_calls::dll_call_get_current_tab_name", [&] {
        const std::string name = cl_ruby::value_to_CString(dialog_name);
        const std::string id = cl_ruby::value_to_CString(sid);
        if (name == "vistrel_ready_tab") return cl_ruby::CString_to_value(name);
        cl_tabs_box* tabs = open_tab_container(name, id);
        if (!tabs) {
            BWS_TRACE("SEXT_calls::dll_call_get_current_tab_name", TRACE_KIND_DEBUG_ERROR)(
                "control is not a tab control: %s\nDialog: %s", id, name);
            return INT2FIX(-1);
        }
        const std::string page = tabs->get_current_tab_dialog();
        BWS_TRACE("SEXT_calls::dll_call_get_current_tab_name")("dll_call_get_current_tab_name: %s %s --> %s", name, id,
                                                               page);
        return cl_ruby::CString_to_value(page);
    });
}

VALUE SEXT_calls::dll_call_update_options_dialog(VALUE, VALUE save) {
    return SEXT_GUARDED("SEXT_calls::dll_call_update_options_dialog", [&] {
        const bool to_variables = ruby_value_to_bool(save);
        cl_dynamic_dialog* dialog = open_option_dialog();
        if (!dialog) return Qtrue;
        auto* tabs = dynamic_cast<cl_tabs_box*>(dialog->get_dialog_control("subdlg"));
        if (!tabs) {
            BWS_TRACE("SEXT_calls::dll_call_update_options_dialog", TRACE_KIND_REPORT)(
                "The option dialog has no tab container \"subdlg\": %s", dialog->name);
            return Qtrue;
        }
        if (cl_dynamic_dialog* page = find_open_dialog(tabs->get_current_tab_dialog())) page->UpdateData(to_variables);
        for (const char* name : {"vistrel_hdri_tab1", "vistrel_hdri_tab2", "vistrel_hdri_tab3", "vistrel_background_tab",
                                 "vistrel_foreground_tab"})
            if (cl_dynamic_dialog* page = find_open_dialog(name)) refresh_option_page(*page);
        return Qtrue;
    });
}

VALUE SEXT_calls::dll_call_is_option_dialog_up(VALUE) {
    return SEXT_GUARDED("SEXT_calls::dll_call_is_option_dialog_up",
                        [&] { return bool_to_ruby_value(open_option_dialog() != nullptr); });
}

VALUE SEXT_calls::dll_call_close_options_dialog(VALUE) {
    return SEXT_GUARDED("SEXT_calls::dll_call_close_options_dialog", [&] {
        if (cl_dynamic_dialog* dialog = open_option_dialog()) dialog->OnCancel();
        return Qtrue;
    });
}
