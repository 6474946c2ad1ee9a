// Modeless dialogs with real windows whose button "go" carries the commands under test,
// loaded by name from a scratch application folder, with a recorder in place of Ruby.
#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "commands/dlg_commands.h"
#include "compile/dlg_load_dialog.h"
#include "dcl/dcl_command_list.h"
#include "dcl/dcl_constants.h"
#include "dcl/dlg_command_table.h"
#include "dialogs/dlg_command_hooks.h"
#include "dialogs/dyn_dialog.h"
#include "dialogs/dyn_dialog_table.h"
#include "foundation/files/bws_folders.h"
#include "foundation/settings/bws_globals.h"
#include "platform/win/core/window_system.h"
#include "services/ui_fixture.h"

// Opens real modeless dialogs from DCL files written into a scratch copy of the fixture
// application folder, and records calls to Ruby.
class dialog_commands_test : public ui_test {
protected:
    void SetUp() override {
        ui_test::SetUp();
        // Each test gets the fixture application's files in its own home folder, and the folder
        // override makes dialog loading look there.
        std::filesystem::copy(std::string(LUMIVANE_FIXTURES) + "/commands/appl", home_.file("appl"),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        application_folder_override() = home_.path();
        add_dcl_constants();
        // The table is cleared before the dialog commands are added, so only those commands and
        // the DCL constants are known.
        command_table().clear();
        add_dialog_commands();
        command_hooks().call_ruby = [this](const std::string& method, const std::vector<ruby_call_argument>& arguments) {
            ruby_calls.push_back({method, arguments});
            // The hook runs after the call is recorded and before the answer is returned, so a
            // test can act while the command is waiting on Ruby.
            if (on_ruby_call) on_ruby_call();
            return ruby_answer;
        };
    }
    void TearDown() override {
        // A successful DestroyWindow is expected to take the dialog out of the table. When it
        // fails, the entry is removed directly, so the loop still ends.
        while (!dialog_table().entries().empty()) {
            cl_dynamic_dialog* open = dialog_table().entries().front();
            open->owned_by_loader = false;
            if (!open->DestroyWindow()) dialog_table().remove(open);
        }
        command_hooks() = cl_command_hooks{};
        global_variables().remove_all_globals();
        application_folder_override().clear();
        ui_test::TearDown();
    }

    // Opens the modeless dialog "ab_cmds": a form of the usual controls and the button
    // "go" whose list is `commands`.
    cl_dynamic_dialog* open(const std::string& commands) {
        return open_dialog("ab_cmds",
                           "ab_cmds : dialog {\n"
                           "  label = \"Commands\"; modeless = 1;\n"
                           "  edit_box { label = \"Name:\"; sid = \"name\"; global = \"sab_name\"; characters = 20; }\n"
                           "  edit_box { label = \"View:\"; sid = \"view_text\"; global = \"sab_view\"; characters = 40; }\n"
                           "  check_box { label = \"Keep\"; sid = \"keep\"; global = \"bab_keep\"; }\n"
                           "  row {\n"
                           "    radio_button { label = \"One\"; sid = \"r1\"; global = \"iab_radio\"; begin_value = 5; }\n"
                           "    radio_button { label = \"Two\"; sid = \"r2\"; }\n"
                           "    radio_button { label = \"Three\"; sid = \"r3\"; }\n"
                           "  }\n"
                           "  push_button { label = \"Go\"; sid = \"go\"; command { " +
                           commands +
                           " } }\n"
                           "  comm_ok_cancel;\n"
                           "}\n");
    }
    // Writes the description of the modeless dialog `name` of application "ab" and opens it.
    cl_dynamic_dialog* open_dialog(const std::string& name, const std::string& description) {
        // The file goes to appl/ab/dcl/<name>.dcl, so the load by name finds the description just
        // written.
        std::ofstream(home_.file("appl/ab/dcl/" + name + ".dcl")) << description;
        const cl_dialog_load_result result = dlg_load_dialog(name, 0);
        // On failure, the message lists the collected errors; the result's dialog is returned
        // either way.
        EXPECT_EQ(result.kind, cl_dialog_load_result::open) << joined_errors();
        return result.dialog;
    }
    // Runs the go button's command-event list against the live dialog and returns its answer.
    int run_go(cl_dynamic_dialog* dialog) {
        cl_dialog_item* go = dialog->get_dialog_control("go");
        return go->command_list(DCL_COMMAND_EVENT_COMMAND).run_commands(dialog, go);
    }
    // Joins messages with " | ": {"a", "b"} gives "a | b", and no errors give an empty string.
    std::string joined_errors() const {
        std::string text;
        for (const std::string& e : errors) text += (text.empty() ? "" : " | ") + e;
        return text;
    }

    struct ruby_call {
        std::string method;
        std::vector<ruby_call_argument> arguments;
    };
    std::vector<ruby_call> ruby_calls;
    // Every recorded call answers "ok" unless a test sets another answer or none.
    std::optional<std::string> ruby_answer = std::string("ok");
    std::function<void()> on_ruby_call;
};
