/*
 * Implements the typed variables. Each class keeps its own value and default, converts to and from
 * the other kinds it answers, and reads or writes its value under section "Globals" of the profile
 * store. Writes happen only when saves_to_profile passes, that is for save types 2 and 5. Loads
 * always read, passing 0 or empty text as the default. A point uses three keys, its name plus _x,
 * _y and _z, and a colour is kept as "#rrggbb" text.
 */
#include "foundation/settings/bws_variables.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "foundation/settings/bws_profile.h"
#include "foundation/trace/bws_trace.h"

namespace {

const char globals_section[] = "Globals";

}  // namespace

bool is_profile_save_type(int save_type) {
    return save_type == SAVE_PROFILE || save_type == OPTION_NON_DATABASE_GLOBAL;
}

// COLORREF keeps red in its low byte: 0x00FF8000 gives "#0080ff".
std::string format_color_hex(COLORREF color) {
    return format_text("#%02x%02x%02x", color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

bool points_equal(const fpt& a, const fpt& b, double tolerance) {
    const double pairs[3][2] = {{a.x, b.x}, {a.y, b.y}, {a.z, b.z}};
    for (const auto& pair : pairs) {
        double d = std::fabs(pair[0] - pair[1]);
        double scale = std::max(std::fabs(pair[0]), std::fabs(pair[1]));
        // Coordinates match when their difference is below the tolerance, or below a tenth of the
        // tolerance times the larger magnitude. Example at 1e-7: 1e6 and 1e6 + 0.005 differ by
        // 0.005, which is under 1e6 * 1e-7 * 0.1 = 0.01, so they match. The test is negated, so a
        // NaN coordinate fails both parts and makes the points unequal.
        if (!(tolerance > d || d < std::fabs(scale * tolerance * 0.1))) return false;
    }
    return true;
}

bool is_traced_global(const std::string&) { return false; }

// ---- the base

cl_variable_base::cl_variable_base(std::string name, int data_type, int save_type)
    : name_(std::move(name)), data_type_(data_type), save_type_(save_type) {}

cl_variable_base::~cl_variable_base() = default;

void cl_variable_base::set_save_type(int save_type) {
    // Only codes 2 through 5 are accepted. An out-of-range or unchanged code returns without a
    // trace line, so codes 0 and 1 can come only from the constructor.
    if (save_type < SAVE_PROFILE || save_type > OPTION_NON_DATABASE_GLOBAL || save_type == save_type_) return;
    auto report = BWS_TRACE("cl_variable_base::set_save_type", TRACE_KIND_REPORT);
    switch (save_type) {
    case SAVE_PROFILE: report("Setting save type to SAVE_PROFILE from (%d): %s", save_type_, name_); break;
    case SAVE_DATABASE: report("Setting save type to SAVE_DATABASE: %s", name_); break;
    case OPTION_GLOBAL: report("Setting save type to OPTION_GLOBAL: %s", name_); break;
    default: report("Setting save type to OPTION_NON_DATABASE_GLOBAL: %s", name_); break;
    }
    save_type_ = save_type;
}

std::string cl_variable_base::get_label() {
    if (!label_.empty()) return label_;
    size_t underscore = name_.find('_');
    // Example: "opt_show_grid" gives "Show grid". The text up to the first underscore is dropped,
    // the remaining underscores become spaces and the first letter is raised. A name with no
    // underscore is used whole.
    std::string label = underscore == std::string::npos ? name_ : name_.substr(underscore + 1);
    std::replace(label.begin(), label.end(), '_', ' ');
    if (!label.empty()) label[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(label[0])));
    // The label is cached only when it is non-empty (see the check above), so an empty result is
    // worked out again on each call.
    label_ = label;
    return label_;
}

// ---- int

cl_variable_int::cl_variable_int(std::string name, int save_type, int32_t initial)
    : cl_variable_base(std::move(name), DATA_TYPE_int, save_type), value_(initial), default_(initial) {}

std::string cl_variable_int::get_string_value() const { return std::to_string(value_); }

void cl_variable_int::set_variable_value_string(const std::string& text) {
    value_ = static_cast<int32_t>(strtoul32(text));
}

void cl_variable_int::save_global() {
    if (saves_to_profile()) write_profile_int(globals_section, name(), value_);
}

// Reads regardless of save type and overwrites the value with what the store gives for the name,
// with 0 as the default.
void cl_variable_int::load_global() { value_ = get_profile_int_or_registry(globals_section, name(), 0, false); }

void cl_variable_int::reset_global_for_new_database() { value_ = default_; }

// ---- string

cl_variable_string::cl_variable_string(std::string name, int save_type, std::string initial)
    : cl_variable_base(std::move(name), DATA_TYPE_String, save_type), value_(std::move(initial)) {}

int32_t cl_variable_string::get_int_value() const { return static_cast<int32_t>(strtoul32(value_)); }

void cl_variable_string::set_variable_value_int(int32_t n) { value_ = std::to_string(n); }

void cl_variable_string::save_global() {
    if (saves_to_profile()) write_profile_string(globals_section, name(), value_);
}

void cl_variable_string::load_global() {
    value_ = stored_text_kept(name(), get_profile_string_or_registry(globals_section, name(), "", false));
}

void cl_variable_string::reset_global_for_new_database() { value_ = default_; }

// ---- double

cl_variable_double::cl_variable_double(std::string name, int save_type, double initial)
    : cl_variable_base(std::move(name), DATA_TYPE_double, save_type), value_(initial) {}

// Rounds with 0.49999 in place of 0.5, so an exact half goes down: 2.5 gives floor(2.99999) = 2,
// 2.50001 gives 3, and -2.5 gives floor(-2.00001) = -3.
int32_t cl_variable_double::get_int_value() const { return double_to_int(std::floor(value_ + 0.49999)); }

void cl_variable_double::save_global() {
    if (saves_to_profile()) write_profile_double(globals_section, name(), value_);
}

void cl_variable_double::load_global() { value_ = get_profile_double_or_registry(globals_section, name(), 0, false); }

void cl_variable_double::reset_global_for_new_database() {
    // An exact comparison: NaN never equals, so it is always reset.
    if (!(value_ == default_)) value_ = default_;
}

// ---- point

cl_variable_fpt::cl_variable_fpt(std::string name, int save_type, const fpt& initial)
    : cl_variable_base(std::move(name), DATA_TYPE_fpt, save_type), value_(initial) {}

std::string cl_variable_fpt::get_string_value() const {
    // Writes "(x, y, z)" with a comma and a blank between the numbers; set_variable_value_string
    // reads this back because blanks before each number are allowed.
    std::string text = "(";
    text += double_to_text(value_.x);
    text += ", ";
    text += double_to_text(value_.y);
    text += ", ";
    text += double_to_text(value_.z);
    text += ")";
    return text;
}

// The pattern "(%lg,%lg,%lg)": the literal characters must follow at once, each number may
// have leading blanks; matching stops at the first mismatch, the rest stays 0.
void cl_variable_fpt::set_variable_value_string(const std::string& text) {
    // The point is cleared first, so a text that stops early leaves zeros and never keeps part of
    // the old point.
    value_ = {};
    double* targets[3] = {&value_.x, &value_.y, &value_.z};
    std::string_view rest(text);
    if (rest.empty() || rest.front() != '(') return;
    rest.remove_prefix(1);
    for (int i = 0; i < 3; ++i) {
        size_t used = 0;
        double number = parse_leading_double(rest, used);
        // Example: "(1,x,3)" keeps x at 1 and leaves y and z at 0.
        if (used == 0) return;
        *targets[i] = number;
        rest.remove_prefix(used);
        // Commas are needed only between numbers; nothing after the third number is examined.
        if (i < 2) {
            if (rest.empty() || rest.front() != ',') return;
            rest.remove_prefix(1);
        }
    }
}

void cl_variable_fpt::save_global() {
    if (!saves_to_profile()) return;
    write_profile_double(globals_section, name() + "_x", value_.x);
    write_profile_double(globals_section, name() + "_y", value_.y);
    write_profile_double(globals_section, name() + "_z", value_.z);
}

void cl_variable_fpt::load_global() {
    // Each coordinate is read from its own key with 0 as the default, matching the three keys that
    // save_global writes.
    value_ = {};
    value_.x = get_profile_double_or_registry(globals_section, name() + "_x", 0, false);
    value_.y = get_profile_double_or_registry(globals_section, name() + "_y", 0, false);
    value_.z = get_profile_double_or_registry(globals_section, name() + "_z", 0, false);
}

void cl_variable_fpt::reset_global_for_new_database() {
    // Uses points_equal and not ==, so a point within 1e-7 of the default keeps its own
    // coordinates.
    if (!points_equal(value_, default_, 1e-7)) value_ = default_;
}

// ---- colour

cl_variable_COLORREF::cl_variable_COLORREF(std::string name, int save_type, COLORREF initial)
    : cl_variable_base(std::move(name), DATA_TYPE_COLORREF, save_type), value_(initial) {}

void cl_variable_COLORREF::save_global() {
    // Kept as "#rrggbb" text, which load_global reads back through color_text_to_COLORREF.
    if (saves_to_profile()) write_profile_string(globals_section, name(), format_color_hex(value_));
}

void cl_variable_COLORREF::load_global() {
    value_ = color_text_to_COLORREF(get_profile_string_or_registry(globals_section, name(), "", false));
}

void cl_variable_COLORREF::reset_global_for_new_database() { value_ = default_; }
