#include "imaging/bws_image_folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include "foundation/files/bws_folders.h"
#include "foundation/settings/bws_globals.h"
#include "foundation/trace/bws_trace.h"

std::string application_image_path(const std::string& application_code, const std::string& image_name) {
    resolved_file_name image = resolve_name_below_application_folder("images", application_code, image_name, false);
    if (image.fault != name_fault::none)
        BWS_TRACE("application_image_path", TRACE_KIND_REPORT)("Image name refused, it %s: %s (%s)",
                                                               describe_name_fault(image.fault),
                                                               shown_file_name(image_name),
                                                               shown_file_name(application_code));
    return image.path;
}

bool image_folders_blocked(const std::string& application_code) {
    int32_t zpl_only = global_variables().get_global_int("iobrn_use_zpl_only", false, SAVE_GLOBAL);
    return application_code != "test" && zpl_only != 0;
}

bool is_readable_file(const std::string& path) {
    struct stat st {};
    return ::access(path.c_str(), R_OK) == 0 && ::stat(path.c_str(), &st) == 0;
}

void trace_image_missing(const char* function_name, const std::string& path, const std::string& application_code) {
    BWS_TRACE(function_name)("IMAGE DOES NOT EXIST (yet): %s (%s)", path, application_code);
}
