// Load to shown, headless: compile, layout, the window and its controls, the init lists
// and the values into the controls, for the sample plug-in's main dialog and for a
// generated dialog of 1,000 controls. Each shown dialog is closed again outside the
// measured time. Then the picture of the shown main dialog, as a snapshot or a repaint
// draws it.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "commands/dlg_commands.h"
#include "compile/dlg_load_dialog.h"
#include "dcl/dcl_constants.h"
#include "dialogs/dyn_dialog.h"
#include "foundation/files/bws_folders.h"
#include "platform/win/core/painting.h"
#include "platform/win/state_reset.h"

namespace {

// 250 groups of a label, an edit box, a check box and a list entry picker: 1,000 controls.
std::string thousand_controls() {
    std::string text = "ab_many : dialog {\n    label = \"Many\";\n    modeless = 1;\n";
    for (int group = 0; group < 250; ++group) {
        const std::string n = std::to_string(group);
        text += "    row {\n        text { label = \"Field " + n + "\"; }\n";
        text += "        edit_box { global = \"sshow_" + n + "\"; characters = 6; }\n";
        text += "        check_box { label = \"On\"; global = \"bshow_" + n + "\"; }\n";
        text += "        combo_box { global = \"ishow_" + n + "\"; value_table \"A\" = 1; value_table \"B\" = 2; }\n";
        text += "    }\n";
    }
    return text + "}\n";
}

class scratch_application {
public:
    scratch_application() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumivane-show-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
        std::filesystem::copy(std::string(LUMIVANE_SAMPLE_PLUGIN) + "/appl", root_ + "/appl",
                              std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(root_ + "/appl/ab/dcl");
        std::ofstream(root_ + "/appl/ab/dcl/ab_many.dcl") << thousand_controls();
        setenv("XDG_CONFIG_HOME", (root_ + "/config").c_str(), 1);
        application_folder_override() = root_;
        add_dcl_constants();
        // The sample's buttons name dialog commands: without them its description does not load.
        add_dialog_commands();
    }
    ~scratch_application() {
        application_folder_override().clear();
        std::filesystem::remove_all(root_);
    }

private:
    std::string root_;
};

void load_to_shown(benchmark::State& state, const char* name) {
    scratch_application application;
    for (auto _ : state) {
        const cl_dialog_load_result shown = dlg_load_dialog_or_sub(name, 0, "", 1, 0, 0, true);
        if (shown.kind != cl_dialog_load_result::open) {
            state.SkipWithError("the dialog was not shown");
            break;
        }
        state.PauseTiming();
        shown.dialog->DestroyWindow();
        ui::reset();
        state.ResumeTiming();
    }
}

void sample_main_dialog(benchmark::State& state) { load_to_shown(state, "sample_main"); }
BENCHMARK(sample_main_dialog)->Unit(benchmark::kMicrosecond);

void thousand_control_dialog(benchmark::State& state) { load_to_shown(state, "ab_many"); }
BENCHMARK(thousand_control_dialog)->Unit(benchmark::kMillisecond);

void sample_main_picture(benchmark::State& state) {
    scratch_application application;
    const cl_dialog_load_result shown = dlg_load_dialog_or_sub("sample_main", 0, "", 1, 0, 0, true);
    if (shown.kind != cl_dialog_load_result::open) {
        state.SkipWithError("the dialog was not shown");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(ui::render_window(shown.dialog->hwnd()));
    shown.dialog->DestroyWindow();
    ui::reset();
}
BENCHMARK(sample_main_picture)->Unit(benchmark::kMicrosecond);

}  // namespace
