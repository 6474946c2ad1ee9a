// The second options page: the image width as a length in the model's unit.
sample_options_size : dialog {
    modeless = 1;
    fixed_location = 1;
    orgx = 6;
    orgy = 26;
    value_box { label = "Width:"; global = "rsample_width"; format = "D"; characters = 10; sliders = 3;
                increment_type = "B"; min_value = 0; }
    check_box { label = "Keep the proportions"; global = "bsample_keep_proportions"; }
}
