// The choosers as the layer's own dialogs, worked through dialog steps in a small tree of
// real folders and files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "agent_fixture.h"
#include "platform/gfx/image_codec.h"
#include "platform/win/agent/user_script.h"
#include "platform/win/choosers/chooser_flags.h"
#include "platform/win/choosers/choosers.h"
#include "platform/win/dialogs/message_box.h"
#include "services/temp_folder.h"

namespace {

// A script that also keeps every view it was asked about, so a test can read what the
// dialog showed before each step.
class watching_agent : public ui::scripted_agent {
public:
    using scripted_agent::scripted_agent;
    // The view is stored before the script picks its step, so views[i] is what the dialog showed
    // just before the i-th step was taken.
    std::optional<ui::agent_step> next_step(const ui::modal_view& view) override {
        views.push_back(view);
        return scripted_agent::next_step(view);
    }
    // Joins every view as "kind: title" followed by its text, so a case can search for one line
    // across the whole run.
    std::string all_text() const {
        std::string text;
        for (const ui::modal_view& v : views) text += v.kind + ": " + v.title + "\n" + v.text + "\n";
        return text;
    }
    std::vector<ui::modal_view> views;
};

// Each test gets its own temporary tree and a window layer that shows the choosers as the layer's
// dialogs rather than agent answers.
class ChooserDialogTest : public agent_test {
protected:
    void SetUp() override {
        agent_test::SetUp();
        ui::set_chooser_style(ui::chooser_style::layer_dialogs);
        namespace fs = std::filesystem;
        // The tree holds sub/inner, A.txt, b.txt, c.png, a dot-named .hidden.txt and sub/deep.txt,
        // each file containing "kept".
        fs::create_directories(tree.file("sub/inner"));
        for (const char* name : {"A.txt", "b.txt", "c.png", ".hidden.txt", "sub/deep.txt"})
            std::ofstream(tree.file(name)) << "kept";
    }

    // Installs a fresh scripted agent for the next chooser and returns it, so the test can read
    // its views, errors and whether the script finished.
    std::shared_ptr<watching_agent> play(const std::string& script) {
        auto agent = std::make_shared<watching_agent>(script, "s.txt");
        ui::install_user_agent(agent);
        return agent;
    }

    // Full path of a name below the tree; the empty name is the tree itself.
    std::string file(const std::string& name) const { return tree.file(name); }

    temp_folder tree;
};

// One run of the file chooser: request settings, the script of steps, the expected answers below
// the tree, and text some view must have shown.
struct file_case {
    const char* what;
    bool save, multiple;
    unsigned flags;
    const char* initial_sub;  // below the tree; "" for the tree itself
    const char* script;
    // Names relative to the tree; an empty list means the chooser must answer nothing.
    std::vector<std::string> chosen;  // below the tree; empty: cancelled
    // Searched in all views; an empty string is found at position 0, so those cases check no view
    // text.
    const char* shown;                // a line some view showed
};

}  // namespace

TEST_F(ChooserDialogTest, FileChooserWalksTheFoldersAndAnswersPaths) {
    // Open requests in this table that should refuse missing names use both flags.
    const unsigned must_exist = ui::OFN_FILEMUSTEXIST | ui::OFN_PATHMUSTEXIST;
    const file_case cases[] = {
        {"folders first, hidden names and other types left out", false, false, must_exist, "",
         "pick \"Folders and files:\" sub/\npress OK\npick \"Folders and files:\" deep.txt\npress OK\n",
         {"sub/deep.txt"}, "list: sub/ A.txt b.txt\n"},
        {"another type shows its files", false, false, 0, "",
         "pick \"Files of type:\" \"All files (*.*)\"\npick \"Folders and files:\" c.png\nclick Open\n", {"c.png"},
         "list: sub/ A.txt b.txt c.png\n"},
        {"a typed name with .. and a backslash", false, false, must_exist, "sub",
         "type \"File name:\" \"..\\\\sub\\\\..\\\\b.txt\"\npress Enter\n", {"b.txt"}, "list: inner/ deep.txt\n"},
        {"a typed folder is entered", false, false, must_exist, "", "type \"File name:\" sub\npress OK\n"
         "type \"File name:\" deep.txt\npress OK\n", {"sub/deep.txt"}, "list: inner/ deep.txt\n"},
        {"up goes to the parent", false, false, must_exist, "sub", "click Up\npick \"Folders and files:\" A.txt\npress OK\n",
         {"A.txt"}, "list: inner/ deep.txt\n"},
        {"a missing file is refused when it must exist", false, false, must_exist, "",
         "type \"File name:\" missing.txt\npress OK\npress Cancel\n", {}, "missing.txt was not found"},
        {"open finds a typed name with the type's extension", false, false, must_exist, "",
         "type \"File name:\" A\npress OK\n", {"A.txt"}, ""},
        {"open may name a new file when asked so", false, false, 0, "", "type \"File name:\" new.txt\npress OK\n",
         {"new.txt"}, ""},
        {"several files", false, true, must_exist, "",
         "pick \"Folders and files:\" A.txt\npick \"Folders and files:\" b.txt\npress OK\n", {"A.txt", "b.txt"},
         "[\"A.txt\" \"b.txt\"]"},
        {"one file only when one is asked", false, false, must_exist, "",
         "type \"File name:\" \"\\\"A.txt\\\" \\\"b.txt\\\"\"\npress OK\npress Cancel\n", {}, "Choose one file."},
        {"save adds the default extension", true, false, ui::OFN_OVERWRITEPROMPT, "",
         "type \"File name:\" render\npress OK\n", {"render.txt"}, ""},
        {"or the extension of the chosen type", true, false, ui::OFN_OVERWRITEPROMPT, "",
         "pick \"Save as type:\" \"Pictures (*.png)\"\ntype \"File name:\" render\npress OK\n", {"render.png"}, ""},
        {"a type of many names gives the default one", true, false, ui::OFN_OVERWRITEPROMPT, "",
         "pick \"Save as type:\" \"All files (*.*)\"\ntype \"File name:\" render\npress OK\n", {"render.txt"}, ""},
        {"save into a sub-folder picked on the way", true, false, ui::OFN_OVERWRITEPROMPT, "",
         "type \"File name:\" out.txt\npick \"Folders and files:\" sub/\npress OK\npress OK\n", {"sub/out.txt"},
         "[out.txt]"},
        {"replacing is asked; No keeps the chooser open", true, false, ui::OFN_OVERWRITEPROMPT, "",
         "type \"File name:\" b\npress OK\nanswer No\ntype \"File name:\" fresh\npress OK\n", {"fresh.txt"},
         "b.txt already exists."},
        {"replacing when the user says Yes", true, false, ui::OFN_OVERWRITEPROMPT, "",
         "pick \"Folders and files:\" b.txt\npress OK\nanswer Yes\n", {"b.txt"}, ""},
        {"without the prompt flag nothing is asked", true, false, 0, "", "type \"File name:\" b.txt\npress OK\n",
         {"b.txt"}, ""},
        {"a script's choose step", false, false, must_exist, "", "choose sub/deep.txt\n", {"sub/deep.txt"}, ""},
        {"cancel", false, false, 0, "", "press Escape\n", {}, ""},
    };
    // Every case builds a fresh request and agent, so the rows do not depend on each other except
    // through files on disk, and no row writes any.
    for (const file_case& c : cases) {
        SCOPED_TRACE(c.what);
        ui::file_chooser_request request;
        request.save = c.save;
        request.multiple = c.multiple;
        request.flags = c.flags;
        request.title = "Pick";
        // An empty initial_sub starts the chooser in the tree itself.
        request.initial_folder = file(c.initial_sub);
        request.default_extension = "txt";
        // Pairs of label and patterns, separated by |, with a trailing |. The second type lists
        // two patterns and the third matches everything, which the save cases use to pick the
        // extension.
        request.filter = "Text files (*.txt)|*.txt|Pictures (*.png)|*.png;*.jpg|All files (*.*)|*.*|";
        auto agent = play(c.script);
        const auto answer = ui::choose_files(request);
        std::vector<std::string> expected;
        // The answers are full paths, so the relative names are expanded the same way before
        // comparing.
        for (const std::string& name : c.chosen) expected.push_back(file(name));
        // A cancelled chooser answers no value at all, not an empty list.
        if (expected.empty()) EXPECT_FALSE(answer);
        else EXPECT_EQ(answer, expected);
        EXPECT_TRUE(agent->errors().empty()) << agent->errors().front();
        // finished() confirms that every scripted step was used, so a script cannot silently stop
        // early.
        EXPECT_TRUE(agent->finished());
        EXPECT_NE(agent->all_text().find(c.shown), std::string::npos) << agent->all_text();
        // Each call records its request; the latest one must carry the filter unchanged.
        EXPECT_EQ(ui::asked_file_choosers().back().filter, request.filter);
    }
    // Nothing a chooser answered was written, and the file the user agreed to replace is intact.
    EXPECT_FALSE(std::filesystem::exists(file("render.txt")));
    // The save cases only return paths; the chooser itself creates no file.
    EXPECT_FALSE(std::filesystem::exists(file("render.png")));
    EXPECT_FALSE(std::filesystem::exists(file("sub/out.txt")));
    std::string kept;
    // b.txt still holds "kept" after the case where the user agreed to replace it.
    std::ifstream(file("b.txt")) >> kept;
    EXPECT_EQ(kept, "kept");
}

// The same request is asked twice, first as a dialog and then in the agent-answers style, and both
// records must match it field for field.
TEST_F(ChooserDialogTest, FileChooserRecordsTheRequestAsTheAgentStyleDoes) {
    ui::file_chooser_request request;
    request.owner = 7;
    request.title = "Open image";
    // The folder ends with a slash; the record keeps it as given.
    request.initial_folder = tree.path() + "/";
    request.initial_name = "A.txt";
    request.filter = "Images|*.png|";
    request.flags = ui::OFN_FILEMUSTEXIST;
    auto agent = play("press OK\npress Escape\n");
    // "press OK" accepts the initial name A.txt, which exists, so the must-exist flag passes.
    EXPECT_EQ(ui::choose_files(request), std::vector<std::string>{file("A.txt")});
    ui::set_chooser_style(ui::chooser_style::agent_answers);
    // In the agent-answers style this call answers nothing.
    EXPECT_EQ(ui::choose_files(request), std::nullopt);
    // Exactly two records: one per call, whichever style served it.
    ASSERT_EQ(ui::asked_file_choosers().size(), 2u);
    for (const ui::file_chooser_request& asked : ui::asked_file_choosers()) {
        EXPECT_EQ(asked.owner, 7u);
        EXPECT_EQ(asked.title, "Open image");
        EXPECT_EQ(asked.initial_folder, request.initial_folder);
        EXPECT_EQ(asked.initial_name, "A.txt");
        EXPECT_EQ(asked.flags, ui::OFN_FILEMUSTEXIST);
    }
    EXPECT_EQ(agent->views.at(0).kind, "open file");
    EXPECT_EQ(agent->views.at(0).title, "Open image");
    // The second view comes from the agent-answers style and still has the open-file kind.
    EXPECT_EQ(agent->views.at(1).kind, "open file");  // the agent's own answer
}

TEST_F(ChooserDialogTest, FileChooserShowsAnUnreadableFolderAsAnErrorLine) {
    ui::file_chooser_request request;
    // "gone" does not exist, so the first listing fails.
    request.initial_folder = file("gone");
    auto agent = play("click Up\npick \"Folders and files:\" A.txt\npress OK\n");
    EXPECT_EQ(ui::choose_files(request), std::vector<std::string>{file("A.txt")});
    // The first view shows the failure as a line naming the folder and followed by a reason after
    // the colon, rather than ending the chooser.
    EXPECT_NE(agent->views.at(0).text.find("Cannot read the folder " + file("gone") + ": "), std::string::npos)
        << agent->views.at(0).text;
    // After Up reaches the readable tree, the view no longer has the error line.
    EXPECT_EQ(agent->views.at(1).text.find("Cannot read"), std::string::npos) << agent->views.at(1).text;
}

TEST_F(ChooserDialogTest, FolderChooser) {
    struct folder_case {
        const char* what;
        const char* script;
        std::optional<std::string> chosen;  // below the tree
        const char* shown;
    };
    // chosen is relative to the tree: an empty string is the tree itself and nullopt is cancelled.
    // "sub/inner/.." shows that a typed relative path is normalised to sub.
    const folder_case cases[] = {
        {"a picked sub-folder", "pick Sub-folders: sub\npress OK\n", "sub", "list: sub\n"},
        {"walking in with a double click", "pick Sub-folders: sub\ndoubleclick Sub-folders:\npick Sub-folders: inner\npress OK\n",
         "sub/inner", "list: inner\n"},
        {"a typed relative path", "type Folder: sub/inner/..\npress OK\n", "sub", "Where to?"},
        {"the shown folder itself", "press Enter\n", "", ""},
        {"a file is no folder", "type Folder: A.txt\npress OK\npress Cancel\n", std::nullopt, "/A.txt is not a folder."},
        {"a script's choose step", "choose sub/inner\n", "sub/inner", ""},
    };
    for (const folder_case& c : cases) {
        SCOPED_TRACE(c.what);
        auto agent = play(c.script);
        // Owner 0, title "Where to?", starting in the tree; the title is what the typed-path case
        // looks for.
        const auto answer = ui::choose_folder({0, "Where to?", tree.path()});
        // An empty chosen value means the shown folder is returned as tree.path() itself, not as a
        // path with a trailing separator.
        if (c.chosen) EXPECT_EQ(answer, c.chosen->empty() ? tree.path() : file(*c.chosen));
        else EXPECT_FALSE(answer);
        EXPECT_TRUE(agent->errors().empty()) << agent->errors().front();
        EXPECT_NE(agent->all_text().find(c.shown), std::string::npos) << agent->all_text();
        EXPECT_EQ(agent->views.at(0).kind, "folder");
    }
    // The record keeps the starting folder as passed.
    EXPECT_EQ(ui::asked_folder_choosers().back().initial_folder, tree.path());
}

TEST_F(ChooserDialogTest, ColorChooser) {
    struct color_case {
        const char* what;
        // Red is in the low byte, so typed red 10, green 20 and blue 30 give 0x1E140A.
        uint32_t initial;
        const char* script;
        std::optional<uint32_t> chosen;
        const char* shown;
    };
    // 0x123456 shows 86 (0x56, its red part); "#FF8000" is written red first and answers 0x0080FF;
    // 300 and an empty part are refused, so the run ends with a cancel.
    const color_case cases[] = {
        {"typed red, green and blue", 0, "type Red: 10\ntype Green: 20\ntype Blue: 30\npress OK\n", 0x1E140Au, "[10]"},
        {"the initial colour", 0x123456, "press Enter\n", 0x123456u, "[86]\n"},
        {"a basic colour clicked", 0, "click 1301\npress OK\n", 0xB2B200u, ""},
        {"a part above 255 is refused", 0, "type Green: 300\npress OK\npress Cancel\n", std::nullopt,
         "Red, green and blue are whole numbers from 0 to 255."},
        {"an empty part is refused", 0xFFFFFF, "type Blue: \"\"\npress OK\npress Escape\n", std::nullopt,
         "whole numbers from 0 to 255"},
        {"a script's choose step", 0, "choose #FF8000\n", 0x0080FFu, ""},
    };
    for (const color_case& c : cases) {
        SCOPED_TRACE(c.what);
        auto agent = play(c.script);
        // The answer is compared as an optional, so a refused or cancelled run must yield no
        // colour rather than a stale one.
        EXPECT_EQ(ui::choose_color(0, c.initial), c.chosen);
        EXPECT_TRUE(agent->errors().empty()) << agent->errors().front();
        EXPECT_NE(agent->all_text().find(c.shown), std::string::npos) << agent->all_text();
        EXPECT_EQ(agent->views.at(0).kind, "colour");
    }
}

// No script is installed, so the default agent writes what it saw to output and cancels. 0x0000FF
// shows as a red part of 255.
TEST_F(ChooserDialogTest, DefaultAgentCancelsAndSaysWhatWasShown) {
    EXPECT_FALSE(ui::choose_color(0, 0x0000FF));
    EXPECT_NE(output.find("colour \"Colors\""), std::string::npos) << output;
    EXPECT_NE(output.find("-> Cancel (default answer)"), std::string::npos) << output;
    EXPECT_NE(output.find("[255]"), std::string::npos) << output;
}

TEST_F(ChooserDialogTest, SnapshotShowsThePreviewInTheTypedColour) {
    // The snapshot is taken after green is typed and before the cancel, so the preview shows red
    // 255, green 128 and blue 0.
    play("type Green: 128\nsnapshot " + file("colour.png") + "\npress Cancel\n");
    EXPECT_FALSE(ui::choose_color(0, 0x0000FF));
    gfx::raster shot;
    ASSERT_TRUE(gfx::load_png(file("colour.png"), shot));
    bool preview = false;
    // Four bytes per pixel, with blue, green and red in the first three, so a match reads 0, 128,
    // 255. The i + 3 bound keeps the last index inside the buffer.
    for (size_t i = 0; i + 3 < shot.pixels.size(); i += 4)
        preview = preview || (shot.pixels[i] == 0 && shot.pixels[i + 1] == 128 && shot.pixels[i + 2] == 255);
    EXPECT_TRUE(preview);
}
