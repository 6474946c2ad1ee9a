// The window class code, style and extended style of each control kind, and the class
// names of the in-memory dialog template class codes.
#pragma once

#include <cstdint>
#include <string>

// Kind numbers that no keyword makes: 21 a plain frame, 37 nothing; kinds above 39 are unknown.
constexpr int DCL_KIND_PLAIN_FRAME = 21;
constexpr int DCL_KIND_UNNAMED = 37;
constexpr int DCL_KIND_LAST = 39;

struct cl_control_kind_defaults {
    int kind;
    int class_code;  // 0: the kind makes no window of its own
    uint32_t style;
    uint32_t exstyle;
};

constexpr int CONTROL_KIND_DEFAULTS_ROWS = 30;
// ORDER MATTERS: a kind without a row gets the first one.
extern const cl_control_kind_defaults control_kind_defaults[CONTROL_KIND_DEFAULTS_ROWS];

const cl_control_kind_defaults& find_kind_defaults(int kind);

// "BUTTON", "EDIT" ... for the template class codes 128 to 148; empty for any other code.
std::string get_control_class_name(int class_code);
