// The last options page: the quality of the saved image, with a finish label for Next.
sample_options_output : dialog {
    modeless = 1;
    fixed_location = 1;
    orgx = 6;
    orgy = 26;
    finish_label = "Done";
    finish_command = dc_set_global_bool(bsample_options_done, 1);
    value_box { label = "Quality:"; global = "isample_jpeg_quality"; format = "I"; characters = 6;
                min_value = 10; max_value = 100; increment = 5; sliders = 1; }
}
