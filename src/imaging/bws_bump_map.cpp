/*
 * Runs a bump-map tool on an image and waits for it, passing the size saved by the last
 * trimmed-image save as width: and height: words. The two-argument overload uses the tool under
 * the install folder; the other takes any tool path. The tool runs in the application folder, and
 * one that cannot start or outlasts the wait limit is traced and reported as false.
 */
#include "imaging/bws_bump_map.h"

#include "foundation/files/bws_folders.h"
#include "foundation/trace/bws_trace.h"
#include "imaging/bws_external_program.h"
#include "imaging/bws_image_methods.h"

namespace {

const char* const method = "SEXT_calls::dll_call_make_bump_map";

}  // namespace

std::string bump_map_tool() { return get_install_folder() + "/bumpmap/Reliefmaker.exe"; }

bool make_bump_map(const std::string& image, const std::string& bump_map) {
    return make_bump_map(image, bump_map, bump_map_tool());
}

bool make_bump_map(const std::string& image, const std::string& bump_map, const std::string& tool) {
    const std::string folder = get_application_folder();
    const trimmed_size size = last_trimmed_size();
    // A width or height of zero or below stops here, before anything is started.
    if (size.width <= 0 || size.height <= 0) {
        BWS_TRACE(method, TRACE_KIND_ERROR)("ImageSize not set, save Trimmed Image first.");
        return false;
    }
    const std::string width = "width:" + std::to_string(size.width), height = "height:" + std::to_string(size.height);
    // The command line is only shown; the tool gets its words as they are.
    const std::string command_line =
        format_text("\"%s\" \"input:%s\" \"bmfile:%s\" %s %s", tool, image, bump_map, width, height);
    BWS_TRACE(method)("EXEC: %s", command_line);
    // Each word goes as its own argument, so paths with spaces need no quotes; a width of 640
    // becomes "width:640".
    const external_program_run run = run_external_program({tool, "input:" + image, "bmfile:" + bump_map, width, height}, folder);
    if (run.end == external_program_end::not_started) {
        BWS_TRACE(method, TRACE_KIND_ERROR)(
            "File Conversion failure. Process could not be started.\nCould not convert SKP file:\n\nSEXEC: %s\nCMD_LINE: %s",
            tool, command_line);
        return false;
    }
    if (run.end == external_program_end::timed_out) {
        BWS_TRACE(method, TRACE_KIND_ERROR)("The bump-map tool did not finish within %d seconds and was stopped: %s",
                                            run.waited_seconds, command_line);
        return false;
    }
    // A finished run counts as success whatever the tool returned.
    return true;
}
