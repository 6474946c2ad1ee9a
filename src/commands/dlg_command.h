// One run of a dialog command for a dialog and item: its parameters with the placeholders
// filled in, the context text that error reports carry while it runs, and the boundary
// that turns a failing handler into a report and the answer -1.
#pragma once

#include <cstddef>
#include <string>

class cl_dialog_command_line;
class cl_dialog_command_list;
class cl_dialog_item;
class cl_dynamic_dialog;

class cl_dialog_command {
public:
    cl_dialog_command(cl_dialog_command_line* line, cl_dynamic_dialog* dialog, cl_dialog_item* item)
        : line(line), dialog(dialog), item(item) {}

    // The handler's answer; -1 when there is nothing to run or the handler failed.
    int run_command();

    // Parameter n (1-based) with its placeholders filled in, or the default when there is
    // no parameter n. Numbers are read from the start of the text: "12abc" is 12, "abc" 0.
    std::string get_string_parameter(int n, const std::string& default_value = {}) const;
    int get_int_parameter(int n, int default_value = 0) const;
    double get_double_parameter(int n, double default_value = 0.0) const;
    size_t parameter_count() const;
    const std::string& name() const;
    // "(\"p1\", \"p2\")", or "()" without parameters.
    std::string parameter_text() const;

    cl_dialog_command_line* line;
    cl_dynamic_dialog* dialog;
    cl_dialog_item* item;
};

// The command interpreter's run of a list, with its stop rules; add_dialog_commands
// installs it as the command_list_runner.
int run_command_list(const cl_dialog_command_list& list, cl_dynamic_dialog* dialog, cl_dialog_item* item);

// Runs one named command outside any list, with up to two literal parameters, for the
// dialog's first item; the answer is dropped.
void run_dc_command(cl_dynamic_dialog* dialog, const std::string& name, int parameter_count,
                    const std::string& first = {}, const std::string& second = {});
