// Tests that meet the window layer, the user's folders or the error output: a clean
// window layer, an empty variable table, tracing on, the error reports collected in place
// of the error dialog, and every folder root (HOME, XDG folders, TMPDIR) in a scratch folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/services/bws_host_bridge.h"
#include "foundation/settings/bws_globals.h"
#include "foundation/trace/bws_trace.h"
#include "platform/win/state_reset.h"
#include "temp_folder.h"
#include "trace_sinks_fixture.h"

class ui_test : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR", "TMPDIR"}) {
            const char* value = std::getenv(name);
            saved_env_[name] = value ? std::optional<std::string>(value) : std::nullopt;
        }
        setenv("HOME", home_.path().c_str(), 1);
        setenv("XDG_CONFIG_HOME", home_.file(".config").c_str(), 1);
        setenv("XDG_DOCUMENTS_DIR", home_.file("Documents").c_str(), 1);
        setenv("TMPDIR", home_.path().c_str(), 1);
        ui::reset();
        global_variables().remove_all_globals();
        tracing_enabled = true;
        host_bridge() = cl_host_bridge{};
        install_test_trace_sinks([this](const cl_error_report& r) { errors.push_back(r.message); });
    }
    void TearDown() override {
        ui::reset();
        host_bridge() = cl_host_bridge{};
        remove_test_trace_sinks();
        tracing_enabled = false;
        global_variables().remove_all_globals();
        for (const auto& [name, value] : saved_env_) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
    }

    temp_folder home_;
    std::vector<std::string> errors;

private:
    std::map<std::string, std::optional<std::string>> saved_env_;
};
