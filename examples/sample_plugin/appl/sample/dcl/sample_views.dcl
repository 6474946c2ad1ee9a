// The sample's views: lists, a tree and thumbnails that the plug-in's own code fills, a
// rich-edit field, the html box filled from its variable, a date, a time and a progress bar.
sample_views : dialog {
    label = "%APPNAME% Views";
    row {
        column {
            selection_list_box { label = "Renders:"; sid = "renders"; width = 40; height = 6;
                                 command = dc_set_global_int(isample_render_picked, 1); }
            list_tree { label = "Materials:"; sid = "materials"; width = 40; height = 8; }
            list_tree_nochk { label = "Layers:"; sid = "layers"; width = 40; height = 4; }
        }
        column {
            text { label = "Textures:"; }
            thumbnail_box { sid = "textures"; width = 50; height = 10;
                            thumbnail_width = 48; thumbnail_height = 36; }
            richedit_box { label = "Notes:"; sid = "notes"; width = 50; height = 3; }
            html_box { sid = "html_box"; global = "ssample_page"; width = 50; height = 5; }
        }
    }
    row {
        date_box { label = "Date:"; sid = "day"; width = 34; }
        time_box { label = "Time:"; sid = "hour"; width = 20; }
        progress { sid = "bar"; width = 30; }
    }
    comm_ok_cancel;
}
