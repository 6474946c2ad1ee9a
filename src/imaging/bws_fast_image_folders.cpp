// Finding a named picture for a fast image: the application's image folder, then the
// common code's; a file that is there but does not load counts as missing.
#include "foundation/trace/bws_trace.h"
#include "imaging/bws_fast_image.h"
#include "imaging/bws_hdr_cache.h"
#include "imaging/bws_image_folders.h"

bool cl_fast_image::load_from_application(const std::string& application_code, const std::string& image_name,
                                          const std::string&, const std::string&) {
    std::string code = application_code;
    for (;;) {
        std::string path = application_image_path(code, image_name);
        if (path.empty()) return false;
        if (!image_folders_blocked(code) && is_readable_file(path)) {
            const bool loaded = path.size() >= 3 && path.compare(path.size() - 3, 3, "hdr") == 0
                                    ? convert_hdr_to_image(path, *this)
                                    : Load(path) >= 0;
            if (loaded) return true;
            BWS_TRACE("cl_fast_image::load_from_application", TRACE_KIND_REPORT)("Cannot load image from disk: %s", path);
        } else {
            trace_image_missing("cl_fast_image::load_from_application", path, code);
        }
        if (code == "comm") break;
        code = "comm";
    }
    BWS_TRACE("cl_fast_image::load_from_application", TRACE_KIND_REPORT)("Image not found: appl: %s image: %s",
                                                                          application_code, image_name);
    return false;
}
