/*
 * Resolves image names below an application's or the user's folders, tracing refused names under
 * the caller's trace name, and adds a global switch that blocks the folders plus a readability
 * test.
 */
#include "imaging/bws_image_folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include "foundation/files/bws_folders.h"
#include "foundation/settings/bws_globals.h"
#include "foundation/trace/bws_message_names.h"
#include "foundation/trace/bws_trace.h"

namespace {

void report_refused(const char* function_name, name_fault fault, name_base base, const std::string& name,
                    const std::string& folder) {
    // Both the name and the folder pass through name_for_message before they are traced.
    BWS_TRACE(function_name, TRACE_KIND_REPORT)("Image name refused, it %s: %s (%s)", describe_name_fault(fault, base),
                                                name_for_message(name), name_for_message(folder));
}

}  // namespace

std::string application_image_path(const std::string& application_code, const std::string& image_name) {
    // The name is resolved below the "images" folder of the application code.
    resolved_file_name image = resolve_name_below_application_folder("images", application_code, image_name, false);
    if (image.fault != name_fault::none)
        report_refused("application_image_path", image.fault, name_base::application, image_name, application_code);
    return image.path;
}

std::string document_image_path(const std::string& folder, const std::string& file) {
    resolved_file_name image = resolve_name_below_user_folder(folder, file);
    if (image.fault != name_fault::none)
        report_refused("document_image_path", image.fault, name_base::documents, file, folder);
    return image.path;
}

bool image_folders_blocked(const std::string& application_code) {
    int32_t zpl_only = global_variables().get_global_int("iobrn_use_zpl_only", false, SAVE_GLOBAL);
    // Code "test" always passes; any other code is blocked by any non-zero value.
    return application_code != "test" && zpl_only != 0;
}

bool is_readable_file(const std::string& path) {
    struct stat st {};
    // access checks read permission for the real user. Because && short-circuits, stat runs only
    // when that succeeds, and both calls must return 0.
    return ::access(path.c_str(), R_OK) == 0 && ::stat(path.c_str(), &st) == 0;
}

void trace_image_missing(const char* function_name, const std::string& path, const std::string& application_code) {
    // Traced at the default kind rather than as an error.
    BWS_TRACE(function_name)("IMAGE DOES NOT EXIST (yet): %s (%s)", path, application_code);
}
