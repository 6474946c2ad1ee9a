// A person's mouse on an edit box, its messages sent as the layer's router sends them
// (client points, MK_* keys): a click places the caret at the nearest character boundary,
// Shift+click and a drag select from the anchor, a drag beyond the field scrolls it, a
// double click selects a word; the caret is drawn where it stands, only with the focus.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "edit_dialog_fixture.h"
#include "platform/gfx/text_font.h"
#include "platform/win/controls/controls.h"
#include "platform/win/core/metrics.h"
#include "platform/win/core/mouse.h"
#include "platform/win/core/painting.h"
#include "platform/win/core/scroll_bars.h"
#include "platform/win/core/timers.h"
#include "platform/win/dialogs/dialogs.h"
#include "platform/win/win_styles.h"

namespace {

using ui::Point;

class EditMouseTest : public edit_dialog_test {
protected:
    void make(uint32_t style, const std::string& content, int16_t height = 12) {
        const edit_dialog opened = open_edit_dialog(style, content, 80, height);
        dlg = opened.dlg, edit = opened.edit;
        text = content;
    }

    const gfx::text_font& font() const {
        return gfx::font_for(ui::face_of(static_cast<ui::Hfont>(ui::send_message(edit, ui::WM_GETFONT))));
    }
    // Where the boundary `at` of the row starting at `row_begin` is drawn, `row` rows below
    // the first row in sight, nudged by `dx`; the text starts one pixel inside the border.
    Point point_at(size_t row_begin, size_t at, int dx = 0, int row = 0) const {
        const int height = font().height();
        return {1 + font().advance(text.substr(row_begin, at - row_begin)) + dx, 1 + row * height + height / 2};
    }

    void send_mouse(unsigned msg, Point p, unsigned keys) {
        ui::send_message(edit, msg, keys, ui::make_lparam(p.x, p.y));
    }
    void click(Point p, unsigned keys = 0) {
        send_mouse(ui::WM_LBUTTONDOWN, p, ui::MK_LBUTTON | keys);
        send_mouse(ui::WM_LBUTTONUP, p, keys);
    }
    void double_click(Point p) {
        click(p);
        send_mouse(ui::WM_LBUTTONDBLCLK, p, ui::MK_LBUTTON);
        send_mouse(ui::WM_LBUTTONUP, p, 0);
    }
    void drag(Point from, Point to) {
        send_mouse(ui::WM_LBUTTONDOWN, from, ui::MK_LBUTTON);
        send_mouse(ui::WM_MOUSEMOVE, to, ui::MK_LBUTTON);
        send_mouse(ui::WM_LBUTTONUP, to, 0);
    }

    std::pair<int, int> selection() const {
        uint32_t start = 0, end = 0;
        ui::send_message(edit, ui::EM_GETSEL, reinterpret_cast<ui::Wparam>(&start), reinterpret_cast<ui::Lparam>(&end));
        return {static_cast<int>(start), static_cast<int>(end)};
    }
    int at(const char* part) const { return static_cast<int>(text.find(part)); }
    // Where the caret stands after `downs` rows down from the text's start, then Home.
    size_t row_start(int downs) {
        ui::send_message(edit, ui::EM_SETSEL, 0, 0);
        for (int i = 0; i < downs; ++i) ui::send_message(edit, ui::WM_KEYDOWN, ui::VK_DOWN);
        ui::send_message(edit, ui::WM_KEYDOWN, ui::VK_HOME);
        return static_cast<size_t>(selection().second);
    }

    ui::Hwnd dlg = 0, edit = 0;
    std::string text;
};

TEST_F(EditMouseTest, ClicksOnALinePlaceTheCaretAndSelect) {
    using namespace ui;
    make(0, "alpha beta_2 (x)  Gr\xC3\xBC\xC3\x9F" "e");
    const int end = static_cast<int>(text.size()), word = at("Gr");
    // One step of the person's hand: a click (Shift held or not), a double click or a
    // drag, at character boundaries nudged by some pixels.
    enum kind { plain, shifted, twice, dragged };
    struct step {
        kind how;
        int at, dx = 0, to = 0;
    };
    struct click_case {
        const char* name;
        std::pair<int, int> before;
        std::vector<step> steps;
        std::pair<int, int> after;
    };
    const click_case cases[] = {
        {"just left of a boundary", {0, 0}, {{plain, 6, -1}}, {6, 6}},
        {"just right of it", {0, 0}, {{plain, 6, 1}}, {6, 6}},
        {"right of the text's end", {0, 0}, {{plain, end, 30}}, {end, end}},
        {"on the border left of the text", {5, 5}, {{plain, 0, -1}}, {0, 0}},
        {"a click clears the selection", {0, 5}, {{plain, 8}}, {8, 8}},
        {"past a letter outside ASCII", {0, 0}, {{plain, word + 4, 1}}, {word + 4, word + 4}},
        {"shift+click selects from the caret", {0, 0}, {{plain, 2}, {shifted, 8}}, {2, 8}},
        {"shift+click across the anchor", {0, 0}, {{plain, 6}, {shifted, 1}}, {6, 1}},
        {"shift+click keeps a selection's anchor", {0, 3}, {{shifted, 10}}, {0, 10}},
        {"a drag selects", {0, 0}, {{dragged, 2, 0, 8}}, {2, 8}},
        {"a drag backwards", {0, 0}, {{dragged, 8, 0, 2}}, {8, 2}},
        {"a double click: letters, digits and '_'", {0, 0}, {{twice, at("ta_2"), 1}}, {at("beta"), at(" (")}},
        {"a double click on blanks takes the blanks", {0, 0}, {{twice, at("  G") + 1, 1}}, {at("  G"), word}},
        {"a double click on another character takes it alone", {0, 0}, {{twice, at("("), 1}}, {at("("), at("x")}},
        {"a word with letters outside ASCII", {0, 0}, {{twice, word + 3, 1}}, {word, end}},
        {"a double click past the end takes the last word", {0, 0}, {{twice, end, 20}}, {word, end}},
    };
    for (const click_case& c : cases) {
        SCOPED_TRACE(c.name);
        send_message(edit, EM_SETSEL, static_cast<Wparam>(c.before.first), c.before.second);
        for (const step& s : c.steps) {
            const Point p = point_at(0, static_cast<size_t>(s.at), s.dx);
            switch (s.how) {
            case plain: click(p); break;
            case shifted: click(p, MK_SHIFT); break;
            case twice: double_click(p); break;
            case dragged: drag(p, point_at(0, static_cast<size_t>(s.to))); break;
            }
        }
        EXPECT_EQ(selection(), c.after);
        EXPECT_EQ(focus(), edit);
        EXPECT_EQ(get_capture(), 0u) << "the release gives the mouse back";
    }
}

// The rows of a multi-line box: a click finds the row under the mouse, in rows broken to
// the width and after the field scrolled.
TEST_F(EditMouseTest, AClickFindsItsRow) {
    using namespace ui;
    struct row_case {
        const char* name;
        std::string text;
        int scrolled;  // rows scrolled down first
        int row_below, downs, column;  // clicked on the row `row_below` rows from the top in
                                       // sight, the one `downs` rows from the text's start
    };
    std::string lines;
    for (int i = 0; i < 40; ++i) lines += "line " + std::to_string(i) + "\r\n";
    const std::string words = "one two three four five six seven eight nine ten eleven twelve";
    const row_case cases[] = {
        {"the first row", words, 0, 0, 0, 2},
        {"a row broken off the line above", words, 0, 1, 1, 3},
        {"the third row", words, 0, 2, 2, 1},
        {"below the text's last row: that row", "ab\r\ncd", 0, 4, 1, 1},
        {"after scrolling down", lines, 5, 0, 5, 3},
        {"further down after scrolling", lines, 5, 2, 7, 2},
    };
    for (const row_case& c : cases) {
        SCOPED_TRACE(c.name);
        make(ES_MULTILINE | WS_VSCROLL, c.text, 60);
        const size_t begin = row_start(c.downs);
        send_message(edit, WM_VSCROLL, SB_TOP);
        for (int i = 0; i < c.scrolled; ++i) send_message(edit, WM_VSCROLL, SB_LINEDOWN);
        click(point_at(begin, begin + static_cast<size_t>(c.column), 1, c.row_below));
        const int expected = static_cast<int>(begin) + c.column;
        EXPECT_EQ(selection(), std::make_pair(expected, expected));
        EXPECT_EQ(scroll_info(edit, SB_VERT).nPos, c.scrolled) << "a click on a row in sight scrolls nothing";
        destroy_window(dlg);
    }
}

// A drag that leaves the field scrolls it toward the mouse, a row or a character a move,
// and on while the mouse rests out there; the release ends it.
TEST_F(EditMouseTest, ADragBeyondTheFieldScrollsIt) {
    using namespace ui;
    std::string lines;
    for (int i = 0; i < 40; ++i) lines += "line " + std::to_string(i) + "\r\n";
    make(ES_MULTILINE | WS_VSCROLL, lines, 60);
    const Rect client = client_rect(edit);
    send_mouse(WM_LBUTTONDOWN, point_at(0, 2), MK_LBUTTON);
    const int page = static_cast<int>(scroll_info(edit, SB_VERT).nPage);
    const Point below{point_at(0, 2).x, client.bottom + 15};
    send_mouse(WM_MOUSEMOVE, below, MK_LBUTTON);
    EXPECT_EQ(scroll_info(edit, SB_VERT).nPos, 1);
    EXPECT_EQ(selection(), std::make_pair(2, at(("line " + std::to_string(page)).c_str()) + 2));
    advance_clock(500);
    const int moved_on = scroll_info(edit, SB_VERT).nPos;
    EXPECT_GT(moved_on, 3) << "the field scrolls on while the mouse rests below it";
    EXPECT_EQ(selection().first, 2);
    send_mouse(WM_LBUTTONUP, below, 0);
    advance_clock(500);
    EXPECT_EQ(scroll_info(edit, SB_VERT).nPos, moved_on) << "the release stops the scrolling";
    EXPECT_EQ(get_capture(), 0u);
    // Back up above the field, by a drag from where the selection ended.
    send_mouse(WM_LBUTTONDOWN, point_at(0, 0), MK_LBUTTON | MK_SHIFT);
    send_mouse(WM_MOUSEMOVE, {20, -10}, MK_LBUTTON);
    EXPECT_EQ(scroll_info(edit, SB_VERT).nPos, moved_on - 1);
    send_mouse(WM_LBUTTONUP, {20, -10}, 0);
    EXPECT_EQ(selection().first, 2) << "the anchor stays where the first press put it";
    destroy_window(dlg);

    // A single line that scrolls sideways: the mouse right of the field selects on past
    // what shows, and the picture moves along.
    make(ES_AUTOHSCROLL, std::string(200, 'w'));
    send_mouse(WM_LBUTTONDOWN, point_at(0, 1), MK_LBUTTON);
    const std::vector<uint8_t> before = render_window(edit).pixels;
    const Point right{client_rect(edit).right + 20, 5};
    send_mouse(WM_MOUSEMOVE, right, MK_LBUTTON);
    const int first_end = selection().second;
    EXPECT_GT(first_end, 1);
    advance_clock(500);
    EXPECT_GT(selection().second, first_end);
    send_mouse(WM_LBUTTONUP, right, 0);
    EXPECT_NE(render_window(edit).pixels, before);
}

// The caret: a one-pixel column of the text's colour, a row high, where it stands; drawn
// only while the field has the focus and its row shows.
TEST_F(EditMouseTest, TheCaretIsDrawnWhereItStands) {
    using namespace ui;
    // The box of pixels that differ between two pictures of the same size.
    const auto changed = [](const gfx::raster& a, const gfx::raster& b) {
        Rect box{a.width, a.height, 0, 0};
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x)
                if (std::memcmp(a.at(x, y), b.at(x, y), 3) != 0)
                    box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
        return box;
    };
    std::string lines;
    for (int i = 0; i < 40; ++i) lines += "line " + std::to_string(i) + "\r\n";
    const std::string words = "one two three four five six seven eight nine ten eleven twelve";
    struct caret_case {
        const char* name;
        uint32_t style;
        std::string text;
        int downs, column, scrolled;
        int row_shown;  // the caret's row from the top in sight; -1: not in sight
    };
    const caret_case cases[] = {
        {"a single line", 0, "single", 0, 3, 0, 0},
        {"a single line, right-aligned, at its end", ES_RIGHT, "single", 0, 6, 0, 0},
        {"a multi-line box's first row", ES_MULTILINE, words, 0, 4, 0, 0},
        {"a row broken off the line above", ES_MULTILINE, words, 2, 3, 0, 2},
        {"the text viewer's field, scrolled", ES_MULTILINE | ES_WANTRETURN | ES_NOHIDESEL | WS_VSCROLL, lines, 7, 2, 5, 2},
        {"a row scrolled out of sight", ES_MULTILINE | WS_VSCROLL, lines, 1, 2, 5, -1},
    };
    for (const caret_case& c : cases) {
        SCOPED_TRACE(c.name);
        make(c.style, c.text, 60);
        const size_t begin = row_start(c.downs), caret = begin + static_cast<size_t>(c.column);
        send_message(edit, EM_SETSEL, caret, static_cast<Lparam>(caret));
        send_message(edit, WM_VSCROLL, SB_TOP);
        for (int i = 0; i < c.scrolled; ++i) send_message(edit, WM_VSCROLL, SB_LINEDOWN);
        set_focus(dlg_item(dlg, 101));
        const gfx::raster without = render_window(edit);
        set_focus(edit);
        const Rect box = changed(without, render_window(edit));
        if (c.row_shown < 0) {
            EXPECT_TRUE(box.empty()) << "no caret is drawn for a row out of sight";
            destroy_window(dlg);
            continue;
        }
        const int height = font().height();
        const Rect area = client_rect(edit).inflate(-1, -1);
        int x = point_at(begin, caret).x;
        if (c.style & ES_RIGHT) x = area.right - 1;
        // The picture holds the border too.
        const Rect frame = window_rect(edit), inner = client_rect_in_screen(edit);
        const Rect expected{x, 1 + c.row_shown * height, x + 1, 1 + (c.row_shown + 1) * height};
        EXPECT_EQ(box, expected.offset(inner.left - frame.left, inner.top - frame.top));
        set_focus(dlg_item(dlg, 101));
        EXPECT_EQ(render_window(edit).pixels, without.pixels) << "the caret goes with the focus";
        destroy_window(dlg);
    }
}

// A tab in a multi-line box reaches the next stop, every eight average characters from
// where its row starts: nothing is drawn for it (no missing-glyph box), the text after it
// stands at the stop, and a click there puts the caret after the tab.
TEST_F(EditMouseTest, ATabReachesTheNextTabStop) {
    using namespace ui;
    make(ES_MULTILINE, "ab\tc\r\n\td", 40);
    const int stop = 8 * font_cell(static_cast<Hfont>(send_message(edit, WM_GETFONT))).cx;
    const int row = font().height() / 2 + 1;
    click({1 + stop + 1, row});
    EXPECT_EQ(selection(), std::make_pair(3, 3));  // before "c"
    click({1 + stop - 2, row});
    EXPECT_EQ(selection(), std::make_pair(3, 3));  // nearer the stop than the end of "ab"
    click({1 + stop + 1, row + font().height()});
    EXPECT_EQ(selection(), std::make_pair(7, 7));  // before "d", on the second row
    set_focus(dlg_item(dlg, 101));
    const gfx::raster picture = render_window(edit);
    const Rect frame = window_rect(edit), inner = client_rect_in_screen(edit);
    const Point origin{inner.left - frame.left + 1, inner.top - frame.top + 1};
    const gfx::Color field = sys_color(COLOR_WINDOW);
    auto inked_columns = [&](int from, int to) {
        int inked = 0;
        for (int x = from; x < to; ++x)
            for (int y = 0; y < font().height(); ++y)
                if (const uint8_t* p = picture.at(origin.x + x, origin.y + y); gfx::rgb(p[2], p[1], p[0]) != field) {
                    ++inked;
                    break;
                }
        return inked;
    };
    EXPECT_EQ(inked_columns(font().advance("ab") + 1, stop), 0) << "the tab draws nothing";
    EXPECT_GT(inked_columns(stop, stop + font().advance("c")), 0) << "\"c\" stands at the stop";
}

}  // namespace
