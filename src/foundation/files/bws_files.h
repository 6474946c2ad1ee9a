// The text files of the library: dialog descriptions, menu files, translation files, the
// log. A bare name lies below the application folder; failures are reported through the
// trace object; a file closes itself when its object goes.
#pragma once

#include <cstdio>
#include <source_location>
#include <stdexcept>
#include <string>
#include <string_view>

#include "foundation/trace/bws_format.h"

// A write or close that did not reach the file (a full disk, an I/O error).
class cl_file_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Text form: lines end with a line feed when written; reading strips a line feed and the
// carriage return before it, so files made on Windows read the same.
class cl_stdio_file {
public:
    cl_stdio_file() = default;
    virtual ~cl_stdio_file();
    cl_stdio_file(const cl_stdio_file&) = delete;
    cl_stdio_file& operator=(const cl_stdio_file&) = delete;

    bool is_open() const { return stream_ != nullptr; }
    const std::string& file_path() const { return path_; }

    // The next line without its line end; false at the end of the file.
    bool read_string(std::string& line);
    // Up to size bytes; answers how many were read.
    size_t read(void* buffer, size_t size);
    // The text unchanged (no line end added). Throws cl_file_error when it was not written.
    void write_string(std::string_view text);
    // Throws cl_file_error when buffered text could not be written out.
    void close();

protected:
    // Opens with an fopen mode ("r", "rb", "w", "a") a regular file, or for a write one that
    // is missing; anything else is refused without waiting. False with the platform's text
    // for the failure in reason.
    bool open_stream(const std::string& path, const char* mode, std::string& reason);

private:
    std::FILE* stream_ = nullptr;
    std::string path_;
};

class cl_input_file : public cl_stdio_file {
public:
    // Reports a failure (unless quiet) with the caller's source file and line.
    bool open(const std::string& name, bool quiet, const std::string& caller_file, int caller_line);
    bool open(const std::string& name, bool quiet = false,
              const std::source_location& where = std::source_location::current()) {
        return open(name, quiet, where.file_name(), static_cast<int>(where.line()));
    }
    bool open_binary(const std::string& name, bool quiet, const std::string& caller_file, int caller_line);
    bool open_binary(const std::string& name, bool quiet = false,
                     const std::source_location& where = std::source_location::current()) {
        return open_binary(name, quiet, where.file_name(), static_cast<int>(where.line()));
    }

    // Takes the first CSV field off line (which keeps the rest) and answers it trimmed.
    static std::string read_field_csv(std::string& line, char delimiter);
};

// Modes of cl_output_file::open.
enum output_open_mode : int {
    OUTPUT_REPORT_FAILURE = 0,  // a failure shows the error dialog
    OUTPUT_QUIET = 1,           // any mode but 0 fails silently
    OUTPUT_TEST_WRITE = 3,      // quiet, and the file is written and read back first
};

class cl_output_file : public cl_stdio_file {
public:
    // Creates the file, truncating an old one.
    bool open(const std::string& name, int mode = OUTPUT_REPORT_FAILURE);
    // Creates the file when missing and keeps what it holds.
    bool open_for_append(const std::string& name, bool quiet);

    template <class... A>
    void write_formatted(std::string_view format, const A&... args) {
        write_string(format_text(format, args...));
    }

    // Writes one CSV field, preceded by the delimiter unless it is the first of its line.
    void write_field_csv(const std::string& field, bool first, char delimiter);
};

// A field as the CSV writer puts it: quotes doubled, line feeds and carriage returns as the
// escapes the reader knows, and the whole between quotes when it held a quote or a line
// end, holds the delimiter, or begins or ends with a blank.
std::string format_field_csv(const std::string& field, char delimiter);

// Whether a file can be written at path, asking the user as the flags say (1: ask before
// overwriting an existing file; 1: offer to retry; non-zero: report nothing). An existing
// file is left as it was; only a file that the check itself created is removed again.
bool check_file_for_write(const std::string& path, const std::string& label, int ask_overwrite, int retry,
                          int quiet);
