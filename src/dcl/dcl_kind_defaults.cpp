/*
 * Maps each control kind to the window class code, style and extended style it is created with,
 * and turns template class codes into class names. find_kind_defaults scans the table in order and
 * falls back to its first row, so the order of the rows is part of the behaviour.
 * get_control_class_name indexes a name array by the class code minus 128.
 */
#include "dcl/dcl_kind_defaults.h"

#include "dcl/dcl_keywords.h"

// Thirty rows, one for each kind that has one. A kind with no row, such as DCL_KIND_ROW or
// DCL_KIND_SPACER, takes the push button row at the top. The dialog row carries class code 0 and
// no styles.
const cl_control_kind_defaults control_kind_defaults[CONTROL_KIND_DEFAULTS_ROWS] = {
    {DCL_KIND_PUSH_BUTTON, 128, 0x50010000, 0},
    {DCL_KIND_IMAGE_BOX, 128, 0x5000000B, 0},
    {DCL_KIND_ICON_BUTTON, 128, 0x5000000B, 0},
    {DCL_KIND_IMAGE_BUTTON, 128, 0x5000000B, 0},
    {DCL_KIND_COLOR_BOX, 128, 0x5001000B, 0},
    {DCL_KIND_COLOR_BUTTON, 128, 0x5001000B, 0},
    {DCL_KIND_TEXT_BUTTON, 128, 0x5001000B, 0},
    {DCL_KIND_CHECK_BOX, 128, 0x50030003, 0},
    {DCL_KIND_CMENU, 128, 0x5000000B, 0},
    {DCL_KIND_COMBO_BOX, 133, 0x50230143, 0},
    {DCL_KIND_TEXT, 130, 0x50000000, 0},
    {DCL_KIND_DIALOG, 0, 0, 0},
    {DCL_KIND_EDIT_BOX, 129, 0x50010080, 0x200},
    {DCL_KIND_RICHEDIT_BOX, 142, 0x50010080, 0x200},
    {DCL_KIND_HTML_BOX, 148, 0x50010080, 0x200},
    {DCL_KIND_VALUE_BOX, 128, 0x5001000B, 0},
    {DCL_KIND_WINDOW_BOX, 128, 0x5000000B, 0},
    {DCL_KIND_PLAIN_FRAME, 130, 0x5000000B, 0},
    {DCL_KIND_GROUP_ROW, 128, 0x50000007, 0},
    {DCL_KIND_GROUP_COLUMN, 128, 0x50000007, 0},
    {DCL_KIND_LIST_BOX, 131, 0x50A10003, 0x200},
    {DCL_KIND_SELECTION_LIST_BOX, 131, 0x5001000D, 0x200},
    {DCL_KIND_LIST_TREE, 139, 0x5001000E, 0x200},
    {DCL_KIND_LIST_TREE_NOCHK, 139, 0x5001000E, 0x200},
    {DCL_KIND_THUMBNAIL_BOX, 131, 0x50B10000, 0x200},
    {DCL_KIND_RADIO_BUTTON, 128, 0x50000009, 0},
    {DCL_KIND_TAB_CTRL, 140, 0x50000200, 0x200},
    {DCL_KIND_BUTTON_TAB_CONTROL, 147, 0x50000000, 0x200},
    {DCL_KIND_SLIDER, 128, 0x5001000B, 0},
    {DCL_KIND_PROGRESS, 135, 0x50010000, 0x200},
};

const cl_control_kind_defaults& find_kind_defaults(int kind) {
    for (const cl_control_kind_defaults& row : control_kind_defaults)
        if (row.kind == kind) return row;
    // Any kind without a row, including unknown kinds above DCL_KIND_LAST, gets the push button
    // defaults.
    return control_kind_defaults[0];
}

std::string get_control_class_name(int class_code) {
    static const char* const names[] = {
        "BUTTON",          "EDIT",          "STATIC",          "LISTBOX",           "SCROLLBAR",
        "COMBOBOX",        "msctls_updown32", "msctls_progress32", "msctls_trackbar32", "msctls_hotkey32",
        "SysListView32",   "SysTreeView32", "SysTabControl32", "SysAnimate32",      "RichEdit20A",
        "SysDateTimePick32", "SysMonthCal32", "SysIPAddress32", "ComboBoxEx32",     "BUTTON",
        "EDIT",
    };
    // The array holds 21 names for the codes 128 to 148: 128 gives "BUTTON", 131 gives "LISTBOX",
    // and 147 and 148 give "BUTTON" and "EDIT" again.
    if (class_code < 128 || class_code > 148) return {};
    return names[class_code - 128];
}
