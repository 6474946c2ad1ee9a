// The plug-in's options: a name and a size kept in the profile, a format and a switch.
myp_options : dialog {
    label = "My Plug-in Options";
    edit_box { label = "Name:"; profile = "smyp_name"; characters = 20; }
    edit_box { label = "Size:"; profile = "imyp_size"; characters = 6; }
    combo_box {
        label = "Format:";
        profile = "imyp_format";
        no_sort = 1;
        value_table "PNG" = 0;
        value_table "JPEG" = 1;
    }
    check_box { label = "Open when done"; profile = "bmyp_open"; }
    comm_ok_cancel;
}
