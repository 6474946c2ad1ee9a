/*
 * Decides whether a tab with a given label is offered, using a fixed table of flags for each label
 * together with product mode variables from the global settings. read_tab_product_modes reads the
 * ten mode variables once into a struct. tab_is_offered then tests a label against that struct in
 * a fixed order: the batch rule and the Tone rule first, then the table lookup, then the room,
 * CAD-host, Qor, Camera, Create_Room, Room_Debug and low-end rules. A label that has no row is
 * offered unless that first rule removes it.
 */
#include "commands/dlg_tab_visibility.h"

#include <array>
#include <initializer_list>

#include "foundation/settings/bws_globals.h"

namespace {

// A label and its six flags: 1 offered in Qor mode, 2 offered in low-end render mode,
// 5 one of the room tools. Columns 3, 4 and 6 are carried and not read.
struct tab_visibility_row {
    const char* label;
    std::array<bool, 6> flags;
};

// Searched from the top; the first row of a label is the one found ("Camera" stands twice).
constexpr tab_visibility_row tab_visibility_table[] = {
    {"Render", {1, 1, 1, 1, 0, 1}},          {"Tone", {0, 0, 0, 1, 0, 0}},
    {"Iray", {0, 0, 0, 1, 0, 0}},            {"Camera", {0, 0, 0, 0, 0, 0}},
    {"Render 2", {1, 1, 1, 1, 0, 1}},        {"Bgnd", {1, 1, 1, 1, 0, 1}},
    {"Fgnd", {1, 0, 1, 0, 0, 1}},            {"Plants", {1, 1, 1, 0, 0, 0}},
    {"Fog/Haze", {1, 0, 1, 0, 0, 0}},        {"HDRi", {1, 1, 1, 1, 0, 1}},
    {"Image", {1, 1, 1, 1, 0, 1}},           {"Lights", {1, 0, 1, 1, 0, 1}},
    {"More", {1, 0, 1, 1, 0, 1}},            {"Presets", {1, 1, 1, 1, 0, 1}},
    {"Styles", {1, 1, 1, 0, 0, 1}},          {"Layers", {1, 0, 1, 1, 0, 1}},
    {"Sun", {1, 0, 1, 0, 0, 1}},             {"Sky", {1, 0, 1, 0, 0, 1}},
    {"Special", {1, 0, 0, 0, 0, 1}},         {"Preset Rooms", {0, 0, 1, 0, 1, 0}},
    {"Custom Settings", {0, 0, 1, 0, 1, 0}}, {"Walls", {0, 0, 1, 0, 1, 0}},
    {"Backgrounds", {0, 0, 1, 0, 1, 0}},     {"Create_Room", {0, 0, 0, 0, 0, 0}},
    {"Room_Debug", {0, 0, 1, 0, 1, 0}},      {"Table", {1, 1, 0, 0, 0, 0}},
    {"Floor", {1, 1, 0, 0, 0, 0}},           {"Linear", {1, 0, 0, 0, 0, 0}},
    {"Camera", {1, 0, 0, 0, 0, 0}},          {"Beams", {1, 0, 0, 0, 0, 0}},
    {"Wall", {1, 0, 0, 0, 0, 0}},
};

// Linear search from the top of the table. It returns a pointer into the constant table, or
// nullptr when no row matches. The pointer stays valid for the life of the program.
const tab_visibility_row* find_row(const std::string& label) {
    for (const tab_visibility_row& row : tab_visibility_table)
        if (label == row.label) return &row;
    return nullptr;
}

bool is_one_of(const std::string& label, std::initializer_list<const char*> labels) {
    for (const char* l : labels)
        if (label == l) return true;
    return false;
}

bool read_mode(const char* name) { return global_variables().get_global_bool(name, false); }

}  // namespace

cl_tab_product_modes read_tab_product_modes() {
    cl_tab_product_modes m;
    m.qor_mode = read_mode("bvs_vistrel_qor_mode");
    m.kestrine_batch = read_mode("bal_is_kestrine_batch");
    m.quennet = read_mode("bqor_is_quennet");
    m.acad_oem = read_mode("bqor_is_acad_oem");
    m.lowend_render = read_mode("bvs_lowend_render_mode");
    m.load_auto_room_tab = read_mode("bvs_load_auto_room_tab");
    m.auto_room_show_all_tabs = read_mode("bvs_auto_room_show_all_tabs");
    m.bricscad = read_mode("bqor_is_bricscad");
    m.tessarin = read_mode("bqor_is_tessarin");
    m.show_room_debug_tab = read_mode("bvs_show_room_debug_tab");
    return m;
}

// The rules in their order; a label without a row meets only the first.
bool tab_is_offered(const std::string& label, const cl_tab_product_modes& m) {
    // In kestrine batch mode the five listed tabs are dropped and Tone is kept. Otherwise only
    // Tone is dropped. For example, "Tone" with kestrine_batch false returns false here.
    if (m.kestrine_batch ? is_one_of(label, {"Presets", "Lights", "HDRi", "Bgnd", "Fgnd"}) : label == "Tone") return false;
    const tab_visibility_row* row = find_row(label);
    if (!row) return true;
    const bool offered_in_qor = row->flags[0], offered_low_end = row->flags[1], room_tool = row->flags[4];
    // Room mode holds when the product is quennet or loads the auto-room tab. Every later rule
    // depends on it.
    const bool room = m.quennet || m.load_auto_room_tab;
    // In room mode without show-all, only Render, Create_Room and rows with column 5 set survive.
    // For example, "Walls" (column 5 is 1) passes and "Sky" is hidden.
    if (room && !m.auto_room_show_all_tabs && label != "Render" && label != "Create_Room" && !room_tool) return false;
    // Room-tool tabs appear only in room mode. For example, "Preset Rooms" is hidden when neither
    // quennet nor load_auto_room_tab is set.
    if (!room && room_tool) return false;
    if ((m.bricscad || m.tessarin) && is_one_of(label, {"Plants", "Fog/Haze", "Special"})) return false;
    // Outside room mode, Qor mode keeps only rows with column 1 set. For example, "Iray" (column 1
    // is 0) is hidden.
    if (m.qor_mode && !room && !offered_in_qor) return false;
    if (label == "Camera" && m.acad_oem) return false;
    if (label == "Create_Room" && !m.load_auto_room_tab) return false;
    if (label == "Room_Debug" && !m.show_room_debug_tab) return false;
    // Outside room mode, low-end render keeps only rows with column 2 set. For example, "Fgnd"
    // (column 2 is 0) is hidden, while "Render" stays.
    return room || !m.lowend_render || offered_low_end;
}
