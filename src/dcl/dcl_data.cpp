#include "dcl/dcl_data.h"

cl_dcl_moveable_defaults& dcl_moveable_defaults() {
    static cl_dcl_moveable_defaults defaults;
    return defaults;
}

cl_dcl_data::cl_dcl_data() : moveable_x(dcl_moveable_defaults().x), moveable_y(dcl_moveable_defaults().y) {}
