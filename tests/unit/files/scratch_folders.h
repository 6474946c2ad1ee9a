// A scratch home for one test: every folder root points below a fresh temporary folder,
// tracing is on, error reports are collected instead of shown, and the window layer is
// fresh (boxes get the default answer unless a test installs an agent).
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/settings/bws_application_data.h"
#include "foundation/files/bws_folders.h"
#include "foundation/services/bws_host_bridge.h"
#include "foundation/trace/bws_trace.h"
#include "platform/sys/debug_output.h"
#include "platform/win/state_reset.h"
#include "platform/win/agent/user_agent.h"
#include "trace_sinks_fixture.h"

class ScratchFolders : public ::testing::Test {
protected:
    void SetUp() override {
        // Taken once: later tests point TMPDIR at scratch folders that are gone.
        static const std::filesystem::path base = std::filesystem::temp_directory_path();
        std::string pattern = (base / "lumivane-files-XXXXXX").string();
        root = mkdtemp(pattern.data());
        setenv("HOME", root.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
        setenv("XDG_DOCUMENTS_DIR", (root + "/Documents").c_str(), 1);
        setenv("TMPDIR", root.c_str(), 1);
        setenv("LUMIVANE_PROGRAM_FILES", (root + "/opt").c_str(), 1);
        current_application() = cl_application_data{};
        application_folder_override().clear();
        ui::reset();
        ui::set_agent_output([](const std::string&) {});
        tracing_enabled = true;
        trace_settings = cl_trace_settings{};
        host_bridge() = cl_host_bridge{};
        install_test_trace_sinks([this](const cl_error_report& r) { errors.push_back(r.message); });
        sys::set_debug_sink([this](const std::string& line) { debugger.push_back(line); });
    }

    void TearDown() override {
        sys::set_debug_sink({});
        ui::set_agent_output({});
        ui::reset();
        host_bridge() = cl_host_bridge{};
        remove_test_trace_sinks();
        tracing_enabled = false;
        trace_settings = cl_trace_settings{};
        application_folder_override().clear();
        current_application() = cl_application_data{};
        std::filesystem::remove_all(root);
    }

    // An application folder below the scratch root, holding "appl", used as the override.
    std::string make_application_folder(const std::string& name = "app") {
        std::string folder = root + "/" + name;
        std::filesystem::create_directories(folder + "/appl");
        application_folder_override() = folder;
        return folder;
    }

    static void write_file(const std::string& path, const std::string& content) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }

    static std::string read_file(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    bool debugger_holds(const std::string& text) const {
        for (const std::string& line : debugger)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    std::string root;
    std::vector<std::string> errors;
    std::vector<std::string> debugger;
};
