/*
 * Opens one DCL source file and hands out its bytes one at a time. open_dcl_file first closes any
 * previous file, then picks the path: the explicit file, or the name resolved below the
 * application's "dcl" folder. It stops on a refused name and opens only a regular file. getc
 * refills a 4096-byte buffer from the open file whenever every buffered byte has been handed out.
 * close drops the file and empties the buffer, so getc returns -1 until another open succeeds.
 */
#include "dcl/dlg_dcl_input.h"

#include <filesystem>

#include "foundation/files/bws_folders.h"
#include "foundation/services/bws_helpers.h"
#include "foundation/trace/bws_trace.h"

namespace {

// The error_code overload reports a missing or unreadable path as false instead of throwing.
bool is_regular_file(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::path(path), ec);
}

}  // namespace

dcl_open_result cl_dcl_input_file::open_dcl_file(const std::string& application_code, const std::string& name,
                                                 const std::string& explicit_file, bool report) {
    close();
    std::string file_name = name;
    // For example "panel" becomes "panel.dcl", while "panel.v2" stays as written, since any "."
    // counts as an extension.
    if (file_name.find('.') == std::string::npos) file_name += ".dcl";
    std::string path;
    if (!explicit_file.empty()) {
        // An explicit file skips folder resolution, so only a NUL byte can refuse it; refusal_ is
        // set on both branches, so refusal() always describes this call.
        refusal_ = holds_nul_byte(explicit_file) ? name_fault::nul_byte : name_fault::none;
        path = explicit_file;
    } else {
        resolved_file_name resolved = resolve_name_below_application_folder("dcl", application_code, file_name, false);
        refusal_ = resolved.fault;
        path = resolved.path;
    }
    if (refusal_ != name_fault::none) return dcl_open_result::refused;
    normalize_path(path);

    // The file moves into file_ only once it has opened, so a failed open leaves is_open() false.
    auto file = std::make_unique<cl_input_file>();
    if (is_regular_file(path) && file->open(path, true)) {
        file_ = std::move(file);
        return dcl_open_result::opened;
    }
    BWS_TRACE("cl_dcl_input_file::open_dcl_file", report ? TRACE_KIND_ERROR : TRACE_KIND_REPORT)(
        "Cannot open DCL input file: %s (appl: %s) dcl: %s", file_name, application_code, path);
    return dcl_open_result::not_found;
}

int cl_dcl_input_file::getc() {
    if (!file_) return -1;
    // position_ == buffered_ also holds right after construction or close, so the first call
    // reads.
    if (position_ == buffered_) {
        buffered_ = file_->read(buffer_.data(), buffer_.size());
        position_ = 0;
        // A zero-byte read ends the file; buffered_ stays 0, so each later call tries to read
        // again and returns -1.
        if (buffered_ == 0) return -1;
    }
    // The buffer holds unsigned char, so a returned byte is 0..255 and never equals the -1 end
    // marker.
    return buffer_[position_++];
}

void cl_dcl_input_file::close() {
    file_.reset();
    buffered_ = position_ = 0;
}
