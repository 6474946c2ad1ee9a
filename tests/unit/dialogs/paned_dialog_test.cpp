/*
 * Tests for the paned tab dialog. SetUp writes one single-colour picture for each pane button and
 * tab image into the scratch home. Each test then opens the dialog, sets global variables, plays
 * clicks, and checks window heights and which picture each image box loaded by reading its middle
 * pixel. The variables are set before a click, because the dialog reads them when the command
 * behind that click runs.
 */
#include "dialog_fixture.h"
#include "dialogs/dlg_image_box.h"
#include "picture_files.h"
#include "platform/win/core/window_system.h"

namespace {

// Every picture gets a different colour, so a box's middle colour names the file it loaded;
// no_picture matches none of them.
constexpr COLORREF add_color = 0x000080, remove_color = 0x008000, tack_color = 0x800000, hide_color = 0x808000,
                   tall_color = 0x008080, low_color = 0x800080, plain_color = 0x404040, no_picture = 0xFFFFFFFF;

// The pictures of the pane buttons and of the tabs, each of its own colour.
class paned_tabs : public dialog_test {
protected:
    void SetUp() override {
        dialog_test::SetUp();
        // Clearing the globals makes each test start from the dialog's defaults; the tests set
        // only what they need.
        global_variables().remove_all_globals();
        const struct {
            const char* path;
            COLORREF color;
        } pictures[] = {
            {"appl/comm/images/add_pane.png", add_color}, {"appl/comm/images/remove_pane.png", remove_color},
            {"appl/comm/images/tack.png", tack_color},    {"appl/comm/images/hide.png", hide_color},
            {"appl/vistrel/images/tall.png", tall_color}, {"appl/vistrel/images/low.png", low_color},
            {"appl/vistrel/images/plain.png", plain_color},
        };
        // write_flat_picture creates any missing folders, so the dialog finds each image under the
        // home's appl folders.
        for (const auto& picture : pictures) write_flat_picture(home_.file(picture.path), picture.color);
    }

    static cl_dynamic_dialog* open(const char* name) { return dlg_load_dialog_or_sub(name, 0, "", 1, 0, 0, true).dialog; }
    static COLORREF picture_of(const cl_dynamic_dialog* dialog, const char* sid) {
        cl_image_box* box = get_image_box_control(*dialog, sid);
        // A missing control and an empty box both give no_picture, so either one fails the colour
        // comparison instead of crashing.
        return box && box->loaded_image().IsValid() ? middle_color(box->loaded_image()) : no_picture;
    }
    static ui::Hwnd window_of(const cl_dynamic_dialog* dialog, const char* sid) {
        return dialog->get_dialog_control(sid)->hwnd();
    }
};

// The page shown gives the dialog its height: 16 pixels below its "pane_split" while the
// pane is collapsed, below its "pane_bottom" while expanded. Switching pages only lets the
// heights grow; dc_start_tab measures them afresh. The pane buttons and the tab's picture
// follow.
TEST_F(paned_tabs, the_page_shown_sizes_the_dialog_and_chooses_the_pictures) {
    set_global_bool("btack_options_dialog", true);
    cl_dynamic_dialog* dialog = open("ab_paned_tabs");
    ASSERT_NE(dialog, nullptr);
    cl_dynamic_dialog* tall = find_open_dialog("ab_pane_tall");
    ASSERT_NE(tall, nullptr);
    // The dialog's top edge is taken once here, and every expected height is measured from it.
    const int top = ui::window_rect(dialog->hwnd()).top;
    auto height = [&] { return ui::window_rect(dialog->hwnd()).height(); };
    auto height_to = [&](const cl_dynamic_dialog* page, const char* sid) {
        // For example, if the split's bottom lies 200 pixels below the dialog's top, the expected
        // height is 216.
        return ui::window_rect(window_of(page, sid)).bottom - top + 16;
    };
    EXPECT_EQ(height(), height_to(tall, "pane_split"));
    EXPECT_EQ(ui::window_rect(tall->hwnd()).height(), height());
    EXPECT_TRUE(ui::is_window_visible(window_of(tall, "pane_split")));
    // While the pane is collapsed, everything below the split stays hidden.
    EXPECT_FALSE(ui::is_window_visible(window_of(tall, "lower")));
    EXPECT_FALSE(ui::is_window_visible(window_of(tall, "pane_bottom")));
    EXPECT_EQ(picture_of(dialog, "toggle_pane_size_button"), add_color);
    EXPECT_EQ(picture_of(dialog, "tack_button"), tack_color);
    EXPECT_EQ(picture_of(dialog, "current_tab_image"), tall_color);

    play(dialog, "click Next");
    cl_dynamic_dialog* low = find_open_dialog("ab_pane_low");
    ASSERT_NE(low, nullptr);
    const int low_split = height_to(low, "pane_split");
    // The low page's split lies further down than the tall page's, so switching to it must make
    // the dialog taller.
    ASSERT_GT(low_split, height_to(tall, "pane_split"));
    EXPECT_EQ(height(), low_split);
    EXPECT_EQ(picture_of(dialog, "current_tab_image"), low_color);
    play(dialog, "click Back");
    // Going back keeps the taller height, because switching pages only lets the height grow; the
    // tab picture still follows the page.
    EXPECT_EQ(height(), low_split);
    EXPECT_EQ(picture_of(dialog, "current_tab_image"), tall_color);

    set_global_bool("bab_tabs_pane", true);
    set_global_bool("btack_options_dialog", false);
    // Start measures the height afresh, and with the pane variable now true it uses pane_bottom.
    play(dialog, "click Start");
    EXPECT_EQ(height(), height_to(tall, "pane_bottom"));
    EXPECT_TRUE(ui::is_window_visible(window_of(tall, "lower")));
    EXPECT_TRUE(ui::is_window_visible(window_of(tall, "pane_bottom")));
    EXPECT_EQ(picture_of(dialog, "toggle_pane_size_button"), remove_color);
    EXPECT_EQ(picture_of(dialog, "tack_button"), hide_color);

    set_global_bool("bab_tabs_pane", false);
    // Collapsing again makes the dialog shorter, which shows that Start does not keep the larger
    // height.
    play(dialog, "click Start");
    EXPECT_EQ(height(), height_to(tall, "pane_split"));
    EXPECT_EQ(picture_of(dialog, "toggle_pane_size_button"), add_color);

    // A page without a pane variable of its own still fills the dialog and shows its tab's picture.
    play(dialog, "click Next");
    // Two steps from the tall page reach the third tab, whose page has no pane variable of its
    // own.
    play(dialog, "click Next");
    cl_dynamic_dialog* plain = find_open_dialog("ab_tab_swapped1");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(ui::window_rect(plain->hwnd()).height(), height());
    EXPECT_EQ(picture_of(dialog, "current_tab_image"), plain_color);
}

// dc_update_subdlg shows the dialog with the page of its "subdlg"; a dialog without one
// stays as it is.
TEST_F(paned_tabs, update_subdlg_shows_the_dialog_with_its_page) {
    cl_dynamic_dialog* dialog = open("ab_paned_tabs");
    ASSERT_NE(dialog, nullptr);
    cl_dynamic_dialog* page = find_open_dialog("ab_pane_tall");
    ASSERT_NE(page, nullptr);
    cl_dynamic_dialog* plain = open("ab_paned");
    ASSERT_NE(plain, nullptr);
    // All three windows are hidden first, so any window visible afterwards was shown by
    // dc_update_subdlg.
    for (cl_dynamic_dialog* hidden : {dialog, page, plain}) ui::show_window(hidden->hwnd(), ui::SW_HIDE);
    run_dc_command(dialog, "dc_update_subdlg", 0);
    run_dc_command(plain, "dc_update_subdlg", 0);
    EXPECT_TRUE(ui::is_window_visible(dialog->hwnd()));
    EXPECT_TRUE(ui::is_window_visible(page->hwnd()));
    // ab_paned has no subdlg, so it stays hidden.
    EXPECT_FALSE(ui::is_window_visible(plain->hwnd()));
}

}  // namespace
