/*
 * Holds the dialog language's named integer constants in a hash table keyed by name. dcl_constants
 * builds the table once, on its first call, from the same fixed list that add_dcl_constants
 * enters. Because set overwrites, entering the list again leaves the same values. find gives
 * nullopt for an unknown name, so a word can be tested as a constant before it is treated as
 * anything else.
 */
#include "dcl/dcl_constants.h"

#include <utility>

cl_constant_table::cl_constant_table() { values_.reserve(301); }

std::optional<int> cl_constant_table::find(const std::string& name) const {
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    // The found value is copied into the optional; the table stays unchanged.
    return it->second;
}

namespace {

void enter_constants(cl_constant_table& table) {
    // Values repeat across groups, e.g. FOOT and SQFT are both 0, which is harmless since lookup
    // goes by name only.
    static const std::pair<const char*, int> constants[] = {
        {"FOOT", 0}, {"INCH", 1}, {"METER", 10}, {"MM", 11}, {"CM", 12}, {"UNIT_DATABASE", 100},
        {"SQFT", 0}, {"SQIN", 1}, {"SQMETER", 10}, {"SQMM", 11}, {"SQCM", 12},
        {"DATA_TYPE_UNKNOWN", 0}, {"DATA_TYPE_int", 1}, {"DATA_TYPE_String", 2}, {"DATA_TYPE_double", 3},
        {"DATA_TYPE_fpt", 4}, {"DATA_TYPE_COLORREF", 5},
        {"OUTPUT_DECIMAL", 0}, {"OUTPUT_FRACTIONAL", 1},
        {"MARKS_OFF", 0}, {"MARKS_ON", 1}, {"MARKS_BOTH", 2}, {"MARKS_BOTH_WITH_DASH", 3}, {"MARKS_WITH_DASH", 4},
        {"OVERRIDE_NONE", 0}, {"OVERRIDE_ALL", 1}, {"OVERRIDE_BYBLOCK", 2},
        {"LAYERS_ALL", 0}, {"LAYERS_ALL_OVERRIDE", 1}, {"LAYERS_EDIT", 2}, {"LAYERS_DISPLAY", 3}, {"LAYERS_ONE", 4},
        {"LAYER_OFF", 0}, {"LAYER_DISPLAY_AND_EDIT", 1}, {"LAYER_DISPLAY_ONLY", 2},
        {"LEVEL_0", 0}, {"LEVEL_1", 1}, {"LEVEL_2", 2},
        {"NO_INPUT_GRID", 0}, {"INPUT_GRID_DOTTED_LINE", 1}, {"INPUT_GRID_LINE", 2}, {"INPUT_GRID_CORNERS", 3},
        {"INPUT_GRID_USE_ROUNDING", 0}, {"INPUT_GRID_USE_SPACING_FACTOR", 1},
        {"PRINT_ORIENTATION_NOT_SET", 0}, {"PRINT_ORIENTATION_PORTRAIT", 1}, {"PRINT_ORIENTATION_LANDSCAPE", 2},
    };
    // Entering a name that is already present only overwrites it with the same value.
    for (const auto& [name, value] : constants) table.set(name, value);
}

}  // namespace

// Filled when first reached, so a word is classified the same whether or not the
// load-time sequence has entered the constants yet.
cl_constant_table& dcl_constants() {
    // A function-local static is built once, even when several threads reach it first together, so
    // a lookup never sees a half-filled table.
    static cl_constant_table table = [] {
        cl_constant_table filled;
        enter_constants(filled);
        return filled;
    }();
    return table;
}

// Enters the list into the already-built table, which leaves its values the same.
void add_dcl_constants() { enter_constants(dcl_constants()); }
