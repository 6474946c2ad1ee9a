// Tests that meet the window layer or report errors: a clean window layer, tracing on,
// and the error reports collected in place of the error dialog.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/bws_host_bridge.h"
#include "foundation/bws_trace.h"
#include "platform/win/state_reset.h"

class ui_test : public ::testing::Test {
protected:
    void SetUp() override {
        ui::reset();
        tracing_enabled = true;
        host_bridge() = cl_host_bridge{};
        host_bridge().show_error_dialog = [this](const cl_error_report& r) { errors.push_back(r.message); };
    }
    void TearDown() override {
        ui::reset();
        host_bridge() = cl_host_bridge{};
        tracing_enabled = false;
    }

    std::vector<std::string> errors;
};
