// Dialogs compiled from a line of DCL whose button carries the commands under test, with
// the built-in commands in the table, error reports collected with their context lines,
// and a recorder in place of the plug-in's Ruby.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "commands/dlg_commands.h"
#include "dcl/compile_fixture.h"
#include "dcl/dcl_command_list.h"
#include "dcl/dlg_command_table.h"
#include "dialogs/dlg_command_hooks.h"
#include "foundation/trace/bws_error_out.h"
#include "foundation/settings/bws_globals.h"
#include "trace_sinks_fixture.h"

struct ruby_call {
    std::string method;
    std::vector<ruby_call_argument> arguments;
};

class CommandsTest : public CompileTest {
protected:
    void SetUp() override {
        CompileTest::SetUp();
        command_table().clear();
        add_dialog_commands();
        install_test_trace_sinks([this](const cl_error_report& r) {
            shown.push_back(r.message);
            contexts.push_back(r.location_text);
        });
        command_hooks().call_ruby = [this](const std::string& method, const std::vector<ruby_call_argument>& arguments) {
            ruby_calls.push_back({method, arguments});
            return ruby_answer;
        };
    }
    void TearDown() override {
        command_hooks() = cl_command_hooks{};
        global_variables().remove_all_globals();
        error_context_text().clear();
        CompileTest::TearDown();
    }

    // Compiles a dialog whose button "b" runs `commands` as its command list.
    void build(const std::string& commands, const std::string& button_attributes = "") {
        ASSERT_EQ(compile("ab_test : dialog { label = \"Test\"; push_button { sid = \"b\"; " + button_attributes +
                          (commands.empty() ? "" : " command { " + commands + " }") + " } }"),
                  0)
            << joined(shown);
    }
    const cl_dialog_command_list& list() { return item("b").command_list(DCL_COMMAND_EVENT_COMMAND); }
    int run(const std::string& commands, const std::string& button_attributes = "") {
        build(commands, button_attributes);
        return list().run_commands(dialog.get(), &item("b"));
    }

    std::vector<std::string> contexts;
    std::vector<ruby_call> ruby_calls;
    std::optional<std::string> ruby_answer = std::string("ok");
};
