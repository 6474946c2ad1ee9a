// The sample plug-in's main dialog, filled in by a scripted user: the values the plug-in
// reads back afterwards, and a picture of the dialog (sample_main.png in the scratch home,
// or in LUMIVANE_SNAPSHOT_DIR) for a person to look at.
#include <cstdlib>

#include "dialog_fixture.h"

namespace {

using sample_dialog = dialog_test;

TEST_F(sample_dialog, a_user_fills_in_the_main_dialog_and_presses_ok) {
    copy_application(std::string(LUMIVANE_FIXTURES) + "/../../examples/sample_plugin/appl");
    // A relative snapshot name lands in the current folder unless a snapshot folder is set.
    const char* snapshot_dir = std::getenv("LUMIVANE_SNAPSHOT_DIR");
    std::string picture = snapshot_dir && *snapshot_dir ? "sample_main.png" : std::string(std::getenv("HOME")) + "/sample_main.png";
    auto agent = ui::install_user_script(
        "type \"Project name:\" Moonrise\n"
        "type \"Render folder:\" /renders/moon\n"
        "type \"Image width:\" 1280\n"
        "click High\n"
        "pick \"Output format:\" TIFF\n"
        "check \"Show tips\"\n"
        "snapshot " + picture + "\n"
        "click OK\n");
    EXPECT_EQ(dlg_load_dialog("sample_main", 0).kind, cl_dialog_load_result::ok);
    EXPECT_TRUE(agent->errors().empty()) << agent->errors().front();
    EXPECT_TRUE(agent->finished());
    EXPECT_EQ(get_global_String("ssample_project_name"), "Moonrise");
    EXPECT_EQ(get_global_String("ssample_render_folder"), "/renders/moon");
    EXPECT_EQ(global_variables().get_global_int("isample_image_width"), 1280);
    EXPECT_EQ(global_variables().get_global_int("isample_quality"), 2);
    EXPECT_EQ(global_variables().get_global_int("isample_output_format"), 2);
    EXPECT_EQ(global_variables().get_global_int("bsample_show_tips"), 1);
    EXPECT_EQ(global_variables().get_global_int("bsample_open_image"), 0);
}

}  // namespace
