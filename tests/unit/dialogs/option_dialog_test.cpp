/*
 * Tests update_option_dialog on the picture-options tabs dialog, which the fixture sets as the
 * current application's setup tabs dialog. SetUp clears globals and the log and saves the
 * application data, and TearDown restores it. The test checks that a call with true loads the
 * foreground image box from its global. After registering record under product command names, it
 * checks which open pages run which commands, in what order and with which parameters.
 */
#include <string>
#include <vector>

#include "commands/dlg_option_dialog.h"
#include "dialog_fixture.h"
#include "dialogs/dlg_image_box.h"
#include "dialogs/dlg_tabs_box.h"
#include "foundation/settings/bws_application_data.h"
#include "picture_files.h"

namespace {

class option_dialog : public dialog_test {
protected:
    void SetUp() override {
        dialog_test::SetUp();
        global_variables().remove_all_globals();
        // The application data is copied so that TearDown can put it back after the tabs dialog
        // name has been changed.
        saved_application_ = current_application();
        current_application().setup_tabs_dialog = "vistrel_picture_options";
        ran.clear();
    }
    void TearDown() override {
        current_application() = saved_application_;
        dialog_test::TearDown();
    }

    // Stands for a product's own command: each run is written down with its page.
    static int record(cl_dialog_command& command) {
        // Each run is logged as page name, command name and parameter text, e.g. vistrel_hdri_tab1
        // dc_vistrel_options_setup("init").
        ran.push_back(command.dialog->name + " " + command.name() + command.parameter_text());
        return 0;
    }

    // Static so that the static record can reach it; SetUp clears it before each test.
    static inline std::vector<std::string> ran;
    cl_application_data saved_application_;
};

// Every open picture page runs its commands in their order, "%dlg%" naming the page; a page
// never opened runs none, and a name the command table lacks does nothing.
TEST_F(option_dialog, open_picture_pages_are_brought_up_to_date) {
    constexpr COLORREF front_color = 0x204080;
    cl_dynamic_dialog* dialog = dlg_load_dialog_or_sub("vistrel_picture_options", 0, "", 1, 0, 0, true).dialog;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(find_option_dialog(), dialog);
    // Selecting tab 2 opens the foreground page, while the background page stays unopened and so
    // must run nothing.
    dynamic_cast<cl_tabs_box*>(dialog->get_dialog_control("subdlg"))->select_tab(2);
    cl_dynamic_dialog* front_page = find_open_dialog("vistrel_foreground_tab");
    ASSERT_NE(front_page, nullptr);
    ASSERT_EQ(find_open_dialog("vistrel_background_tab"), nullptr);
    // The picture is one flat color, so its middle pixel shows whether the file was loaded.
    write_flat_picture(home_.file("appl/comm/images/front.png"), front_color);
    set_global_String("sqor_foreground_image", "front.png");

    // Errors from loading are cleared so that the check after the update sees only the update's
    // own errors.
    errors.clear();
    update_option_dialog(true);
    cl_image_box* front = get_image_box_control(*front_page, "sqor_foreground_image");
    ASSERT_TRUE(front->loaded_image().IsValid());
    EXPECT_EQ(middle_color(front->loaded_image()), front_color);
    EXPECT_TRUE(errors.empty()) << errors.front();

    // Only these three names are registered, so any other command a page names runs nothing.
    for (const char* name : {"dc_vistrel_options_setup", "dc_background_dlg", "dc_foreground_dlg"})
        add_dialog_command(2, name, record, 0, "ss");
    update_option_dialog(false);
    // dc_background_dlg never runs because its page was never opened, and the foreground commands
    // get the page's name as their first argument.
    EXPECT_EQ(ran, (std::vector<std::string>{
                       R"(vistrel_hdri_tab1 dc_vistrel_options_setup("init"))",
                       R"(vistrel_hdri_tab1 dc_vistrel_options_setup("show_hdri_thumbnail"))",
                       R"(vistrel_hdri_tab1 dc_vistrel_options_setup("show_hdri_title"))",
                       R"(vistrel_foreground_tab dc_foreground_dlg("vistrel_foreground_tab", "set_foreground_image"))",
                       R"(vistrel_foreground_tab dc_foreground_dlg("vistrel_foreground_tab", "enable_buttons"))",
                   }));
}

}  // namespace
