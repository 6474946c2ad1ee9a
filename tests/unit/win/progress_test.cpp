/*
 * Tests the progress bar control: it keeps its position inside the range that 16-bit and 32-bit
 * range messages set, it paints a filled share in proportion to that position, and the user agent
 * reports a bar shown in a dialog. Each test sends messages, then checks the answers, the position
 * or the rendered pixels.
 */
#include <gtest/gtest.h>

#include <string>

#include "agent_fixture.h"
#include "platform/win/controls/controls.h"
#include "platform/win/core/metrics.h"
#include "platform/win/core/painting.h"
#include "platform/win/dialogs/dialogs.h"
#include "platform/win/win_styles.h"

namespace {

using progress_test = agent_test;

ui::Hwnd make_bar(uint32_t style, int width = 100) {
    ui::create_params p;
    p.class_name = "MSCTLS_Progress32";  // class names are matched without regard to case
    p.style = ui::WS_POPUP | ui::WS_VISIBLE | style;
    p.rect = {0, 0, width, 6};
    return ui::create_window(p);
}

TEST_F(progress_test, the_position_stays_inside_the_range) {
    const ui::Hwnd bar = make_bar(0);
    ASSERT_TRUE(bar);
    // The steps run in order, each starting from the state the one before left. For example,
    // PBM_SETRANGE32 to -50..250 answers the old range 0..100 packed as make_lparam(0, 100), and a
    // later position of 300 is held at 250.
    const struct {
        const char* what;
        unsigned msg;
        ui::Wparam w;
        ui::Lparam l;
        ui::Lresult answer;
        int pos;
    } steps[] = {
        {"starts at 0 of 0..100", ui::PBM_GETPOS, 0, 0, 0, 0},
        {"set answers the old position", ui::PBM_SETPOS, 40, 0, 0, 40},
        {"32-bit range answers the old one packed", ui::PBM_SETRANGE32, static_cast<ui::Wparam>(-50), 250,
         ui::make_lparam(0, 100), 40},
        {"above the range", ui::PBM_SETPOS, 300, 0, 40, 250},
        {"below the range", ui::PBM_SETPOS, static_cast<ui::Wparam>(-80), 0, 250, -50},
        {"16-bit range clamps the position", ui::PBM_SETRANGE, 0, ui::make_lparam(10, 20),
         ui::make_lparam(-50, 250), 10},
        {"16-bit halves are unsigned", ui::PBM_SETRANGE, 0, ui::make_lparam(0, 40000), ui::make_lparam(10, 20), 10},
        {"high limit", ui::PBM_GETRANGE, 0, 0, 40000, 10},
        {"low limit", ui::PBM_GETRANGE, 1, 0, 0, 10},
    };
    // The position is read after every step, so a clamp caused by a range change shows even though
    // that message answers the old range.
    for (const auto& s : steps) {
        EXPECT_EQ(ui::send_message(bar, s.msg, s.w, s.l), s.answer) << s.what;
        EXPECT_EQ(ui::send_message(bar, ui::PBM_GETPOS), s.pos) << s.what;
    }
    // Given a pointer in the lparam, PBM_GETRANGE fills both limits at once; 40000 comes back
    // whole because the 16-bit halves were read as unsigned.
    ui::PBRANGE range;
    ui::send_message(bar, ui::PBM_GETRANGE, 0, reinterpret_cast<ui::Lparam>(&range));
    EXPECT_EQ(range.iLow, 0);
    EXPECT_EQ(range.iHigh, 40000);
}

// Which columns of the middle row show the bar's colour.
std::string bar_columns(ui::Hwnd bar) {
    const gfx::raster r = ui::render_window(bar);
    std::string out;
    for (int x = 0; x < r.width; ++x) {
        const uint8_t* p = r.at(x, r.height / 2);
        // The raster's bytes are stored blue first, so they are passed to rgb in reverse order.
        out += gfx::rgb(p[2], p[1], p[0]) == ui::sys_color(ui::COLOR_HIGHLIGHT) ? '#' : '.';
    }
    return out;
}

TEST_F(progress_test, the_bar_is_drawn_in_proportion) {
    const ui::Hwnd smooth = make_bar(ui::PBS_SMOOTH, 20);
    // 125 in 100..200 is a quarter of the range, so 5 of the 20 columns are filled.
    ui::send_message(smooth, ui::PBM_SETRANGE32, 100, 200);
    ui::send_message(smooth, ui::PBM_SETPOS, 125);
    EXPECT_EQ(bar_columns(smooth), "#####...............");
    ui::send_message(smooth, ui::PBM_SETPOS, 200);
    EXPECT_EQ(bar_columns(smooth), std::string(20, '#'));

    // Blocks of 4 pixels (two thirds of 6) with gaps of 2.
    const ui::Hwnd blocks = make_bar(0, 20);
    // 60 of 0..100 on 20 pixels fills 12, which holds two 6-pixel block-and-gap pairs.
    ui::send_message(blocks, ui::PBM_SETPOS, 60);
    EXPECT_EQ(bar_columns(blocks), "####..####..........");
}

TEST_F(progress_test, the_user_agent_reports_the_position) {
    ui::dialog_template t;
    t.style = ui::WS_POPUP | ui::WS_CAPTION | ui::DS_SETFONT;
    t.cx = 100, t.cy = 30;
    t.title = "Busy";
    t.point_size = 8;
    t.face = "MS Sans Serif";
    t.items = {{ui::PROGRESS_CLASS, "", ui::WS_CHILD | ui::WS_VISIBLE, 0, 5, 5, 90, 8, 12}};
    const std::vector<uint8_t> bytes = ui::build_dialog_template(t);
    // The dialog run ends with IDCANCEL, and the output must give the bar's start position and its
    // default range.
    EXPECT_EQ(ui::dialog_box_indirect(bytes.data(), bytes.size(), 0), ui::IDCANCEL);
    EXPECT_NE(output.find("progress: 0 of 0..100"), std::string::npos) << output;
}

}  // namespace
