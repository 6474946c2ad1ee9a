/*
 * Exercises the text viewer dialog, cl_text_box, and its case-ignoring search helper. Each fixture
 * run installs a viewer_agent, constructs the viewer (whose constructor plays the whole modal
 * session), uninstalls the agent and returns the text the viewer kept. The agent hands out
 * scripted steps one by one and lets a look callback inspect the window before each step. Window
 * geometry is kept between runs in the icomm_text_box_dialog_* global ints, so the geometry tests
 * depend on the order of their runs. Message boxes raised by Find and Copy are read back
 * afterwards through the recorded message box list.
 */
#include <functional>
#include <memory>
#include <vector>

#include "dialogs/bws_text_box.h"
#include "foundation/settings/bws_globals.h"
#include "platform/win/agent/user_script.h"
#include "platform/win/core/clipboard.h"
#include "platform/win/core/metrics.h"
#include "platform/win/core/mouse.h"
#include "platform/win/core/mouse_buttons.h"
#include "platform/win/core/window_placement.h"
#include "platform/win/dialogs/dialog_player.h"
#include "platform/win/dialogs/message_box.h"
#include "platform/win/win_styles.h"
#include "services/ui_fixture.h"

namespace {

// Plays steps in the viewer; before each one `look` sees the viewer's window.
class viewer_agent : public ui::user_agent {
public:
    // The script is parsed once, with "viewer" as its source name, so failures report the script's
    // own line numbers.
    viewer_agent(const std::string& script, std::function<void(ui::Hwnd, size_t)> look)
        : steps_(ui::parse_user_script(script, "viewer")), look_(std::move(look)) {}
    // The look is called before the end check. On a call where no step is left, it still sees the
    // window, with next_ equal to the step count.
    std::optional<ui::agent_step> next_step(const ui::modal_view& view) override {
        if (view.kind != "dialog") return std::nullopt;  // message boxes take their default
        if (look_) look_(view.window, next_);
        if (next_ == steps_.size()) return std::nullopt;
        return steps_[next_++];
    }
    // Failures are only collected here; run turns them into a test failure once the viewer has
    // closed.
    void step_failed(const ui::agent_step& step, const std::string& message) override {
        failures.push_back(std::to_string(step.line) + ": " + message);
    }
    void answered(const ui::modal_view&, const std::string&, bool) override {}

    std::vector<std::string> failures;

private:
    std::vector<ui::agent_step> steps_;
    // Index of the next step to hand out. It only grows, so each scripted step is played at most
    // once.
    size_t next_ = 0;
    std::function<void(ui::Hwnd, size_t)> look_;
};

class text_viewer : public ui_test {
protected:
    // Runs the viewer with the steps; answers the viewer's text afterwards.
    std::string run(const std::string& text, const std::string& title, const std::string& script,
                    std::function<void(ui::Hwnd, size_t)> look = {}, ui::Hwnd owner = 0) {
        // Shared ownership because the agent is installed globally while this function still reads
        // its failures.
        auto agent = std::make_shared<viewer_agent>(script, std::move(look));
        // The agent must be installed before the viewer is constructed, since the steps play
        // inside the constructor. It is removed right after, so later code gets the default agent
        // again.
        ui::install_user_agent(agent);
        cl_text_box viewer(owner, text, title);
        ui::install_user_agent(nullptr);
        // The streamed message runs only when the expectation fails, so front() is read only from
        // a non-empty list.
        EXPECT_TRUE(agent->failures.empty()) << agent->failures.front();
        return viewer.viewer_text;
    }
    // Each recorded box becomes "caption: text", in the order the boxes were shown.
    std::vector<std::string> box_texts() {
        std::vector<std::string> out;
        for (const ui::message_box_record& r : ui::shown_message_boxes()) out.push_back(r.caption + ": " + r.text);
        return out;
    }
};

// The hit is a [start, end) pair. Searching for "alpha" from 5 finds the upper-case ALPHA at
// 11..16. From 16, the end of the text, it wraps to 0..5, and so does a start of 99, past the end.
// An empty search word or an empty text finds nothing.
TEST(text_viewer_find, searches_ignoring_case_and_wraps_once) {
    const struct {
        const char* text;
        const char* search;
        size_t from;
        std::optional<std::pair<size_t, size_t>> hit;
    } cases[] = {
        {"Alpha beta ALPHA", "alpha", 0, std::make_pair(0, 5)},
        {"Alpha beta ALPHA", "alpha", 5, std::make_pair(11, 16)},
        {"Alpha beta ALPHA", "alpha", 16, std::make_pair(0, 5)},
        {"Alpha beta ALPHA", "BETA", 7, std::make_pair(6, 10)},
        {"Alpha beta ALPHA", "gamma", 3, std::nullopt},
        {"Alpha beta ALPHA", "", 0, std::nullopt},
        {"Alpha", "alpha", 99, std::make_pair(0, 5)},
        {"", "a", 0, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(find_text_ignoring_case(c.text, c.search, c.from), c.hit) << c.text << " / " << c.search << " / " << c.from;
}

// A bare "\n" becomes "\r\n" only when the text holds no "\r\n" yet; the second case is shown
// unchanged. With an empty title, the caption is the text before the first line break. It stays
// empty when there is no break or the text starts with one. A given title always wins.
TEST_F(text_viewer, line_feeds_become_line_ends_and_an_empty_title_takes_the_first_line) {
    const struct {
        const char* text;
        const char* title;
        const char* shown;
        const char* caption;
    } cases[] = {
        {"Totals\nfaces 12\n", "", "Totals\r\nfaces 12\r\n", "Totals"},
        {"Totals\r\nkept\n", "", "Totals\r\nkept\n", "Totals"},
        {"\r\nsecond", "", "\r\nsecond", ""},
        {"one line", "", "one line", ""},
        {"Totals\nx", "Statistics", "Totals\r\nx", "Statistics"},
    };
    for (const auto& c : cases) {
        std::string shown, caption;
        // With an empty script, the look runs once at step 0 and reads the edit control and the
        // caption as first shown.
        run(c.text, c.title, "", [&](ui::Hwnd viewer, size_t) {
            shown = ui::window_text(ui::dlg_item(viewer, IDC_TEXT_BOX_TEXT));
            caption = ui::window_text(viewer);
        });
        EXPECT_EQ(shown, c.shown) << c.text;
        EXPECT_EQ(caption, c.caption) << c.text;
    }
}

// The look records the text field's selection before each of the seven steps.
TEST_F(text_viewer, find_walks_through_the_shown_text_and_wraps) {
    std::vector<std::pair<uint32_t, uint32_t>> selections;
    auto look = [&](ui::Hwnd viewer, size_t) {
        uint32_t start = 0, end = 0;
        ui::send_message(ui::dlg_item(viewer, IDC_TEXT_BOX_TEXT), ui::EM_GETSEL, reinterpret_cast<ui::Wparam>(&start),
                         reinterpret_cast<ui::Lparam>(&end));
        selections.emplace_back(start, end);
    };
    // The user replaced the text before searching: the hits are those of the new text,
    // and the first search, from the end of the typed text, wraps to the start.
    const std::string edited = run("Beta first\r\nsecond beta",
                                   "", "type 45091 \"zz beta, BETA\"\ntype 45090 beta\nclick 45064\nclick 45064\nclick 45064\npress Enter\nclick OK",
                                   look);
    // "zz beta, BETA" has 13 characters, so typing leaves the caret at 13. The first Find wraps
    // from there to "beta" at 3..7, and the second finds "BETA" at 9..13. The third wraps back to
    // 3..7. Enter then finds 9..13, because Find is the default button.
    const std::vector<std::pair<uint32_t, uint32_t>> expected = {
        {0, 0}, {13, 13}, {13, 13}, {3, 7}, {9, 13}, {3, 7}, {9, 13}};
    EXPECT_EQ(selections, expected);
    EXPECT_EQ(edited, "zz beta, BETA");
    // Every search hit, so no message box was raised.
    EXPECT_TRUE(box_texts().empty());
}

// Answered by the default agent, the viewer is written to standard error: a long text by
// its first lines and its length, never whole.
TEST_F(text_viewer, the_agent_writes_a_long_text_as_its_first_lines_and_length) {
    // Each line ends in "\n", so the report counts 20001 lines, the last one empty. Each "\n" is
    // shown as "\r\n", which adds 20000 to the character count. In the second case, 3000 + 1 +
    // 2000 bytes plus one added "\r" gives 5002 characters, and the first line is shown cut to
    // 1000 characters.
    std::string many_lines;
    for (int i = 0; i < 20000; ++i) many_lines += "line " + std::to_string(i) + "\n";
    const struct {
        const char* name;
        std::string text;
        std::string shown;  // the report's lines of the text, as written
    } cases[] = {
        {"many lines", many_lines,
         "    45091: [line 0\n    line 1\n    line 2\n    line 3\n    line 4\n    line 5\n    line 6\n    line 7\n"
         "    line 8\n    line 9\n    ...] 20001 lines, " + std::to_string(many_lines.size() + 20000) + " characters\n"},
        {"a first line longer than a report shows", std::string(3000, 'x') + "\n" + std::string(2000, 'y'),
         "    45091: [" + std::string(1000, 'x') + "\n    ...] 2 lines, 5002 characters\n"},
        {"a short text stays whole, '&' and all", "Tom & Jerry\nsecond", "    45091: [Tom & Jerry\n    second]\n"},
    };
    for (const auto& c : cases) {
        std::string written;
        ui::set_agent_output([&](const std::string& text) { written += text; });
        // No agent is installed here, so the default agent answers the viewer and writes its
        // report to the output sink set just above.
        cl_text_box viewer(0, c.text, "Long");
        ui::set_agent_output({});
        EXPECT_NE(written.find(c.shown), std::string::npos) << c.name << ":\n" << written.substr(0, 2000);
        // The 1500-character bound shows that the long texts were never written whole.
        EXPECT_LT(written.size(), 1500u) << c.name;
    }
}

// The first Find runs with an empty search field. The second runs with a word the text lacks, and
// both raise system-modal boxes.
TEST_F(text_viewer, find_tells_what_it_could_not_do) {
    run("some text", "", "click 45064\ntype 45090 Gamma\nclick 45064\nclick OK");
    const std::vector<std::string> expected = {"Find Text: No text entered for search.",
                                               "Find Text: Text: 'Gamma' not found in List"};
    EXPECT_EQ(box_texts(), expected);
    for (const ui::message_box_record& r : ui::shown_message_boxes()) EXPECT_TRUE(r.system_modal);
}

TEST_F(text_viewer, copy_puts_the_whole_text_on_the_clipboard_and_keeps_the_selection) {
    uint32_t start = 0, end = 0;
    // Step 3 is "click OK", so the look reads the selection after Copy. "first\r\n" is 7
    // characters, which puts the hit "second" at 7..13.
    run("first\r\nsecond", "", "type 45090 second\nclick 45064\nclick 15787\nclick OK", [&](ui::Hwnd viewer, size_t step) {
        if (step != 3) return;
        ui::send_message(ui::dlg_item(viewer, IDC_TEXT_BOX_TEXT), ui::EM_GETSEL, reinterpret_cast<ui::Wparam>(&start),
                         reinterpret_cast<ui::Lparam>(&end));
    });
    EXPECT_EQ(ui::clipboard_text(), std::optional<std::string>("first\r\nsecond"));
    EXPECT_EQ(start, 7u);
    EXPECT_EQ(end, 13u);
    EXPECT_EQ(box_texts(), std::vector<std::string>{"Copy Statistics: Entire list copied to the clipboard."});
}

// Each run stores the geometry the viewer closed with, and the next run opens with it.
TEST_F(text_viewer, its_geometry_is_remembered_across_openings) {
    ui::Rect opened;
    bool zoomed = false;
    auto remember = [&](ui::Hwnd viewer, size_t step) {
        if (step != 0) return;
        opened = ui::window_rect(viewer);
        zoomed = ui::is_zoomed(viewer);
    };
    auto move_to = [&](ui::Rect r) {
        // r is captured by value because the returned lambda runs after move_to has returned;
        // remember is captured by reference.
        return [&, r](ui::Hwnd viewer, size_t step) {
            remember(viewer, step);
            // remember runs first, so opened holds the place the viewer opened at, not the place
            // it is moved to.
            if (step == 0) ui::move_window(viewer, r);
        };
    };

    // Nothing stored: 320 x 480.
    run("text", "", "click OK", move_to({100, 50, 500, 650}));
    EXPECT_EQ(opened.width(), 320);
    EXPECT_EQ(opened.height(), 480);
    run("text", "", "click OK", remember);
    EXPECT_EQ(opened, (ui::Rect{100, 50, 500, 650}));
    EXPECT_FALSE(zoomed);

    // The top-left corner of the screen is not stored.
    run("text", "", "click OK", move_to({0, 0, 400, 600}));
    run("text", "", "click OK", remember);
    // The move to the screen's corner was not stored, so the place from two runs before still
    // holds.
    EXPECT_EQ(opened, (ui::Rect{100, 50, 500, 650}));

    // Closed maximized, it opens maximized; restored, at its place again.
    run("text", "", "click OK", [&](ui::Hwnd viewer, size_t step) {
        if (step == 0) ui::show_window(viewer, ui::SW_SHOWMAXIMIZED);
    });
    run("text", "", "click OK", remember);
    EXPECT_TRUE(zoomed);
    // A viewer closed maximized opens maximized again, filling the primary screen.
    EXPECT_EQ(opened, ui::screen().primary);
    run("text", "", "click OK", [&](ui::Hwnd viewer, size_t step) {
        if (step == 0) ui::show_window(viewer, ui::SW_RESTORE);
    });
    run("text", "", "click OK", remember);
    EXPECT_FALSE(zoomed);
    EXPECT_EQ(opened, (ui::Rect{100, 50, 500, 650}));

    // A stored size too small to use opens the default size.
    global_variables().set_global_int("icomm_text_box_dialog_wd", 39);
    run("text", "", "click OK", remember);
    EXPECT_EQ(opened.width(), 320);
    EXPECT_EQ(opened.height(), 600);
}

TEST_F(text_viewer, its_controls_follow_the_size_of_the_window) {
    ui::Hwnd text = 0, ok = 0, search = 0, find = 0;
    ui::Rect client, text_rect, ok_rect, search_rect, find_rect;
    run("text", "", "click OK", [&](ui::Hwnd viewer, size_t) {
        ui::move_window(viewer, {200, 100, 700, 500});
        text = ui::dlg_item(viewer, IDC_TEXT_BOX_TEXT);
        ok = ui::dlg_item(viewer, ui::IDOK);
        search = ui::dlg_item(viewer, IDC_TEXT_BOX_SEARCH);
        find = ui::dlg_item(viewer, IDC_TEXT_BOX_FIND);
        client = ui::client_rect_in_screen(viewer);
        text_rect = ui::window_rect(text);
        ok_rect = ui::window_rect(ok);
        search_rect = ui::window_rect(search);
        find_rect = ui::window_rect(find);
        // The low word of DM_GETDEFID is the default button's id. Find being the default is what
        // makes Enter run a search.
        EXPECT_EQ(ui::send_message(viewer, ui::DM_GETDEFID) & 0xFFFF, IDC_TEXT_BOX_FIND);
    });
    // b is the OK button's height. The text field ends 7 pixels plus one button row above the
    // client bottom, and the button row ends 4 pixels above it.
    const int b = ok_rect.height();
    EXPECT_EQ(text_rect, (ui::Rect{client.left + 4, client.top + 4, client.right - 4, client.bottom - b - 7}));
    EXPECT_EQ(search_rect.left, client.left + 4);
    EXPECT_EQ(search_rect.top, client.bottom - b - 4);
    EXPECT_EQ(find_rect.left, search_rect.right + 4);
    EXPECT_EQ(find_rect.height(), b);
    EXPECT_EQ(ok_rect.bottom, client.bottom - 4);
}

// Each case opens at the stored 100,50 corner, is placed at 320 x 480, and is then dragged. For
// example, the grip at (-6, -6) dragged by (100, 50) gives 420 x 530, so {100, 50, 520, 580}. The
// bottom edge dragged up 80 gives 320 x 400.
TEST_F(text_viewer, its_grip_and_its_edges_size_it_and_it_keeps_the_size) {
    // The person's hand: down at one screen point, moved through the others, up at the last.
    auto drag = [](std::vector<ui::Point> way) {
        ui::move_mouse(way.front());
        ui::press_mouse_button(ui::mouse_button::left, way.front(), 0);
        // The walk starts at the pressed point itself, so the midpoint gives one real intermediate
        // move before the end.
        for (const ui::Point& p : way) ui::move_mouse(p);
        ui::release_mouse_button(ui::mouse_button::left, way.back());
    };
    // A stored corner keeps every case's reopening at 100,50, so the expected rects differ only in
    // size.
    global_variables().set_global_int("icomm_text_box_dialog_x", 100);
    global_variables().set_global_int("icomm_text_box_dialog_y", 50);
    const struct {
        const char* by;
        ui::Point at;  // from the window's bottom-right corner
        ui::Point move;
        ui::Rect after;
    } cases[] = {
        {"its grip", {-6, -6}, {100, 50}, {100, 50, 520, 580}},
        {"the grip's far corner", {-18, -18}, {-40, 10}, {100, 50, 380, 540}},
        {"its right edge", {-2, -200}, {60, 0}, {100, 50, 480, 530}},
        {"its bottom edge", {-200, -2}, {0, -80}, {100, 50, 420, 450}},
    };
    for (const auto& c : cases) {
        ui::Rect text, client;
        run("text", "", "click OK", [&](ui::Hwnd viewer, size_t step) {
            if (step != 0) return;
            ui::move_window(viewer, {100, 50, 420, 530});
            const ui::Rect r = ui::window_rect(viewer);
            const ui::Point at{r.right + c.at.x, r.bottom + c.at.y};
            // The halfway point uses integer division, so an odd move is split unevenly.
            drag({at, {at.x + c.move.x / 2, at.y + c.move.y / 2}, {at.x + c.move.x, at.y + c.move.y}});
            text = ui::window_rect(ui::dlg_item(viewer, IDC_TEXT_BOX_TEXT));
            client = ui::client_rect_in_screen(viewer);
        });
        EXPECT_EQ(global_variables().get_global_int("icomm_text_box_dialog_wd"), c.after.width()) << c.by;
        EXPECT_EQ(global_variables().get_global_int("icomm_text_box_dialog_ht"), c.after.height()) << c.by;
        EXPECT_EQ(text.right, client.right - 4) << c.by;
        // The text field follows the new size: its right edge keeps its 4-pixel margin, and its
        // bottom stays near the client bottom.
        EXPECT_GT(text.bottom, client.bottom - 40) << c.by;
        ui::Rect opened;
        run("text", "", "click OK", [&](ui::Hwnd viewer, size_t step) {
            if (step == 0) opened = ui::window_rect(viewer);
        });
        // The dragged size was stored, and the next opening takes it.
        EXPECT_EQ(opened, c.after) << c.by;
    }
}

// Zeroed place and size count as nothing stored. The default 320 x 480 is then centred on the 800
// x 600 owner: 200 + (800 - 320) / 2 = 440 and 100 + (600 - 480) / 2 = 160, giving {440, 160, 760,
// 640}.
TEST_F(text_viewer, with_no_place_stored_it_opens_over_its_owner) {
    const ui::Hwnd host = ui::create_window(
        {"STATIC", "Model - SketchUp", ui::WS_POPUP | ui::WS_VISIBLE | ui::WS_CAPTION, 0, {200, 100, 1000, 700}});
    ASSERT_TRUE(host);
    for (const char* name : {"icomm_text_box_dialog_x", "icomm_text_box_dialog_y", "icomm_text_box_dialog_wd",
                             "icomm_text_box_dialog_ht"})
        global_variables().set_global_int(name, 0);
    ui::Rect opened;
    auto remember = [&](ui::Hwnd viewer, size_t step) {
        if (step == 0) opened = ui::window_rect(viewer);
    };
    run("text", "", "click OK", remember, host);
    EXPECT_EQ(opened, (ui::Rect{440, 160, 760, 640}));
    // Moved, it opens where it was left, wherever its owner is.
    run("text", "", "click OK", [&](ui::Hwnd viewer, size_t step) {
        if (step == 0) ui::move_window(viewer, {30, 40, 350, 520});
    }, host);
    run("text", "", "click OK", remember, host);
    EXPECT_EQ(opened, (ui::Rect{30, 40, 350, 520}));
}

}  // namespace
