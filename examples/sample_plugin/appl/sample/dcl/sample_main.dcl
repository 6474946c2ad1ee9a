// The sample plug-in's main dialog: render settings bound to the sample's variables.
sample_main : dialog {
    label = "%APPNAME% Sample";
    group_column {
        label = "Project";
        edit_box { label = "Project name:"; profile = "ssample_project_name"; characters = 24; }
        edit_box { label = "Render folder:"; profile = "ssample_render_folder"; characters = 24; }
        edit_box { label = "Image width:"; global = "isample_image_width"; characters = 6; }
    }
    group_column {
        label = "Quality";
        row {
            radio_button { label = "Draft"; global = "isample_quality"; }
            radio_button { label = "Normal"; }
            radio_button { label = "High"; }
        }
        combo_box {
            label = "Output format:";
            global = "isample_output_format";
            value_table "PNG" = 0;
            value_table "JPEG" = 1;
            value_table "TIFF" = 2;
        }
    }
    check_box { label = "Show tips"; option_global = "bsample_show_tips"; }
    check_box { label = "Open the image when it is done"; global = "bsample_open_image"; }
    // Dialog commands: the first button sets a variable and shows it, the second calls back
    // into the plug-in's Ruby, and the check box switches the log file on.
    // The logo from the sample's images, and the colour menu of its light (sample_colors.mnu
    // beside this file): a choice sets the light's colour and its name.
    row {
        image_box { image_name = "logo_on_green.png"; width = 8; height = 3; help_text = "The sample's logo"; }
        cmenu { label = "Light colour"; cmenu_name = "sample_colors"; help_text = "Choose the colour of the light"; }
    }
    row {
        push_button { label = "Standard width"; help_text = "Sets the image width to 1920 pixels";
                      command { dc_set_global_int(isample_image_width, 1920); dc_update_dialog(); } }
        push_button { label = "Ask the plug-in"; tool_tip = "Prints the image width";
                      command = rb_sample_summary("%dlg%", "it's the sample"); }
    }
    check_box { label = "Write traces to log file"; global = "bcomm_use_debug_file"; command = dc_set_trace_values(); }
    comm_ok_cancel;
}
