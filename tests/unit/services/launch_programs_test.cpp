/*
 * Tests how a program is picked and started for a document. A program chosen for the extension,
 * kept in a global such as "scomm_launch_txt_file_name", is used first, and otherwise the program
 * named by LUMIVANE_OPENER. launch_file_dialog either runs the program at once or loads the
 * "comm_launch_file" dialog through launch_hooks, and launch_file_command carries out that
 * dialog's commands. The fixture creates two shell scripts that record their arguments in files
 * under home_ and records every dialog load. TearDown resets the hooks, the globals and the
 * variable so that no test affects the next.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "foundation/settings/bws_globals.h"
#include "foundation/ui/bws_launch.h"
#include "platform/win/agent/user_script.h"
#include "platform/win/choosers/choosers.h"
#include "test_files.h"
#include "ui_fixture.h"

namespace {

// Two stand-in programs that write their arguments: the opener, and a picked program.
class LaunchProgramsTest : public ui_test {
protected:
    void SetUp() override {
        ui_test::SetUp();
        opener_ = make_program("opener", "opened");
        viewer_ = make_program("viewer", "viewed");
        setenv("LUMIVANE_OPENER", opener_.c_str(), 1);
        document_ = home_.file("docs/report one.txt");
        std::filesystem::create_directories(home_.file("docs"));
        std::ofstream(document_) << "text";
        // The hook captures this, so TearDown resets the hooks before the fixture goes away.
        launch_hooks().load_dialog = [this](const std::string& name) { loaded_dialogs.push_back(name); };
    }
    void TearDown() override {
        launch_hooks() = cl_launch_hooks{};
        global_variables().remove_all_globals();
        unsetenv("LUMIVANE_OPENER");
        ui_test::TearDown();
    }
    std::string make_program(const std::string& name, const std::string& record) {
        std::string path = home_.file(name);
        // The script writes its arguments, one per line, to a .tmp file and then moves it into
        // place. A reader polling the record therefore never sees a half-written file.
        write_program(path, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + home_.file(record) + ".tmp\"\nmv \"" +
                                home_.file(record) + ".tmp\" \"" + home_.file(record) + "\"\n");
        return path;
    }

    std::string opener_, viewer_, document_;
    std::vector<std::string> loaded_dialogs;
};

}  // namespace

TEST_F(LaunchProgramsTest, ProgramPickedForTheTypeElseTheOpener) {
    // With no program picked, the opener is returned and is also stored as the program for txt
    // files.
    EXPECT_EQ(get_launch_application(document_), opener_);
    EXPECT_EQ(global_variables().get_global_String("scomm_launch_txt_file_name"), opener_);
    global_variables().set_global_String("scomm_launch_txt_file_name", viewer_);
    // "A.TXT" uses the same txt entry, so the extension is matched without regard to case.
    EXPECT_EQ(get_launch_application(home_.file("A.TXT")), viewer_);
    EXPECT_EQ(global_variables().get_global_String("scomm_launch_application"), viewer_);
    // A picked file that is not an executable program is dropped, not run.
    global_variables().set_global_String("scomm_launch_txt_file_name", document_);
    EXPECT_EQ(get_launch_application(document_), "");
    EXPECT_EQ(global_variables().get_global_String("scomm_launch_txt_file_name"), "");
    setenv("LUMIVANE_OPENER", "no-such-opener-program", 1);
    // For png there is no picked program and the opener cannot be found, so the result is empty.
    EXPECT_EQ(get_launch_application(home_.file("x.png")), "");
}

TEST_F(LaunchProgramsTest, LaunchAtOnceStartsTheProgramWithoutADialog) {
    global_variables().set_global_String("scomm_launch_txt_file_name", viewer_);
    EXPECT_TRUE(launch_file_dialog(document_, "Report", true));
    EXPECT_EQ(wait_for_content(home_.file("viewed")), document_ + "\n");
    EXPECT_TRUE(loaded_dialogs.empty());
    EXPECT_EQ(global_variables().get_global_String("scomm_launch_file_message"), "Report file saved.");
}

TEST_F(LaunchProgramsTest, OtherwiseTheDialogIsShown) {
    global_variables().set_global_String("scomm_launch_txt_file_name", viewer_);
    EXPECT_TRUE(launch_file_dialog(document_, "Report", false));
    EXPECT_EQ(loaded_dialogs, std::vector<std::string>{"comm_launch_file"});
    // The dialog's global holds only the program's name, "viewer", while scomm_launch_file_name
    // keeps the full path of the document.
    EXPECT_EQ(global_variables().get_global_String("scomm_launch_application"), "viewer");
    EXPECT_EQ(global_variables().get_global_String("scomm_launch_file_name"), document_);

    // A missing document fails before any dialog is loaded. Once the hook is removed, loading
    // fails with an error that names the dialog.
    EXPECT_FALSE(launch_file_dialog(home_.file("missing.txt"), "Report", false));
    EXPECT_EQ(loaded_dialogs.size(), 1u);
    launch_hooks().load_dialog = nullptr;
    EXPECT_FALSE(launch_file_dialog(document_, "Report", false));
    EXPECT_NE(errors.back().find("comm_launch_file"), std::string::npos);
}

TEST_F(LaunchProgramsTest, LaunchFileCommand) {
    global_variables().set_global_String("scomm_launch_file_name", document_);
    bool refresh = false;
    // "QorImage" and unknown commands return 0. "open_folder" passes the document's folder to the
    // opener and returns 1.
    EXPECT_EQ(launch_file_command("QorImage", 0, refresh), 0);
    EXPECT_EQ(launch_file_command("unknown", 0, refresh), 0);
    EXPECT_EQ(launch_file_command("open_folder", 0, refresh), 1);
    EXPECT_EQ(wait_for_content(home_.file("opened")), home_.file("docs") + "\n");
    global_variables().set_global_String("scomm_launch_txt_file_name", viewer_);
    EXPECT_EQ(launch_file_command("open_file", 0, refresh), 1);
    EXPECT_EQ(wait_for_content(home_.file("viewed")), document_ + "\n");
    EXPECT_FALSE(refresh);
    EXPECT_TRUE(ui::asked_file_choosers().empty());

    // No program known: "open_file" lets the user pick one.
    setenv("LUMIVANE_OPENER", "no-such-opener-program", 1);
    global_variables().set_global_String("scomm_launch_txt_file_name", "");
    ui::install_user_script("choose " + viewer_ + "\n");
    // With no program known, "open_file" asks through a file chooser, which the installed script
    // answers with the viewer's path. The command returns 0 and sets refresh.
    EXPECT_EQ(launch_file_command("open_file", 9, refresh), 0);
    EXPECT_TRUE(refresh);
    ASSERT_EQ(ui::asked_file_choosers().size(), 1u);
    EXPECT_EQ(ui::asked_file_choosers()[0].title, "Program to open txt files");
    EXPECT_EQ(ui::asked_file_choosers()[0].filter, "EXE Files (*.exe)|*.exe|");
    EXPECT_EQ(global_variables().get_global_String("scomm_launch_txt_file_name"), viewer_);
    EXPECT_EQ(global_variables().get_global_String("scomm_launch_application"), "viewer");

    global_variables().set_global_String("scomm_launch_file_name", "nofolder.txt");
    EXPECT_EQ(launch_file_command("open_folder", 0, refresh), 0);
    EXPECT_EQ(errors.back(), "Cannot launch folder for: nofolder.txt");
}

TEST_F(LaunchProgramsTest, SixtyFourBitBatchProgramWhenPresent) {
    std::string folder = home_.path();
    // Batch64.exe is preferred when it exists beside Batch.exe, unless bvs_run_32_bit_batch_exe is
    // set.
    EXPECT_EQ(choose_64bit_executable(folder, "Batch.exe"), folder + "/Batch.exe");
    std::ofstream(home_.file("Batch64.exe")) << "x";
    EXPECT_EQ(choose_64bit_executable(folder, "Batch.exe"), folder + "/Batch64.exe");
    global_variables().set_global_bool("bvs_run_32_bit_batch_exe", true);
    EXPECT_EQ(choose_64bit_executable(folder, "Batch.exe"), folder + "/Batch.exe");
    EXPECT_TRUE(errors.empty());
    // When the Batch program cannot be located, one error is reported, and it begins with the text
    // checked below.
    get_VistrelBatch_exe();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].find("Cannot locate Batch executable:\n\t"), 0u);
}
