#include "dcl/dlg_dcl_input.h"

#include <filesystem>
#include <string_view>

#include "foundation/bws_folders.h"
#include "foundation/bws_helpers.h"
#include "foundation/bws_trace.h"

namespace {

bool has_parent_component(std::string_view path) {
    while (!path.empty()) {
        size_t separator = path.find('/');
        if (path.substr(0, separator) == "..") return true;
        if (separator == std::string_view::npos) break;
        path.remove_prefix(separator + 1);
    }
    return false;
}

bool is_regular_file(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::path(path), ec);
}

}  // namespace

bool dcl_name_leaves_folder(const std::string& application_code, const std::string& name) {
    std::string code = application_code;
    std::string file = name;
    normalize_path(code);
    normalize_path(file);
    if (code.find('/') != std::string::npos || code.find(':') != std::string::npos || code == "..") return true;
    return file.starts_with('/') || file.find(':') != std::string::npos || has_parent_component(file);
}

dcl_open_result cl_dcl_input_file::open_dcl_file(const std::string& application_code, const std::string& name,
                                                 const std::string& explicit_file, bool report) {
    close();
    std::string file_name = name;
    if (file_name.find('.') == std::string::npos) file_name += ".dcl";
    std::string path;
    if (!explicit_file.empty()) {
        path = explicit_file;
    } else {
        if (dcl_name_leaves_folder(application_code, file_name)) return dcl_open_result::refused;
        path = resolve_application_file_name("dcl", application_code, file_name);
    }
    normalize_path(path);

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
    if (position_ == buffered_) {
        buffered_ = file_->read(buffer_.data(), buffer_.size());
        position_ = 0;
        if (buffered_ == 0) return -1;
    }
    return buffer_[position_++];
}

void cl_dcl_input_file::close() {
    file_.reset();
    buffered_ = position_ = 0;
}
