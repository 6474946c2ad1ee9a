// The identity of the product the library serves, the fixed table of the family's
// products it is selected from, the library's own build identity, and the text macros
// ("%APP%", "%VER%" ...) that fill the identity into dialog texts.
#pragma once

#include <array>
#include <ctime>
#include <string>

struct cl_application_data {
    cl_application_data();
    // Copies every field except the host version, which the target keeps.
    cl_application_data& operator=(const cl_application_data& other);
    cl_application_data(const cl_application_data&) = default;

    int appl_number = 0;
    std::string product_name;
    std::string application_name;
    std::string relative_application_folder;
    std::string application_folder;
    std::string developer_folder;
    std::string version;
    std::string version_date;
    std::string build;
    std::string extension;
    std::string vendor;
    std::string web_address;
    std::string logo;
    std::string setup_tabs_dialog;
    std::string product_code;
    std::string release_code;
    std::string host_version;
    std::string copyright;

    // Works on a copy of text; refreshes this record's version and version date.
    std::string expand_text_macros(const std::string& text);
    // The build code read as a date, in the long form; made once. Throws
    // std::invalid_argument for a build code that is no date.
    std::string get_version_date();
};

void set_vendor_defaults(cl_application_data& record);

class cl_application_table {
public:
    static constexpr int row_count = 34;

    bool get_application_data(int row);
    bool select_application_by_name(const std::string& name, bool report);
    void fill_table();
    const cl_application_data& row(int n) const { return rows_.at(static_cast<size_t>(n)); }

private:
    void ensure_filled();

    std::array<cl_application_data, row_count> rows_;
    bool filled_ = false;
};

// The record of the active product.
cl_application_data& current_application();
cl_application_table& application_table();

bool has_text_macro(const std::string& text);
std::string make_upper(std::string text);

std::string get_build_code();
std::string get_version_string();
std::string get_product_name();
std::time_t get_build_time();
