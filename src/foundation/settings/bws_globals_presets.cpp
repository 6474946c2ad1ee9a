// Declarations (presets) of variables. A declaration of save type 2 or 5 takes the value
// the user stored: from section "Globals" of the profile store (registry as fallback),
// else from the legacy file named after the product, else the declared default. Stored
// values equal to a sentinel ("ZZZ" texts, -99999 numbers, "xxx" colours) count as missing.
#include "foundation/settings/bws_globals.h"
#include "foundation/settings/bws_profile.h"
#include "foundation/settings/bws_profile_batch.h"

#include <cmath>
#include <optional>

namespace {

// Each reader passes one of these as the store's default, so getting the sentinel back means the
// name was not stored; a stored value equal to a sentinel is read the same way.
const char globals_section[] = "Globals";
const int32_t missing_number = -99999;
const char missing_text[] = "ZZZ";
const char missing_color[] = "xxx";

// Legacy entries come back as text for every kind, and the integer and colour readers convert it
// themselves.
std::optional<std::string> legacy_text(const std::string& name) {
    std::string text = get_legacy_profile_string(globals_section, name, missing_text, "");
    if (text == missing_text) return std::nullopt;
    return text;
}

// The profile store or registry wins, and the legacy file is asked only when that gives the
// sentinel. Example: nothing in the profile and "12" in the legacy file gives 12.
std::optional<int32_t> stored_int(const std::string& name) {
    int32_t n = get_profile_int_or_registry(globals_section, name, missing_number, true);
    if (n != missing_number) return n;
    if (auto legacy = legacy_text(name)) return atoi32(*legacy);
    return std::nullopt;
}

// Whichever source supplies the text, it passes through stored_text_kept before it is returned;
// when both miss, stored_text_kept is not called.
std::optional<std::string> stored_string(const std::string& name) {
    std::string text = get_profile_string_or_registry(globals_section, name, missing_text, true);
    std::optional<std::string> stored = text != missing_text ? std::optional(std::move(text)) : legacy_text(name);
    if (stored) *stored = stored_text_kept(name, std::move(*stored));
    return stored;
}

// Doubles have no sentinel: NaN as the default tells that nothing was stored.
std::optional<double> stored_double(const std::string& name) {
    // Unlike the other readers, no legacy-file lookup follows.
    double x = get_profile_double_or_registry(globals_section, name, std::nan(""), true);
    if (std::isnan(x)) return std::nullopt;
    return x;
}

// The sentinel is compared while the value is still text, so it never reaches
// color_text_to_COLORREF.
std::optional<COLORREF> stored_COLORREF(const std::string& name) {
    std::string text = get_profile_string_or_registry(globals_section, name, missing_color, true);
    if (text != missing_color) return color_text_to_COLORREF(text);
    if (auto legacy = legacy_text(name)) return color_text_to_COLORREF(*legacy);
    return std::nullopt;
}

// What each preset kind does with a variable.
struct int_kind {
    using value_type = int32_t;
    // Each kind bundles the name check, the setter on global_variables(), the default and value
    // setters and the stored-value reader, so preset is written once for all five kinds.
    static bool check(const std::string& name) { return check_global_name_int(name); }
    // Only the integer kind stops a declaration when its name check fails; the other kinds run
    // their check and go on.
    static constexpr bool refuses_bad_name = true;
    static void set(const std::string& name, value_type v, int s) { global_variables().set_global_int(name, v, s); }
    static void set_default(cl_variable_base& v, value_type d) { v.set_default_value_int(d); }
    static void set_value(cl_variable_base& v, value_type x) { v.set_variable_value_int(x); }
    static std::optional<value_type> stored(const std::string& name) { return stored_int(name); }
};

struct bool_kind {
    using value_type = int32_t;
    static bool check(const std::string& name) { return check_global_name_bool(name); }
    static constexpr bool refuses_bad_name = false;
    static void set(const std::string& name, value_type v, int s) { global_variables().set_global_bool(name, v != 0, s); }
    static void set_default(cl_variable_base& v, value_type d) { v.set_default_value_int(d); }
    static void set_value(cl_variable_base& v, value_type x) { v.set_variable_value_int(x); }
    static std::optional<value_type> stored(const std::string& name) { return stored_int(name); }
};

struct string_kind {
    using value_type = std::string;
    static bool check(const std::string& name) { return check_global_name_String(name); }
    static constexpr bool refuses_bad_name = false;
    static void set(const std::string& name, const value_type& v, int s) { global_variables().set_global_String(name, v, s); }
    static void set_default(cl_variable_base& v, const value_type& d) { v.set_default_value_string(d); }
    static void set_value(cl_variable_base& v, const value_type& x) { v.set_variable_value_string(x); }
    static std::optional<value_type> stored(const std::string& name) { return stored_string(name); }
};

struct double_kind {
    using value_type = double;
    static bool check(const std::string& name) { return check_global_name_double(name); }
    static constexpr bool refuses_bad_name = false;
    static void set(const std::string& name, value_type v, int s) { global_variables().set_global_double(name, v, s); }
    static void set_default(cl_variable_base& v, value_type d) { v.set_default_value_double(d); }
    static void set_value(cl_variable_base& v, value_type x) { v.set_variable_value_double(x); }
    static std::optional<value_type> stored(const std::string& name) { return stored_double(name); }
};

struct COLORREF_kind {
    using value_type = COLORREF;
    static bool check(const std::string& name) { return check_global_name_COLORREF(name); }
    static constexpr bool refuses_bad_name = false;
    static void set(const std::string& name, value_type v, int s) { global_variables().set_global_COLORREF(name, v, s); }
    static void set_default(cl_variable_base& v, value_type d) { v.set_default_value_COLORREF(d); }
    static void set_value(cl_variable_base& v, value_type x) { v.set_variable_value_COLORREF(x); }
    static std::optional<value_type> stored(const std::string& name) { return stored_COLORREF(name); }
};

template <class Kind>
void preset(cl_global_variable_array& table, const std::string& name, int save_type,
            const typename Kind::value_type& default_value, bool keep_default, bool report, int set_mode) {
    // Created before any branch, so it spans the early returns as well as the store reads below.
    profile_write_batch batch;
    // Set mode 1 skips the name check, the report and keep_default, and writes through
    // global_variables() rather than table, even when table is a dialog's own table.
    if (set_mode == 1) {
        Kind::set(name, default_value, save_type);
        return;
    }
    // The check is evaluated before refuses_bad_name, so it runs for every kind.
    if (!Kind::check(name) && Kind::refuses_bad_name) return;
    if (cl_variable_base* variable = table.lookup(name)) {
        // Read before set_save_type replaces it, because the old save type decides below whether
        // the stored value is loaded.
        bool was_in_profile = is_profile_save_type(variable->save_type());
        variable->set_save_type(save_type);
        if (!keep_default) Kind::set_default(*variable, default_value);
        // A variable that only lived in memory until now takes what the user stored, so
        // its next write cannot put an unset value over the stored one. With nothing
        // stored it keeps its value.
        if (!was_in_profile && is_profile_save_type(variable->save_type()))
            if (auto stored = Kind::stored(name)) Kind::set_value(*variable, *stored);
        // A re-declaration never reports, whatever report says.
        return;
    }
    // Reaching here means the name is new to the table, so make_new_global's precondition holds.
    if (report && save_type != SAVE_GLOBAL) report_global_not_preset(name);
    cl_variable_base* variable = table.make_new_global(name, save_type);
    // With keep_default set, the new variable keeps whatever default make_new_global gave it,
    // while its value still starts from default_value.
    if (!keep_default) Kind::set_default(*variable, default_value);
    // Example: preset_global_int with save type 2, default 5 and 7 stored gives 7; with nothing
    // stored, or with a save type outside the profile types, it gives 5.
    Kind::set_value(*variable, is_profile_save_type(save_type) ? Kind::stored(name).value_or(default_value) : default_value);
}

}  // namespace

void cl_global_variable_array::preset_global_int(const std::string& name, int save_type, int32_t default_value,
                                                 bool keep_default, bool report, int set_mode) {
    preset<int_kind>(*this, name, save_type, default_value, keep_default, report, set_mode);
}

void cl_global_variable_array::preset_global_bool(const std::string& name, int save_type, bool default_value,
                                                  bool keep_default, bool report, int set_mode) {
    // The bool is passed on as 1 or 0 because bool_kind works in int32_t.
    preset<bool_kind>(*this, name, save_type, default_value ? 1 : 0, keep_default, report, set_mode);
}

void cl_global_variable_array::preset_global_String(const std::string& name, int save_type,
                                                    const std::string& default_value, bool keep_default, bool report,
                                                    int set_mode) {
    preset<string_kind>(*this, name, save_type, default_value, keep_default, report, set_mode);
}

void cl_global_variable_array::preset_global_double(const std::string& name, int save_type, double default_value,
                                                    bool keep_default, bool report, int set_mode) {
    preset<double_kind>(*this, name, save_type, default_value, keep_default, report, set_mode);
}

void cl_global_variable_array::preset_global_COLORREF(const std::string& name, int save_type,
                                                      COLORREF default_value, bool keep_default, bool report,
                                                      int set_mode) {
    preset<COLORREF_kind>(*this, name, save_type, default_value, keep_default, report, set_mode);
}
