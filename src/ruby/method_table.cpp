/*
 * Registers the Ruby methods of the library's class from one table. Each row pairs a handler's
 * name, as a string, with a define function generated for that handler. Init_DLL_calls walks the
 * rows in order, and each define function calls rb_define_method with an arity taken from the
 * handler's own parameter list. So the name, the function and the argument count all come from the
 * handler's declaration. A handler with a parameter that is not a VALUE fails to compile, and the
 * table holds no state that changes between calls.
 */
#include "ruby/method_table.h"

#include <type_traits>

#include "foundation/trace/bws_trace.h"
#include "ruby/sext_calls.h"

namespace {

// A handler takes the receiver and then one VALUE per argument of its method; that count is
// the method's arity, so no row can state another.
template <typename... Args>
constexpr int arity_of(VALUE (*)(VALUE, Args...)) {
    // A fold over the pack: any parameter after the receiver that is not a VALUE stops compilation
    // with this message; an empty pack passes.
    static_assert((std::is_same_v<Args, VALUE> && ...), "a method's arguments arrive as VALUEs");
    // The arity is the pack's size, e.g. dll_call_load_image(VALUE, VALUE, VALUE, VALUE, VALUE)
    // gives 4 and dll_call_is_debug(VALUE) gives 0.
    return sizeof...(Args);
}

// Ruby's typed definition: the handler's type must be the one of its arity, and Ruby checks
// the count of arguments of every call before the handler runs.
template <auto Handler>
void define_handler(VALUE klass, const char* name) {
    // Handler is a template argument, so one function is generated per handler and the table can
    // hold it as a plain function pointer taking only the class and the name.
    rb_define_method(klass, name, Handler, arity_of(Handler));
}

// One row of the table: name is the string Ruby gets as the method name, and define is the
// define_handler instance that registers it.
struct method_entry {
    const char* name;
    void (*define)(VALUE klass, const char* name);
};

// #handler turns the identifier into the method name, so the Ruby name equals the C++ name, e.g.
// "dll_call_translate"; a handler SEXT_calls does not declare fails to compile.
#define LUMIVANE_METHOD(handler) {#handler, &define_handler<&SEXT_calls::handler>}

// ORDER MATTERS: Ruby sees the methods defined in this order.
const method_entry method_table[] = {
    LUMIVANE_METHOD(dll_call_do_trace),
    LUMIVANE_METHOD(dll_call_do_error),
    LUMIVANE_METHOD(dll_call_is_debug),
    LUMIVANE_METHOD(dll_call_init),
    LUMIVANE_METHOD(dll_call_set_sketchup_window),
    LUMIVANE_METHOD(dll_call_set_sketchup_window_from_hwnd),
    LUMIVANE_METHOD(dll_call_set_unit),
    LUMIVANE_METHOD(dll_call_set_application_folder),
    LUMIVANE_METHOD(dll_call_set_sketchup_focus),
    LUMIVANE_METHOD(dll_call_get_exe_folder),
    LUMIVANE_METHOD(dll_call_get_module_version),
    LUMIVANE_METHOD(dll_call_get_application_string),
    LUMIVANE_METHOD(dll_call_getini),
    LUMIVANE_METHOD(dll_call_putini),
    LUMIVANE_METHOD(dll_call_dump_calls),
    LUMIVANE_METHOD(dll_call_execute_command),
    LUMIVANE_METHOD(dll_call_check_file_for_write),
    LUMIVANE_METHOD(dll_call_load_default_settings),
    LUMIVANE_METHOD(dll_call_sleep_dialog),
    LUMIVANE_METHOD(dll_call_load_support_dlg),
    LUMIVANE_METHOD(dll_call_load_dialog),
    LUMIVANE_METHOD(dll_call_load_dialog_special),
    LUMIVANE_METHOD(dll_call_enable_control),
    LUMIVANE_METHOD(dll_call_set_item_text),
    LUMIVANE_METHOD(dll_call_set_dialog_title),
    LUMIVANE_METHOD(dll_call_is_dialog_up),
    LUMIVANE_METHOD(dll_call_dialog_do_getvals),
    LUMIVANE_METHOD(dll_call_unload_dialog),
    LUMIVANE_METHOD(dll_call_get_current_dialog),
    LUMIVANE_METHOD(dll_call_do_tab),
    LUMIVANE_METHOD(dll_call_get_current_tab_name),
    LUMIVANE_METHOD(dll_call_get_keystate),
    LUMIVANE_METHOD(dll_call_set_progress),
    LUMIVANE_METHOD(dll_call_update_dialog),
    LUMIVANE_METHOD(dll_call_update_options_dialog),
    LUMIVANE_METHOD(dll_call_is_option_dialog_up),
    LUMIVANE_METHOD(dll_call_close_options_dialog),
    LUMIVANE_METHOD(dll_call_get_image_data),
    LUMIVANE_METHOD(dll_call_adjust_illumination),
    LUMIVANE_METHOD(dll_call_merge_alpha_image),
    LUMIVANE_METHOD(dll_call_trim_alpha),
    LUMIVANE_METHOD(dll_call_make_alpha),
    LUMIVANE_METHOD(dll_call_make_alpha2),
    LUMIVANE_METHOD(dll_call_make_tileable),
    LUMIVANE_METHOD(dll_call_load_image),
    LUMIVANE_METHOD(dll_call_make_bump_map),
    LUMIVANE_METHOD(dll_call_get_skp_thumbnail),
    LUMIVANE_METHOD(dll_call_get_image_size),
    LUMIVANE_METHOD(dll_call_trim_image),
    LUMIVANE_METHOD(dll_call_download_file),
    LUMIVANE_METHOD(dll_call_get_global_save_type),
    LUMIVANE_METHOD(dll_call_get_global_String),
    LUMIVANE_METHOD(dll_call_get_global_int),
    LUMIVANE_METHOD(dll_call_get_global_bool),
    LUMIVANE_METHOD(dll_call_get_global_double),
    LUMIVANE_METHOD(dll_call_get_global_COLORREF),
    LUMIVANE_METHOD(dll_call_set_global_String),
    LUMIVANE_METHOD(dll_call_set_global_int),
    LUMIVANE_METHOD(dll_call_set_global_bool),
    LUMIVANE_METHOD(dll_call_set_global_double),
    LUMIVANE_METHOD(dll_call_set_global_COLORREF),
    LUMIVANE_METHOD(dll_call_preset_global_String),
    LUMIVANE_METHOD(dll_call_preset_global_int),
    LUMIVANE_METHOD(dll_call_preset_global_bool),
    LUMIVANE_METHOD(dll_call_preset_global_COLORREF),
    LUMIVANE_METHOD(dll_call_preset_global_double),
    LUMIVANE_METHOD(dll_call_get_globals),
    LUMIVANE_METHOD(dll_call_reset_globals),
    LUMIVANE_METHOD(dll_call_set_global_value),
    LUMIVANE_METHOD(dll_call_get_global_keyword),
    LUMIVANE_METHOD(dll_call_get_global_display_string),
    LUMIVANE_METHOD(dll_call_is_name_for_traces),
    LUMIVANE_METHOD(dll_call_get_user_folder),
    LUMIVANE_METHOD(dll_call_get_my_documents_folder),
    LUMIVANE_METHOD(dll_call_get_project_folder),
    LUMIVANE_METHOD(dll_call_get_report_folder),
    LUMIVANE_METHOD(dll_call_get_user_app_data_folder),
    LUMIVANE_METHOD(dll_call_get_bws_app_data_folder),
    LUMIVANE_METHOD(dll_call_get_install_folder),
    LUMIVANE_METHOD(dll_call_get_bws_user_folder),
    LUMIVANE_METHOD(dll_call_get_program_files),
    LUMIVANE_METHOD(dll_call_get_install_target_dir),
    LUMIVANE_METHOD(dll_call_launch_file_dialog),
    LUMIVANE_METHOD(dll_call_show_text_box),
    LUMIVANE_METHOD(dll_call_to_csv),
    LUMIVANE_METHOD(dll_call_from_csv),
    LUMIVANE_METHOD(dll_call_load_language_handler),
    LUMIVANE_METHOD(dll_call_save_language_handler_strings),
    LUMIVANE_METHOD(dll_call_translate),
    LUMIVANE_METHOD(dll_call_encrypt),
    LUMIVANE_METHOD(dll_call_format_currency),
    LUMIVANE_METHOD(dll_call_format_value),
    LUMIVANE_METHOD(dll_call_scan_currency),
    LUMIVANE_METHOD(dll_call_browse_file),
    LUMIVANE_METHOD(dll_call_browse_for_folder),
    LUMIVANE_METHOD(dll_call_get_uuid),
    LUMIVANE_METHOD(dll_call_escape_bad_chars),
    LUMIVANE_METHOD(dll_call_unescape_bad_chars),
    LUMIVANE_METHOD(dll_call_start_memory_check),
    LUMIVANE_METHOD(dll_call_end_memory_check),
};

#undef LUMIVANE_METHOD

}  // namespace

void Init_DLL_calls(VALUE klass) {
    // The trace pairs the fixed base name with the name Ruby reports for klass through
    // rb_class2name.
    BWS_TRACE("Init_DLL_calls")("Init_DLL_calls Base: %s %s", "Lumivane", rb_class2name(klass));
    // Rows are defined in table order; a repeated name would replace the earlier method, as
    // rb_define_method does for any redefinition.
    for (const method_entry& entry : method_table)
        entry.define(klass, entry.name);
}
