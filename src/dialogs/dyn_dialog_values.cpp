// Value exchange between a dialog item's control and the variable it is bound to, by
// window class, and the item's own text and value operations.
#include <cmath>

#include "dcl/dcl_keywords.h"
#include "dialogs/dyn_dialog.h"
#include "foundation/trace/bws_format.h"
#include "foundation/settings/bws_globals.h"
#include "foundation/settings/bws_locale_numbers.h"
#include "foundation/trace/bws_trace.h"
#include "platform/win/win_messages.h"

namespace {

// This scroll bar message sets the thumb position; its last argument of 1 asks the control to
// redraw.
constexpr unsigned SBM_SETPOS = 0x00E0;

// Rounds to the nearest whole number, with exact halves going down: 2.5 gives floor(2.99999) = 2,
// 2.50001 gives 3, and -1.5 gives floor(-1.00001) = -2.
int round_half(double v) { return static_cast<int>(std::floor(v + 0.49999)); }

// The path shortened to at most max_chars - 1 characters, the middle replaced by "...".
std::string compact_path(const std::string& path, int max_chars) {
    // room is the character limit, and a max_chars of 0 or less leaves no room at all. Example:
    // "/home/user/documents/report.txt" with max_chars 20 gives room 19 and file "/report.txt" (11
    // characters). It keeps 19 - 3 - 11 = 5 leading characters, giving "/home.../report.txt".
    const size_t room = static_cast<size_t>(max_chars > 0 ? max_chars - 1 : 0);
    if (path.size() <= room) return path;
    const size_t slash = path.find_last_of('/');
    const std::string file = slash == std::string::npos ? path : path.substr(slash);
    // When the file part plus "..." does not fit, only the file's first room - 3 characters are
    // kept with "..." after them; a room of 3 or less gives an empty string.
    if (file.size() + 3 >= room) return room > 3 ? file.substr(0, room - 3) + "..." : std::string();
    return path.substr(0, room - 3 - file.size()) + "..." + file;
}

std::string with_locale(std::string text, const cl_dcl_data& d) {
    // Unless no_commas is set, the number text goes through the locale number formatter before it
    // is shown.
    return d.no_commas ? text : format_number_locale(text, -1);
}

}  // namespace

int32_t cl_dialog_item::get_variable_int() const {
    const std::string name = data.get_global_name();
    const int save_type = data.get_global_save_type();
    // Each getter presets the variable, with 0 or empty text as its default, before reading it
    // with the same save type.
    global_variables().preset_global_int(name, save_type, 0, true, false, 0);
    return global_variables().get_global_int(name, false, save_type);
}

double cl_dialog_item::get_variable_double() const {
    const std::string name = data.get_global_name();
    const int save_type = data.get_global_save_type();
    global_variables().preset_global_double(name, save_type, 0, true, false, 0);
    return global_variables().get_global_double(name, false, save_type);
}

uint32_t cl_dialog_item::get_variable_color() const {
    const std::string name = data.get_global_name();
    const int save_type = data.get_global_save_type();
    global_variables().preset_global_COLORREF(name, save_type, 0, true, false, 0);
    // Only the low 24 bits are kept, which drops the top byte of the COLORREF.
    return get_global_COLORREF(name, false, save_type) & 0xFFFFFF;
}

std::string cl_dialog_item::get_variable_text() const {
    const std::string name = data.get_global_name();
    std::string text;
    // The first letter of the variable's name picks its type: 'i' reads an int, 'r' reads a
    // double, and anything else, including an empty name, reads text.
    if (!name.empty() && name[0] == 'i') {
        text = format_text("%d", get_variable_int());
    } else if (!name.empty() && name[0] == 'r') {
        // Nine digits, so a value shown and written back unchanged stays the same.
        text = format_text("%.9g", get_variable_double());
    } else {
        const int save_type = data.get_global_save_type();
        global_variables().preset_global_String(name, save_type, "", true, false, 0);
        text = get_global_String(name, false, save_type);
    }
    // The path is shortened only for display; set_variable_text below refuses to write such an
    // item back.
    if (data.compact_path > 0) text = compact_path(text, data.compact_path);
    return text;
}

void cl_dialog_item::set_variable_int(int32_t value) const {
    // Zero under no_zero, or anything below the minimum, becomes the rounded minimum, and anything
    // above the maximum becomes the rounded maximum. With min 1 and max 100, 0 under no_zero gives
    // 1 and 250 gives 100. The maximum check runs last, so it wins when the two limits cross.
    if ((data.no_zero && value == 0) || value < data.min_value) value = round_half(data.min_value);
    if (value > data.max_value) value = round_half(data.max_value);
    set_global_int(data.get_global_name(), value, data.get_global_save_type());
}

void cl_dialog_item::set_variable_double(double value) const {
    // Here near-zero means an absolute value under 1e-7, and the limits are used unrounded.
    if (value < data.min_value || (data.no_zero && std::fabs(value) < 1e-7)) value = data.min_value;
    if (value > data.max_value) value = data.max_value;
    set_global_double(data.get_global_name(), value, data.get_global_save_type());
}

void cl_dialog_item::set_variable_color(uint32_t value) const {
    set_global_COLORREF(data.get_global_name(), value, data.get_global_save_type());
}

void cl_dialog_item::set_variable_text(const std::string& text) const {
    // Text from a compact_path item is never written back, since it may be a shortened display of
    // the real value.
    if (data.compact_path > 0) return;
    set_global_String(data.get_global_name(), text, data.get_global_save_type());
}

void cl_dialog_item::DoDataExchange(bool save) {
    // Nothing happens for an unbound item, and a read-only item is only filled, never read back.
    if (!bound() || (save && data.read_only)) return;
    const ui::Hwnd h = hwnd();
    // The item is handled first by its window class, then, for buttons, by its kind.
    if (window_class == "BUTTON") {
        switch (kind) {
        case DCL_KIND_CHECK_BOX:
            if (save)
                set_variable_int(static_cast<int>(ui::send_message(h, ui::BM_GETCHECK)));
            else
                ui::send_message(h, ui::BM_SETCHECK, get_variable_int() ? ui::BST_CHECKED : ui::BST_UNCHECKED);
            return;
        case DCL_KIND_COLOR_BOX:
        case DCL_KIND_COLOR_BUTTON:
            if (save)
                set_variable_color(item_color);
            else
                item_color = get_variable_color();
            return;
        // The buttons are walked from this item along next_radio and numbered from 0. A button
        // without a window keeps its number but is skipped. When filling, the variable minus
        // begin_value picks the button to check.
        case DCL_KIND_RADIO_BUTTON: {
            int k = 0, checked = -1;
            const int wanted = save ? -1 : get_variable_int() - data.begin_value;
            for (cl_dialog_item* button = this; button; button = button->next_radio, ++k) {
                if (!ui::is_window(button->hwnd())) continue;
                if (save) {
                    if (checked < 0 && ui::send_message(button->hwnd(), ui::BM_GETCHECK) == ui::BST_CHECKED) checked = k;
                } else {
                    ui::send_message(button->hwnd(), ui::BM_SETCHECK, k == wanted ? ui::BST_CHECKED : ui::BST_UNCHECKED);
                }
            }
            // Saving writes the number of the first checked button plus begin_value; with
            // begin_value 1 and the second button checked, that gives 1 + 1 = 2. When no button is
            // checked, it writes begin_value - 1.
            if (save) set_variable_int(checked + data.begin_value);
            return;
        }
        case DCL_KIND_VALUE_BOX:
        case DCL_KIND_SLIDER:
            // Format "I" exchanges the value as an int; any other format exchanges it as a double.
            if (data.format == "I")
                exchange_int(save);
            else if (save)
                set_variable_double(read_double());
            else
                set_item_value(get_variable_double());
            return;
        default: return;
        }
    }
    if (window_class == "EDIT") {
        if (!save) {
            ui::set_window_text(h, get_variable_text());
            return;
        }
        // A text the user did not change is not written back, so no value is rounded.
        const std::string text = ui::window_text(h);
        if (text != get_variable_text()) set_variable_text(text);
        return;
    }
    if (window_class == "STATIC") {
        // Static text, and the scroll bar below, are only filled from the variable and never read
        // back.
        if (!save) ui::set_window_text(h, get_variable_text());
        return;
    }
    if (window_class == "SCROLLBAR") {
        if (!save) ui::send_message(h, SBM_SETPOS, static_cast<ui::Wparam>(get_variable_int()), 1);
        return;
    }
    // A trackbar or tab control exchanges its int value in both directions.
    if (window_class == "msctls_trackbar32" || window_class == "SysTabControl32") exchange_int(save);
}

// The item's own int value with the int variable, in either direction.
void cl_dialog_item::exchange_int(bool save) {
    if (!save) {
        set_item_value(static_cast<int>(get_variable_int()));
        return;
    }
    int value = 0;
    get_item_value(value);
    set_variable_int(value);
}

double cl_dialog_item::read_double() {
    double value = 0;
    get_item_value(value);
    return value;
}

std::string cl_dialog_item::get_item_text() {
    // A list box answers with its selected entry's text rather than its window text.
    if (kind == DCL_KIND_LIST_BOX) return get_text_from_list_box();
    return ui::window_text(hwnd());
}

void cl_dialog_item::set_item_text(const std::string& text) {
    if (kind == DCL_KIND_LIST_BOX) {
        select_list_box_by_text(text);
        return;
    }
    if (ui::is_window(hwnd())) ui::set_window_text(hwnd(), text);
}

void cl_dialog_item::get_item_value(int& value) {
    // A check box gives its check state and a combo or list box gives its selected value. Any
    // other control has its text parsed as an int after the thousands separators are stripped.
    if (kind == DCL_KIND_CHECK_BOX) {
        value = static_cast<int>(ui::send_message(hwnd(), ui::BM_GETCHECK));
    } else if (kind == DCL_KIND_COMBO_BOX) {
        value = get_value_from_combo_box();
    } else if (kind == DCL_KIND_LIST_BOX) {
        value = get_value_from_list_box();
    } else {
        std::string text = get_item_text();
        strip_thousands_separator(text);
        value = locale_atoi(text);
    }
}

void cl_dialog_item::get_item_value(double& value) {
    std::string text = get_item_text();
    BWS_TRACE("cl_dialog_item::get_item_value")("get_item_value: %s", text);
    bool negative = false;
    // Parentheses mark a negative number: with a comma separator, "(1,234.5)" loses the brackets
    // and the comma, parses to 1234.5, and is then negated to -1234.5.
    if (!text.empty() && text[0] == '(') {
        negative = true;
        text.erase(0, 1);
        if (const size_t close = text.find(')'); close != std::string::npos) text.erase(close, 1);
    }
    strip_thousands_separator(text);
    value = locale_atof(text);
    if (negative) value = -value;
}

void cl_dialog_item::set_item_value(int value) {
    if (kind == DCL_KIND_CHECK_BOX) {
        ui::send_message(hwnd(), ui::BM_SETCHECK, value ? ui::BST_CHECKED : ui::BST_UNCHECKED);
    } else if (kind == DCL_KIND_COMBO_BOX) {
        select_combo_box_by_value(value);
    } else if (kind == DCL_KIND_LIST_BOX) {
        select_list_box_by_value(value);
    } else {
        set_item_text(with_locale(format_text("%d", value), data));
    }
}

void cl_dialog_item::set_item_value(double value) {
    std::string text;
    // With 0 decimal places the value is rounded by round_half. With a negative count it is shown
    // with up to 9 significant digits, and anything under 1e-7 in size shows as 0. Otherwise it
    // gets that many fixed decimals, so 2 places turn 3.14159 into "3.14".
    if (data.decimal_places == 0)
        text = format_text("%d", round_half(value));
    else if (data.decimal_places < 0)
        text = format_text("%.9g", std::fabs(value) < 1e-7 ? 0.0 : value);
    else
        text = format_text("%.*f", data.decimal_places, value);
    set_item_text(with_locale(text, data));
}
