// One entry of an item's value table (list, combo and menu entries).
#pragma once

#include <string>

struct cl_dcl_value {
    std::string texts[6];  // the first is the text shown; entries read from DCL fill only it
    int value = 0;
    int filtered = 0;  // 1: listed only when the filter variable holds `filter`
    int filter = 0;
};
