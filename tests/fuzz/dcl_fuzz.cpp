// libFuzzer target over the DCL front end: preprocessor, scanner and parser. Each input is
// the dialog's own file; it may include a fixed include file, itself, or the common file.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dcl/dcl_constants.h"
#include "dcl/dlg_dcl.h"
#include "foundation/files/bws_folders.h"
#include "foundation/trace/bws_trace.h"

namespace {

// Builds nothing, but keeps a record per item so the attribute setters do their work.
class fuzz_loader : public cl_dcl_loader {
public:
    // Each dialog, template or control start adds a record, so attribute setters that follow write
    // into the newest one.
    void dcl_start_dialog(const std::string&) override { items_.emplace_back(); }
    void dcl_start_template(const std::string&, const std::string&, int) override { items_.emplace_back(); }
    void dcl_start_control(int, const std::string&) override { items_.emplace_back(); }
    void dcl_end_control() override {}
    void dcl_add_value(const std::string&, int, bool, int) override {}
    int dcl_start_command_list(int) override { return 0; }
    int dcl_start_command(const std::string&, const std::string&) override { return 0; }
    void dcl_add_parameter(const std::string&, int) override {}
    void dcl_end_command() override {}
    void dcl_end_command_list() override {}
    // Before any start this gives an empty target. Otherwise it points into the last record, and
    // those pointers hold only until the next start, because emplace_back may move the vector's
    // records.
    cl_dcl_attribute_target dcl_attribute_target() override {
        if (items_.empty()) return {};
        return {&items_.back().data, &items_.back().flags};
    }
    void dcl_request_dialog(const std::string&, const std::string&) override {}
    void dcl_complete_dialog() override {}
    bool dcl_dialog_found() const override { return false; }
    bool dcl_command_table_built() override { return true; }
    // Only words beginning "dc_" or "rb_" count as commands, and only "lv" as a local variable, so
    // inputs can reach both the command and the variable branches.
    bool dcl_is_command(const std::string& word) override { return word.starts_with("dc_") || word.starts_with("rb_"); }
    bool dcl_is_local_variable(const std::string& word) override { return word == "lv"; }

private:
    struct item {
        cl_dcl_data data;
        cl_dcl_window_flags flags;
    };
    std::vector<item> items_;
};

std::string make_application_folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lumivane-dcl-fuzz-XXXXXX").string();
    std::string root = mkdtemp(pattern.data());
    std::filesystem::create_directories(root + "/appl/ab/dcl");
    std::filesystem::create_directories(root + "/appl/comm/dcl");
    // The include file ends inside an "#ifdef modal", the name that each run sets as
    // define_string, so the conditional is still open when that file ends.
    std::ofstream(root + "/appl/ab/dcl/inc.dcl") << "box : check_box { label = \"x\"; }\n#ifdef modal\n";
    std::ofstream(root + "/appl/comm/dcl/comm_obrn_common.dcl") << "common : text { width = 3; }\n";
    application_folder_override() = root;
    add_dcl_constants();
    // Traces are switched on, release builds included, so the tracing calls that the parser
    // reaches do their work.
    tracing_enabled = true;
    trace_settings.show_traces_in_release = true;
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Being static, the folder and its fixed files are made once per process and shared by all
    // runs.
    static const std::string root = make_application_folder();
    // Each input replaces the dialog file whole, in binary, so no bytes from an earlier run
    // remain.
    std::ofstream(root + "/appl/ab/dcl/ab_fuzz.dcl", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    fuzz_loader loader;
    loader.define_string = "modal";
    loader.parse_dcl_files("ab", "ab_fuzz", "", true);
    return 0;
}
