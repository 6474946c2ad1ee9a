// The variable table: variables by name (case-sensitive), made on first use with the
// class that the first letter of the name asks for, read and written with conversion,
// declared (preset) with a save type and a default. Variables of save types 2 and 5 are
// written to the profile store at every write and read back when they are declared or
// first met by a write.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/settings/bws_variables.h"

class cl_global_variable_array {
public:
    cl_global_variable_array();
    virtual ~cl_global_variable_array();
    cl_global_variable_array(const cl_global_variable_array&) = delete;
    cl_global_variable_array& operator=(const cl_global_variable_array&) = delete;

    // Callers call it only for names that are not in the table.
    cl_variable_base* make_new_global(const std::string& name, int save_type);
    cl_variable_base* lookup(const std::string& name) const;
    cl_variable_base* find_global(const std::string& name, int save_type, bool report);

    int32_t get_global_int(const std::string& name, bool report = true, int save_type = SAVE_UNDEFINED);
    bool get_global_bool(const std::string& name, bool report = true, int save_type = SAVE_UNDEFINED);
    std::string get_global_String(const std::string& name, bool report = true, int save_type = SAVE_UNDEFINED);
    double get_global_double(const std::string& name, bool report = true, int save_type = SAVE_UNDEFINED);
    COLORREF get_global_COLORREF(const std::string& name, bool report = true, int save_type = SAVE_UNDEFINED);

    void set_global_int(const std::string& name, int32_t value, int save_type = SAVE_UNDEFINED);
    void set_global_bool(const std::string& name, bool value, int save_type = SAVE_UNDEFINED);
    void set_global_String(const std::string& name, const std::string& value, int save_type = SAVE_UNDEFINED);
    void set_global_double(const std::string& name, double value, int save_type = SAVE_UNDEFINED);
    void set_global_COLORREF(const std::string& name, COLORREF value, int save_type = SAVE_UNDEFINED);

    // Declarations. Set mode 1 is the setter of the same kind on global_variables().
    void preset_global_int(const std::string& name, int save_type, int32_t default_value, bool keep_default,
                           bool report, int set_mode);
    void preset_global_bool(const std::string& name, int save_type, bool default_value, bool keep_default,
                            bool report, int set_mode);
    void preset_global_String(const std::string& name, int save_type, const std::string& default_value,
                              bool keep_default, bool report, int set_mode);
    void preset_global_double(const std::string& name, int save_type, double default_value, bool keep_default,
                              bool report, int set_mode);
    void preset_global_COLORREF(const std::string& name, int save_type, COLORREF default_value, bool keep_default,
                                bool report, int set_mode);

    void save_all_globals();
    void remove_all_globals();
    int get_global_save_type(const std::string& name) const;
    // Every variable of save type 3 or 4 goes back to its default.
    void reset_database_globals();

    std::vector<std::string> names() const;
    size_t size() const { return map_.size(); }

private:
    std::unordered_map<std::string, std::unique_ptr<cl_variable_base>> map_;
};

// A dialog's own variables: the same form as the module's table.
class cl_local_variable_array : public cl_global_variable_array {};

// The module's one table.
cl_global_variable_array& global_variables();

cl_variable_base* get_variable_by_name(const cl_global_variable_array& table, const std::string& name);

bool check_global_name_int(const std::string& name);
bool check_global_name_bool(const std::string& name);
bool check_global_name_double(const std::string& name);
bool check_global_name_String(const std::string& name);
bool check_global_name_COLORREF(const std::string& name);

void report_global_not_preset(const std::string& name);

// The names of global_variables() in byte order.
void get_sorted_global_names(std::vector<std::string>& names);

// Free functions on global_variables().
std::string get_global_String(const std::string& name, bool report = true, int save_type = SAVE_UNDEFINED);
COLORREF get_global_COLORREF(const std::string& name, bool report = true, int save_type = SAVE_UNDEFINED);
void set_global_int(const std::string& name, int32_t value, int save_type = SAVE_UNDEFINED);
void set_global_bool(const std::string& name, bool value, int save_type = SAVE_UNDEFINED);
void set_global_String(const std::string& name, const std::string& value, int save_type = SAVE_UNDEFINED);
void set_global_double(const std::string& name, double value, int save_type = SAVE_UNDEFINED);
void set_global_COLORREF(const std::string& name, COLORREF value, int save_type = SAVE_UNDEFINED);
