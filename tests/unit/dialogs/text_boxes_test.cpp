/*
 * Checks three boxes of the "ab_texts" dialog through its agent report, its rendering and its
 * variables. SetUp fixes the local clock and sets both string variables before the dialog is
 * loaded, because the dialog's items read them while it loads. The tests then check that the date
 * and time pickers start at that clock, that the HTML box shows its page only after a private
 * message, and that the rich edit box never takes or gives its variable's value.
 */
#include "dialog_fixture.h"
#include "dialogs/dyn_dialog_boxes.h"
#include "dialogs/dyn_dialog_window.h"
#include "platform/win/controls/date_time_picker.h"
#include "platform/win/controls/html_view.h"
#include "platform/win/core/metrics.h"
#include "platform/win/core/painting.h"

namespace {

class text_boxes : public dialog_test {
protected:
    void SetUp() override {
        dialog_test::SetUp();
        // A fixed clock makes the pickers' expected texts known in advance.
        ui::set_local_time({.wYear = 2026, .wMonth = 12, .wDay = 14, .wHour = 9, .wMinute = 30});
        global_variables().set_global_String("sab_page", "<h1>Report</h1><p>12 &amp; 13</p>");
        global_variables().set_global_String("sab_notes", "kept");
        dialog = dlg_load_dialog_or_sub("ab_texts", 0, "", 1, 0, 0, true).dialog;
        ASSERT_NE(dialog, nullptr);
    }
    ui::Hwnd window(const char* sid) { return dialog->get_dialog_control(sid)->hwnd(); }
    std::string report() { return ui::dialog_view(dialog->hwnd()).text; }

    cl_dynamic_dialog* dialog = nullptr;
};

TEST_F(text_boxes, the_pickers_start_at_the_current_date_and_time) {
    EXPECT_NE(report().find("date: Monday, December 14, 2026"), std::string::npos) << report();
    EXPECT_NE(report().find("time: 9:30:00 AM"), std::string::npos) << report();
}

// The HTML box stays empty and draws no dark pixel until message 0x2F41 arrives. Only then does it
// load sab_page and show its text.
TEST_F(text_boxes, the_html_box_shows_its_variable_after_the_private_message) {
    const ui::Hwnd html = window("html_box");
    // Counts the pixels inside the HTML box whose green channel is below 0x40. Screen coordinates
    // are shifted by the dialog's origin because the raster covers the whole dialog window.
    auto dark_pixels = [&] {
        const gfx::raster picture = ui::render_window(dialog->hwnd());
        const ui::Rect box = ui::window_rect(html), whole = ui::window_rect(dialog->hwnd());
        int dark = 0;
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x)
                dark += picture.at(x - whole.left, y - whole.top)[1] < 0x40;
        return dark;
    };
    EXPECT_EQ(ui::document_html(html), "");
    EXPECT_EQ(dark_pixels(), 0);
    play(dialog, "send 0x2F41");
    EXPECT_EQ(ui::document_html(html), "<h1>Report</h1><p>12 &amp; 13</p>");
    EXPECT_NE(report().find("html: Report 12 & 13"), std::string::npos) << report();
    EXPECT_GT(dark_pixels(), 0);
}

// The box starts empty although sab_notes is set. Typed text stays in the control, yet getvals
// leaves the variable at "kept".
TEST_F(text_boxes, the_rich_edit_box_exchanges_nothing_with_its_variable) {
    EXPECT_EQ(ui::window_text(window("notes")), "");
    play(dialog, "type 7000 \"typed text\"");
    EXPECT_EQ(ui::window_text(window("notes")), "typed text");
    dialog->do_getvals(DO_DIALOG_AND_CONNECTED);
    EXPECT_EQ(global_variables().get_global_String("sab_notes"), "kept");
}

}  // namespace
