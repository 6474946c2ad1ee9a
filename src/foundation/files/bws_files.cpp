/*
 * Implements the stdio-backed file classes. Every open resolves the name against the application
 * folder, opens a descriptor through sys::open_regular_file and wraps it in a FILE stream; an
 * object holds at most one stream at a time. Reading strips line ends, failed writes and closes
 * throw cl_file_error, and failed opens are reported through the trace object. The test-write mode
 * writes, closes, re-reads and then reopens the file before handing it back.
 */
#include "foundation/files/bws_files.h"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "foundation/files/bws_folders.h"
#include "foundation/trace/bws_message_names.h"
#include "foundation/trace/bws_trace.h"
#include "platform/sys/file_calls.h"
#include "platform/sys/regular_file.h"

namespace {

constexpr const char* create_failure_advice =
    "\n\nMake sure that the file path exists and that the file is not in use by another program.";

void trace_ini_open(const std::string& path, const char* function_name) {
    if (path.find(".ini") != std::string::npos) BWS_TRACE(function_name)("Opening .ini file: %s", name_for_message(path));
}

}  // namespace

cl_stdio_file::~cl_stdio_file() {
    // Errors from this last close are dropped, since the destructor does not throw; call close()
    // to learn of them.
    if (stream_) std::fclose(stream_);
}

bool cl_stdio_file::open_stream(const std::string& path, const char* mode, std::string& reason) {
    // Reopening an object first closes its current stream, so no earlier stream is left open.
    if (stream_) {
        std::fclose(stream_);
        stream_ = nullptr;
    }
    path_ = path;
    // The first letter of the mode picks the flags: "r" reads, "a" creates and appends, anything
    // else creates and truncates; a "b" changes nothing here.
    const int flags = mode[0] == 'r'   ? O_RDONLY
                      : mode[0] == 'a' ? O_WRONLY | O_CREAT | O_APPEND
                                       : O_WRONLY | O_CREAT | O_TRUNC;
    sys::open_failure failure;
    int fd = sys::open_regular_file(path, flags, 0666, failure);
    if (fd < 0) {
        reason = failure.reason();
        return false;
    }
    // On success the stream owns the descriptor; on failure the descriptor is closed here.
    stream_ = fdopen(fd, mode);
    if (!stream_) {
        reason = std::strerror(errno);
        sys::file_calls_in_use().close(fd);
        return false;
    }
    return true;
}

bool cl_stdio_file::read_string(std::string& line) {
    line.clear();
    if (!stream_) return false;
    char* buffer = nullptr;
    size_t capacity = 0;
    // getline allocates and grows the buffer itself for any line length; the buffer is freed on
    // both paths.
    ssize_t length = getline(&buffer, &capacity, stream_);
    if (length < 0) {
        std::free(buffer);
        return false;
    }
    line.assign(buffer, static_cast<size_t>(length));
    std::free(buffer);
    if (!line.empty() && line.back() == '\n') {
        line.pop_back();
        // The carriage return is removed only right before a line feed, so "a\r\n" gives "a",
        // while a last line "a\r" with no line feed keeps its "\r".
        if (!line.empty() && line.back() == '\r') line.pop_back();
    }
    return true;
}

size_t cl_stdio_file::read(void* buffer, size_t size) {
    if (!stream_) return 0;
    return std::fread(buffer, 1, size, stream_);
}

void cl_stdio_file::write_string(std::string_view text) {
    if (!stream_) throw cl_file_error("File not open for writing: " + name_for_message(path_));
    if (std::fwrite(text.data(), 1, text.size(), stream_) != text.size())
        throw cl_file_error("Cannot write to file: " + name_for_message(path_));
}

void cl_stdio_file::close() {
    if (!stream_) return;
    std::FILE* stream = stream_;
    // The member is cleared before fclose, so even when the close throws, the object counts as
    // closed and the destructor does not close the stream again.
    stream_ = nullptr;
    if (std::fclose(stream) != 0) throw cl_file_error("Cannot write to file: " + name_for_message(path_));
}

bool cl_input_file::open(const std::string& name, bool quiet, const std::string& caller_file, int caller_line) {
    std::string path = resolve_application_file_name("", "", name);
    trace_ini_open(path, "cl_input_file::open");
    std::string reason;
    if (open_stream(path, "r", reason)) return true;
    // This report-level trace is written even when quiet; only the error-level trace depends on
    // quiet.
    BWS_TRACE("cl_input_file::open", TRACE_KIND_REPORT)("File not opened: %s: %s: %s %d", name_for_message(path), reason,
                                                        caller_file, caller_line);
    if (!quiet)
        BWS_TRACE("cl_input_file::open", TRACE_KIND_ERROR)("Cannot open file: '%s' %s: %s %d", name_for_message(path),
                                                           reason, caller_file, caller_line);
    return false;
}

bool cl_input_file::open_binary(const std::string& name, bool quiet, const std::string&, int caller_line) {
    std::string path = resolve_application_file_name("", "", name);
    std::string reason;
    if (open_stream(path, "rb", reason)) return true;
    if (!quiet)
        BWS_TRACE("cl_input_file::open_binary", TRACE_KIND_ERROR)("Cannot open file: %s: %s %d", name_for_message(path),
                                                                  reason, caller_line);
    return false;
}

bool cl_output_file::open(const std::string& name, int mode) {
    std::string path = resolve_application_file_name("", "", name);
    trace_ini_open(path, "cl_output_file::open");
    std::string reason;
    if (!open_stream(path, "w", reason)) {
        // Only mode 0 reports a failure; every other mode fails silently.
        if (mode == OUTPUT_REPORT_FAILURE)
            BWS_TRACE("cl_output_file::open", TRACE_KIND_ERROR)(std::string("Cannot create file: '%s'. ") +
                                                                create_failure_advice, name_for_message(path));
        return false;
    }
    if (mode != OUTPUT_TEST_WRITE) return true;

    // A random number in the text makes it unlikely that stale content from an earlier run matches
    // on read-back.
    std::string written = format_text("TEST DATA: %g", std::rand() / static_cast<double>(RAND_MAX));
    try {
        write_string(written);
        close();
    } catch (const cl_file_error&) {
        BWS_TRACE("cl_output_file::open", TRACE_KIND_ERROR)(
            std::string("Cannot create file: '%s'. Unable to write to, and then re-open file") + create_failure_advice,
            name_for_message(path));
        return false;
    }
    cl_input_file check;
    // The read-back opens quietly, and its failure is reported here as a single message.
    if (!check.open(path, true, "cl_output_file::open", __LINE__)) {
        BWS_TRACE("cl_output_file::open", TRACE_KIND_ERROR)(
            std::string("Cannot create file: '%s'. Unable to write to, and then re-open file") + create_failure_advice,
            name_for_message(path));
        return false;
    }
    std::string read_back;
    check.read_string(read_back);
    if (read_back != written) {
        BWS_TRACE("cl_output_file::open", TRACE_KIND_ERROR)(
            std::string("Cannot create file: '%s'. Unable to write to, and then re-read file") + create_failure_advice,
            name_for_message(path));
        return false;
    }
    check.close();
    // Reopening with truncation discards the test text, so the caller gets an empty file open for
    // writing.
    return open_stream(path, "w", reason);
}

bool cl_output_file::open_for_append(const std::string& name, bool quiet) {
    std::string path = resolve_application_file_name("", "", name);
    std::string reason;
    if (open_stream(path, "a", reason)) return true;
    if (!quiet)
        BWS_TRACE("cl_output_file::open_for_append", TRACE_KIND_ERROR)(
            std::string("Cannot create file: '%s'. ") + create_failure_advice, name_for_message(path));
    return false;
}
