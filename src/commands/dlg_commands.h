// The handlers of the built-in dialog commands, by family. Each takes the running command
// and answers an integer; a negative answer stops the command list.
#pragma once

class cl_dialog_command;

// Fills the command table with the built-in commands in their documented order, marks it
// built, and installs the interpreter as the runner of command lists (start-up).
void add_dialog_commands();

namespace dlg_commands {

// No effect: answer 0, or 1 for the rows that answer 1.
int dc_none(cl_dialog_command& command);
int dc_none_answer_1(cl_dialog_command& command);

// Variables, traces, the log and error files, reports.
int dc_set_global_int(cl_dialog_command& command);
int dc_set_global_double(cl_dialog_command& command);
int dc_set_global_bool(cl_dialog_command& command);
int dc_set_global_String(cl_dialog_command& command);
int dc_set_trace_values(cl_dialog_command& command);
int dc_show_debug_file(cl_dialog_command& command);
int dc_show_error_file(cl_dialog_command& command);
int dc_command_not_found(cl_dialog_command& command);
int dc_test_command(cl_dialog_command& command);
int dc_get_ad(cl_dialog_command& command);

// Ruby callbacks of the plug-in.
int dc_run_rb_auto(cl_dialog_command& command);

// Web pages.
int dc_load_webpage(cl_dialog_command& command);
int dc_check_for_updates(cl_dialog_command& command);
int dc_load_help(cl_dialog_command& command);

// Launching and choosers.
int dc_launch_file(cl_dialog_command& command);
int dc_browse_folder(cl_dialog_command& command);
int dc_browse_file(cl_dialog_command& command);

// Loading dialogs.
int dc_load_dialog(cl_dialog_command& command);
int dc_load_support_dialog(cl_dialog_command& command);
int dc_load_dialog_from_global(cl_dialog_command& command);

// Focus, enabling, display updates.
int dc_set_focus(cl_dialog_command& command);
int dc_restore_focus(cl_dialog_command& command);
int dc_update_dialog(cl_dialog_command& command);
int dc_enable_control(cl_dialog_command& command);
int dc_sky_color(cl_dialog_command& command);
int dc_vistrel_new_material(cl_dialog_command& command);

// Tab containers and their pages.
int dc_add_tab(cl_dialog_command& command);
int dc_do_tab(cl_dialog_command& command);
int dc_start_tab(cl_dialog_command& command);
int dc_update_subdlg(cl_dialog_command& command);
int dc_sel_tab(cl_dialog_command& command);
int dc_sel_tab_from_global(cl_dialog_command& command);
int dc_dynamic_tab(cl_dialog_command& command);
int dc_replace_tab_dialog(cl_dialog_command& command);

// Item texts, checks and radio groups.
int dc_set_check_box(cl_dialog_command& command);
int dc_set_item_radio(cl_dialog_command& command);
int dc_get_item_radio(cl_dialog_command& command);
int dc_get_item_text(cl_dialog_command& command);
int dc_set_item_text(cl_dialog_command& command);
int dc_get_item_check(cl_dialog_command& command);
int dc_set_item_check(cl_dialog_command& command);
int dc_apply_view_text(cl_dialog_command& command);
int dc_load_image(cl_dialog_command& command);
int dc_set_color(cl_dialog_command& command);

// The image-filter editor.
int dc_image_filters(cl_dialog_command& command);

}  // namespace dlg_commands
