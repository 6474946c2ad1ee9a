// Parsed commands of an item event: a list of command lines, each a name and its
// parameters, in the order the description gives them.
#pragma once

#include <memory>
#include <string>
#include <vector>

struct cl_dcl_parameter {
    std::string text;
    int kind = 1;  // 1 literal, 2 name of a local variable
};

class cl_dialog_command_line {
public:
    explicit cl_dialog_command_line(std::string name) : name(std::move(name)) {}

    std::string name;
    std::vector<std::unique_ptr<cl_dcl_parameter>> parameters;
};

class cl_dialog_command_list {
public:
    bool empty() const { return lines.empty(); }
    size_t size() const { return lines.size(); }

    std::vector<std::unique_ptr<cl_dialog_command_line>> lines;
};
