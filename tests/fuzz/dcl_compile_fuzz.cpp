// libFuzzer target over the whole compile: parse, includes and templates, skip conditions,
// layout and preparation. The input is the dialog's own file; the first dialog header in
// it names the dialog that is built, so the completing steps run on most inputs.
#include <stdlib.h>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "commands/dlg_commands.h"
#include "compile/dlg_dialog_loader.h"
#include "dcl/dlg_command_table.h"
#include "dialogs/dyn_dialog.h"
#include "foundation/files/bws_folders.h"
#include "foundation/trace/bws_trace.h"

namespace {

std::string make_application_folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lumivane-dcl-compile-fuzz-XXXXXX").string();
    std::string root = mkdtemp(pattern.data());
    std::filesystem::create_directories(root + "/appl/ab/dcl");
    std::filesystem::create_directories(root + "/appl/comm/dcl");
    std::ofstream(root + "/appl/ab/dcl/inc.dcl") << "box : check_box { label = \"x\"; }\nrows : row { box; text { } }\n";
    std::ofstream(root + "/appl/comm/dcl/comm_obrn_common.dcl")
        << "comm_ok_cancel : button_row { retirement_button { sid = \"IDOK\"; } }\nloop : column { loop; }\n";
    application_folder_override() = root;
    add_dialog_commands();
    return root;
}

// The identifier before the first ": dialog", else "ab_fuzz".
std::string requested_name(const std::string& text) {
    const size_t header = text.find(": dialog");
    if (header == std::string::npos) return "ab_fuzz";
    size_t end = header;
    while (end > 0 && text[end - 1] == ' ') --end;
    size_t start = end;
    while (start > 0 && (std::isalnum(static_cast<unsigned char>(text[start - 1])) || text[start - 1] == '_')) --start;
    const std::string name = text.substr(start, end - start);
    return name.starts_with("ab_") && name.size() < 64 ? name : "ab_fuzz";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string root = make_application_folder();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string name = requested_name(text);
    const std::string path = root + "/appl/ab/dcl/" + name + ".dcl";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    dcl_moveable_defaults() = {};
    cl_dynamic_dialog dialog(0, "ab", name);
    cl_dialog_loader loader(&dialog);
    loader.load_from_dcl("ab", name, "", true);
    std::filesystem::remove(path);
    return 0;
}
