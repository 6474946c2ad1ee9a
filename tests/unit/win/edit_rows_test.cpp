// The rows of a multi-line edit, laid out from any row on: walking down from the top,
// stepping back up, and finding the row of any offset must agree, for line ends of both
// kinds, broken lines, lines longer than one piece and characters at a piece's edge.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/gfx/utf8_text.h"
#include "platform/win/controls/edit/edit_rows.h"

namespace {

// Every character 6 pixels wide, so a width of 60 holds ten.
class fixed_font : public gfx::text_font {
public:
    int height() const override { return 10; }
    int ascent() const override { return 8; }
    int advance(const std::string& text) const override { return 6 * gfx::character_count(text); }
    void draw(gfx::raster&, int, int, const std::string&, gfx::Color, const gfx::rect&) const override {}
    int underline_row() const override { return 9; }
};

std::string long_line(size_t bytes, const std::string& unit) {
    std::string out;
    while (out.size() + unit.size() <= bytes) out += unit;
    return out;
}

TEST(edit_rows, every_way_through_the_rows_agrees) {
    const fixed_font font;
    const std::string two_bytes = "\xC3\xAB";
    struct rows_case {
        const char* name;
        std::string text;
        bool wraps;
        std::vector<std::string> first_rows;  // the rows from the top, as far as given
    };
    const rows_case cases[] = {
        {"empty", "", true, {""}},
        {"line ends of both kinds and an empty last line", "one\r\ntwo\nthree\r\n", false, {"one", "two", "three", ""}},
        {"broken at blanks to ten characters", "alpha beta gamma delta\r\nx", true, {"alpha beta", "gamma", "delta", "x"}},
        {"a word longer than a row is cut", "abcdefghijklmnop qr", true, {"abcdefghij", "klmnop qr"}},
        {"a line of many pieces", long_line(3 * ui::edit_rows::piece_bytes + 5, "a") + "\r\nend", false,
         {long_line(ui::edit_rows::piece_bytes, "a"), long_line(ui::edit_rows::piece_bytes, "a")}},
        {"a character on a piece's edge stays whole", "x" + long_line(2 * ui::edit_rows::piece_bytes, two_bytes), false,
         {"x" + long_line(ui::edit_rows::piece_bytes - 1, two_bytes)}},
        {"a long broken line", long_line(5000, "word ") + "\r\nlast", true, {"word word", "word word"}},
    };
    for (const rows_case& c : cases) {
        SCOPED_TRACE(c.name);
        const ui::edit_rows layout(c.text, c.wraps ? &font : nullptr, 60);
        const std::vector<ui::edit_row> rows = layout.rows_from(0, 1 << 20);
        ASSERT_GE(rows.size(), c.first_rows.size());
        for (size_t i = 0; i < c.first_rows.size(); ++i)
            EXPECT_EQ(c.text.substr(rows[i].begin, rows[i].end - rows[i].begin), c.first_rows[i]) << "row " << i;
        std::string joined;
        for (size_t i = 0; i < rows.size(); ++i) {
            const ui::edit_row& row = rows[i];
            joined += c.text.substr(row.begin, row.end - row.begin);
            if (c.wraps) {
                EXPECT_LE(font.advance(c.text.substr(row.begin, row.end - row.begin)), 60) << "row " << i;
            }
            EXPECT_EQ(layout.row_start(row.begin), row.begin) << "row " << i;
            // A row cut inside a word ends where the next begins: the caret there is on the next row.
            const bool cut = i + 1 < rows.size() && rows[i + 1].begin == row.end;
            EXPECT_EQ(layout.row_start(row.end), cut ? row.end : row.begin) << "row " << i;
            const size_t middle = row.begin + (row.end - row.begin) / 2;
            EXPECT_EQ(layout.row_start(middle), row.begin) << "row " << i;
            for (const size_t back : {size_t{1}, size_t{3}})
                if (i >= back) {
                    EXPECT_EQ(layout.rows_above(row.begin, static_cast<int>(back)), rows[i - back].begin) << "row " << i;
                }
            const std::vector<ui::edit_row> from_here = layout.rows_from(row.begin, 2);
            ASSERT_FALSE(from_here.empty());
            EXPECT_EQ(from_here[0].begin, row.begin) << "row " << i;
            if (i + 1 < rows.size()) {
                EXPECT_EQ(from_here.at(1).begin, rows[i + 1].begin) << "row " << i;
            }
        }
        // Nothing is lost but line ends and the blanks rows were broken at.
        std::string expected;
        for (const char ch : c.text)
            if (ch != '\r' && ch != '\n' && !(c.wraps && ch == ' ')) expected += ch;
        std::string kept;
        for (const char ch : joined)
            if (!(c.wraps && ch == ' ')) kept += ch;
        EXPECT_EQ(kept, expected);
        EXPECT_EQ(layout.rows_above(rows.back().begin, 1 << 20), 0u);
    }
}

// Measured and drawn with tab stops 48 pixels apart (eight of its characters), counted
// from the row's start; rows are broken where the text reaches, tabs included.
TEST(edit_rows, a_tab_reaches_the_next_stop_when_measured_drawn_and_broken) {
    struct drawing_font : fixed_font {
        mutable std::vector<std::pair<int, std::string>> drawn;
        void draw(gfx::raster&, int x, int, const std::string& text, gfx::Color, const gfx::rect&) const override {
            drawn.emplace_back(x, text);
        }
    } font;
    const ui::tab_stop_font tabbed(font, 48), plain(font, 0);
    const struct {
        const char* text;
        int advance;
    } widths[] = {{"ab\tc", 54}, {"\t", 48}, {"abcdefgh\t", 96}, {"a\t\tb", 102}, {"abc", 18}};
    for (const auto& w : widths) EXPECT_EQ(tabbed.advance(w.text), w.advance) << w.text;
    EXPECT_EQ(plain.advance("ab\tc"), 24);
    gfx::raster target(1, 1);
    tabbed.draw(target, 10, 0, "ab\tc\td", 0, {0, 0, 1, 1});
    EXPECT_EQ(font.drawn, (std::vector<std::pair<int, std::string>>{{10, "ab"}, {58, "c"}, {106, "d"}}));
    const std::string text = "ab\tcd ef";
    std::vector<std::string> rows;
    for (const ui::edit_row& row : ui::edit_rows(text, &font, 60, 48).rows_from(0, 5))
        rows.push_back(text.substr(row.begin, row.end - row.begin));
    EXPECT_EQ(rows, (std::vector<std::string>{"ab\tcd", "ef"}));
    EXPECT_EQ(ui::edit_rows(text, &font, 60).rows_from(0, 5).size(), 1u);  // eight characters fit without stops
}

}  // namespace
