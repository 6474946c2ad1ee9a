/*
 * Exercises tool tips and help requests in the "ab_tips" dialog. One test calls OnToolTipText
 * directly with ANSI and wide TTN_NEEDTEXT notifications, and checks the text cut at whole
 * characters, which cut_to_whole_characters does by itself. Others play hovers, clicks and keys
 * through the agent, reading the shown tip with tooltip_text and the drawn state from window
 * snapshots. Value box parts are hovered with the mouse and by a sent WM_MOUSEHOVER. The last test
 * checks that a tab page's tooltip window is owned by the outer dialog yet goes away with the
 * page.
 */
#include <string>
#include <vector>

#include "dialog_fixture.h"
#include "dialogs/dlg_tool_tips.h"
#include "dialogs/dyn_dialog_boxes.h"
#include "foundation/trace/bws_trace_sinks.h"
#include "platform/gfx/image_codec.h"
#include "platform/win/agent/snapshot.h"
#include "platform/win/agent/user_agent.h"
#include "platform/win/controls/tooltip.h"
#include "platform/win/core/metrics.h"
#include "platform/win/core/mouse.h"
#include "platform/win/core/timers.h"
#include "platform/win/dialogs/help_requests.h"

namespace {

class tool_tips : public dialog_test {
protected:
    void SetUp() override {
        dialog_test::SetUp();
        dialog = dlg_load_dialog_or_sub("ab_tips", 0, "", 1, 0, 0, true).dialog;
        ASSERT_NE(dialog, nullptr);
    }
    // Dereferences the looked-up control without a check, so each sid must exist in the dialog.
    cl_dialog_item& item(const char* sid) const { return *dialog->get_dialog_control(sid); }
    // The text the dialog's tooltip window shows now; empty when no tip is up.
    std::string shown() const { return ui::tooltip_text(dialog->tool_tips); }

    cl_dynamic_dialog* dialog = nullptr;
};

// A hundred digits. Longer than either 80-unit buffer, it shows the cut to 79 characters plus the
// terminator.
const std::string hundred = "0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789";

// The answer comes from the tool tip, else the help label. An item with neither gives no answer
// and leaves lpszText null.
TEST_F(tool_tips, the_dialog_answers_with_the_tool_tip_or_help_label_cut_to_the_buffer) {
    const std::string first_79 = hundred.substr(0, 79);
    const struct {
        const char* sid;
        std::string tool_tip;  // set on the item when not empty
        bool answered;
        std::string ansi;
        std::u16string wide;
    } cases[] = {
        {"save", "", true, "Saves the file", u"Saves the file"},
        {"long", "", true, first_79, std::u16string(first_79.begin(), first_79.end())},
        {"titled", "", true, "Only a title", u"Only a title"},
        {"plain", "", false, "", u""},
        // A character of two UTF-16 units where the wide buffer ends is left out whole.
        {"plain", std::string(78, 'a') + "\xF0\x9F\x98\x80", true, std::string(78, 'a'), std::u16string(78, u'a')},
    };
    for (const auto& c : cases) {
        cl_dialog_item& tool = item(c.sid);
        if (!c.tool_tip.empty()) tool.data.tool_tip = c.tool_tip;
        ui::NMTTDISPINFOA ansi;
        ansi.hdr.idFrom = tool.hwnd();
        ansi.hdr.code = ui::TTN_NEEDTEXTA;
        // Primed to -1, so a 0 afterwards shows the handler wrote the result.
        ui::Lresult result = -1;
        EXPECT_EQ(dialog->OnToolTipText(ansi.hdr, &result), c.answered) << c.sid;
        ui::NMTTDISPINFOW wide;
        wide.hdr.idFrom = tool.hwnd();
        wide.hdr.code = ui::TTN_NEEDTEXTW;
        EXPECT_EQ(dialog->OnToolTipText(wide.hdr, &result), c.answered) << c.sid;
        if (!c.answered) {
            EXPECT_EQ(ansi.lpszText, nullptr);
            EXPECT_EQ(wide.lpszText, nullptr);
            continue;
        }
        EXPECT_EQ(result, 0);
        EXPECT_EQ(ansi.lpszText, ansi.szText);
        EXPECT_EQ(wide.lpszText, wide.szText);
        EXPECT_EQ(std::string(ansi.szText), c.ansi) << c.sid;
        EXPECT_EQ(std::u16string(wide.szText), c.wide) << c.sid;
    }
}

// room counts bytes. A multi-byte character that does not fully fit is dropped, as are the bytes
// after it: the euro sign with room 2 leaves nothing, though "x" would have fitted.
TEST(cut_to_whole_characters, a_cut_never_ends_inside_a_character) {
    const struct {
        std::string text;
        size_t room;
        std::string cut;
    } cases[] = {
        {"abc", 2, "ab"},
        {"abc", 3, "abc"},
        {"", 79, ""},
        {"a\xC3\xA9", 2, "a"},              // é takes two bytes
        {"a\xC3\xA9", 3, "a\xC3\xA9"},
        {"\xE2\x82\xAC" "x", 2, ""},         // € takes three
        {"\xE2\x82\xAC" "x", 3, "\xE2\x82\xAC"},
        {"ab\xF0\x9F\x98\x80", 5, "ab"},   // four bytes
    };
    for (const auto& c : cases) EXPECT_EQ(cut_to_whole_characters(c.text, c.room), c.cut) << c.text << " " << c.room;
}

// The tip sits 2 pixels below the button and is centred on it horizontally.
TEST_F(tool_tips, hovering_an_item_shows_its_tool_tip_below_it_in_the_dialogs_snapshot) {
    play(dialog, "hover Save");
    ASSERT_EQ(shown(), "Saves the file");
    EXPECT_EQ(ui::owner_of(dialog->tool_tips), dialog->hwnd());
    const ui::Rect button = ui::window_rect(item("save").hwnd());
    const ui::Rect tip = ui::window_rect(dialog->tool_tips);
    EXPECT_EQ(tip.top, button.bottom + 2);
    EXPECT_EQ(tip.left + tip.width() / 2, button.left + button.width() / 2);

    const std::string path = home_.file("tips.png");
    std::string error;
    ASSERT_TRUE(ui::save_window_snapshot(dialog->hwnd(), path, error)) << error;
    gfx::raster picture;
    ASSERT_TRUE(gfx::load_png(path, picture, &error)) << error;
    const ui::Rect frame = ui::window_rect(dialog->hwnd());
    // One pixel inside the tip's corner, clear of its border. The raster stores blue, green, red,
    // so the bytes are swapped into rgb.
    const uint8_t* inside = picture.at(tip.left - frame.left + 1, tip.top - frame.top + 1);
    EXPECT_EQ(gfx::rgb(inside[2], inside[1], inside[0]), ui::sys_color(ui::COLOR_INFOBK));
    // The agent's report of the dialog names it.
    EXPECT_NE(ui::dialog_view(dialog->hwnd()).text.find("\ntooltip: Saves the file"), std::string::npos);

    // Another item without a tool tip ends it; one with a tip shows its own.
    play(dialog, "hover Plain");
    EXPECT_EQ(shown(), "");
    play(dialog, "hover Long");
    EXPECT_EQ(shown(), hundred.substr(0, 79));
    // A click ends it too.
    ui::send_message(item("long").hwnd(), ui::WM_LBUTTONDOWN, 0, ui::make_lparam(2, 2));
    EXPECT_EQ(shown(), "");
}

// The user agent's click closes the hover help and the tooltip before it reaches the
// button, as a person's click does on the desktop: the pictures after it show neither.
TEST_F(tool_tips, a_scripted_click_closes_the_hover_help_and_the_tooltip) {
    // Saves a snapshot, reloads the PNG and returns its raw pixel bytes for comparison.
    const auto picture = [this](const char* name) {
        const std::string path = home_.file(name);
        std::string error;
        EXPECT_TRUE(ui::save_window_snapshot(dialog->hwnd(), path, error)) << error;
        gfx::raster loaded;
        EXPECT_TRUE(gfx::load_png(path, loaded, &error)) << error;
        return loaded.pixels;
    };
    // Clicking Plain before the first picture puts the dialog in the same state as after each
    // later click, so the pictures can be compared byte for byte.
    play(dialog, "click Plain");
    const std::vector<uint8_t> before = picture("before.png");
    for (const char* hovered : {"Save", "Titled"}) {  // a tooltip; hover help
        SCOPED_TRACE(hovered);
        play(dialog, std::string("hover ") + hovered);
        // Save shows a tooltip, and Titled shows hover help in tip_window; either one being up
        // counts as hovered.
        ASSERT_TRUE(!shown().empty() || ui::is_window_visible(dialog->tip_window.hwnd()));
        ASSERT_NE(picture("hovered.png"), before);
        play(dialog, "click Plain");
        EXPECT_EQ(shown(), "");
        EXPECT_FALSE(ui::is_window_visible(dialog->tip_window.hwnd()));
        EXPECT_EQ(picture("clicked.png"), before);
    }
}

TEST_F(tool_tips, a_value_box_shows_its_tip_over_its_field_and_spin_buttons) {
    auto& box = dynamic_cast<cl_value_box&>(item("copies"));
    for (ui::Hwnd part : {box.edit_field, box.spin_buttons[0].hwnd()}) {
        ASSERT_TRUE(ui::is_window(part));
        // Moving to another item first makes the move onto the part a fresh entry, and advancing
        // the clock lets the hover show the box's tip.
        ui::move_mouse(ui::client_to_screen(item("plain").hwnd(), {2, 2}));
        ui::move_mouse(ui::client_to_screen(part, {2, 2}));
        ui::advance_clock(500);
        EXPECT_EQ(shown(), "How many copies");
    }
    // Off the box onto the dialog itself.
    ui::move_mouse(ui::client_to_screen(dialog->hwnd(), {1, 1}));
    EXPECT_EQ(shown(), "");
}

// Resting over a part for 2000 ms traces nothing, since the parts ask for no hover. A
// WM_MOUSEHOVER sent straight to a part still reaches its handler and traces exactly once.
TEST_F(tool_tips, the_value_box_parts_trace_a_hover_but_ask_for_none) {
    auto& box = dynamic_cast<cl_value_box&>(item("copies"));
    trace_settings.show_traces_in_release = true;
    std::vector<std::string> lines;
    trace_sinks().debugger = [&](const std::string& line) { lines.push_back(line); };
    auto count = [&](const std::string& text) {
        size_t n = 0;
        for (const std::string& line : lines) n += line.find(text) != std::string::npos;
        return n;
    };
    const struct {
        ui::Hwnd part;
        const char* line;
    } cases[] = {{box.edit_field, "cl_edit_box::OnMouseHover"},
                 {box.spin_buttons[0].hwnd(), "cl_value_box_updown::OnMouseHover"}};
    for (const auto& c : cases) {
        lines.clear();
        ui::move_mouse(ui::client_to_screen(c.part, {2, 2}));
        ui::advance_clock(2000);
        EXPECT_EQ(count(c.line), 0u) << c.line;
        ui::send_message(c.part, ui::WM_MOUSEHOVER, 0, ui::make_lparam(2, 2));
        EXPECT_EQ(count(c.line), 1u) << c.line;
    }
    // Trace settings are global, so they are put back for later tests.
    trace_sinks().debugger = nullptr;
    trace_settings.show_traces_in_release = false;
}

// The requests add up across cases. F1 on the focused Save makes the first one, and a right click
// on the "Copies:" label the second. A right click on Save adds none, because it shows hover help
// instead. Each request carries the dialog's caption.
TEST_F(tool_tips, the_help_key_and_a_right_click_on_a_label_ask_the_dialog_for_help) {
    std::string said;
    ui::set_agent_output([&](const std::string& text) { said += text; });
    const struct {
        const char* step;
        size_t requests;
    } cases[] = {
        {"press F1", 1},
        {"rightclick Copies:", 2},
        {"rightclick Save", 2},  // an item shows its hover help instead
    };
    ui::set_focus(item("save").hwnd());
    for (const auto& c : cases) {
        play(dialog, c.step);
        ASSERT_EQ(ui::help_requests().size(), c.requests) << c.step;
        EXPECT_EQ(ui::help_requests().back().title, ui::window_text(dialog->hwnd())) << c.step;
    }
    EXPECT_EQ(ui::help_requests().front().hwnd, dialog->hwnd());
    EXPECT_NE(said.find("help asked for \"" + ui::window_text(dialog->hwnd()) + "\""), std::string::npos);
    // The request comes back answered: the dialog took it.
    EXPECT_EQ(ui::send_help_request(item("plain").hwnd(), ui::cursor_pos()), 1);
    ui::set_agent_output(nullptr);
}

// The page's tooltip window is owned by the outer dialog, yet destroying the page destroys it,
// while the outer dialog's own tooltip window stays.
TEST_F(dialog_test, a_closed_page_takes_its_tooltips_along_while_the_dialog_around_it_stays) {
    cl_dynamic_dialog* wizard = dlg_load_dialog_or_sub("ab_tabs", 0, "", 1, 0, 0, true).dialog;
    ASSERT_NE(wizard, nullptr);
    auto* tabs = dynamic_cast<cl_tabs_box*>(wizard->get_dialog_control("subdlg"));
    ASSERT_NE(tabs, nullptr);
    ASSERT_NE(tabs->page(), nullptr);
    const ui::Hwnd page_tips = tabs->page()->tool_tips;
    ASSERT_TRUE(ui::is_window(page_tips));
    EXPECT_EQ(ui::owner_of(page_tips), wizard->hwnd());
    tabs->page()->DestroyWindow();
    EXPECT_FALSE(ui::is_window(page_tips));
    EXPECT_TRUE(ui::is_window(wizard->tool_tips));
}

}  // namespace
