// The keyword table of the dialog language. A keyword's row number is the value of its
// token and the key by which attributes are set and items made.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "dcl/dcl_data.h"

// Item type codes of the control and dialog rows.
enum dcl_control_kind : int {
    DCL_KIND_CHECK_BOX = 1,
    DCL_KIND_COLOR_BOX = 2,
    DCL_KIND_COLUMN = 3,
    DCL_KIND_COMBO_BOX = 4,
    DCL_KIND_DIALOG = 5,
    DCL_KIND_EDIT_BOX = 6,
    DCL_KIND_GROUP_COLUMN = 7,
    DCL_KIND_GROUP_ROW = 8,
    DCL_KIND_IMAGE_BOX = 9,
    DCL_KIND_IMAGE_BUTTON = 10,
    DCL_KIND_INCLUDE = 11,
    DCL_KIND_LIST_BOX = 12,
    DCL_KIND_PUSH_BUTTON = 13,
    DCL_KIND_RADIO_BUTTON = 14,
    DCL_KIND_RETIREMENT_BUTTON = 15,
    DCL_KIND_ROW = 16,
    DCL_KIND_SPACER = 17,
    DCL_KIND_TEXT = 18,
    DCL_KIND_VALUE_BOX = 19,
    DCL_KIND_WINDOW_BOX = 20,
    DCL_KIND_TAB_CTRL = 22,
    DCL_KIND_COLOR_BUTTON = 23,
    DCL_KIND_LIST_TREE = 24,
    DCL_KIND_THUMBNAIL_BOX = 25,
    DCL_KIND_LIST_TREE_NOCHK = 26,
    DCL_KIND_BUTTON_ROW = 27,
    DCL_KIND_ICON_BUTTON = 28,
    DCL_KIND_SLIDER = 29,
    DCL_KIND_SELECTION_LIST_BOX = 30,
    DCL_KIND_DATE_BOX = 31,
    DCL_KIND_TIME_BOX = 32,
    DCL_KIND_TEXT_BUTTON = 33,
    DCL_KIND_PROGRESS = 34,
    DCL_KIND_BUTTON_TAB_CONTROL = 35,
    DCL_KIND_RICHEDIT_BOX = 36,
    DCL_KIND_CMENU = 38,
    DCL_KIND_HTML_BOX = 39,
};

// The kind of a string-attribute row whose text is translated when assigned.
constexpr int DCL_TRANSLATED_ATTRIBUTE = 37;

// Where an assignment to a keyword goes: a field of the attribute record, a switch of the
// item itself, or one of the item's command lists; nothing for control and constant rows.
using dcl_attribute = std::variant<std::monostate, int cl_dcl_data::*, bool cl_dcl_data::*, double cl_dcl_data::*,
                                   std::string cl_dcl_data::*, dcl_text cl_dcl_data::*,
                                   int cl_dcl_window_flags::*, dcl_command_event>;

struct dcl_keyword {
    const char* keyword;
    int token;
    dcl_attribute attribute;
    int value;
    int kind;
    const char* default_name;
};

constexpr int DCL_KEYWORD_ROWS = 243;
constexpr int DCL_INCLUDE_ROW = 0;

// The table, INCLUDE first. Rows are fixed at load; only the kind of button_tab_control
// changes, the first time the item factory builds one.
dcl_keyword* dcl_keyword_table();
const dcl_keyword& dcl_keyword_row(int row);

// The kind of item the factory builds for a control row. A button_tab_control is built as
// a tab container, and the first build changes the row's kind to that for good.
int dcl_factory_kind(int row);

// The first row whose keyword equals the word (exact, case-sensitive), searched in order.
std::optional<int> find_dcl_keyword(std::string_view word);
