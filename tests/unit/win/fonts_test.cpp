/*
 * Checks font drawing and measurement by painting black text onto a white 80 by 30 raster at
 * (2,2), then reading pixels as ink or paper to compare first inked rows, ink counts and whole
 * pictures between faces. Font choice runs through gfx::font_for and gfx::match_font, which an
 * environment variable can pin to one file; scoped_env sets that variable for a single test and
 * puts the old value back when the test ends. The measurement test brackets its font handles with
 * ui::reset.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gfx/draw_context.h"
#include "platform/gfx/font_match.h"
#include "platform/sys/debug_output.h"
#include "platform/win/core/fonts.h"
#include "platform/win/state_reset.h"

namespace {

constexpr gfx::Color white = gfx::rgb(255, 255, 255);

// Black text on white, drawn at the top-left corner.
gfx::raster drawn(const std::string& text, const gfx::font_face& face = {}) {
    // Text starts at (2,2), so any glyph row or column a test reads must include that 2-pixel
    // offset.
    gfx::raster r(80, 30);
    gfx::draw_context dc(r);
    dc.fill_rect({0, 0, r.width, r.height}, white);
    dc.set_font(face);
    dc.set_text_color(0);
    // With a transparent background, only glyph pixels differ from the white fill.
    dc.set_transparent_background(true);
    dc.text_out(2, 2, text);
    return r;
}

// A pixel counts as ink when its first channel is below 128, halfway between the black text and
// the white paper.
bool inked(const gfx::raster& r, int x, int y) { return r.at(x, y)[0] < 128; }

int first_inked_row(const gfx::raster& r) {
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x)
            if (inked(r, x, y)) return y;
    // Returns the height when nothing is inked, so a blank picture ranks below any drawn one.
    return r.height;
}

int inked_pixels(const gfx::raster& r) {
    int n = 0;
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) n += inked(r, x, y);
    return n;
}

// Sets an environment variable for one test and puts the old value back.
class scoped_env {
public:
    scoped_env(const char* name, const char* value) : name_(name) {
        // Records whether the variable existed, so the destructor restores a previous value and
        // unsets one that was absent.
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        // A null value unsets the variable.
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~scoped_env() {
        if (had_) setenv(name_, old_.c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

TEST(FontsTest, TextIsAntialiasedAndAccentsAreDrawn) {
    gfx::raster zoe = drawn("Zo\xc3\xab");
    bool grey = false;
    for (int y = 0; y < zoe.height; ++y)
        for (int x = 0; x < zoe.width; ++x) grey |= zoe.at(x, y)[0] > 40 && zoe.at(x, y)[0] < 215;
    EXPECT_TRUE(grey) << "edges shaded between ink and paper";
    // The diaeresis stands above the plain letter's top.
    EXPECT_LT(first_inked_row(drawn("\xc3\xab")), first_inked_row(drawn("e")));
}

TEST(FontsTest, WeightSlantAndUnderlineChangeTheLetters) {
    const gfx::font_face regular;
    gfx::font_face bold = regular, italic = regular, underlined = regular;
    bold.weight = 700;
    italic.italic = true;
    underlined.underline = true;
    const std::string text = "Held";
    const gfx::raster plain = drawn(text, regular);
    EXPECT_GT(gfx::font_for(bold).advance(text), gfx::font_for(regular).advance(text));
    EXPECT_GT(inked_pixels(drawn(text, bold)), inked_pixels(plain));
    EXPECT_NE(drawn(text, italic).pixels, plain.pixels);
    EXPECT_EQ(gfx::font_for(italic).height(), gfx::font_for(regular).height());
    // The underline runs under the whole text, where the plain text has no ink.
    const gfx::text_font& font = gfx::font_for(underlined);
    // underline_row is measured from the text's top, so the drawing offset of 2 is added.
    const int row = 2 + font.underline_row();
    const gfx::raster lined = drawn(text, underlined);
    for (int x = 2; x < 2 + font.advance(text); ++x) {
        EXPECT_TRUE(inked(lined, x, row)) << x;
        EXPECT_FALSE(inked(plain, x, row)) << x;
    }
}

TEST(FontsTest, SizesAndLinesMeasure) {
    ui::reset();
    const ui::Hfont small = ui::create_point_font("MS Shell Dlg", 8), large = ui::create_point_font("MS Shell Dlg", 16);
    EXPECT_GT(ui::font_cell(large).cx, ui::font_cell(small).cx);
    EXPECT_GT(ui::font_cell(large).cy, ui::font_cell(small).cy);
    // A "\r" before a line break takes no room; the widest line counts.
    const ui::text_size two = ui::measure_text(small, "wide line\r\nab");
    EXPECT_EQ(two.cx, ui::measure_text(small, "wide line").cx);
    // Two lines measure twice one cell's height; a 13-pixel cell gives 26.
    EXPECT_EQ(two.cy, 2 * ui::font_cell(small).cy);
    // The system font that measures dialog labels is bold and larger than a dialog's.
    EXPECT_GT(ui::measure_text(ui::system_font(), "label").cx, ui::measure_text(small, "label").cx);
    ui::reset();
}

TEST(FontsTest, FaceThatIsNotInstalledGetsASansSerifStandIn) {
    // Unsetting the variable lets matching search freely instead of using one pinned file.
    scoped_env unpinned("LUMIVANE_FONT_FILE", nullptr);
    for (const char* face : {"MS Shell Dlg", "No Such Face Anywhere"}) {
        std::optional<gfx::font_file> file = gfx::match_font({face});
        ASSERT_TRUE(file) << face;
        EXPECT_TRUE(std::filesystem::is_regular_file(file->path)) << file->path;
    }
    gfx::font_face regular{"No Such Face Anywhere"}, bold = regular;
    bold.weight = 700;
    EXPECT_GT(gfx::font_for(bold).advance("Held"), gfx::font_for(regular).advance("Held"));
}

TEST(FontsTest, WithoutAnOutlineFontTheBuiltInFontDrawsAndSaysSoOnce) {
    const std::string missing = (std::filesystem::temp_directory_path() / "lumivane-no-such-font.ttf").string();
    // Pinning a path that does not exist forces the fallback to the built-in font.
    scoped_env pinned("LUMIVANE_FONT_FILE", missing.c_str());
    std::vector<std::string> lines;
    sys::set_debug_sink([&](const std::string& line) { lines.push_back(line); });
    gfx::font_face large;
    large.height = -20;
    // Both faces are looked up under the same sink, so the single expected line shows the notice
    // is not repeated per face.
    for (const gfx::font_face& face : {gfx::font_face{}, large}) {
        const gfx::text_font& font = gfx::font_for(face);
        EXPECT_EQ(font.advance("iiii"), font.advance("WWWW"));  // fixed pitch
    }
    // The sink is cleared before the assertions, so later output is not collected into lines.
    sys::set_debug_sink({});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("built-in bitmap font"), std::string::npos) << lines[0];
}

}  // namespace
