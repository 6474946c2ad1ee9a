// Dialogs loaded by name from a scratch application folder holding the fixture dialogs,
// with the built-in dialog commands and a few test commands their lists use:
// dc_t_count(key) counts, dc_t_if_open(name) counts "<name> open" while such a dialog is
// open, dc_t_answer(int variable) answers its value, dc_t_close()
// cancels the list's dialog, dc_t_load(name) loads a dialog, dc_t_unload(name) closes the
// open dialogs of that name.
#pragma once

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

#include "commands/dlg_command.h"
#include "commands/dlg_commands.h"
#include "compile/dlg_load_dialog.h"
#include "dcl/dcl_constants.h"
#include "dcl/dlg_command_table.h"
#include "dialogs/dyn_dialog.h"
#include "dialogs/dyn_dialog_table.h"
#include "foundation/files/bws_folders.h"
#include "foundation/settings/bws_globals.h"
#include "platform/win/agent/user_script.h"
#include "platform/win/dialogs/dialog_player.h"
#include "services/ui_fixture.h"

class dialog_test : public ui_test {
protected:
    void SetUp() override {
        ui_test::SetUp();
        copy_application(std::string(LUMIVANE_FIXTURES) + "/dialogs/appl");
        add_dcl_constants();
        running = this;
        command_table().clear();
        add_dialog_commands();
        add_dialog_command(2, "dc_t_count", [](cl_dialog_command& c) {
            ++running->counts[c.get_string_parameter(1)];
            return 0;
        }, 1, "s");
        add_dialog_command(2, "dc_t_if_open", [](cl_dialog_command& c) {
            if (find_open_dialog(c.get_string_parameter(1))) ++running->counts[c.get_string_parameter(1) + " open"];
            return 0;
        }, 1, "s");
        add_dialog_command(2, "dc_t_answer", [](cl_dialog_command& c) {
            return static_cast<int>(global_variables().get_global_int(c.get_string_parameter(1), false));
        }, 1, "s");
        add_dialog_command(2, "dc_t_close", [](cl_dialog_command& c) {
            c.dialog->OnCancel();
            return 0;
        }, 0, "");
        add_dialog_command(2, "dc_t_load", [](cl_dialog_command& c) {
            dlg_load_dialog(c.get_string_parameter(1), 0);
            return 0;
        }, 1, "s");
        add_dialog_command(2, "dc_t_unload", [](cl_dialog_command& c) {
            dialog_table().close_dialogs(c.get_string_parameter(1));
            return 0;
        }, 1, "s");
    }
    void TearDown() override {
        // Modeless dialogs belong to their windows: ending the windows frees them.
        while (!dialog_table().entries().empty()) {
            cl_dynamic_dialog* open = dialog_table().entries().front();
            open->owned_by_loader = false;
            if (!open->DestroyWindow()) dialog_table().remove(open);
        }
        command_table().clear();
        running = nullptr;
        application_folder_override().clear();
        ui_test::TearDown();
    }

    void copy_application(const std::string& appl) {
        std::filesystem::copy(appl, home_.file("appl"), std::filesystem::copy_options::recursive |
                                                             std::filesystem::copy_options::overwrite_existing);
        application_folder_override() = home_.path();
    }

    // Plays one script line in an open modeless dialog, as the host's loop would.
    void play(cl_dynamic_dialog* dialog, const std::string& line) {
        const auto steps = ui::parse_user_script(line, "test");
        ASSERT_EQ(steps.size(), 1u);
        EXPECT_EQ(ui::play_dialog_step(dialog->hwnd(), steps[0]), "") << line;
    }

    std::map<std::string, int> counts;
    static inline dialog_test* running = nullptr;
};
