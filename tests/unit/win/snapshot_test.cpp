/*
 * Checks how the layer draws dialogs. A sample dialog with one of each standard control must match
 * a stored PNG within a tolerance, and closed combo boxes must draw only their field and arrow
 * button. Showing a dialog while LUMIVANE_SNAPSHOT_DIR is set saves a numbered picture named after
 * the dialog's title, and `snapshot_path` names extra pictures in the same folder.
 * `make_sample_dialog` builds the template into bytes, creates the dialog, fills and selects its
 * controls, focuses OK and shows it. Each test resets the layer before and after it runs.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/gfx/image_codec.h"
#include "platform/win/agent/snapshot.h"
#include "platform/win/core/painting.h"
#include "platform/win/dialogs/dialogs.h"
#include "platform/win/state_reset.h"
#include "platform/win/win_styles.h"

namespace {

// A small dialog with one of each standard control, in a known state.
ui::Hwnd make_sample_dialog() {
    using namespace ui;
    // The template describes the dialog; `build_dialog_template` turns it into the bytes that
    // `create_dialog_indirect` reads.
    dialog_template t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    t.exstyle = WS_EX_CONTEXTHELP;
    t.x = 0, t.y = 0, t.cx = 186, t.cy = 124;
    t.title = "Sample";
    t.point_size = 8;
    t.face = "MS Shell Dlg";
    t.items = {
        {"STATIC", "&Name:", WS_VISIBLE, 0, 7, 9, 26, 8, -1},
        {"EDIT", "Ann Lee", WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 36, 7, 80, 12, 10},
        {"BUTTON", "Options", WS_VISIBLE | BS_GROUPBOX, 0, 7, 24, 110, 50, -1},
        {"BUTTON", "&Keep copies", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 14, 36, 70, 10, 11},
        {"BUTTON", "Fast", WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, 0, 14, 48, 40, 10, 12},
        {"BUTTON", "Careful", WS_VISIBLE | BS_AUTORADIOBUTTON, 0, 14, 60, 45, 10, 13},
        {"LISTBOX", "", WS_VISIBLE | WS_TABSTOP | WS_BORDER, 0, 124, 7, 55, 40, 14},
        {"COMBOBOX", "", WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, 0, 124, 54, 55, 50, 15},
        {"STATIC", "", WS_VISIBLE | SS_ETCHEDHORZ, 0, 7, 82, 172, 2, -1},
        {"BUTTON", "Disabled", WS_VISIBLE | WS_DISABLED, 0, 7, 103, 50, 14, 16},
        {"BUTTON", "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 75, 103, 50, 14, IDOK},
        {"BUTTON", "Cancel", WS_VISIBLE | WS_TABSTOP, 0, 129, 103, 50, 14, IDCANCEL},
    };
    // `create_dialog_indirect` is given the byte count along with the bytes.
    std::vector<uint8_t> bytes = build_dialog_template(t);
    Hwnd dlg = create_dialog_indirect(bytes.data(), bytes.size(), 0);
    // Checks "Keep copies" and "Careful", the second radio button, rather than the first.
    send_message(dlg_item(dlg, 11), BM_SETCHECK, BST_CHECKED);
    send_message(dlg_item(dlg, 13), BM_SETCHECK, BST_CHECKED);
    for (const char* s : {"Alpha", "Beta", "Gamma"}) {
        send_message(dlg_item(dlg, 14), LB_ADDSTRING, 0, reinterpret_cast<Lparam>(s));
        send_message(dlg_item(dlg, 15), CB_ADDSTRING, 0, reinterpret_cast<Lparam>(s));
    }
    // This selects "Beta" in the list and "Gamma" in the combo box.
    send_message(dlg_item(dlg, 14), LB_SETCURSEL, 1);
    send_message(dlg_item(dlg, 15), CB_SETCURSEL, 2);
    set_focus(dlg_item(dlg, IDOK));
    // Showing is the step that saves a numbered snapshot when the folder is set, such as
    // "001-Sample.png" after the title.
    show_window(dlg, SW_SHOW);
    return dlg;
}

}  // namespace

TEST(SnapshotTest, StandardControlsMatchTheGoldenPicture) {
    ui::reset();
    ui::Hwnd dlg = make_sample_dialog();
    gfx::raster actual = ui::render_window(dlg);
    // LUMIVANE_FIXTURES is a macro supplied by the build, not defined in this file.
    std::string golden_path = std::string(LUMIVANE_FIXTURES) + "/win/standard_controls.png";
    gfx::raster golden;
    std::string error;
    bool loaded = gfx::load_png(golden_path, golden, &error);
    // The pixel loop runs only when the golden picture loaded and has the same size.
    bool same = loaded && golden.width == actual.width && golden.height == actual.height;
    // Antialiased text may shade a few edge pixels otherwise from one font engine's version
    // to the next; a changed control moves many pixels by far more.
    int differing = 0;
    for (int y = 0; same && y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x) {
            // A pixel counts as differing when its largest channel difference exceeds 64.
            int most = 0;
            for (int k = 0; k < 3; ++k) most = std::max(most, std::abs(actual.at(x, y)[k] - golden.at(x, y)[k]));
            differing += most > 64;
        }
    // Up to one pixel in a thousand may differ: a 300 x 200 picture allows 60.
    if (!same || differing > actual.width * actual.height / 1000) {
        // Saves what this run drew to the temp folder, so it can be inspected or used as a new
        // golden picture.
        std::string out = (std::filesystem::temp_directory_path() / "standard_controls.actual.png").string();
        gfx::save_png(actual, out);
        // The load error appears only when loading failed.
        ADD_FAILURE() << "the picture (" << actual.width << " x " << actual.height << ") differs from " << golden_path
                      << " (" << (loaded ? "" : error) << golden.width << " x " << golden.height << ", " << differing
                      << " pixels); this run drew " << out;
    }
    ui::reset();
}

// A closed drop-down combo box is its field and its arrow button, also with a scroll bar
// style: that bar is its list's.
TEST(SnapshotTest, ClosedComboBoxDrawsFieldAndButtonOnly) {
    using namespace ui;
    reset();
    // The same checks run for both drop-down kinds; SCOPED_TRACE labels any failure with the kind.
    for (uint32_t kind : {CBS_DROPDOWN, CBS_DROPDOWNLIST}) {
        SCOPED_TRACE(kind);
        dialog_template t;
        t.style = WS_POPUP | DS_SETFONT | WS_VISIBLE;
        t.cx = 100, t.cy = 40;
        t.point_size = 8;
        t.face = "MS Shell Dlg";
        // The height of 60 includes the list, which stays closed here.
        t.items = {{"COMBOBOX", "", WS_VISIBLE | WS_VSCROLL | kind, 0, 5, 5, 80, 60, 15}};
        std::vector<uint8_t> bytes = build_dialog_template(t);
        Hwnd dlg = create_dialog_indirect(bytes.data(), bytes.size(), 0);
        Hwnd combo = dlg_item(dlg, 15);
        const int w = window_rect(combo).width(), h = window_rect(combo).height();
        // The client area is the whole window, so no room is taken for a border or a scroll bar.
        EXPECT_EQ(client_rect(combo), (Rect{0, 0, w, h}));
        gfx::raster picture = render_window(combo);
        // The arrow's widest row, under the button's middle 2 pixels from the right edge.
        const int arrow_x = w - 2 - 8, arrow_y = 2 + (h - 4) / 2 - 1;
        // A pixel is dark only when all three channels are zero.
        auto dark = [&](int x, int y) { return picture.at(x, y)[0] + picture.at(x, y)[1] + picture.at(x, y)[2] == 0; };
        for (int x = arrow_x - 3; x <= arrow_x + 3; ++x) EXPECT_TRUE(dark(x, arrow_y)) << x;
        EXPECT_FALSE(dark(arrow_x - 16, arrow_y));  // where a bar beside the button would have pushed it
        destroy_window(dlg);
    }
    reset();
}

TEST(SnapshotTest, ShownDialogsSaveSnapshotsWhenAsked) {
    ui::reset();
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "lumivane_snapshot_test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The folder has to be set before the dialog is shown, because showing is what saves the
    // numbered picture.
    setenv("LUMIVANE_SNAPSHOT_DIR", dir.c_str(), 1);
    ui::Hwnd dlg = make_sample_dialog();
    std::string error;
    EXPECT_TRUE(ui::save_window_snapshot(dlg, ui::snapshot_path("named.png"), error)) << error;
    // Unset right away so the later tests don't write into this folder.
    unsetenv("LUMIVANE_SNAPSHOT_DIR");
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) pictures += entry.path().extension() == ".png";
    EXPECT_EQ(pictures, 2);  // the one shown and the one named
    EXPECT_TRUE(std::filesystem::exists(dir / "named.png"));
    std::filesystem::remove_all(dir);
    ui::reset();
}

TEST(SnapshotTest, ShownDialogsNumberOnAfterTheHighestPictureInTheFolder) {
    // `present` are the files already in the folder; `first_new` is the picture that the first
    // dialog shown must produce.
    struct number_case {
        std::vector<std::string> present;
        std::string first_new;
    };
    const number_case cases[] = {
        {{}, "001-Sample.png"},
        {{"007-Old.png"}, "008-Sample.png"},
        {{"003-A.png", "041-B.png", "012-C.png"}, "042-Sample.png"},
        {{"999-Last.png"}, "1000-Sample.png"},
        {{"1000-Big.png", "200-Small.png"}, "1001-Sample.png"},
        // Only numbered pictures count.
        {{"wait-30.png", "named.png", "050-notes.txt", "77.png", "060"}, "001-Sample.png"},
    };
    // The process id in the folder name keeps parallel runs out of each other's files.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("lumivane_snapshot_numbers_" + std::to_string(getpid()));
    for (const number_case& c : cases) {
        ui::reset();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // Placeholder files; only their names matter.
        for (const std::string& name : c.present) std::ofstream(dir / name) << "x";
        setenv("LUMIVANE_SNAPSHOT_DIR", dir.c_str(), 1);
        make_sample_dialog();
        EXPECT_TRUE(std::filesystem::exists(dir / c.first_new)) << c.first_new;
        // `stoi` reads the leading digits: "042-Sample.png" gives 42.
        int number = std::stoi(c.first_new);
        make_sample_dialog();
        char second[32];
        // %03d pads to three digits but prints wider numbers in full, matching both "008" and
        // "1001".
        std::snprintf(second, sizeof second, "%03d-Sample.png", number + 1);
        EXPECT_TRUE(std::filesystem::exists(dir / second)) << second;
        unsetenv("LUMIVANE_SNAPSHOT_DIR");
    }
    std::filesystem::remove_all(dir);
    ui::reset();
}
