#include "ruby/method_table.h"

#include "foundation/bws_trace.h"
#include "ruby/sext_calls.h"

namespace {

struct method_entry {
    const char* name;
    VALUE (*handler)(ANYARGS);
    int arity;
};

// ORDER MATTERS: Ruby sees the methods defined in this order.
const method_entry method_table[] = {
    {"dll_call_do_trace", RUBY_METHOD_FUNC(SEXT_calls::dll_call_do_trace), 2},
    {"dll_call_do_error", RUBY_METHOD_FUNC(SEXT_calls::dll_call_do_error), 2},
    {"dll_call_is_debug", RUBY_METHOD_FUNC(SEXT_calls::dll_call_is_debug), 0},
    {"dll_call_init", RUBY_METHOD_FUNC(SEXT_calls::dll_call_init), 5},
    {"dll_call_set_sketchup_window", RUBY_METHOD_FUNC(SEXT_calls::dll_call_set_sketchup_window), 1},
    {"dll_call_set_sketchup_window_from_hwnd", RUBY_METHOD_FUNC(SEXT_calls::dll_call_set_sketchup_window_from_hwnd), 1},
    {"dll_call_set_unit", RUBY_METHOD_FUNC(SEXT_calls::dll_call_set_unit), 1},
    {"dll_call_set_application_folder", RUBY_METHOD_FUNC(SEXT_calls::dll_call_set_application_folder), 2},
    {"dll_call_set_sketchup_focus", RUBY_METHOD_FUNC(SEXT_calls::dll_call_set_sketchup_focus), 0},
    {"dll_call_get_exe_folder", RUBY_METHOD_FUNC(SEXT_calls::dll_call_get_exe_folder), 0},
    {"dll_call_get_module_version", RUBY_METHOD_FUNC(SEXT_calls::dll_call_get_module_version), 1},
    {"dll_call_get_application_string", RUBY_METHOD_FUNC(SEXT_calls::dll_call_get_application_string), 1},
    {"dll_call_getini", RUBY_METHOD_FUNC(SEXT_calls::dll_call_getini), 4},
    {"dll_call_putini", RUBY_METHOD_FUNC(SEXT_calls::dll_call_putini), 4},
    {"dll_call_dump_calls", RUBY_METHOD_FUNC(SEXT_calls::dll_call_dump_calls), 0},
    {"dll_call_execute_command", RUBY_METHOD_FUNC(SEXT_calls::dll_call_execute_command), 4},
    {"dll_call_check_file_for_write", RUBY_METHOD_FUNC(SEXT_calls::dll_call_check_file_for_write), 4},
    {"dll_call_load_default_settings", RUBY_METHOD_FUNC(SEXT_calls::dll_call_load_default_settings), 0},
    {"dll_call_sleep_dialog", RUBY_METHOD_FUNC(SEXT_calls::dll_call_sleep_dialog), 3},
    {"dll_call_load_support_dlg", RUBY_METHOD_FUNC(SEXT_calls::dll_call_load_support_dlg), 1},
    {"dll_call_load_dialog", RUBY_METHOD_FUNC(SEXT_calls::dll_call_load_dialog), 1},
    {"dll_call_load_dialog_special", RUBY_METHOD_FUNC(SEXT_calls::dll_call_load_dialog_special), 3},
    {"dll_call_enable_control", RUBY_METHOD_FUNC(SEXT_calls::dll_call_enable_control), 3},
    {"dll_call_set_item_text", RUBY_METHOD_FUNC(SEXT_calls::dll_call_set_item_text), 3},
    {"dll_call_set_dialog_title", RUBY_METHOD_FUNC(SEXT_calls::dll_call_set_dialog_title), 2},
    {"dll_call_is_dialog_up", RUBY_METHOD_FUNC(SEXT_calls::dll_call_is_dialog_up), 1},
    {"dll_call_dialog_do_getvals", RUBY_METHOD_FUNC(SEXT_calls::dll_call_dialog_do_getvals), 1},
    {"dll_call_unload_dialog", RUBY_METHOD_FUNC(SEXT_calls::dll_call_unload_dialog), 1},
    {"dll_call_get_current_dialog", RUBY_METHOD_FUNC(SEXT_calls::dll_call_get_current_dialog), 0},
    {"dll_call_do_tab", RUBY_METHOD_FUNC(SEXT_calls::dll_call_do_tab), 3},
    {"dll_call_get_current_tab_name", RUBY_METHOD_FUNC(SEXT_calls::dll_call_get_current_tab_name), 2},
    {"dll_call_get_keystate", RUBY_METHOD_FUNC(SEXT_calls::dll_call_get_keystate), 1},
    {"dll_call_set_progress", RUBY_METHOD_FUNC(SEXT_calls::dll_call_set_progress), 6},
    {"dll_call_update_dialog", RUBY_METHOD_FUNC(SEXT_calls::dll_call_update_dialog), 1},
    {"dll_call_update_options_dialog", RUBY_METHOD_FUNC(SEXT_calls::dll_call_update_options_dialog), 1},
    {"dll_call_is_option_dialog_up", RUBY_METHOD_FUNC(SEXT_calls::dll_call_is_option_dialog_up), 0},
    {"dll_call_close_options_dialog", RUBY_METHOD_FUNC(SEXT_calls::dll_call_close_options_dialog), 0},
    {"dll_call_get_image_data", RUBY_METHOD_FUNC(SEXT_calls::dll_call_get_image_data), 2},
    {"dll_call_adjust_illumination", RUBY_METHOD_FUNC(SEXT_calls::dll_call_adjust_illumination), 2},
    {"dll_call_merge_alpha_image", RUBY_METHOD_FUNC(SEXT_calls::dll_call_merge_alpha_image), 3},
    {"dll_call_trim_alpha", RUBY_METHOD_FUNC(SEXT_calls::dll_call_trim_alpha), 2},
    {"dll_call_make_alpha", RUBY_METHOD_FUNC(SEXT_calls::dll_call_make_alpha), 4},
    {"dll_call_make_alpha2", RUBY_METHOD_FUNC(SEXT_calls::dll_call_make_alpha2), 5},
    {"dll_call_make_tileable", RUBY_METHOD_FUNC(SEXT_calls::dll_call_make_tileable), 3},
    {"dll_call_load_image", RUBY_METHOD_FUNC(SEXT_calls::dll_call_load_image), 4},
    {"dll_call_make_bump_map", RUBY_METHOD_FUNC(SEXT_calls::dll_call_make_bump_map), 2},
    {"dll_call_get_skp_thumbnail", RUBY_METHOD_FUNC(SEXT_calls::dll_call_get_skp_thumbnail), 4},
    {"dll_call_get_image_size", RUBY_METHOD_FUNC(SEXT_calls::dll_call_get_image_size), 2},
    {"dll_call_trim_image", RUBY_METHOD_FUNC(SEXT_calls::dll_call_trim_image), 2},
    {"dll_call_download_file", RUBY_METHOD_FUNC(SEXT_calls::dll_call_download_file), 3},
    {"dll_call_get_global_save_type", RUBY_METHOD_FUNC(SEXT_calls::dll_call_get_global_save_type), 1},
    {"dll_call_get_global_String", RUBY_METHOD_FUNC(SEXT_calls::dll_call_get_global_String), 1},
    {"dll_call_get_global_int", RUBY_METHOD_FUNC(SEXT_calls::dll_call_get_global_int), 1},
    {"dll_call_get_global_bool", RUBY_METHOD_FUNC(SEXT_calls::dll_call_get_global_bool), 1},
    {"dll_call_get_global_double", RUBY_METHOD_FUNC(SEXT_calls::dll_call_get_global_double), 1},
    {"dll_call_get_global_COLORREF", RUBY_METHOD_FUNC(SEXT_calls::dll_call_get_global_COLORREF), 1},
    {"dll_call_set_global_String", RUBY_METHOD_FUNC(SEXT_calls::dll_call_set_global_String), 2},
    {"dll_call_set_global_int", RUBY_METHOD_FUNC(SEXT_calls::dll_call_set_global_int), 2},
    {"dll_call_set_global_bool", RUBY_METHOD_FUNC(SEXT_calls::dll_call_set_global_bool), 2},
    {"dll_call_set_global_double", RUBY_METHOD_FUNC(SEXT_calls::dll_call_set_global_double), 2},
    {"dll_call_set_global_COLORREF", RUBY_METHOD_FUNC(SEXT_calls::dll_call_set_global_COLORREF), 2},
    {"dll_call_preset_global_String", RUBY_METHOD_FUNC(SEXT_calls::dll_call_preset_global_String), 4},
    {"dll_call_preset_global_int", RUBY_METHOD_FUNC(SEXT_calls::dll_call_preset_global_int), 4},
    {"dll_call_preset_global_bool", RUBY_METHOD_FUNC(SEXT_calls::dll_call_preset_global_bool), 4},
    {"dll_call_preset_global_COLORREF", RUBY_METHOD_FUNC(SEXT_calls::dll_call_preset_global_COLORREF), 4},
    {"dll_call_preset_global_double", RUBY_METHOD_FUNC(SEXT_calls::dll_call_preset_global_double), 4},
    {"dll_call_get_globals", RUBY_METHOD_FUNC(SEXT_calls::dll_call_get_globals), 2},
    {"dll_call_reset_globals", RUBY_METHOD_FUNC(SEXT_calls::dll_call_reset_globals), 0},
    {"dll_call_set_global_value", RUBY_METHOD_FUNC(SEXT_calls::dll_call_set_global_value), 2},
    {"dll_call_get_global_keyword", RUBY_METHOD_FUNC(SEXT_calls::dll_call_get_global_keyword), 1},
    {"dll_call_get_global_display_string", RUBY_METHOD_FUNC(SEXT_calls::dll_call_get_global_display_string), 1},
    {"dll_call_is_name_for_traces", RUBY_METHOD_FUNC(SEXT_calls::dll_call_is_name_for_traces), 1},
    {"dll_call_get_user_folder", RUBY_METHOD_FUNC(SEXT_calls::dll_call_get_user_folder), 0},
    {"dll_call_get_my_documents_folder", RUBY_METHOD_FUNC(SEXT_calls::dll_call_get_my_documents_folder), 0},
    {"dll_call_get_project_folder", RUBY_METHOD_FUNC(SEXT_calls::dll_call_get_project_folder), 0},
    {"dll_call_get_report_folder", RUBY_METHOD_FUNC(SEXT_calls::dll_call_get_report_folder), 0},
    {"dll_call_get_user_app_data_folder", RUBY_METHOD_FUNC(SEXT_calls::dll_call_get_user_app_data_folder), 0},
    {"dll_call_get_bws_app_data_folder", RUBY_METHOD_FUNC(SEXT_calls::dll_call_get_bws_app_data_folder), 0},
    {"dll_call_get_install_folder", RUBY_METHOD_FUNC(SEXT_calls::dll_call_get_install_folder), 0},
    {"dll_call_get_bws_user_folder", RUBY_METHOD_FUNC(SEXT_calls::dll_call_get_bws_user_folder), 0},
    {"dll_call_get_program_files", RUBY_METHOD_FUNC(SEXT_calls::dll_call_get_program_files), 0},
    {"dll_call_get_install_target_dir", RUBY_METHOD_FUNC(SEXT_calls::dll_call_get_install_target_dir), 2},
    {"dll_call_launch_file_dialog", RUBY_METHOD_FUNC(SEXT_calls::dll_call_launch_file_dialog), 3},
    {"dll_call_show_text_box", RUBY_METHOD_FUNC(SEXT_calls::dll_call_show_text_box), 2},
    {"dll_call_to_csv", RUBY_METHOD_FUNC(SEXT_calls::dll_call_to_csv), 2},
    {"dll_call_from_csv", RUBY_METHOD_FUNC(SEXT_calls::dll_call_from_csv), 2},
    {"dll_call_load_language_handler", RUBY_METHOD_FUNC(SEXT_calls::dll_call_load_language_handler), 1},
    {"dll_call_save_language_handler_strings", RUBY_METHOD_FUNC(SEXT_calls::dll_call_save_language_handler_strings), 1},
    {"dll_call_translate", RUBY_METHOD_FUNC(SEXT_calls::dll_call_translate), 1},
    {"dll_call_encrypt", RUBY_METHOD_FUNC(SEXT_calls::dll_call_encrypt), 1},
    {"dll_call_format_currency", RUBY_METHOD_FUNC(SEXT_calls::dll_call_format_currency), 1},
    {"dll_call_format_value", RUBY_METHOD_FUNC(SEXT_calls::dll_call_format_value), 2},
    {"dll_call_scan_currency", RUBY_METHOD_FUNC(SEXT_calls::dll_call_scan_currency), 1},
    {"dll_call_browse_file", RUBY_METHOD_FUNC(SEXT_calls::dll_call_browse_file), 4},
    {"dll_call_browse_for_folder", RUBY_METHOD_FUNC(SEXT_calls::dll_call_browse_for_folder), 2},
    {"dll_call_get_uuid", RUBY_METHOD_FUNC(SEXT_calls::dll_call_get_uuid), 0},
    {"dll_call_escape_bad_chars", RUBY_METHOD_FUNC(SEXT_calls::dll_call_escape_bad_chars), 1},
    {"dll_call_unescape_bad_chars", RUBY_METHOD_FUNC(SEXT_calls::dll_call_unescape_bad_chars), 1},
    {"dll_call_start_memory_check", RUBY_METHOD_FUNC(SEXT_calls::dll_call_start_memory_check), 0},
    {"dll_call_end_memory_check", RUBY_METHOD_FUNC(SEXT_calls::dll_call_end_memory_check), 0},
};

}  // namespace

void Init_DLL_calls(VALUE klass) {
    BWS_TRACE("Init_DLL_calls")("Init_DLL_calls Base: %s %s", "Lumivane", rb_class2name(klass));
    for (const method_entry& entry : method_table)
        (rb_define_method)(klass, entry.name, entry.handler, entry.arity);
}
