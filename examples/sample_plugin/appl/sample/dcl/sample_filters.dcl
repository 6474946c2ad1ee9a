// The sample's image-filter editor: the picture named by sfilter_image_path, rebuilt by
// dc_image_filters from the file with the tones and the filters added so far.
sample_filters : dialog {
    label = "Image Filters";
    post_init_command = dc_image_filters();
    image_box { sid = "sfilter_image_path"; global = "sfilter_image_path"; width = 48; height = 14; }
    text { sid = "filter_status"; width = 60; }
    row {
        edit_box { label = "Brightness:"; global = "ifilter_brightness"; characters = 4; }
        edit_box { label = "Contrast:"; global = "ifilter_contrast"; characters = 4; }
        edit_box { label = "Saturation:"; global = "ifilter_saturation"; characters = 4; }
        push_button { label = "Apply"; command = dc_image_filters(); }
    }
    row {
        push_button { label = "Sharpen"; command = dc_image_filters(add, "Sharpen"); }
        push_button { label = "Blur"; command = dc_image_filters(add, "Blur"); }
        push_button { label = "Emboss"; command = dc_image_filters(add, "Emboss"); }
        push_button { label = "Gamma 2"; command = dc_image_filters(add, "Gamma:2"); }
    }
    row {
        push_button { label = "Undo"; disable_if_not_global = "bfilter_undo_enabled"; command = dc_image_filters(undo); }
        push_button { label = "Redo"; disable_if_not_global = "bfilter_redo_enabled"; command = dc_image_filters(redo); }
        push_button { label = "Reset"; command = dc_image_filters(reset); }
        push_button { label = "Actual size"; command = dc_image_filters(zoom1); }
        push_button { label = "Whole image"; command = dc_image_filters(zoomall); }
        push_button { label = "Save..."; command = dc_image_filters(save); }
    }
    comm_ok_cancel;
}
