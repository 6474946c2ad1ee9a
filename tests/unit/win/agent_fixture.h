// Tests of the window layer that read what the user agent writes: a clean window layer
// before and after, and the agent's output collected in `output`.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/win/agent/user_agent.h"
#include "platform/win/state_reset.h"

class agent_test : public ::testing::Test {
protected:
    void SetUp() override {
        ui::reset();
        ui::set_agent_output([this](const std::string& text) { output += text; });
    }
    void TearDown() override { ui::reset(); }

    std::string output;
};
