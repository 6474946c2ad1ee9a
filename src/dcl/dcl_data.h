// The attribute record of one dialog item: every attribute a DCL assignment can set, with
// its default. Texts start empty, integers 0 and reals 0.0 unless a field says otherwise.
// A dialog may hold a hundred thousand items, so the texts that most items never set cost
// a pointer (dcl_text); those that nearly every item holds stay inline.
#pragma once

#include <string>

#include "dcl/dcl_text.h"

struct cl_dcl_data {
    cl_dcl_data();

    // The bound variable: the first non-empty of profile, database_global, option_global,
    // option_non_database_global and global, and the save type that attribute gives.
    std::string get_global_name() const;
    int get_global_save_type() const;

    // Identity, text and variables.
    std::string sid;
    std::string label;
    dcl_text global_variable;
    dcl_text profile;
    dcl_text database_global;
    dcl_text option_global;
    dcl_text option_non_database_global;
    dcl_text value;
    dcl_text format;
    dcl_text increment_type;
    dcl_text spec_fmt;
    dcl_text prefix;
    dcl_text rgb_link;
    dcl_text text_scl;
    dcl_text image_name;
    dcl_text cmenu_name;
    dcl_text tabs;
    dcl_text list_box_values;
    dcl_text value_table_filter;
    dcl_text tool_tip;
    dcl_text text_background;
    dcl_text text_color;
    dcl_text window;
    dcl_text finish_label;

    // Layout and look.
    double width = 0;
    double characters = 0;
    double height = 0;
    double combo_height = 0;
    int margx = 0;
    int margy = 0;
    int imargx = 0;
    int imargy = 0;
    std::string align;
    std::string group_alignment;
    dcl_text text_just;
    int no_sizex = 0;
    int no_sizey = 0;
    int no_group = 0;
    int owner_draw = 0;
    int multi_line = 0;
    int no_wrap = 0;
    int edit = 0;
    int password = 0;
    int read_only = 0;
    int multiple_select = 0;
    int font_size = 0;
    dcl_text face_name;
    double stretch = 0;
    int distort = 0;
    int reverse_image = 0;
    int show_alpha = 0;
    int no_color_swap = 0;
    int image_pixels_x = 0;
    int image_pixels_y = 0;
    double aspect = 0;
    double bmp_width = 0;
    int thumbnail_width = 60;
    int thumbnail_height = 60;
    double sizeable_x = 0;
    double sizeable_y = 0;
    double moveable_x = 0;
    double moveable_y = 0;
    int orgx = 0;
    int orgy = 0;
    double control_pane_width = 0;
    int no_frame = 0;
    int compact_path = 0;
    int do_hide = 0;
    int retire = 0;
    int text_rot = 0;
    int black_frame = 0;
    int no_relief = 0;
    int palette = 0;
    int colsel = 0;
    int has_subs = 0;
    int flyout = 0;
    int autogrid = 0;
    int tackable = 0;
    int tackexec = 0;

    // Values and behaviour.
    double min_value = -99999999.0;
    double max_value = 99999999.0;
    double increment = 0;
    double increment2 = 0;
    double increment3 = 0;
    double increment4 = 0;
    double rounding = 0;
    int decimal_places = -1;
    int sliders = 2;
    double slider_bar_width = 0;
    int slider_bar_split_pos = 0;
    double slider_bar_split_value = 0;
    double slider_bar_max_value = 0;
    bool use_value_box = true;
    bool slider_on_left = false;
    int tics = 10;
    int no_commas = 0;
    int no_zero = 0;
    int no_number = 0;
    int numval = 0;
    int ignoremods = 0;
    int no_check_val = 0;
    int begin_value = 0;
    int no_sort = 0;
    int auto_select = 0;
    int do_search = 0;
    int edit_max = 0;
    int is_enabled = 1;
    int is_default = 0;
    int is_cancel = 0;
    int set_focus = 0;
    int parent_focus = 0;
    int tab_stop = 0;
    int getvals = 0;
    int no_exec = 0;
    dcl_text disable_if_global;
    dcl_text disable_if_global2;
    dcl_text disable_if_global3;
    dcl_text disable_if_not_global;
    dcl_text disable_if_not_global2;
    dcl_text disable_if_not_global3;
    dcl_text disable_if_radio0;
    dcl_text disable_if_radio1;
    dcl_text skip_if_global;
    dcl_text skip_if_global2;
    dcl_text skip_if_global3;
    dcl_text skip_if_global4;
    dcl_text skip_if_global5;
    dcl_text skip_if_not_global;
    dcl_text skip_if_not_global2;
    dcl_text skip_if_not_global3;
    dcl_text skip_if_not_global4;
    dcl_text skip_if_not_global5;
    dcl_text include_if_global;
    dcl_text include_if_not_global;
    int skip_if_not_debug = 0;  // also written skip_if_not_bws
    int skip_if_debug = 0;

    // Help.
    dcl_text help_label;
    dcl_text help_text;
    dcl_text help_tip;
    dcl_text help_id;
    dcl_text help_additional;
    dcl_text help_image;
    dcl_text help_image_alignment;
    dcl_text help_index;
    dcl_text help_key;
    int help_next = 0;
    int no_help = 0;
    int help_image_width = 0;
    int help_image_default_width = 0;
    int help_move_left = 0;
    int no_documentation = 0;
    int help_toolbar_position = -1;

    // Dialog attributes.
    int main_dialog = 0;
    int status_dialog = 0;
    int properties_dialog = 0;
    int sizeable_dialog = 0;
    int fixed_location = 0;
    int use_database_globals = 0;
    int use_option_globals = 0;
    dcl_text class_names;  // written "class"
    dcl_text dlg_type;
    dcl_text sub_dialog_control;
    int sub_dialog_scroll = 0;
    dcl_text pane_dialog_global;

    // Filled by the loader, never by a keyword.
    int skip = 0;
    int inner_left = 0, inner_top = 0, inner_right = 0, inner_bottom = 0;
    int outer_left = 0, outer_top = 0, outer_right = 0, outer_bottom = 0;
    int extra_top_margin = 0;
    int extra_bottom_margin = 0;
    int label_position = 0;  // 0 none, 1 at the left, 2 above
};

// Three switches that DCL sets on the item itself rather than on its attribute record, so
// copying a template's record leaves them alone.
struct cl_dcl_window_flags {
    int modeless = 0;
    int always_on_top = 0;
    int minimizable = 0;
};

// The sixteen command lists of an item, in the order the item holds them.
enum dcl_command_event : int {
    DCL_COMMAND_EVENT_COMMAND,
    DCL_COMMAND_EVENT_DOUBLE_CLICK,
    DCL_COMMAND_EVENT_RIGHT_CLICK,
    DCL_COMMAND_EVENT_LIST_BOX_HDR,
    DCL_COMMAND_EVENT_MOUSE_MOVE,
    DCL_COMMAND_EVENT_EXIT,
    DCL_COMMAND_EVENT_RESET,
    DCL_COMMAND_EVENT_ARROW,
    DCL_COMMAND_EVENT_CR,
    DCL_COMMAND_EVENT_INIT,
    DCL_COMMAND_EVENT_POST_INIT,
    DCL_COMMAND_EVENT_CLEANUP,
    DCL_COMMAND_EVENT_TAB,
    DCL_COMMAND_EVENT_FINISH,
    DCL_COMMAND_EVENT_SLIDER_END,
    DCL_COMMAND_EVENT_EDIT,
    DCL_COMMAND_EVENT_COUNT
};

// The moveable_x / moveable_y last given during the current load; every record made later
// in the same load starts from them. A load resets both to 0 before it parses.
struct cl_dcl_moveable_defaults {
    double x = 0;
    double y = 0;
};
cl_dcl_moveable_defaults& dcl_moveable_defaults();
