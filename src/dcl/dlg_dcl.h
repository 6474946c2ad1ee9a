// The loader of one compile: it feeds the scanner from the dialog's own file, its includes
// and the common controls file, carries out the preprocessor directives, records the DCL
// errors with their file and line, and judges the load. What the description builds is
// left to a derived loader through the builder actions below (the dialog loader in
// src/compile builds a dialog; tests watch the calls).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dcl/dcl_data.h"
#include "dcl/dlg_dcl_input.h"
#include "dcl/dlg_lex.h"

// Where attribute assignments go: the current item's record and switches; both null when
// there is no current item or a dialog other than the requested one is being read.
struct cl_dcl_attribute_target {
    cl_dcl_data* data = nullptr;
    cl_dcl_window_flags* flags = nullptr;
};

class cl_dcl_loader : public dlg__scan {
public:
    // Includes deeper than this are a DCL error, so a file that includes itself ends.
    static constexpr size_t include_depth_limit = 32;
    static constexpr int error_limit = 10;

    // Becomes the current loader; the one it replaces is current again when it goes, so
    // a load nested in another leaves the outer loader in place.
    cl_dcl_loader();
    ~cl_dcl_loader() override;

    // Compiles the requested dialog of the file into `dialog` and completes its item tree
    // (includes, skip conditions, layout, preparation). 0 when the dialog was found and no
    // DCL error was counted; -1 otherwise, with one report.
    int load_from_dcl(const std::string& application_code, const std::string& dialog_name,
                      const std::string& explicit_file, bool report);

    // Opens the dialog's own file and makes it the current input; false when it did not
    // open (reported here).
    bool open_main_file(const std::string& application_code, const std::string& dialog_name,
                        const std::string& explicit_file, bool report);
    // Opens the dialog's file and parses it with its includes and the common controls
    // file. -1 when the file did not open or the compile was abandoned (both reported
    // here); 0 when the parse ran to its end, and the error count tells how it went.
    int parse_dcl_files(const std::string& application_code, const std::string& dialog_name,
                        const std::string& explicit_file, bool report);

    // Records one DCL error with the current file and line; the eleventh abandons the compile.
    void dlg_error(const std::string& message);
    void dlg_error_with_text(const std::string& message, const std::string& text);

    // The builder: what the parser and the load ask of a derived loader, at the moments
    // the grammar fixes.
    virtual void dcl_start_dialog(const std::string& name) = 0;
    virtual void dcl_start_template(const std::string& name, const std::string& base_name, int control_row) = 0;
    virtual void dcl_start_control(int control_row, const std::string& name) = 0;
    virtual void dcl_end_control() = 0;
    virtual void dcl_add_value(const std::string& name, int value, bool filtered, int filter) = 0;
    virtual int dcl_start_command_list(int command_row) = 0;
    virtual int dcl_start_command(const std::string& command_name, const std::string& local_variable) = 0;
    virtual void dcl_add_parameter(const std::string& text, int kind) = 0;
    virtual void dcl_end_command() = 0;
    virtual void dcl_end_command_list() = 0;
    virtual cl_dcl_attribute_target dcl_attribute_target() = 0;
    // The load names the requested dialog before the parse; after a parse that ran to its
    // end (inside the compile's exception arms, so its DCL errors join the report) the
    // builder completes what it built; the verdict asks whether the dialog was read.
    virtual void dcl_request_dialog(const std::string& application_code, const std::string& dialog_name) = 0;
    virtual void dcl_complete_dialog() = 0;
    virtual bool dcl_dialog_found() const = 0;
    // Whether the command table was filled at start-up; the parser warns when it was not.
    virtual bool dcl_command_table_built();

    // Attribute setters; each does nothing without a target.
    virtual void dcl_set_int(int row, int value);
    virtual void dcl_set_double(int row, double value);
    virtual void dcl_set_string(int row, const std::string& text);

    std::string application_code;
    std::string main_file_name;     // the explicit file of the request; empty otherwise
    std::string current_file_name;  // the name messages give for the current input
    std::string define_string;      // words defined so far, separated by single blanks
    std::vector<int> condition_stack;
    int error_count = 0;
    std::string error_text;

protected:
    int dlg_getc() override;
    int dlg_wrap() override;
    void dlg_message_text(const std::string& text) override;
    void dcl_include(const std::string& text) override;
    void dcl_define(const std::string& text) override;
    int dcl_ifdef(const std::string& text) override;
    void dcl_endif(const std::string& text) override;
    // Through the command table, so every "rb_" word read enters the table.
    bool dcl_is_command(const std::string& word) override;

private:
    void close_inputs();
    void refuse_name(const std::string& name, name_fault fault);

    cl_dcl_loader* previous_loader_;
    std::string dialog_name_;
    cl_dcl_input_file main_file_;
    cl_dcl_input_file common_file_;
    bool common_file_done_ = false;
    std::vector<std::unique_ptr<cl_dcl_include_file>> include_stack_;
    cl_dcl_input_file* current_input_ = nullptr;
    // The file that holds the outermost open include (the main or the common file), and
    // where each goes on once its includes have ended.
    cl_dcl_input_file* include_base_ = nullptr;
    int main_resume_line_ = 0;
    int common_resume_line_ = 0;
};

// The loader of the compile in progress; the scanner, the parser's actions and the
// building steps reach it through this pointer.
extern cl_dcl_loader* current_dcl_loader;

// Records one DCL error in the loader in progress; traced as an error when there is none.
void dlg_error(const std::string& message);

// The file name that messages give for the common controls file.
extern const char* const dcl_common_file_name;
