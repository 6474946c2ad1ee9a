// The loader that builds a dialog: the parser's actions make the requested dialog's item
// tree, its control templates and command lists, and after the parse the tree is completed
// (includes, skip conditions, layout, preparation).
#pragma once

#include <string>
#include <vector>

#include "dcl/dlg_dcl.h"

class cl_dialog_command_line;
class cl_dialog_command_list;
class cl_dialog_item;
class cl_dynamic_dialog;

class cl_dialog_loader : public cl_dcl_loader {
public:
    // The dialog stays the caller's; the load fills it.
    explicit cl_dialog_loader(cl_dynamic_dialog* dialog) : dialog(dialog) {}

    void dcl_start_dialog(const std::string& name) override;
    void dcl_start_template(const std::string& name, const std::string& base_name, int control_row) override;
    void dcl_start_control(int control_row, const std::string& name) override;
    void dcl_end_control() override;
    void dcl_add_value(const std::string& name, int value, bool filtered, int filter) override;
    int dcl_start_command_list(int command_row) override;
    int dcl_start_command(const std::string& command_name, const std::string& local_variable) override;
    void dcl_add_parameter(const std::string& text, int kind) override;
    void dcl_end_command() override;
    void dcl_end_command_list() override;
    cl_dcl_attribute_target dcl_attribute_target() override;
    void dcl_request_dialog(const std::string& application_code, const std::string& dialog_name) override;
    void dcl_complete_dialog() override;
    bool dcl_dialog_found() const override;

    cl_dynamic_dialog* dialog;
    cl_dialog_item* current_item = nullptr;
    cl_dialog_command_list* current_command_list = nullptr;
    cl_dialog_command_line* current_command_line = nullptr;
    // Set when the description held the requested dialog's header.
    bool dialog_found = false;
    // Set while a dialog other than the requested one, or a misplaced template, is read.
    bool skipping = false;
    // Open blocks of the requested dialog or the current template; entry 0 is its root.
    int level = 0;
    std::vector<cl_dialog_item*> level_stack;

protected:
    bool dcl_is_local_variable(const std::string& word) override;
};
