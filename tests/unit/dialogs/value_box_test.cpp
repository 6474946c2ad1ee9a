#include <cmath>

#include "dialog_fixture.h"
#include "dialogs/dlg_value_steps.h"
#include "dialogs/dlg_value_text.h"
#include "dialogs/dyn_dialog_boxes.h"
#include "dialogs/dyn_dialog_window.h"
#include "platform/win/controls/controls.h"
#include "platform/win/core/metrics.h"
#include "platform/win/core/mouse.h"
#include "platform/win/core/mouse_buttons.h"
#include "platform/win/core/painting.h"
#include "platform/win/core/window_system.h"
#include "platform/win/dialogs/user_actions.h"
#include "services/test_locales.h"

namespace {

using value_box = dialog_test;

cl_value_box* box(cl_dynamic_dialog* dialog, const char* sid) {
    return dynamic_cast<cl_value_box*>(dialog->get_dialog_control(sid));
}

// Values shown by the format letter and read back, in both locales and length units.
TEST(value_text, shows_and_reads_each_format) {
    const struct {
        locale_snapshot locale;
        int units;
        const char* format;
        double value;
        bool localise;
        const char* text;
        double read;
    } cases[] = {
        {english_like_locale(), UNIT_INCH, "", 1234.5, true, "1,234.5", 1234.5},
        {english_like_locale(), UNIT_INCH, "R", 1234.5, false, "1234.5", 1234.5},
        {english_like_locale(), UNIT_INCH, "", 5e-8, true, "0", 0},
        {english_like_locale(), UNIT_INCH, "F", 2.5, true, "2.50", 2.5},
        {german_like_locale(), UNIT_INCH, "F", 1234.5, true, "1.234,50", 1234.5},
        {german_like_locale(), UNIT_INCH, "", 0.125, true, "0,125", 0.125},
        {english_like_locale(), UNIT_INCH, "P", 2.5, true, "2.5\"", 2.5},
        {english_like_locale(), UNIT_MM, "P", 1, true, "25.4mm", 1},
        {english_like_locale(), UNIT_MM, "D", 1, true, "25.4mm", 1},
        {english_like_locale(), UNIT_FOOT, "D", 30, true, "2.5'", 30},
        {english_like_locale(), UNIT_INCH, "C", -12.5, true, "($12.50)", -12.5},
    };
    for (const auto& c : cases) {
        scoped_locale locale(c.locale);
        length_units().units = c.units;
        const std::string text = format_value_text(c.value, c.format, c.localise);
        EXPECT_EQ(text, c.text) << c.format << " " << c.value;
        EXPECT_NEAR(parse_value_text(text, c.format), c.read, 1e-9) << text;
    }
    length_units().units = UNIT_INCH;
}

TEST(value_text, reads_signs_currency_and_bare_lengths) {
    scoped_locale locale(german_like_locale());
    const struct {
        const char* text;
        const char* format;
        int units;
        double value;
    } cases[] = {
        {"(12,5)", "", UNIT_INCH, -12.5},
        {"$12", "", UNIT_INCH, 12},
        {"\xE2\x82\xAC" "12", "", UNIT_INCH, 12},  // the euro sign, three bytes, is dropped whole
        {"\xE2\x82\xAC" "\xE2\x82\xAC" "12", "", UNIT_INCH, 0},  // only one sign
        {"1.234,5", "F", UNIT_INCH, 1234.5},
        {"254", "P", UNIT_MM, 10},                 // bare: millimetres when metric
        {"3", "P", UNIT_FOOT, 3},                  // bare: inches otherwise
        {"2", "D", UNIT_FOOT, 24},                 // bare: the display unit
        {"5'6", "D", UNIT_MM, 66},
    };
    for (const auto& c : cases) {
        length_units().units = c.units;
        EXPECT_NEAR(parse_value_text(c.text, c.format), c.value, 1e-9) << c.text;
    }
    length_units().units = UNIT_INCH;
}

// The variable is shown rounded, the first value comes back exactly while its text stands,
// and a user's text is written back through the value exchange.
TEST_F(value_box, exchanges_with_variables) {
    scoped_locale locale(english_like_locale());
    length_units().units = UNIT_FOOT;
    set_global_double("rab_plain", 0.1 + 0.2);
    set_global_double("rab_length", 30.3);
    set_global_int("iab_count", 12);
    cl_dynamic_dialog* dialog = dlg_load_dialog_or_sub("ab_values", 0, "", 1, 0, 0, true).dialog;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(box(dialog, "plain")->get_item_text(), "0.3");
    EXPECT_EQ(box(dialog, "count")->get_item_text(), "10");
    dialog->do_getvals(DO_DIALOG_AND_CONNECTED);
    EXPECT_EQ(global_variables().get_global_double("rab_plain"), 0.1 + 0.2);
    EXPECT_EQ(global_variables().get_global_double("rab_length"), 30.3);
    EXPECT_EQ(global_variables().get_global_int("iab_count"), 10);

    box(dialog, "plain")->set_item_text("1,500.25");
    box(dialog, "length")->set_item_text("3'");
    box(dialog, "count")->set_item_text("1,234");
    dialog->do_getvals(DO_DIALOG_AND_CONNECTED);
    EXPECT_EQ(global_variables().get_global_double("rab_plain"), 1500.25);
    EXPECT_EQ(global_variables().get_global_double("rab_length"), 36);
    EXPECT_EQ(global_variables().get_global_int("iab_count"), 1234);
    length_units().units = UNIT_INCH;
}

TEST_F(value_box, int_rounding_and_wrong_format) {
    cl_dynamic_dialog* dialog = dlg_load_dialog_or_sub("ab_values", 0, "", 1, 0, 0, true).dialog;
    ASSERT_NE(dialog, nullptr);
    cl_value_box* count = box(dialog, "count");
    count->set_item_value(13);
    EXPECT_EQ(count->get_item_text(), "15");
    cl_value_box* plain = box(dialog, "plain");
    plain->data.rounding = 0.5;  // no whole multiple: the int is shown as it is
    plain->set_item_value(7);
    EXPECT_EQ(plain->get_item_text(), "7");
    plain->set_item_text("9");
    int value = -1;
    plain->get_item_value(value);  // not an I format: the value stays
    EXPECT_EQ(value, -1);
}

// Steps clamp to the range, never land on zero with nozero, and run the lists only on a
// change.
TEST_F(value_box, steps_clamp_and_run_lists_on_change) {
    set_global_double("rab_stepped", 1);
    set_global_double("rab_commanded", 2);
    cl_dynamic_dialog* dialog = dlg_load_dialog_or_sub("ab_values", 0, "", 1, 0, 0, true).dialog;
    ASSERT_NE(dialog, nullptr);
    cl_value_box* stepped = box(dialog, "stepped");
    const struct {
        double start, delta;
        const char* shown;
    } steps[] = {
        {1, -1, "1"},      // onto zero: refused
        {0.5, -1, "1"},    // clamped to the minimum zero: becomes the step's size
        {9, 5, "10"},      // clamped to the maximum
        {3, 0.25, "3.25"},
    };
    for (const auto& s : steps) {
        stepped->set_item_value(s.start);
        stepped->step_value(s.delta);
        EXPECT_EQ(stepped->get_item_text(), s.shown) << s.start << " " << s.delta;
    }
    EXPECT_EQ(global_variables().get_global_double("rab_stepped"), 3.25);  // getvals copies

    cl_value_box* commanded = box(dialog, "commanded");
    commanded->step_value(0);
    EXPECT_EQ(counts["changed"], 0);
    commanded->step_value(1.5);
    commanded->value_changed();
    EXPECT_EQ(counts["changed"], 1);
    commanded->set_item_text("");
    commanded->value_changed();
    EXPECT_EQ(counts["changed"], 2);
}

// The user types into the edit field and leaves it: the lists run once per new value, and
// an emptied field runs nothing.
TEST_F(value_box, leaving_the_edit_field_takes_the_typed_value) {
    set_global_double("rab_commanded", 2);
    cl_dynamic_dialog* dialog = dlg_load_dialog_or_sub("ab_values", 0, "", 1, 0, 0, true).dialog;
    ASSERT_NE(dialog, nullptr);
    cl_value_box* commanded = box(dialog, "commanded");
    const ui::Hwnd edit = commanded->edit_field;
    ASSERT_TRUE(ui::is_window(edit));
    EXPECT_EQ(ui::parent_of(edit), commanded->hwnd());
    EXPECT_EQ(ui::window_text(edit), "2");
    const struct {
        const char* typed;
        int runs;
    } cases[] = {{"2", 0}, {"3.5", 1}, {"3.50", 1}, {"", 1}, {"(1)", 2}};
    for (const auto& c : cases) {
        ui::set_focus(edit);
        ui::user_type_text(edit, c.typed);
        ui::set_focus(dialog->hwnd());
        EXPECT_EQ(counts["changed"], c.runs) << c.typed;
    }
    EXPECT_EQ(global_variables().get_global_double("rab_commanded"), -1);
}

// A number typed and left with Tab places the slider as a slide would have, also over a
// split; the box's list runs once for the new value.
TEST_F(value_box, leaving_the_typed_field_places_the_slider) {
    set_global_double("rab_slid", 5);
    set_global_double("rab_split", 0);
    cl_dynamic_dialog* dialog = dlg_load_dialog_or_sub("ab_values", 0, "", 1, 0, 0, true).dialog;
    ASSERT_NE(dialog, nullptr);
    const struct {
        const char* sid;
        const char* typed;
        int position;
    } cases[] = {{"slid", "40", 40}, {"split", "505", 75}, {"split", "5", 25}};
    for (const auto& c : cases) {
        cl_value_box* typed_into = box(dialog, c.sid);
        play(dialog, "type " + std::to_string(typed_into->control_id) + " " + c.typed);
        play(dialog, "press Tab");
        EXPECT_NE(ui::focus(), typed_into->edit_field) << c.sid;
        EXPECT_EQ(ui::send_message(typed_into->slider, ui::TBM_GETPOS), c.position) << c.sid << " " << c.typed;
    }
    EXPECT_EQ(counts["slid"], 1);
    EXPECT_EQ(global_variables().get_global_double("rab_slid"), 40);
}

// A sample of the default steps: each type, the button counts, the letter groups and both
// length series (metric steps in inches).
TEST(value_steps, defaults_by_type_count_and_format) {
    const struct {
        char type;
        int buttons;
        char letter;
        bool metric;
        std::vector<double> steps;
    } cases[] = {
        {'B', 2, 'F', false, {0.1, 1}},
        {'b', 2, 'D', false, {12, 120}},
        {'B', 2, 'D', true, {100 / 25.4, 1000 / 25.4}},
        {'B', 2, 'I', false, {10, 100}},
        {'B', 3, 'i', false, {10, 100, 1000}},
        {'B', 4, 'P', false, {1, 12, 120}},
        {'B', 4, 'P', true, {1 / 25.4, 10 / 25.4, 100 / 25.4, 1000 / 25.4}},
        {'B', 4, 'p', false, {0.01, 0.1, 1, 10}},
        {'q', 1, 'F', false, {0.25, 1}},
        {'Q', 4, '\0', true, {0.1 / 25.4, 1 / 25.4, 10 / 25.4}},
        {'S', 2, 'P', false, {0.01, 0.1}},
        {'S', 3, 'f', false, {0.001, 0.01, 0.1}},
        {'s', 5, 'd', true, {0.01 / 25.4, 0.1 / 25.4, 1 / 25.4, 10 / 25.4}},
        {'x', 2, 'C', false, {0.01, 1}},
        {'\0', 2, 'D', false, {1, 12}},
        {'\0', 3, 'I', false, {1, 10, 1000}},
        {'\0', 4, 'P', true, {1 / 25.4, 10 / 25.4, 100 / 25.4, 1000 / 25.4}},
        {'\0', 3, 'R', false, {0.01, 0.1, 1, 10}},
    };
    for (const auto& c : cases) {
        const std::vector<double> steps = default_spin_steps(c.type, c.buttons, c.letter, c.metric);
        ASSERT_EQ(steps.size(), c.steps.size()) << c.type << c.buttons << c.letter;
        for (size_t k = 0; k < steps.size(); ++k) EXPECT_NEAR(steps[k], c.steps[k], 1e-12) << c.type << c.buttons << c.letter;
    }
}

// The user clicks the spin buttons: each steps by its own amount up to max_value, the
// fourth of type B with format P has no step, and a given increment is raised to the
// rounding.
TEST_F(value_box, spin_buttons_step_the_value) {
    scoped_locale locale(english_like_locale());
    set_global_double("rab_spun", 0);
    set_global_double("rab_given", 1);
    cl_dynamic_dialog* dialog = dlg_load_dialog_or_sub("ab_values", 0, "", 1, 0, 0, true).dialog;
    ASSERT_NE(dialog, nullptr);
    cl_value_box* spun = box(dialog, "spun");
    for (int k = 0; k < 4; ++k) {
        ASSERT_TRUE(ui::is_window(spun->spin_buttons[k].hwnd())) << k;
        EXPECT_EQ(ui::control_id(spun->spin_buttons[k].hwnd()), spun->control_id + 5 - k);
    }
    const struct {
        int button;
        bool up;
        const char* shown;
        int runs;
    } clicks[] = {
        {0, true, "1\"", 1}, {0, true, "2\"", 2}, {0, false, "1\"", 3}, {1, true, "3\"", 4},  // clamped
        {3, true, "3\"", 4}, {1, false, "0\"", 5},  // 12 below: clamped to the minimum 0
    };
    for (const auto& c : clicks) {
        EXPECT_TRUE(ui::user_spin(spun->spin_buttons[static_cast<size_t>(c.button)].hwnd(), c.up));
        EXPECT_EQ(spun->get_item_text(), c.shown) << c.button << c.up;
        EXPECT_EQ(counts["spun"], c.runs) << c.button << c.up;
    }
    EXPECT_EQ(global_variables().get_global_double("rab_spun"), 0);

    cl_value_box* given = box(dialog, "given");
    EXPECT_EQ(given->data.increment, 0.5);
    EXPECT_EQ(given->data.increment2, 0);  // the table is not used
    ui::user_spin(given->spin_buttons[0].hwnd(), true);
    EXPECT_EQ(given->get_item_text(), "1.5");
}

// A value box's label names it: typing by the label reaches its number field, and the
// default agent's report shows its number and its slider, not unnamed buttons.
TEST_F(value_box, is_typed_into_and_reported_by_its_label) {
    set_global_int("iab_copies", 1);
    set_global_int("iab_volume", 4);
    auto agent = ui::install_user_script("type \"Copies:\" 7\nclick OK\n");
    EXPECT_EQ(dlg_load_dialog("ab_copies", 0).kind, cl_dialog_load_result::ok);
    EXPECT_TRUE(agent->errors().empty()) << agent->errors().front();
    EXPECT_EQ(global_variables().get_global_int("iab_copies"), 7);

    std::string report;
    ui::set_agent_output([&](const std::string& text) { report += text; });
    ui::install_user_agent(nullptr);
    EXPECT_EQ(dlg_load_dialog("ab_copies", 0).kind, cl_dialog_load_result::cancel);
    EXPECT_NE(report.find("\" [7050: OK] [7060: Cancel] -> Cancel"), std::string::npos) << report;
    // The value box is item 0, the slider's box item 1: the number field is its box's id
    // + 1, a slider its box's id + 5.
    EXPECT_NE(report.find("    Copies:\n    7001: [7]\n    Volume:\n    7015: slider: 4 of 0..10\n"), std::string::npos)
        << report;
}

int slider_position(cl_value_box* b) { return static_cast<int>(ui::send_message(b->slider, ui::TBM_GETPOS)); }

// The slider follows the value and moves it: a plain range (equal limits become 0 to 100),
// a split range and a slider without an edit field.
TEST_F(value_box, slider_follows_and_moves_the_value) {
    set_global_double("rab_slid", 42.4);
    set_global_double("rab_split", 505);
    set_global_int("iab_bare", 3);
    cl_dynamic_dialog* dialog = dlg_load_dialog_or_sub("ab_values", 0, "", 1, 0, 0, true).dialog;
    ASSERT_NE(dialog, nullptr);
    cl_value_box* slid = box(dialog, "slid");
    cl_value_box* split = box(dialog, "split");
    cl_value_box* bare = box(dialog, "bare");
    for (cl_value_box* b : {slid, split, bare}) ASSERT_TRUE(ui::is_window(b->slider));
    EXPECT_EQ(ui::send_message(slid->slider, ui::TBM_GETRANGEMAX), 100);
    EXPECT_EQ(slid->data.min_value, 0);
    EXPECT_EQ(slider_position(slid), 42);
    EXPECT_EQ(slider_position(split), 75);
    EXPECT_EQ(slider_position(bare), 3);
    EXPECT_FALSE(bare->edit_field);
    EXPECT_LE(ui::window_rect(slid->edit_field).right, ui::window_rect(slid->slider).left);

    const struct {
        cl_value_box* target;
        int position;
        const char* shown;
    } moves[] = {{slid, 60, "60"}, {split, 25, "5"}, {split, 75, "505"}, {split, 100, "1000"}};
    for (const auto& m : moves) {
        EXPECT_TRUE(ui::user_slide(m.target->slider, m.position));
        EXPECT_EQ(m.target->get_item_text(), m.shown) << m.position;
    }
    EXPECT_EQ(counts["slid"], 1);
    ui::user_slide(bare->slider, 8);
    EXPECT_EQ(global_variables().get_global_int("iab_bare"), 8);
    EXPECT_EQ(global_variables().get_global_double("rab_slid"), 60);
}

// The person drags the thumb: the number follows while the mouse moves, and the value
// stands where the button goes up.
TEST_F(value_box, a_dragged_thumb_moves_the_value_as_it_goes) {
    set_global_double("rab_slid", 42.4);
    cl_dynamic_dialog* dialog = dlg_load_dialog_or_sub("ab_values", 0, "", 1, 0, 0, true).dialog;
    ASSERT_NE(dialog, nullptr);
    cl_value_box* slid = box(dialog, "slid");
    ASSERT_TRUE(ui::is_window(slid->slider));
    // The channel runs 4 pixels inside each end of the slider.
    const ui::Rect r = ui::window_rect(slid->slider);
    const auto x_of = [&](int position) { return r.left + 4 + position * (r.width() - 8) / 100; };
    const int y = (r.top + r.bottom) / 2;
    ui::move_mouse({x_of(42), y});
    ui::press_mouse_button(ui::mouse_button::left, {x_of(42), y}, 0);
    ui::move_mouse({x_of(70), y + 30});
    EXPECT_EQ(slid->get_item_text(), "70");
    ui::move_mouse({x_of(65), y});
    EXPECT_EQ(slid->get_item_text(), "65");
    ui::release_mouse_button(ui::mouse_button::left, {x_of(65), y});
    EXPECT_EQ(slider_position(slid), 65);
    EXPECT_EQ(global_variables().get_global_double("rab_slid"), 65);
    EXPECT_EQ(ui::get_capture(), 0u);
}

}  // namespace

namespace {

ui::Color color_at(const gfx::raster& picture, int x, int y) {
    const uint8_t* p = picture.at(x, y);
    return gfx::rgb(p[2], p[1], p[0]);
}

std::string id_of(const cl_dialog_item* item) { return std::to_string(item->control_id); }

// The value boxes, lengths in inches, the spun box at 0 and `second` at 1.
cl_dynamic_dialog* open_values(const char* second) {
    length_units().units = UNIT_INCH;
    set_global_double("rab_spun", 0);
    set_global_double(second, 1);
    return dlg_load_dialog_or_sub("ab_values", 0, "", 1, 0, 0, true).dialog;
}

}  // namespace

// What a person does with the box's parts, as the agent plays it: the spin buttons' arrows
// and halves, the arrow keys on a focused spin button, the slider dragged, a number typed.
TEST_F(value_box, a_person_spins_slides_and_types) {
    cl_dynamic_dialog* dialog = open_values("rab_stepped");
    ASSERT_NE(dialog, nullptr);
    cl_value_box* spun = box(dialog, "spun");
    const struct {
        const char* step;
        const char* shown;
    } spins[] = {
        {"up", "1\""},        // the first button: 1 inch
        {"up 2", "3\""},      // the second: 12 inches, clamped to the maximum 3
        {"down 4", "3\""},    // the fourth button of this type and format has no step
        {"down 3", "0\""},    // 120 inches down, clamped to the minimum
    };
    for (const auto& s : spins) {
        play(dialog, "spin " + id_of(spun) + " " + s.step);
        EXPECT_EQ(spun->get_item_text(), s.shown) << s.step;
    }
    EXPECT_EQ(counts["spun"], 3);
    const auto five = ui::parse_user_script("spin " + id_of(spun) + " up 5", "test");
    EXPECT_EQ(ui::play_dialog_step(dialog->hwnd(), five[0]), "control " + id_of(spun) + " has 4 spin button(s), not 5");

    const ui::Hwnd first = spun->spin_buttons[0].hwnd();
    ui::set_focus(first);
    play(dialog, "press Up");
    EXPECT_EQ(spun->get_item_text(), "1\"");
    const int height = ui::client_rect(first).height();
    ui::send_message(first, ui::WM_LBUTTONDOWN, ui::MK_LBUTTON, ui::make_lparam(2, height - 2));
    EXPECT_EQ(spun->get_item_text(), "0\"");

    cl_value_box* stepped = box(dialog, "stepped");  // nozero: a step onto zero is refused
    play(dialog, "spin " + id_of(stepped) + " down");
    EXPECT_EQ(stepped->get_item_text(), "1");

    cl_value_box* slid = box(dialog, "slid");
    play(dialog, "slide " + id_of(slid) + " 40");
    EXPECT_EQ(slid->get_item_text(), "40");
    EXPECT_EQ(ui::focus(), slid->slider);
    EXPECT_GE(counts["slid"], 1);
    const ui::modal_view view = ui::dialog_view(dialog->hwnd());
    EXPECT_NE(view.text.find("[40]"), std::string::npos) << view.text;
    EXPECT_NE(view.text.find("slider: 40 of 0..100"), std::string::npos) << view.text;

    play(dialog, "type " + id_of(box(dialog, "commanded")) + " 7.5");
    ui::set_focus(dialog->hwnd());
    EXPECT_EQ(global_variables().get_global_double("rab_commanded"), 7.5);
}

// The box as drawn: the sunken frame round the field and its buttons, the field on the
// window colour (on the button face once the box is disabled), the buttons' raised halves
// and black arrows.
TEST_F(value_box, snapshot_shows_frame_field_and_spin_buttons) {
    cl_dynamic_dialog* dialog = dlg_load_dialog_or_sub("ab_values", 0, "", 1, 0, 0, true).dialog;
    ASSERT_NE(dialog, nullptr);
    cl_value_box* plain = box(dialog, "plain");
    const gfx::raster picture = ui::render_window(plain->hwnd());
    const int w = ui::client_rect(plain->hwnd()).width(), h = ui::client_rect(plain->hwnd()).height();
    ASSERT_EQ(plain->edit_width, w);
    EXPECT_EQ(color_at(picture, 0, 5), ui::sys_color(ui::COLOR_BTNSHADOW));
    EXPECT_EQ(color_at(picture, 1, 5), ui::sys_color(ui::COLOR_3DDKSHADOW));
    EXPECT_EQ(color_at(picture, w - 2, h - 2), ui::sys_color(ui::COLOR_3DLIGHT));
    EXPECT_EQ(color_at(picture, w - 1, h - 1), ui::sys_color(ui::COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(color_at(picture, 4, h / 2), ui::sys_color(ui::COLOR_WINDOW));

    const ui::Hwnd spin = plain->spin_buttons[0].hwnd();
    const ui::Rect spin_rect = ui::window_rect(spin), box_rect = ui::window_rect(plain->hwnd());
    const int sx = spin_rect.left - box_rect.left, sy = spin_rect.top - box_rect.top;
    const int tip = (spin_rect.width() - 4) / 2 + 2;
    // Two raised halves of (h - 1) / 2 rows, the upper from the first row, the lower to the
    // last; each arrow's tip stands clear of its half's inner lines.
    const int h2 = spin_rect.height(), half = (h2 - 1) / 2;
    const struct {
        int x, y;
        ui::Color color;
        const char* what;
    } pixels[] = {
        {1, 0, ui::sys_color(ui::COLOR_BTNHIGHLIGHT), "upper half, outer top"},
        {1, 1, ui::sys_color(ui::COLOR_3DLIGHT), "upper half, inner top"},
        {1, half - 2, ui::sys_color(ui::COLOR_BTNSHADOW), "upper half, inner bottom"},
        {1, half - 1, ui::sys_color(ui::COLOR_3DDKSHADOW), "upper half, outer bottom"},
        {tip, 2, 0, "up arrow's tip"},
        {tip + 1, 2, ui::sys_color(ui::COLOR_BTNFACE), "beside the up arrow's tip"},
        {1, h2 - half, ui::sys_color(ui::COLOR_BTNHIGHLIGHT), "lower half, outer top"},
        {1, h2 - half + 1, ui::sys_color(ui::COLOR_3DLIGHT), "lower half, inner top"},
        {tip + 1, h2 - 2, ui::sys_color(ui::COLOR_BTNSHADOW), "lower half, inner bottom beside the tip"},
        {1, h2 - 1, ui::sys_color(ui::COLOR_3DDKSHADOW), "lower half, outer bottom on the last row"},
        {tip, h2 - 3, 0, "down arrow's tip"},
        {tip + 1, h2 - 3, ui::sys_color(ui::COLOR_BTNFACE), "beside the down arrow's tip"},
    };
    for (const auto& p : pixels) EXPECT_EQ(color_at(picture, sx + p.x, sy + p.y), p.color) << p.what;

    plain->enable_item(false);
    EXPECT_EQ(color_at(ui::render_window(plain->hwnd()), 4, h / 2), ui::sys_color(ui::COLOR_BTNFACE));
}

TEST_F(value_box, a_scroll_code_the_dialog_does_not_know_is_traced) {
    cl_dynamic_dialog* dialog = dlg_load_dialog_or_sub("ab_values", 0, "", 1, 0, 0, true).dialog;
    ASSERT_NE(dialog, nullptr);
    trace_settings.show_traces_in_release = true;
    std::vector<std::string> lines;
    trace_sinks().debugger = [&](const std::string& line) { lines.push_back(line); };
    ui::send_message(dialog->hwnd(), ui::WM_HSCROLL, ui::make_wparam(9, 33), 0);
    ui::send_message(dialog->hwnd(), ui::WM_HSCROLL, ui::make_wparam(ui::SB_ENDSCROLL, 34), 0);
    trace_sinks().debugger = nullptr;
    trace_settings.show_traces_in_release = false;
    size_t found = 0;
    for (const std::string& line : lines) found += line.find("Unknown (yet) value!!!: 33") != std::string::npos;
    EXPECT_EQ(found, 1u);
}

// Up and Down in the number field step the value as a click on the first spin button's
// arrows does, from what is typed there, and run the box's list.
TEST_F(value_box, up_and_down_in_the_number_field_step_as_the_first_spin_button) {
    cl_dynamic_dialog* dialog = open_values("rab_given");
    ASSERT_NE(dialog, nullptr);
    const struct {
        const char* sid;
        const char* typed;  // typed into the field first, or nothing
        const char* key;
        const char* shown;
        int runs;  // of the spun box's list
    } cases[] = {
        {"spun", nullptr, "Up", "1\"", 1},     {"spun", nullptr, "Up", "2\"", 2}, {"spun", nullptr, "Down", "1\"", 3},
        {"spun", "3", "Up", "3\"", 4},         // clamped to the maximum
        {"given", nullptr, "Up", "1.5", 4},    // its own step
        {"given", "4", "Down", "3.5", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.sid) + " " + c.key);
        cl_value_box* b = box(dialog, c.sid);
        if (c.typed) play(dialog, "type " + id_of(b) + " " + c.typed);
        ui::set_focus(b->edit_field);
        play(dialog, std::string("press ") + c.key);
        EXPECT_EQ(b->get_item_text(), c.shown);
        EXPECT_EQ(counts["spun"], c.runs);
        EXPECT_EQ(ui::focus(), b->edit_field);
    }
}
