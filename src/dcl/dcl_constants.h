// The predefined constants of the dialog language: names of integer values that may
// stand wherever an integer may. Filled once at load, read-only afterwards.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>

class cl_constant_table {
public:
    cl_constant_table();
    // Entering a name sets its value.
    void set(const std::string& name, int value) { values_[name] = value; }
    std::optional<int> find(const std::string& name) const;

private:
    std::unordered_map<std::string, int> values_;
};

cl_constant_table& dcl_constants();

// Enters the 47 constants; the load-time construction calls it once. The table also fills
// itself when first reached.
void add_dcl_constants();
