// The image-filter editor as a plug-in would describe it, for bench/compare_images.sh: the
// picture named by sfilter_image_path, rebuilt by dc_image_filters on every command.
bench_filters : dialog {
    label = "Image Filters";
    post_init_command = dc_image_filters();
    image_box { sid = "sfilter_image_path"; global = "sfilter_image_path"; width = 48; height = 14; }
    text { sid = "filter_status"; width = 60; }
    row {
        edit_box { label = "Brightness:"; global = "ifilter_brightness"; characters = 4; }
        edit_box { label = "Contrast:"; global = "ifilter_contrast"; characters = 4; }
        push_button { label = "Apply"; command = dc_image_filters(); }
    }
    row {
        push_button { label = "Gaussian 5x5"; command = dc_image_filters(add, "Gaussian 5x5"); }
        push_button { label = "Save..."; command = dc_image_filters(save); }
    }
    button_row {
        retirement_button { label = "OK"; sid = "IDOK"; is_default = 1; }
        retirement_button { label = "Cancel"; sid = "IDCANCEL"; }
    }
}
