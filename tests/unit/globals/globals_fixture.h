// A scratch application-data folder, an empty variable table, the library's own identity
// and captured trace lines for every test of this area.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/settings/bws_application_data.h"
#include "foundation/settings/bws_globals.h"
#include "foundation/services/bws_host_bridge.h"
#include "foundation/trace/bws_trace.h"
#include "platform/sys/debug_output.h"
#include "trace_sinks_fixture.h"

// Gives every test in the globals area a fresh scratch folder as HOME and XDG_CONFIG_HOME, an
// empty global table and a current record carrying the library's product name. TearDown clears the
// same state and deletes the folder.
class GlobalsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the XXXXXX in place, so the pattern has to be a writable array.
        char pattern[] = "/tmp/lumivane-globals-XXXXXX";
        root = mkdtemp(pattern);
        setenv("HOME", root.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
        global_variables().remove_all_globals();
        current_application() = cl_application_data{};
        // The legacy settings file in the company folder is named after this product name.
        current_application().product_name = "Lumivane";
        tracing_enabled = true;
        trace_settings = cl_trace_settings{};
        // With release traces on, REPORT lines reach the debugger sink, where lines_with can find
        // them.
        trace_settings.show_traces_in_release = true;
        host_bridge() = cl_host_bridge{};
        install_test_trace_sinks([this](const cl_error_report& r) { dialogs.push_back(r.message); });
        sys::set_debug_sink([this](const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override {
        // The sinks capture this, so they are removed before the fixture ends.
        sys::set_debug_sink({});
        host_bridge() = cl_host_bridge{};
        remove_test_trace_sinks();
        tracing_enabled = false;
        trace_settings = cl_trace_settings{};
        global_variables().remove_all_globals();
        std::filesystem::remove_all(root);
    }

    // Profile.ini lives in a vendor folder under the scratch XDG_CONFIG_HOME, so profile writes
    // stay inside root.
    std::string company_folder() const { return root + "/config/Brightwold Systems"; }
    std::string profile_path() const { return company_folder() + "/Profile.ini"; }

    static std::string read_file(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
    static void write_file(const std::string& path, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // How many captured lines contain text.
    int lines_with(const std::string& text) const {
        int n = 0;
        // Each line counts at most once, however often it holds the text.
        for (const std::string& line : lines) n += line.find(text) != std::string::npos;
        return n;
    }

    std::string root;
    std::vector<std::string> lines, dialogs;
};
