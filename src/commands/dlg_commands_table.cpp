// The built-in rows of the command table, and the interpreter that runs command lists.
#include "commands/dlg_command.h"
#include "commands/dlg_commands.h"
#include "compile/dlg_load_dialog.h"
#include "dcl/dcl_command_list.h"
#include "dcl/dlg_command_table.h"

void add_dialog_commands() {
    using namespace dlg_commands;
    // The list runner and the tab-page loader are installed before any row is added.
    command_list_runner() = run_command_list;
    install_tab_page_loader();
    command_table().built = true;
    // One signature letter stands for each parameter: "s" for a string, "i" for an int, "r" for a
    // double (dc_set_global_double reads parameter 2 as a double). The count may be smaller than
    // the signature's length. For example, dc_do_tab has 0 with "ss" because find_tab_target takes
    // an empty name as the command's own dialog or item.
    struct row {
        int group;
        const char* name;
        dialog_command_handler handler;
        int minimum_count;
        const char* signature;
    };
    // The documented order of the built-in commands.
    static const row rows[] = {
        {0, "dc_load_dialog", dc_load_dialog, 1, "si"},
        {0, "dc_load_support_dialog", dc_load_support_dialog, 1, "s"},
        {0, "dc_replace_tab_dialog", dc_replace_tab_dialog, 2, "ss"},
        {0, "dc_load_dialog_from_global", dc_load_dialog_from_global, 1, "ss"},
        {1, "dc_window_add_rect", dc_none_answer_1, 1, "s"},
        {2, "dc_set_focus", dc_set_focus, 1, "ss"},
        {2, "dc_restore_focus", dc_restore_focus, 0, ""},
        {2, "dc_update_dialog", dc_update_dialog, 0, ""},
        {2, "dc_set_check_box", dc_set_check_box, 2, "si"},
        {2, "dc_set_trace_values", dc_set_trace_values, 0, ""},
        {2, "dc_show_debug_file", dc_show_debug_file, 0, ""},
        {2, "dc_show_error_file", dc_show_error_file, 1, "i"},
        {2, "dc_zip_batch_folder", dc_none, 0, ""},
        {2, "dc_launch_file", dc_launch_file, 1, "s"},
        {0, "dc_run_rb_auto", dc_run_rb_auto, 0, ""},
        {2, "dc_command_not_found", dc_command_not_found, 3, "ssssi"},
        {1, "dc_image_filters", dc_image_filters, 1, "sss"},
        {2, "dc_test_command", dc_test_command, 0, ""},
        {2, "dc_get_ad", dc_get_ad, 1, "s"},
        {2, "dc_help", dc_none, 0, ""},
        {0, "dc_enable_control", dc_enable_control, 2, "sis"},
        {2, "dc_set_global_int", dc_set_global_int, 2, "si"},
        {2, "dc_set_global_double", dc_set_global_double, 2, "sr"},
        {2, "dc_set_global_bool", dc_set_global_bool, 2, "si"},
        {2, "dc_set_global_String", dc_set_global_String, 2, "ss"},
        {0, "dc_load_webpage", dc_load_webpage, 1, "s"},
        {0, "dc_check_for_updates", dc_check_for_updates, 0, ""},
        {0, "dc_load_help", dc_load_help, 1, "s"},
        {0, "dc_show_stats", dc_none_answer_1, 1, "s"},
        {2, "dc_load_image", dc_load_image, 1, "sss"},
        {0, "dc_apply_view_text", dc_apply_view_text, 1, "s"},
        {0, "dc_browse_folder", dc_browse_folder, 2, "sss"},
        {0, "dc_browse_file", dc_browse_file, 4, "ssssi"},
        {2, "dc_add_tab", dc_add_tab, 2, "ssss"},
        {2, "dc_do_tab", dc_do_tab, 0, "ss"},
        {2, "dc_start_tab", dc_start_tab, 0, "ss"},
        {2, "dc_update_subdlg", dc_update_subdlg, 0, "s"},
        {2, "dc_sel_tab", dc_sel_tab, 1, "iss"},
        {2, "dc_sel_tab_from_global", dc_sel_tab_from_global, 1, "sss"},
        {2, "dc_set_item_radio", dc_set_item_radio, 2, "si"},
        {2, "dc_get_item_text", dc_get_item_text, 1, "s"},
        {2, "dc_set_item_text", dc_set_item_text, 2, "ss"},
        {2, "dc_get_item_check", dc_get_item_check, 1, "s"},
        {2, "dc_set_item_check", dc_set_item_check, 2, "si"},
        {2, "dc_get_item_radio", dc_get_item_radio, 1, "s"},
        {2, "dc_dynamic_tab", dc_dynamic_tab, 0, "s"},
        {2, "dc_set_color", dc_set_color, 1, "sss"},
        {2, "dc_update_display", dc_update_dialog, 0, ""},
        {2, "dc_sky_color", dc_sky_color, 2, "ss"},
        {2, "dc_vistrel_resume", dc_none, 1, "s"},
        {2, "dc_vistrel_new_material", dc_vistrel_new_material, 1, "s"},
    };
    // Each row is passed to add_dialog_command in the array's order.
    for (const row& r : rows) add_dialog_command(r.group, r.name, r.handler, r.minimum_count, r.signature);
}
