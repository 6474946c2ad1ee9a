/*
 * Keeps the shared moveable defaults that each new item's data copies, and derives an item's
 * variable name and save type from which name fields are filled.
 */
#include "dcl/dcl_data.h"

#include "foundation/settings/bws_variables.h"

cl_dcl_moveable_defaults& dcl_moveable_defaults() {
    static cl_dcl_moveable_defaults defaults;
    return defaults;
}

// The defaults are read at construction, so a later reset changes only items built after it.
cl_dcl_data::cl_dcl_data() : moveable_x(dcl_moveable_defaults().x), moveable_y(dcl_moveable_defaults().y) {}

std::string cl_dcl_data::get_global_name() const {
    // The checks run in order: profile, database, option, non-database option, then plain global.
    // E.g. an empty profile and an option_global of "x" give "x".
    for (const dcl_text* name : {&profile, &database_global, &option_global, &option_non_database_global,
                                    &global_variable})
        if (!name->empty()) return *name;
    return {};
}

// database_global binds with OPTION_GLOBAL, like option_global.
int cl_dcl_data::get_global_save_type() const {
    // The order matches get_global_name, so the name and the save type come from the same field.
    if (!profile.empty()) return SAVE_PROFILE;
    if (!database_global.empty()) return OPTION_GLOBAL;
    if (!option_global.empty()) return OPTION_GLOBAL;
    if (!option_non_database_global.empty()) return OPTION_NON_DATABASE_GLOBAL;
    if (!global_variable.empty()) return SAVE_GLOBAL;
    return SAVE_UNDEFINED;
}
