#include <filesystem>
#include <fstream>
#include <cctype>

#include "compile_fixture.h"

namespace {

// The names of the dialogs a DCL file describes: lines "name : dialog".
std::vector<std::string> dialog_names(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);) {
        const size_t colon = line.find(':');
        const size_t word = colon == std::string::npos ? colon : line.find_first_not_of(' ', colon + 1);
        if (word == std::string::npos || line.compare(word, 6, "dialog") != 0) continue;
        std::string name = line.substr(0, colon);
        std::erase_if(name, [](unsigned char c) { return std::isspace(c); });
        names.push_back(name);
    }
    return names;
}

// Every dialog of the sample plug-in's application folder compiles without errors into
// its item tree, every control that gets a window has a rectangle inside the dialog, and
// every dialog but a tab page has its OK button.
TEST_F(CompileTest, SamplePluginDialogs) {
    const std::filesystem::path folder = std::filesystem::path(LUMIVANE_FIXTURES) / "../../examples/sample_plugin";
    application_folder_override() = folder.string();
    int dialogs = 0;
    for (const auto& code : std::filesystem::directory_iterator(folder / "appl")) {
        if (!std::filesystem::is_directory(code.path() / "dcl")) continue;
        for (const auto& file : std::filesystem::directory_iterator(code.path() / "dcl")) {
            for (const std::string& name : dialog_names(file.path())) {
                ++dialogs;
                ASSERT_EQ(load(name), 0) << name << ": " << joined(shown);
                EXPECT_EQ(error_count, 0) << name;
                int windows = 0;
                for (const auto& i : dialog->items()) {
                    if (!i->gets_window || i->data.skip) continue;
                    ++windows;
                    const ui::Rect& r = i->rect;
                    EXPECT_FALSE(r.empty()) << name << " " << i->get_trace_description();
                    EXPECT_GE(r.left, dialog->template_x) << i->data.sid;
                    EXPECT_LE(r.right, dialog->template_x + dialog->template_cx) << i->data.sid;
                    EXPECT_LE(r.bottom, dialog->template_y + dialog->template_cy) << i->data.sid;
                    EXPECT_FALSE(i->window_class.empty()) << i->data.sid;
                }
                EXPECT_GT(windows, 0) << name;
                // A page shown inside another dialog closes with it, and has no OK of its own.
                if (dialog->own_item.data.fixed_location) continue;
                // The shown OK button, not the common template's own.
                const cl_dialog_item* ok = dialog->get_dialog_control("IDOK");
                ASSERT_NE(ok, nullptr) << name;
                EXPECT_TRUE(ok->gets_window) << name;
            }
        }
    }
    EXPECT_GT(dialogs, 0);
}

}  // namespace
