// The variable table and the profile store: look-ups by name, conversions, and profile
// variables written through one after another (into a scratch application-data folder).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/settings/bws_globals.h"
#include "foundation/settings/bws_profile.h"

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

// 1,000 profile variables set one after another, each written through to Profile.ini.
void profile_thousand_set(benchmark::State& state) {
    char scratch[] = "/tmp/lumivane-bench-XXXXXX";
    setenv("XDG_CONFIG_HOME", mkdtemp(scratch), 1);
    auto list = names("iprofile_", 1000);
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(profile_file_path("Profile"));
        cl_global_variable_array table;
        for (const auto& name : list) table.preset_global_int(name, SAVE_PROFILE, 0, false, false, 0);
        state.ResumeTiming();
        int32_t n = 0;
        for (const auto& name : list) table.set_global_int(name, ++n);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    std::filesystem::remove_all(scratch);
}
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

}  // namespace
