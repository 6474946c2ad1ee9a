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
    row {
        push_button { label = "Standard width"; command { dc_set_global_int(isample_image_width, 1920); dc_update_dialog(); } }
        push_button { label = "Ask the plug-in"; command = rb_sample_summary("%dlg%", "it's the sample"); }
    }
    check_box { label = "Write traces to log file"; global = "bcomm_use_debug_file"; command = dc_set_trace_values(); }
    comm_ok_cancel;
}
