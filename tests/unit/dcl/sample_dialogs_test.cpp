#include <filesystem>
#include <fstream>
#include <regex>

#include "compile_fixture.h"

namespace {

// The names of the dialogs a DCL file describes.
std::vector<std::string> dialog_names(const std::filesystem::path& file) {
    std::ifstream in(file);
    const std::regex header(R"(^\s*([A-Za-z0-9_]+)\s*:\s*dialog\b)");
    std::vector<std::string> names;
    std::smatch match;
    for (std::string line; std::getline(in, line);)
        if (std::regex_search(line, match, header)) names.push_back(match[1]);
    return names;
}

// Every dialog of the sample plug-in's application folder compiles without errors into
// its item tree, and every control that gets a window has a rectangle inside the dialog.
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
