/*
 * Keeps the process-wide table of named global variables, each made on first request with a type
 * chosen by the name's first letter. Getters look a name up or make it without touching the
 * profile store; setters go through find_global, which loads a newly made variable with a profile
 * save type, then mark the variable changed, write it and save it at once. save_all_globals and
 * reset_database_globals walk the whole table inside a profile write batch. Prefix checks trace a
 * debug error on a mismatch; the int getter and setter stop on it, the string getter only for an
 * empty name.
 */
#include "foundation/settings/bws_globals.h"

#include <algorithm>

#include "foundation/settings/bws_profile_batch.h"
#include "foundation/trace/bws_error_out.h"
#include "foundation/trace/bws_trace.h"

namespace {

// An empty name always fails; the message is used as the format with the name as its one argument.
bool check_first_letter(const std::string& name, const char* letters, const char* message) {
    if (!name.empty() && std::string_view(letters).find(name[0]) != std::string_view::npos) return true;
    BWS_TRACE("check_global_name", TRACE_KIND_DEBUG_ERROR)(message, name);
    return false;
}

}  // namespace

bool check_global_name_int(const std::string& name) {
    // Accepts 'b' as well as 'i', matching make_new_global, which makes both kinds integer
    // variables.
    return check_first_letter(name, "ib", "Integer globals should start with 'i': '%s'");
}
bool check_global_name_bool(const std::string& name) {
    return check_first_letter(name, "b", "bool globals should start with 'b': '%s'");
}
bool check_global_name_double(const std::string& name) {
    return check_first_letter(name, "r", "Double globals should start with 'r': %s");
}
bool check_global_name_String(const std::string& name) {
    return check_first_letter(name, "s", "CString globals should start with 's': %s");
}
bool check_global_name_COLORREF(const std::string& name) {
    return check_first_letter(name, "c", "COLORREF globals should start with 'c': %s");
}

void report_global_not_preset(const std::string& name) {
    BWS_TRACE("report_global_not_preset", TRACE_KIND_REPORT)("Global not preset properly: %s", name);
}

// Built on first call; its destructor clears every variable at program exit.
cl_global_variable_array& global_variables() {
    static cl_global_variable_array table;
    return table;
}

// Never creates: an unknown name gives nullptr.
cl_variable_base* get_variable_by_name(const cl_global_variable_array& table, const std::string& name) {
    return table.lookup(name);
}

// ---- the table

cl_global_variable_array::cl_global_variable_array() { map_.reserve(501); }

cl_global_variable_array::~cl_global_variable_array() { remove_all_globals(); }

// The first letter picks the type: 'b' and 'i' integer, 'c' colour, 'p' point, 's' string, and
// anything else, an empty name included, double. The map owns the variable; the returned pointer
// lasts until it is removed. Assigning over a held name would destroy the earlier variable, so
// both callers here call this only after a failed lookup.
cl_variable_base* cl_global_variable_array::make_new_global(const std::string& name, int save_type) {
    std::unique_ptr<cl_variable_base> variable;
    switch (name.empty() ? '\0' : name[0]) {
    case 'b':
    case 'i': variable = std::make_unique<cl_variable_int>(name, save_type, 0); break;
    case 'c': variable = std::make_unique<cl_variable_COLORREF>(name, save_type, 0); break;
    case 'p': variable = std::make_unique<cl_variable_fpt>(name, save_type, fpt{}); break;
    case 's': variable = std::make_unique<cl_variable_string>(name, save_type, ""); break;
    default: variable = std::make_unique<cl_variable_double>(name, save_type, 0.0); break;
    }
    cl_variable_base* made = variable.get();
    map_[name] = std::move(variable);
    return made;
}

cl_variable_base* cl_global_variable_array::lookup(const std::string& name) const {
    auto found = map_.find(name);
    return found == map_.end() ? nullptr : found->second.get();
}

cl_variable_base* cl_global_variable_array::find_global(const std::string& name, int save_type, bool report) {
    if (cl_variable_base* variable = lookup(name)) {
        // A held variable keeps its own save type; a caller's differing OPTION_GLOBAL or
        // OPTION_NON_DATABASE_GLOBAL choice is only traced, and SAVE_UNDEFINED skips the check.
        if (save_type != SAVE_UNDEFINED) {
            int held = variable->save_type();
            auto trace = BWS_TRACE("cl_global_variable_array::find_global", TRACE_KIND_TRACE);
            if ((save_type == OPTION_GLOBAL) != (held == OPTION_GLOBAL))
                trace("OPTION_GLOBAL NOT SET PROPERLY: %s", name);
            else if ((save_type == OPTION_NON_DATABASE_GLOBAL) != (held == OPTION_NON_DATABASE_GLOBAL))
                trace("OPTION_NON_DATABASE_GLOBAL NOT SET PROPERLY: %s", name);
        }
        return variable;
    }
    if (report && save_type != SAVE_GLOBAL)
        BWS_TRACE("cl_global_variable_array::find_global", TRACE_KIND_REPORT)("Global not defined: %s", name);
    cl_variable_base* variable = make_new_global(name, save_type);
    // Only a newly made variable is loaded. A cl_ruby_raise passes through; any other load failure
    // is traced and the variable keeps the default it was made with.
    if (is_profile_save_type(save_type)) {
        try {
            variable->load_global();
        } catch (const cl_ruby_raise&) {
            throw;
        } catch (...) {
            BWS_TRACE("cl_global_variable_array::find_global", TRACE_KIND_REPORT)("Could not load global: %s", name);
        }
    }
    return variable;
}

namespace {

// The getters' look-up: made when missing, nothing read from or written to the profile store.
cl_variable_base* getter_variable(cl_global_variable_array& table, const std::string& name, bool report,
                                  int save_type) {
    // Unlike find_global this never loads, and find_global loads only what it makes, so a profile
    // global first touched here keeps its default.
    if (cl_variable_base* variable = table.lookup(name)) return variable;
    if (report && save_type != SAVE_GLOBAL) report_global_not_preset(name);
    return table.make_new_global(name, save_type);
}

}  // namespace

int32_t cl_global_variable_array::get_global_int(const std::string& name, bool report, int save_type) {
    // Only the int getter refuses a bad prefix, answering 0 without making a variable; the other
    // getters trace and go on.
    if (!check_global_name_int(name)) return 0;
    return getter_variable(*this, name, report, save_type)->get_int_value();
}

bool cl_global_variable_array::get_global_bool(const std::string& name, bool report, int save_type) {
    check_global_name_bool(name);
    return getter_variable(*this, name, report, save_type)->get_int_value() != 0;
}

std::string cl_global_variable_array::get_global_String(const std::string& name, bool report, int save_type) {
    // A failed prefix check stops only an empty name; any other name goes on.
    if (!check_global_name_String(name) && name.empty()) return {};
    return getter_variable(*this, name, report, save_type)->get_string_value();
}

double cl_global_variable_array::get_global_double(const std::string& name, bool report, int save_type) {
    check_global_name_double(name);
    return getter_variable(*this, name, report, save_type)->get_double_value();
}

COLORREF cl_global_variable_array::get_global_COLORREF(const std::string& name, bool report, int save_type) {
    check_global_name_COLORREF(name);
    return getter_variable(*this, name, report, save_type)->get_COLORREF_value();
}

namespace {

template <class Write>
void set_and_save(cl_global_variable_array& table, const std::string& name, int save_type, Write write) {
    // Order: find (loading a new profile global first, so the load cannot override the value),
    // mark changed, write, then save at once.
    cl_variable_base* variable = table.find_global(name, save_type, false);
    variable->mark_changed();
    write(*variable);
    variable->save_global();
}

}  // namespace

void cl_global_variable_array::set_global_int(const std::string& name, int32_t value, int save_type) {
    // A name starting with neither 'i' nor 'b' is traced and left unset.
    if (!check_global_name_int(name)) return;
    set_and_save(*this, name, save_type, [&](cl_variable_base& v) { v.set_variable_value_int(value); });
}

void cl_global_variable_array::set_global_bool(const std::string& name, bool value, int save_type) {
    check_global_name_bool(name);
    set_and_save(*this, name, save_type, [&](cl_variable_base& v) { v.set_variable_value_int(value ? 1 : 0); });
}

void cl_global_variable_array::set_global_String(const std::string& name, const std::string& value, int save_type) {
    check_global_name_String(name);
    // Every reader takes the text as a C string: refused whole rather than cut at the NUL.
    if (value.find('\0') != std::string::npos) {
        BWS_TRACE("set_global_String", TRACE_KIND_ERROR)("Cannot set %s - the text holds a NUL byte", name);
        return;
    }
    set_and_save(*this, name, save_type, [&](cl_variable_base& v) { v.set_variable_value_string(value); });
}

void cl_global_variable_array::set_global_double(const std::string& name, double value, int save_type) {
    check_global_name_double(name);
    set_and_save(*this, name, save_type, [&](cl_variable_base& v) { v.set_variable_value_double(value); });
}

void cl_global_variable_array::set_global_COLORREF(const std::string& name, COLORREF value, int save_type) {
    check_global_name_COLORREF(name);
    set_and_save(*this, name, save_type, [&](cl_variable_base& v) { v.set_variable_value_COLORREF(value); });
}

void cl_global_variable_array::save_all_globals() {
    // Every save happens while this batch object is alive. Only changed variables that are neither
    // SAVE_GLOBAL nor a profile save type are saved here.
    profile_write_batch batch;
    for (auto& [name, variable] : map_) {
        int save_type = variable->save_type();
        if (variable->changed() && save_type != SAVE_GLOBAL && !is_profile_save_type(save_type))
            variable->save_global();
    }
}

// Destroys every variable; pointers from lookup, find_global or make_new_global stop being valid.
void cl_global_variable_array::remove_all_globals() { map_.clear(); }

// SAVE_UNDEFINED for a name the table doesn't hold.
int cl_global_variable_array::get_global_save_type(const std::string& name) const {
    const cl_variable_base* variable = lookup(name);
    return variable ? variable->save_type() : SAVE_UNDEFINED;
}

void cl_global_variable_array::reset_database_globals() {
    profile_write_batch batch;
    for (auto& [name, variable] : map_) {
        int save_type = variable->save_type();
        // Only SAVE_DATABASE and OPTION_GLOBAL variables reset; the rest keep their values.
        if (save_type == SAVE_DATABASE || save_type == OPTION_GLOBAL) variable->reset_global_for_new_database();
    }
}

// In the map's own order; get_sorted_global_names sorts the list.
std::vector<std::string> cl_global_variable_array::names() const {
    std::vector<std::string> list;
    list.reserve(map_.size());
    for (const auto& entry : map_) list.push_back(entry.first);
    return list;
}

// Replaces whatever the caller's vector held.
void get_sorted_global_names(std::vector<std::string>& names) {
    names = global_variables().names();
    std::sort(names.begin(), names.end());
}

// ---- free functions on the module's table

std::string get_global_String(const std::string& name, bool report, int save_type) {
    // Each free function forwards to the module's single table from global_variables().
    return global_variables().get_global_String(name, report, save_type);
}
COLORREF get_global_COLORREF(const std::string& name, bool report, int save_type) {
    return global_variables().get_global_COLORREF(name, report, save_type);
}
void set_global_int(const std::string& name, int32_t value, int save_type) {
    global_variables().set_global_int(name, value, save_type);
}
void set_global_bool(const std::string& name, bool value, int save_type) {
    global_variables().set_global_bool(name, value, save_type);
}
void set_global_String(const std::string& name, const std::string& value, int save_type) {
    global_variables().set_global_String(name, value, save_type);
}
void set_global_double(const std::string& name, double value, int save_type) {
    global_variables().set_global_double(name, value, save_type);
}
void set_global_COLORREF(const std::string& name, COLORREF value, int save_type) {
    global_variables().set_global_COLORREF(name, value, save_type);
}
