// The variable table and the profile store: look-ups by name, conversions, profile
// variables written through one after another and gathered in one piece of work, and the
// OK of a dialog of 300 profile values (into a scratch application-data folder).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "commands/dlg_commands.h"
#include "compile/dlg_load_dialog.h"
#include "dcl/dcl_constants.h"
#include "dialogs/dyn_dialog.h"
#include "foundation/files/bws_folders.h"
#include "foundation/settings/bws_globals.h"
#include "foundation/settings/bws_profile.h"
#include "foundation/settings/bws_profile_batch.h"
#include "platform/win/agent/user_script.h"
#include "platform/win/dialogs/dialog_player.h"
#include "platform/win/state_reset.h"

namespace {

std::vector<std::string> names(const char* prefix, int count) {
    std::vector<std::string> list;
    for (int i = 0; i < count; ++i) list.push_back(prefix + std::to_string(i));
    return list;
}

void memory_int_set_get(benchmark::State& state) {
    cl_global_variable_array table;
    auto list = names("ibench_", 1000);
    for (const auto& name : list) table.preset_global_int(name, SAVE_GLOBAL, 0, false, false, 0);
    size_t i = 0;
    for (auto _ : state) {
        const std::string& name = list[i++ % list.size()];
        table.set_global_int(name, static_cast<int32_t>(i));
        benchmark::DoNotOptimize(table.get_global_int(name));
    }
}
BENCHMARK(memory_int_set_get);

void memory_string_set_get(benchmark::State& state) {
    cl_global_variable_array table;
    auto list = names("sbench_", 1000);
    for (const auto& name : list) table.preset_global_String(name, SAVE_GLOBAL, "", false, false, 0);
    size_t i = 0;
    for (auto _ : state) {
        const std::string& name = list[i++ % list.size()];
        table.set_global_String(name, "C:/Users/someone/Documents/Renderings");
        benchmark::DoNotOptimize(table.get_global_String(name));
    }
}
BENCHMARK(memory_string_set_get);

// Profile variables in a fresh profile, declared and set: each set on disk when it returns
// (as one call of the library each writes it), or gathered as one call that sets them all
// writes them. The declarations are timed or not.
void set_in_fresh_profile(benchmark::State& state, int count, bool declarations_timed, bool in_one_call) {
    char scratch[] = "/tmp/lumivane-bench-XXXXXX";
    setenv("XDG_CONFIG_HOME", mkdtemp(scratch), 1);
    auto list = names("iprofile_", count);
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(profile_file_path("Profile"));
        cl_global_variable_array table;
        auto declare = [&] {
            for (const auto& name : list) table.preset_global_int(name, SAVE_PROFILE, 0, false, false, 0);
        };
        if (!declarations_timed) declare();
        state.ResumeTiming();
        std::optional<profile_write_batch> call;
        if (in_one_call) call.emplace();
        if (declarations_timed) declare();
        int32_t n = 0;
        for (const auto& name : list) table.set_global_int(name, ++n);
    }
    state.SetItemsProcessed(state.iterations() * count);
    std::filesystem::remove_all(scratch);
}

// 1,000 profile variables set one after another, each written through to Profile.ini.
void profile_thousand_set(benchmark::State& state) { set_in_fresh_profile(state, 1000, false, false); }
BENCHMARK(profile_thousand_set)->Unit(benchmark::kMillisecond)->Iterations(3);

// A profile that holds 10,000 keys, written before the run, as a long-used one is.
std::vector<std::string> stored_profile(const std::string& folder) {
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    auto list = names("iprofile_", 10000);
    std::string text = "[Globals]\n";
    for (size_t i = 0; i < list.size(); ++i) text += list[i] + "=" + std::to_string(i) + "\n";
    std::string path = profile_file_path("Profile");
    std::ofstream(path, std::ios::binary) << text;
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) - std::chrono::hours(1));
    return list;
}

// Declaring all 10,000 profile variables: each reads its stored value.
void profile_declare_ten_thousand(benchmark::State& state) {
    char scratch[] = "/tmp/lumivane-bench-XXXXXX";
    auto list = stored_profile(mkdtemp(scratch));
    for (auto _ : state) {
        cl_global_variable_array table;
        for (const auto& name : list) table.preset_global_int(name, SAVE_PROFILE, 0, false, false, 0);
        benchmark::DoNotOptimize(table.get_global_int(list.back()));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(list.size()));
    std::filesystem::remove_all(scratch);
}
BENCHMARK(profile_declare_ten_thousand)->Unit(benchmark::kMillisecond);

// Setting one profile variable among 10,000 stored keys: one rewrite of the file.
void profile_set_at_ten_thousand(benchmark::State& state) {
    char scratch[] = "/tmp/lumivane-bench-XXXXXX";
    auto list = stored_profile(mkdtemp(scratch));
    cl_global_variable_array table;
    table.preset_global_int("iprofile_5000", SAVE_PROFILE, 0, false, false, 0);
    int32_t n = 0;
    for (auto _ : state) table.set_global_int("iprofile_5000", ++n);
    std::filesystem::remove_all(scratch);
}
BENCHMARK(profile_set_at_ten_thousand)->Unit(benchmark::kMillisecond);

void profile_declare_and_set_ten_thousand_each_written(benchmark::State& state) {
    set_in_fresh_profile(state, 10000, true, false);
}
BENCHMARK(profile_declare_and_set_ten_thousand_each_written)->Unit(benchmark::kMillisecond)->Iterations(1);

void profile_declare_and_set_ten_thousand_in_one_call(benchmark::State& state) {
    set_in_fresh_profile(state, 10000, true, true);
}
BENCHMARK(profile_declare_and_set_ten_thousand_in_one_call)->Unit(benchmark::kMillisecond)->Iterations(3);

// A dialog of 300 edit boxes bound to profile variables (text, whole number, number), each
// typed into: the time of its OK, which takes the values back and writes the profile.
void dialog_ok_of_three_hundred_profile_values(benchmark::State& state) {
    char scratch[] = "/tmp/lumivane-bench-XXXXXX";
    const std::string root = mkdtemp(scratch);
    setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
    std::filesystem::copy(std::string(LUMIVANE_SAMPLE_PLUGIN) + "/appl", root + "/appl",
                          std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(root + "/appl/ab/dcl");
    application_folder_override() = root;
    add_dcl_constants();
    add_dialog_commands();
    const char kinds[] = {'s', 'i', 'r'};
    std::string dcl = "ab_values : dialog { label = \"Values\"; modeless = 1;\n";
    std::vector<std::string> typing;
    for (int i = 0; i < 300; ++i) {
        const std::string n = std::to_string(i);
        const std::string name = std::string(1, kinds[i % 3]) + "ab_v" + n;
        if (i % 30 == 0) dcl += i == 0 ? "row { column {\n" : "} column {\n";
        dcl += "edit_box { label = \"V" + n + ":\"; global = \"" + name + "\"; characters = 8; }\n";
        typing.push_back("type \"V" + n + ":\" \"" + std::to_string(i * 7));
        if (name[0] == 's') global_variables().preset_global_String(name, SAVE_PROFILE, "", false, false, 0);
        if (name[0] == 'i') global_variables().preset_global_int(name, SAVE_PROFILE, 0, false, false, 0);
        if (name[0] == 'r') global_variables().preset_global_double(name, SAVE_PROFILE, 0, false, false, 0);
    }
    std::ofstream(root + "/appl/ab/dcl/ab_values.dcl") << dcl + "} }\n}\n";
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const cl_dialog_load_result shown = dlg_load_dialog_or_sub("ab_values", 0, "", 1, 0, 0, true);
        if (shown.kind != cl_dialog_load_result::open) {
            state.SkipWithError("the dialog was not shown");
            break;
        }
        // New values each round, so that the OK has something to write.
        ++round;
        for (const std::string& line : typing)
            ui::play_dialog_step(shown.dialog->hwnd(),
                                 ui::parse_user_script(line + std::to_string(round) + "\"", "bench")[0]);
        state.ResumeTiming();
        shown.dialog->OnOK();
        state.PauseTiming();
        ui::reset();
        state.ResumeTiming();
    }
    application_folder_override().clear();
    std::filesystem::remove_all(root);
}
BENCHMARK(dialog_ok_of_three_hundred_profile_values)->Unit(benchmark::kMillisecond);

}  // namespace
