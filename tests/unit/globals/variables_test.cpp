/*
 * Checks the settings variable classes. It covers how each kind (integer, text, double, point,
 * colour) converts a value written through one setter into reads through every getter, how labels
 * come from names, and how a new database resets values. It also covers which save types are
 * accepted and reported, and how values are written to and read back from the profile file. The
 * table test builds a fresh variable for each row and applies that row's stored setter before
 * reading all four getters, so rows never affect one another. The GlobalsTest fixture supplies the
 * captured report lines and the profile file the last two tests read.
 */
#include <cmath>
#include <functional>
#include <memory>

#include "foundation/settings/bws_profile.h"
#include "foundation/settings/bws_variables.h"
#include "globals_fixture.h"

namespace {

// Builds one variable of the kind named by the table's letter, holding a zero or empty value so
// only the row's setter decides what the getters see. Any letter other than i, s, r or p yields a
// colour variable, which the 'c' rows rely on.
std::unique_ptr<cl_variable_base> make(char kind) {
    switch (kind) {
    case 'i': return std::make_unique<cl_variable_int>("ix", SAVE_GLOBAL, 0);
    case 's': return std::make_unique<cl_variable_string>("sx", SAVE_GLOBAL, "");
    case 'r': return std::make_unique<cl_variable_double>("rx", SAVE_GLOBAL, 0.0);
    case 'p': return std::make_unique<cl_variable_fpt>("px", SAVE_GLOBAL, fpt{});
    default: return std::make_unique<cl_variable_COLORREF>("cx", SAVE_GLOBAL, 0);
    }
}

using setter = std::function<void(cl_variable_base&)>;
// Each helper captures its argument by value in a closure, so a table row can hold the write to
// perform and the loop can apply it later to whichever variable kind the row names.
setter set_int(int32_t n) { return [n](cl_variable_base& v) { v.set_variable_value_int(n); }; }
setter set_text(std::string t) { return [t](cl_variable_base& v) { v.set_variable_value_string(t); }; }
setter set_double(double x) { return [x](cl_variable_base& v) { v.set_variable_value_double(x); }; }
setter set_point(fpt p) { return [p](cl_variable_base& v) { v.set_variable_value_fpt(p); }; }
setter set_color(COLORREF c) { return [c](cl_variable_base& v) { v.set_variable_value_COLORREF(c); }; }

}  // namespace

// Each row gives the kind, the write and the expected int, text, double and colour reads. For
// example, an int set from "12abc" reads 12 because parsing stops at the first letter. A double
// set to 2.5 reads int 2, 2.6 reads 3, and -2.5 reads -3. Point text without parentheses reads (0,
// 0, 0). Colour text "#ff8000" reads 0x0080FF, with red in the low byte.
TEST(Variables, ConversionTable) {
    // The NaN feeds the int row that expects INT32_MIN and the text "-2147483648".
    const double nan = std::nan("");
    struct {
        char kind;
        setter set;
        int32_t as_int;
        const char* as_text;
        double as_double;
        COLORREF as_color;
    } cases[] = {
        // int
        {'i', set_text("12abc"), 12, "12", 12, 0},
        {'i', set_text("abc"), 0, "0", 0, 0},
        {'i', set_text("-5"), -5, "-5", -5, 0},
        {'i', set_text("4294967295"), -1, "-1", -1, 0},
        {'i', set_text("99999999999"), -1, "-1", -1, 0},
        {'i', set_double(2.9), 2, "2", 2, 0},
        {'i', set_double(-2.9), -2, "-2", -2, 0},
        {'i', set_double(nan), INT32_MIN, "-2147483648", -2147483648.0, 0},
        {'i', set_color(0x123456), 0, "0", 0, 0},
        {'i', set_point({1, 2, 3}), 0, "0", 0, 0},
        // string
        {'s', set_text("3.75"), 3, "3.75", 3.75, 0},
        {'s', set_double(5e-8), 0, "0", 0, 0},
        {'s', set_double(1.0 / 3), 0, "0.333333333", 0.333333333, 0},
        {'s', set_int(-7), -7, "-7", -7, 0},
        {'s', set_color(0xFF), 0, "", 0, 0},
        // double
        {'r', set_double(2.5), 2, "2.5", 2.5, 0},
        {'r', set_double(2.6), 3, "2.6", 2.6, 0},
        {'r', set_double(0.5), 0, "0.5", 0.5, 0},
        {'r', set_double(-2.5), -3, "-2.5", -2.5, 0},
        {'r', set_double(5e-8), 0, "0", 5e-8, 0},
        {'r', set_double(1e12), INT32_MIN, "1e+12", 1e12, 0},
        {'r', set_text("2.5e3x"), 2500, "2500", 2500, 0},
        {'r', set_int(7), 7, "7", 7, 0},
        // point
        {'p', set_text("(1, 2)"), 0, "(1, 2, 0)", 0, 0},
        {'p', set_text("1,2,3"), 0, "(0, 0, 0)", 0, 0},
        {'p', set_text("(1.5,-2,3e-9)"), 0, "(1.5, -2, 0)", 0, 0},
        {'p', set_point({0.25, 1e-8, 3}), 0, "(0.25, 0, 3)", 0, 0},
        {'p', set_int(5), 0, "(0, 0, 0)", 0, 0},
        // colour
        {'c', set_int(static_cast<int32_t>(0x7F123456)), 0x7F123456, "", 0, 0x123456},
        {'c', set_color(0xFF123456), 0x123456, "", 0, 0x123456},
        {'c', set_text("#ff8000"), 0x0080FF, "", 0, 0x0080FF},
        {'c', set_text("rgb(1,2,3)"), 0x030201, "", 0, 0x030201},
        {'c', set_text("not a colour"), 0, "", 0, 0},
        {'c', set_double(3.0), 0, "", 0, 0},
    };
    for (const auto& c : cases) {
        auto v = make(c.kind);
        c.set(*v);
        // Names each failure by kind letter and expected text, because the loop otherwise gives no
        // hint of which row failed.
        SCOPED_TRACE(std::string(1, c.kind) + " -> " + c.as_text);
        EXPECT_EQ(v->get_int_value(), c.as_int);
        EXPECT_EQ(v->get_string_value(), c.as_text);
        // EXPECT_DOUBLE_EQ allows a few units in the last place, so the string row reading
        // 0.333333333 matches the value parsed back from its nine-digit text rather than the exact
        // third.
        EXPECT_DOUBLE_EQ(v->get_double_value(), c.as_double);
        EXPECT_EQ(v->get_COLORREF_value(), c.as_color);
    }
}

// A double holding NaN prints as "0", whereas an int set from NaN reads INT32_MIN in the table
// above.
TEST(Variables, DoubleNaNReadsAsZeroText) {
    cl_variable_double v("rx", SAVE_GLOBAL, std::nan(""));
    EXPECT_EQ(v.get_string_value(), "0");
}

// The label drops the name up to and including the first underscore, turns the remaining
// underscores into spaces and capitalises the first letter. For example, "x_y_z" gives "Y z" and
// "s_" gives "". A name without an underscore keeps everything, so "ifoo" becomes "Ifoo".
// get_label and stored_label must agree.
TEST(Variables, LabelsFromNames) {
    struct { const char* name; const char* label; } cases[] = {
        {"bcomm_use_debug_file", "Use debug file"}, {"ifoo", "Ifoo"}, {"s_", ""}, {"x_y_z", "Y z"}, {"", ""},
    };
    for (const auto& c : cases) {
        cl_variable_int v(c.name, SAVE_GLOBAL, 0);
        EXPECT_EQ(v.get_label(), c.label) << c.name;
        EXPECT_EQ(v.stored_label(), c.label) << c.name;
    }
}

// A point within tolerance of its default keeps its own value (z off by 1e-9), while one a whole
// unit away takes the default. A colour takes all 32 bits of its default, including the high byte.
// A string with no default set becomes empty.
TEST(Variables, ResetForNewDatabase) {
    cl_variable_fpt near("pnear", SAVE_DATABASE, fpt{1, 2, 3 + 1e-9});
    near.set_default_value_fpt({1, 2, 3});
    near.reset_global_for_new_database();
    EXPECT_EQ(near.get_fpt_value().z, 3 + 1e-9);

    cl_variable_fpt far("pfar", SAVE_DATABASE, fpt{1, 2, 4});
    far.set_default_value_fpt({1, 2, 3});
    far.reset_global_for_new_database();
    EXPECT_EQ(far.get_fpt_value(), (fpt{1, 2, 3}));

    cl_variable_COLORREF color("cx", SAVE_DATABASE, 0);
    color.set_default_value_COLORREF(0xFF000001);
    color.reset_global_for_new_database();
    EXPECT_EQ(color.get_int_value(), static_cast<int32_t>(0xFF000001));

    cl_variable_string text("sx", SAVE_DATABASE, "typed");
    text.reset_global_for_new_database();
    EXPECT_EQ(text.get_string_value(), "");
}

// The tolerance scales with the coordinates: at 1e9 a factor of 1e-7 allows a difference of about
// 100, so 5 passes. At 1, a difference of 0.001 fails, and a unit step away from the origin is not
// treated as equal.
TEST(Variables, PointsEqualRelativeTolerance) {
    EXPECT_TRUE(points_equal({1e9, 0, 0}, {1e9 + 5, 0, 0}, 1e-7));
    EXPECT_FALSE(points_equal({1, 0, 0}, {1.001, 0, 0}, 1e-7));
    EXPECT_FALSE(points_equal({0, 0, 0}, {0, 0, 1}, 1e-7));
}

// The high byte is ignored and the low byte is written first, so 0xFF0080FF gives #ff8000.
TEST(Variables, FormatColorHex) { EXPECT_EQ(format_color_hex(0xFF0080FF), "#ff8000"); }

// SAVE_GLOBAL and 9 are rejected without a report, and setting the type already held writes
// nothing. Each real change writes one REPORT line naming the new type and the variable. Returning
// to SAVE_PROFILE also names the code being left, here 5.
TEST_F(GlobalsTest, SetSaveTypeTakesOnlyTwoToFiveAndReports) {
    cl_variable_int v("ix", SAVE_PROFILE, 0);
    v.set_save_type(SAVE_GLOBAL);
    v.set_save_type(9);
    EXPECT_EQ(v.save_type(), SAVE_PROFILE);
    EXPECT_EQ(lines.size(), 0u);
    v.set_save_type(SAVE_PROFILE);
    EXPECT_EQ(lines.size(), 0u);
    struct { int code; const char* line; } cases[] = {
        {SAVE_DATABASE, "REPORT: Setting save type to SAVE_DATABASE: ix"},
        {OPTION_GLOBAL, "REPORT: Setting save type to OPTION_GLOBAL: ix"},
        {OPTION_NON_DATABASE_GLOBAL, "REPORT: Setting save type to OPTION_NON_DATABASE_GLOBAL: ix"},
        {SAVE_PROFILE, "REPORT: Setting save type to SAVE_PROFILE from (5): ix"},
    };
    for (const auto& c : cases) {
        v.set_save_type(c.code);
        EXPECT_EQ(v.save_type(), c.code);
        EXPECT_EQ(lines_with(c.line), 1) << c.line;
    }
}

// save_global writes the SAVE_PROFILE and OPTION_NON_DATABASE_GLOBAL variables under [Globals] and
// leaves out the SAVE_DATABASE one. A point splits into _x, _y and _z keys, and a colour becomes
// #rrggbb, dropping its 0xAB high byte.
TEST_F(GlobalsTest, ProfileKeyForms) {
    cl_variable_int i("ihits", SAVE_PROFILE, 12);
    cl_variable_double r("rscale", OPTION_NON_DATABASE_GLOBAL, 0.1);
    cl_variable_string s("sname", SAVE_PROFILE, "a b");
    cl_variable_fpt p("ppos", SAVE_PROFILE, fpt{1e-10, 2.5, -3});
    cl_variable_COLORREF c("ccol", SAVE_PROFILE, 0xAB0080FF);
    cl_variable_int memory("imem", SAVE_DATABASE, 5);
    for (cl_variable_base* v : std::initializer_list<cl_variable_base*>{&i, &r, &s, &p, &c, &memory}) v->save_global();
    EXPECT_EQ(read_file(profile_path()),
              "[Globals]\nihits=12\nrscale=0.1\nsname=a b\nppos_x=1e-10\nppos_y=2.5\nppos_z=-3\nccol=#ff8000\n");

    // Loading restores the point exactly, even the 1e-10 component. The colour returns without its
    // high byte, and a key missing from the file sets the colour to 0 rather than keeping its
    // starting 0x123.
    cl_variable_fpt back("ppos", SAVE_PROFILE, fpt{9, 9, 9});
    back.load_global();
    EXPECT_EQ(back.get_fpt_value(), (fpt{1e-10, 2.5, -3}));
    cl_variable_COLORREF color("ccol", SAVE_PROFILE, 0);
    color.load_global();
    EXPECT_EQ(color.get_int_value(), 0x0080FF);
    cl_variable_COLORREF missing("cnone", SAVE_PROFILE, 0x123);
    missing.load_global();
    EXPECT_EQ(missing.get_int_value(), 0);
}
