// Compiling and laying out a dialog beside the time to read and tokenize the same bytes:
// a generated dialog of 1,000 controls, and the largest dialog of the sample plug-in.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "commands/dlg_commands.h"
#include "compile/dlg_dialog_loader.h"
#include "dialogs/dyn_dialog.h"
#include "foundation/files/bws_folders.h"

namespace {

// 100 rows of 10 controls (texts, edit, check and radio boxes, combo boxes with values,
// buttons) and the common OK/Cancel row.
std::string generated_dialog() {
    // The dialog name ab_big matches both the file written under appl/ab/dcl and the name the
    // generated benchmarks pass to the loader.
    std::string text = "ab_big : dialog {\n    label = \"Generated\";\n";
    for (int row = 0; row < 100; ++row) {
        text += "    row {\n";
        for (int i = 0; i < 10; ++i) {
            // n runs from 0 to 999 across 100 rows of 10, and i % 5 picks the control kind, so
            // each row holds two controls of each kind; for example row 3, i = 7 gives n = 37 and
            // kind 2, a check box bound to bbench_37.
            const int n = row * 10 + i;
            const std::string id = std::to_string(n);
            switch (i % 5) {
            case 0: text += "        text { label = \"Label " + id + "\"; }\n"; break;
            case 1:
                text += "        edit_box { label = \"Edit " + id + ":\"; global = \"sbench_" + id +
                        "\"; characters = 8; }\n";
                break;
            case 2: text += "        check_box { label = \"Check " + id + "\"; global = \"bbench_" + id + "\"; }\n"; break;
            case 3:
                text += "        combo_box { global = \"ibench_" + id +
                        "\"; value_table \"One\" = 1; value_table \"Two\" = 2; }\n";
                break;
            default:
                // The fifth kind carries a command that calls dc_set_global_int, which the command
                // table must know when this text compiles.
                text += "        push_button { label = \"Go " + id + "\"; command = dc_set_global_int(\"ibench\", " +
                        id + "); }\n";
            }
        }
        text += "    }\n";
    }
    // The comm_ok_cancel row goes after the 100 rows, before the closing brace of the dialog.
    return text + "    comm_ok_cancel;\n}\n";
}

// Scratch application folder built once, holding the generated dialog under appl/ab/dcl beside a
// copy of the sample's common description under appl/comm/dcl.
struct bench_folder {
    bench_folder() {
        // The dialog commands are in the command table from start-up on.
        add_dialog_commands();
        // mkdtemp replaces the trailing XXXXXX in place, so the pattern must be a writable buffer.
        std::string pattern = (std::filesystem::temp_directory_path() / "lumivane-bench-XXXXXX").string();
        root = mkdtemp(pattern.data());
        std::filesystem::create_directories(root + "/appl/ab/dcl");
        std::filesystem::create_directories(root + "/appl/comm/dcl");
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before any benchmark reads it.
        std::ofstream(root + "/appl/ab/dcl/ab_big.dcl") << generated_dialog();
        std::filesystem::copy_file(sample_folder() + "/appl/comm/dcl/comm_obrn_common.dcl",
                                   root + "/appl/comm/dcl/comm_obrn_common.dcl");
    }
    // Removes the whole scratch tree, which for the static instance happens at program exit.
    ~bench_folder() { std::filesystem::remove_all(root); }
    // The sample benchmarks read this folder directly rather than the scratch copy.
    static std::string sample_folder() { return LUMIVANE_SAMPLE_PLUGIN; }
    std::string root;
};

// A function-local static: built on the first call only and destroyed at exit.
bench_folder& folder() {
    static bench_folder f;
    return f;
}

void compile_and_layout(benchmark::State& state, const std::string& application_folder, const std::string& code,
                        const std::string& name) {
    // Called even by the sample benchmarks so that the dialog commands are registered before any
    // compile.
    folder();
    // Each benchmark sets the override itself, since the one run before it may have pointed it
    // elsewhere.
    application_folder_override() = application_folder;
    for (auto _ : state) {
        // Dialog and loader are made fresh each iteration, so every pass measures a full compile
        // and layout from the file.
        cl_dynamic_dialog dialog(0, code, name);
        cl_dialog_loader loader(&dialog);
        if (loader.load_from_dcl(code, name, "", true) != 0) state.SkipWithError("the dialog did not compile");
        // Reading the laid-out width keeps the compile result from being optimised away.
        benchmark::DoNotOptimize(dialog.template_cx);
    }
}

void read_and_tokenize(benchmark::State& state, const std::string& application_folder, const std::string& code,
                       const std::string& name) {
    folder();
    application_folder_override() = application_folder;
    for (auto _ : state) {
        // A loader without a dialog, used only to open and lex, giving the baseline for the
        // compile above.
        cl_dialog_loader loader(nullptr);
        if (!loader.open_main_file(code, name, "", true)) state.SkipWithError("the file did not open");
        int tokens = 0;
        while (loader.dlg_lex()) ++tokens;
        benchmark::DoNotOptimize(tokens);
    }
}

void generated_compile_and_layout(benchmark::State& state) {
    compile_and_layout(state, folder().root, "ab", "ab_big");
}
void generated_read_and_tokenize(benchmark::State& state) {
    read_and_tokenize(state, folder().root, "ab", "ab_big");
}
void sample_compile_and_layout(benchmark::State& state) {
    compile_and_layout(state, bench_folder::sample_folder(), "sample", "sample_main");
}
void sample_read_and_tokenize(benchmark::State& state) {
    read_and_tokenize(state, bench_folder::sample_folder(), "sample", "sample_main");
}

// All four share the microsecond unit so their times compare directly.
BENCHMARK(generated_compile_and_layout)->Unit(benchmark::kMicrosecond);
BENCHMARK(generated_read_and_tokenize)->Unit(benchmark::kMicrosecond);
BENCHMARK(sample_compile_and_layout)->Unit(benchmark::kMicrosecond);
BENCHMARK(sample_read_and_tokenize)->Unit(benchmark::kMicrosecond);

}  // namespace
