// The sample's options: three pages in tabs. A click on a header shows its page; Back and
// Next walk through them, and the last page's finish label names the Next button there.
sample_options : dialog {
    label = "%APPNAME% Options";
    text { label = "Pages:"; }
    tab_ctrl {
        sid = "subdlg";
        global = "isample_options_tab";
        width = 84;
        height = 20;
        init_command {
            dc_add_tab("Render", "sample_options_render");
            dc_add_tab("Size", "sample_options_size");
            dc_add_tab("Output", "sample_options_output");
        }
        post_init_command = dc_start_tab();
        command = dc_do_tab();
    }
    row {
        push_button { label = "Back"; sid = "back"; command = dc_sel_tab(-2, "subdlg"); }
        push_button { label = "Next"; sid = "next"; command = dc_sel_tab(-1, "subdlg"); }
        push_button { label = "Ask the plug-in"; command = rb_sample_options_page("%dlg%"); }
    }
    comm_ok_cancel;
}
