// One source of DCL characters: the dialog's own file, an included file or the common
// controls file, found below the application folder.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>

#include "foundation/files/bws_files.h"
#include "foundation/files/bws_folders.h"

enum class dcl_open_result { opened, not_found, refused };

class cl_dcl_input_file {
public:
    // The explicit file when given, else the name (".dcl" appended when it holds no ".")
    // in the "dcl" folder of the application code. Only regular files open. A failure is
    // traced as an error with the report flag, as a report without; a refused name (one
    // that leaves the folder, or any name with a NUL byte) is left to the caller, which
    // makes it a DCL error with refusal()'s reason.
    dcl_open_result open_dcl_file(const std::string& application_code, const std::string& name,
                                  const std::string& explicit_file, bool report);
    name_fault refusal() const { return refusal_; }
    // The next byte, or -1 at the end of the file.
    int getc();
    void close();
    bool is_open() const { return file_ != nullptr; }

private:
    std::unique_ptr<cl_input_file> file_;
    std::array<unsigned char, 4096> buffer_{};
    size_t buffered_ = 0;
    size_t position_ = 0;
    name_fault refusal_ = name_fault::none;
};

// An entry of the include stack.
struct cl_dcl_include_file {
    cl_dcl_input_file file;
    std::string name;     // as written in the directive; the file name in messages
    int resume_line = 0;  // where this file goes on when a file it included ends
};
