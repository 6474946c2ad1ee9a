// Whether a file can be written, asked before a long operation that will write it.
#include <cstdio>

#include "foundation/files/bws_files.h"
#include "foundation/files/bws_folders.h"
#include "foundation/services/bws_helpers.h"
#include "foundation/files/bws_language.h"
#include "foundation/trace/bws_message_names.h"
#include "foundation/trace/bws_trace.h"

namespace {

// An existing file is opened for appending and closed, so it stays as it was; a file
// that did not exist is created and removed again.
bool can_write(const std::string& path, bool existed) {
    cl_output_file file;
    bool opened = existed ? file.open_for_append(path, true) : file.open(path, OUTPUT_QUIET);
    if (!opened) return false;
    try {
        file.close();
    } catch (const cl_file_error&) {
        return false;
    }
    if (!existed) std::remove(path.c_str());
    return true;
}

bool user_pressed_ok(const std::string& text, const std::string& caption) {
    return do_message_box(text, caption, ui::MB_OKCANCEL) == ui::IDOK;
}

}  // namespace

bool check_file_for_write(const std::string& path, const std::string& label, int ask_overwrite, int retry,
                          int quiet) {
    std::string file = resolve_application_file_name("", "", path);
    bool existed = does_file_exist(file, "", true);
    if (ask_overwrite == 1 && existed &&
        !user_pressed_ok(format_text(translate("File %s already exists. OK to Overwrite?"), name_for_message(path)),
                         format_text(translate("%s file exists"), label)))
        return false;
    if (can_write(file, existed)) return true;
    if (retry != 1) {
        if (!quiet)
            BWS_TRACE("check_file_for_write", TRACE_KIND_ERROR)("Cannot write to %s file: %s", label,
                                                                name_for_message(path));
        return false;
    }
    std::string caption = format_text(translate("Cannot create %s file"), label);
    std::string first_text = translate("Cannot write to ") + label + translate(" file: \n\n'") + name_for_message(path) +
                             translate("'\n\nPerhaps the file is already in use.") +
                             translate("\n\nTry closing the program using it and click OK to retry.");
    if (!user_pressed_ok(first_text, caption)) return false;
    std::string again_text = translate("Still cannot write to file: \n\n'") + name_for_message(path) + translate("'. ") +
                             translate("\n\nYou may need to reboot your computer to clear it.") +
                             translate("\nOr make sure the directory is not read only.") +
                             translate("\n\nClick OK to retry or Cancel to exit.");
    // Every answer but OK ends the loop, so an agent that cannot press OK stops it.
    while (!can_write(file, does_file_exist(file, "", true)))
        if (!user_pressed_ok(again_text, caption)) return false;
    return true;
}
