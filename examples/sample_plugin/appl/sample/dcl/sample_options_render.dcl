// The first options page: the number of samples stepped by its spin buttons, and the
// exposure on a slider beside its number.
sample_options_render : dialog {
    modeless = 1;
    fixed_location = 1;
    orgx = 6;
    orgy = 26;
    value_box { label = "Samples:"; global = "isample_samples"; format = "I"; characters = 8;
                sliders = 2; min_value = 1; max_value = 4096; }
    row {
        text { label = "Exposure:"; }
        value_box { global = "rsample_exposure"; format = "R"; characters = 6; width = 50;
                    slider_bar_width = 20; min_value = 0; max_value = 100; rounding = 0.5; }
    }
}
