/*
 * Tests for progress bars. They cover progress items declared in a dialog description,
 * set_dialog_progress (which opens the named dialog and sets its caption, bar and message
 * variable), the wait dialog, and the launch hook that shows a wait dialog. state_of reads a bar's
 * range and position back from the bar window itself, so the checks see what the control holds
 * rather than what the code asked for.
 */
#include <memory>

#include "compile/dlg_progress.h"
#include "dialog_fixture.h"
#include "dialogs/bws_sleep_dialog.h"
#include "dialogs/dyn_dialog_boxes.h"
#include "foundation/ui/bws_launch.h"
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialogs.h"
#include "platform/win/win_styles.h"

namespace {

using progress_dialog = dialog_test;

struct bar_state {
    int low, high, pos;
};

bar_state state_of(ui::Hwnd bar) {
    ui::PBRANGE range;
    // PBM_GETRANGE fills both ends into the structure passed through lparam, and PBM_GETPOS
    // returns the position.
    ui::send_message(bar, ui::PBM_GETRANGE, 0, reinterpret_cast<ui::Lparam>(&range));
    return {range.iLow, range.iHigh, static_cast<int>(ui::send_message(bar, ui::PBM_GETPOS))};
}

TEST_F(progress_dialog, a_progress_item_gets_its_bar_with_its_range) {
    cl_dynamic_dialog* dialog = dlg_load_dialog_or_sub("ab_progress", 0, "", 1, 0, 0, true).dialog;
    ASSERT_NE(dialog, nullptr);
    const struct {
        const char* sid;
        int low, high;
    } cases[] = {{"bar", -50, 250}, {"plain", 0, 100}};
    for (const auto& c : cases) {
        auto* item = dynamic_cast<cl_dlg_progress_bar*>(dialog->get_dialog_control(c.sid));
        ASSERT_NE(item, nullptr) << c.sid;
        const ui::Hwnd h = item->hwnd();
        ASSERT_TRUE(ui::is_window(h)) << c.sid;
        EXPECT_EQ(ui::class_name(h), "MSCTLS_PROGRESS32") << c.sid;
        // The whole style values are compared, so any flag added or dropped fails the test.
        EXPECT_EQ(ui::window_style(h), 0x50010100u) << c.sid;
        EXPECT_EQ(ui::window_exstyle(h), 0x200u) << c.sid;
        // Control ids go up by ten for each item index; for example, index 3 gives 7030.
        EXPECT_EQ(ui::control_id(h), 7000 + 10 * item->index) << c.sid;
        const bar_state s = state_of(h);
        EXPECT_EQ(s.low, c.low) << c.sid;
        EXPECT_EQ(s.high, c.high) << c.sid;
        // 60 lies inside both ranges, so the value read back must equal the value set.
        item->set_item_value(60);
        int value = 0;
        item->get_item_value(value);
        EXPECT_EQ(value, 60) << c.sid;
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(progress_dialog, setting_progress_opens_the_dialog_and_moves_its_bar) {
    // The variable starts as "before", so a message without a colon shows that it is left alone.
    global_variables().set_global_String("scomm_progress_message", "before");
    const struct {
        const char* message;
        const char* caption;
        const char* variable;  // scomm_progress_message afterwards
    } cases[] = {
        {"Exporting", "Exporting", "before"},
        {"Writing Geometry: 12 of 40", "Writing Geometry", " 12 of 40 - Please Wait"},
        {"Step 2 Writing Geometry:3", "Writing Geometry", "Step 2 3 - Please Wait"},
    };
    // With a colon, "Writing Geometry" becomes the caption and the remaining words, followed by "
    // - Please Wait", go into the variable. Without a colon, the whole message becomes the
    // caption.
    for (const auto& c : cases) {
        // The arguments after the message are low 10, high 50 and position 30, and every case
        // checks them back.
        ASSERT_EQ(set_dialog_progress("ab_progress", "plain", c.message, 10, 50, 30), progress_outcome::done);
        cl_dynamic_dialog* dialog = find_open_dialog("ab_progress");
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(ui::window_text(dialog->hwnd()), c.caption);
        EXPECT_EQ(global_variables().get_global_String("scomm_progress_message", false), c.variable);
        // The text bound to the variable shows it once the dialog reloaded its controls.
        EXPECT_EQ(ui::window_text(dialog->get_dialog_control("message")->hwnd()), c.variable);
        const bar_state s = state_of(dialog->get_dialog_control("plain")->hwnd());
        EXPECT_EQ(s.low, 10);
        EXPECT_EQ(s.high, 50);
        EXPECT_EQ(s.pos, 30);
    }
    // All three calls share one table entry, so the dialog opened by the first call is the one the
    // later calls update.
    EXPECT_EQ(dialog_table().entries().size(), 1u);
}

TEST_F(progress_dialog, setting_progress_reports_what_it_cannot_reach) {
    // An item that is not a progress bar and a name that matches no item give the same outcome.
    EXPECT_EQ(set_dialog_progress("ab_progress", "message", "m", 0, 10, 5), progress_outcome::not_a_progress_item);
    EXPECT_EQ(set_dialog_progress("ab_progress", "nothing", "m", 0, 10, 5), progress_outcome::not_a_progress_item);
    EXPECT_EQ(set_dialog_progress("ab_missing", "bar", "m", 0, 10, 5), progress_outcome::no_dialog);
}

TEST_F(progress_dialog, the_wait_dialog_shows_its_message_and_bar_until_closed) {
    cl_sleep_dialog wait("Exporting", "Writing the file", 0);
    const ui::Hwnd h = wait.hwnd();
    ASSERT_TRUE(ui::is_window(h));
    EXPECT_TRUE(ui::is_window_visible(h));
    EXPECT_EQ(ui::window_text(h), "Exporting");
    auto text = [&](int id) { return ui::window_text(ui::dlg_item(h, id)); };
    EXPECT_EQ(text(IDC_SLEEP_MESSAGE), "Writing the file");
    EXPECT_EQ(text(IDC_SLEEP_STATUS), "");
    const bar_state fresh = state_of(wait.progress_bar.hwnd());
    EXPECT_EQ(fresh.low, 0);
    EXPECT_EQ(fresh.high, 100);
    // A new wait dialog starts with its bar at 2 out of 0 to 100.
    EXPECT_EQ(fresh.pos, 2);
    EXPECT_TRUE(ui::window_style(wait.progress_bar.hwnd()) & ui::PBS_SMOOTH);

    wait.set_progress(70, "Almost");
    // set_progress changes only the status line and the position; the message stays as it was.
    EXPECT_EQ(text(IDC_SLEEP_MESSAGE), "Writing the file");
    EXPECT_EQ(text(IDC_SLEEP_STATUS), "Almost");
    EXPECT_EQ(state_of(wait.progress_bar.hwnd()).pos, 70);

    // Escape hides it; it stays until its owner closes it.
    ui::press_dialog_key(h, ui::VK_ESCAPE);
    // Escape only hides the window; close_dialog is what destroys it.
    EXPECT_TRUE(ui::is_window(h));
    EXPECT_FALSE(ui::is_window_visible(h));
    wait.close_dialog();
    EXPECT_FALSE(ui::is_window(h));
    wait.set_progress(80, "after");  // nothing left to change
}

TEST_F(progress_dialog, a_wait_dialog_without_title_keeps_the_template_caption) {
    auto wait = std::make_unique<cl_sleep_dialog>("", "m", 0);
    const ui::Hwnd h = wait->hwnd();
    // An empty title leaves the caption from the template, and destroying the object destroys its
    // window.
    EXPECT_EQ(ui::window_text(h), "Dialog");
    wait.reset();
    EXPECT_FALSE(ui::is_window(h));
}

TEST_F(progress_dialog, a_launch_shows_the_wait_dialog_at_half_way) {
    install_dialog_launch_hooks();
    ASSERT_TRUE(launch_hooks().show_wait_dialog);
    std::function<void()> close = launch_hooks().show_wait_dialog("Processing", "Processing: x.\n\nPlease wait...");
    ui::Hwnd shown = 0;
    // The shown dialog is found by its caption among the top-level windows; if several match, the
    // last one found is kept.
    for (ui::Hwnd t : ui::top_level_windows())
        if (ui::window_text(t) == "Processing") shown = t;
    ASSERT_TRUE(shown);
    EXPECT_EQ(ui::window_text(ui::dlg_item(shown, IDC_SLEEP_MESSAGE)), "Processing: x.\n\nPlease wait...");
    // The launch hook's wait dialog always shows its bar at 50.
    EXPECT_EQ(state_of(ui::dlg_item(shown, IDC_SLEEP_PROGRESS)).pos, 50);
    close();
    EXPECT_FALSE(ui::is_window(shown));
    // Resetting the hooks keeps later tests from running this test's wait dialog.
    launch_hooks() = cl_launch_hooks{};
}

}  // namespace
