// Which tabs a product offers: the table of tab labels with their flags, and the rules
// that the product's mode variables choose between.
#pragma once

#include <string>

// The product modes the rules read; a variable that does not exist reads as false.
struct cl_tab_product_modes {
    bool qor_mode = false;                 // bvs_vistrel_qor_mode
    bool kestrine_batch = false;           // bal_is_kestrine_batch
    bool quennet = false;                  // bqor_is_quennet
    bool acad_oem = false;                 // bqor_is_acad_oem
    bool lowend_render = false;            // bvs_lowend_render_mode
    bool load_auto_room_tab = false;       // bvs_load_auto_room_tab
    bool auto_room_show_all_tabs = false;  // bvs_auto_room_show_all_tabs
    bool bricscad = false;                 // bqor_is_bricscad
    bool tessarin = false;                 // bqor_is_tessarin
    bool show_room_debug_tab = false;      // bvs_show_room_debug_tab
};

cl_tab_product_modes read_tab_product_modes();

// Whether a tab of that label is added in those modes.
bool tab_is_offered(const std::string& label, const cl_tab_product_modes& modes);
