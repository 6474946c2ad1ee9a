/*
 * Drives the platform's choosers and message boxes with scripted answers from
 * ui::install_user_script, and checks what each was asked with through ui::shown_message_boxes,
 * asked_file_choosers and asked_folder_choosers. The tests cover the modality of owner-less
 * message boxes, clipboard failures, the keyword table behind file filters, how a start path
 * splits into folder and name, the launch hooks around modal choosers, and browsing through the
 * layer dialogs. Scripted answers are used in order, and a chooser with no answer left counts as
 * cancelled.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "foundation/services/bws_helpers.h"
#include "foundation/ui/bws_launch.h"
#include "platform/win/agent/user_script.h"
#include "platform/win/choosers/chooser_flags.h"
#include "platform/win/choosers/choosers.h"
#include "platform/win/core/clipboard.h"
#include "platform/win/dialogs/message_box.h"
#include "ui_fixture.h"

using ChoosersTest = ui_test;

TEST_F(ChoosersTest, MessageBoxWithoutOwnerIsSystemModal) {
    ui::install_user_script("answer Yes\nanswer No\n");
    // Without an owner the box is made system modal; with owner 7 the type stays as given. The two
    // scripted answers are used in order.
    EXPECT_EQ(do_message_box("Go on?", "Question", ui::MB_YESNO), ui::IDYES);
    EXPECT_EQ(do_message_box("Sure?", "Question", ui::MB_YESNO, 7), ui::IDNO);
    const auto& boxes = ui::shown_message_boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(boxes[0].system_modal);
    EXPECT_EQ(boxes[0].type, ui::MB_YESNO | ui::MB_SYSTEMMODAL);
    EXPECT_EQ(boxes[1].owner, 7u);
    EXPECT_EQ(boxes[1].type, ui::MB_YESNO);
}

TEST_F(ChoosersTest, ClipboardFailureIsAFailure) {
    EXPECT_TRUE(copy_to_clipboard("first"));
    EXPECT_EQ(ui::clipboard_text(), "first");
    // An empty text fails without touching the clipboard and without reporting an error.
    EXPECT_FALSE(copy_to_clipboard(""));
    EXPECT_EQ(ui::clipboard_text(), "first");
    EXPECT_TRUE(errors.empty());
    // A busy clipboard is a real failure: the old text stays and exactly one error is reported.
    ui::set_clipboard_busy(true);
    EXPECT_FALSE(copy_to_clipboard("second"));
    ui::set_clipboard_busy(false);
    EXPECT_EQ(ui::clipboard_text(), "first");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Cannot copy text to clipboard"), std::string::npos);
}

TEST(BrowseFilter, KeywordTable) {
    // Keywords match in any case. An unknown keyword builds its own filter, upper-cased in the
    // label and lower-cased in the pattern, and keeps its own case as the default extension: "Xyz"
    // gives "XYZ Files (*.xyz)" and "Xyz". QORSCHEME keeps a leading dot in its extension, and
    // save_qorrender_images has none.
    struct { const char* keyword; const char* filter; const char* extension; } cases[] = {
        {"Image", "Image Files (*.jpg,*.png,*.bmp)|*.jpg;*.jpeg;*.bmp;*.png|JPEG Files (*.jpg)|*.jpg;*.jpeg|"
                  "Bitmap Files (*.bmp)|*.bmp|PNG Files (*.png)|*.png|", "jpg"},
        {"QORSCHEME", "Scheme Files (*.QorScheme)|*.QorScheme|", ".QorScheme"},
        {"abc", "ABC Files (*.abc)|*.abc|", "abc"},
        {"exe", "EXE Files (*.exe)|*.exe|", "exe"},
        {"Xyz", "XYZ Files (*.xyz)|*.xyz|", "Xyz"},
        {"animation", "Image Files (*.jpg,*.png)|*.jpg;*.png|AVI Files (*.avi)|*avi|JPEG Image Files (XXXXX.jpg)|"
                      "*.jpg|PNG Image Files (XXXXX.png)|*.png|Windows Bitmap Files (XXXXX.bmp)|*.bmp|", "jpg"},
        {"text", "Text Files (*.txt,*.rtf)|*.txt;*.rtf;|TXT Files (*.txt)|*.txt|Rich Text Format (*.rtf)|*.rtf|", "txt"},
        {"save_qorrender_images", "Image Files (*.jpg,*.png,*.bmp)|*.jpg;*.bmp;*.png|JPEG Files (*.jpg)|*.jpg|"
                                  "Bitmap Files (*.bmp)|*.bmp|PNG Files (*.png)|*.png|HDRi Files (*.hdr)|*.hdr|"
                                  "EXR Files (*.exr)|*.exr|", ""},
    };
    for (const auto& c : cases) {
        browse_filter f = browse_filter_for(c.keyword);
        EXPECT_EQ(f.filter, c.filter) << c.keyword;
        EXPECT_EQ(f.default_extension, c.extension) << c.keyword;
    }
    // Only modes 1 and 2 open a file; any other mode, 0 or 9, saves.
    EXPECT_EQ(browse_type_for_mode(1), BROWSE_OPEN_EXISTING);
    EXPECT_EQ(browse_type_for_mode(2), BROWSE_OPEN);
    EXPECT_EQ(browse_type_for_mode(0), BROWSE_SAVE);
    EXPECT_EQ(browse_type_for_mode(9), BROWSE_SAVE);
}

TEST_F(ChoosersTest, BrowseForFileAsksAndAnswers) {
    ui::install_user_script("choose /data/picked.jpg\n");
    std::string chosen = "unchanged";
    // The start path is split at the last slash into folder "/home/u/pics/" and name "old.jpg",
    // and the scripted choice replaces chosen.
    ASSERT_TRUE(browse_for_file(3, "Pick", "/home/u/pics/old.jpg", chosen, "image", BROWSE_OPEN_EXISTING));
    EXPECT_EQ(chosen, "/data/picked.jpg");
    // Nothing more in the script: the next chooser is cancelled and leaves `chosen` alone.
    EXPECT_FALSE(browse_for_file(0, "Save", "/home/u/out/", chosen, "abc", BROWSE_SAVE));
    EXPECT_EQ(chosen, "/data/picked.jpg");

    const auto& asked = ui::asked_file_choosers();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].owner, 3u);
    EXPECT_EQ(asked[0].title, "Pick");
    EXPECT_EQ(asked[0].initial_folder, "/home/u/pics/");
    EXPECT_EQ(asked[0].initial_name, "old.jpg");
    EXPECT_FALSE(asked[0].save);
    // An open-existing chooser requires the file and path to exist; both kinds carry the help and
    // overwrite-prompt flags.
    EXPECT_EQ(asked[0].flags, ui::OFN_FILEMUSTEXIST | ui::OFN_PATHMUSTEXIST | ui::OFN_SHOWHELP |
                                  ui::OFN_HIDEREADONLY | ui::OFN_OVERWRITEPROMPT);
    EXPECT_EQ(asked[1].initial_folder, "/home/u/out/");
    EXPECT_EQ(asked[1].initial_name, "");
    EXPECT_TRUE(asked[1].save);
    EXPECT_EQ(asked[1].flags, ui::OFN_SHOWHELP | ui::OFN_OVERWRITEPROMPT);
    // The keyword's default extension is handed to the chooser.
    EXPECT_EQ(asked[1].default_extension, "abc");
}

TEST_F(ChoosersTest, ChooserRunsBetweenTheModalHooksOwnedByTheAppWindow) {
    std::vector<std::string> calls;
    // Owner 0 is replaced by the window from the app_window hook; the disable and enable hooks
    // record the dialog's name.
    launch_hooks().app_window = [] { return ui::Hwnd{42}; };
    launch_hooks().disable_dialogs = [&](const std::string& name) { calls.push_back("disable " + name); };
    launch_hooks().enable_dialogs = [&](const std::string& name) { calls.push_back("enable " + name); };
    std::string chosen;
    browse_for_file(0, "Open", "", chosen, "text", BROWSE_OPEN);
    browse_for_file(5, "Save", "", chosen, "text", BROWSE_SAVE);
    browse_for_folder(0, "Folder", "/x", chosen);
    // The hooks are reset so later tests see the defaults.
    launch_hooks() = cl_launch_hooks{};
    // The hooks wrap only the file choosers, each disable before its matching enable; the folder
    // chooser calls neither. Owner 5 stays as given, while 0 becomes 42 for both chooser kinds.
    EXPECT_EQ(calls, (std::vector<std::string>{"disable GetOpenFileName", "enable GetOpenFileName",
                                               "disable GetSaveFileName", "enable GetSaveFileName"}));
    EXPECT_EQ(ui::asked_file_choosers().at(0).owner, 42u);
    EXPECT_EQ(ui::asked_file_choosers().at(1).owner, 5u);
    EXPECT_EQ(ui::asked_folder_choosers().at(0).owner, 42u);
}

TEST_F(ChoosersTest, BrowsingThroughTheLayerDialogs) {
    // In the layer-dialog style the script walks the dialogs: it picks the PNG filter and new.png
    // and presses OK, then in the folder chooser goes up from pics and picks pics again.
    ui::set_chooser_style(ui::chooser_style::layer_dialogs);
    std::filesystem::create_directories(home_.file("pics"));
    for (const char* name : {"pics/old.jpg", "pics/new.png", "pics/notes.txt"}) std::ofstream(home_.file(name)) << "x";
    auto script = ui::install_user_script(
        "pick \"Files of type:\" \"PNG Files (*.png)\"\npick \"Folders and files:\" new.png\npress OK\n"
        "click Up\npick Sub-folders: pics\npress OK\n");
    std::string chosen;
    ASSERT_TRUE(browse_for_file(0, "Pick", home_.file("pics/old.jpg"), chosen, "image", BROWSE_OPEN_EXISTING));
    EXPECT_EQ(chosen, home_.file("pics/new.png"));
    ASSERT_TRUE(browse_for_folder(0, "Folder", home_.file("pics"), chosen));
    EXPECT_EQ(chosen, home_.file("pics"));
    EXPECT_TRUE(script->errors().empty()) << script->errors().front();
    // The chooser still records the start name and the same filter the image keyword gives.
    EXPECT_EQ(ui::asked_file_choosers().at(0).initial_name, "old.jpg");
    EXPECT_EQ(ui::asked_file_choosers().at(0).filter, browse_filter_for("image").filter);
}
