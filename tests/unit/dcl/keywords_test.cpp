/*
 * Checks the DCL keyword table, the named constants and the default item data against fixed counts
 * and values, so any row added, removed or changed shows up here. The keyword tests read the
 * static table through dcl_keyword_row and find_dcl_keyword. The constants test first fills the
 * table with add_dcl_constants.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <variant>

#include "dcl/dcl_constants.h"
#include "dcl/dcl_keywords.h"
#include "dcl/dlg_tokens.h"

namespace {

// Every row needs a keyword. Only rows of the four variable token kinds may hold an attribute, and
// each of them must hold one.
TEST(KeywordTable, RowsByTokenKind) {
    std::map<int, int> rows_per_token;
    std::set<std::string> words;
    for (int row = 0; row < DCL_KEYWORD_ROWS; ++row) {
        const dcl_keyword& keyword = dcl_keyword_row(row);
        ASSERT_NE(keyword.keyword, nullptr) << row;
        ++rows_per_token[keyword.token];
        words.insert(keyword.keyword);
        const bool attribute_row = keyword.token == DCL_INT_VARIABLE || keyword.token == DCL_DOUBLE_VARIABLE ||
                                   keyword.token == DCL_STRING_VARIABLE || keyword.token == DCL_COMMAND_VARIABLE;
        EXPECT_EQ(std::holds_alternative<std::monostate>(keyword.attribute), !attribute_row) << keyword.keyword;
    }
    // These counts add up to 243 rows: 16 + 36 + 1 + 2 + 101 + 22 + 65.
    const std::map<int, int> expected = {{DCL_COMMAND_VARIABLE, 16}, {DCL_CONTROL, 36},       {DCL_DIALOG, 1},
                                         {DCL_CONSTANT, 2},          {DCL_INT_VARIABLE, 101}, {DCL_DOUBLE_VARIABLE, 22},
                                         {DCL_STRING_VARIABLE, 65}};
    EXPECT_EQ(rows_per_token, expected);
    // 243 rows give 242 distinct words because one word has two rows.
    EXPECT_EQ(words.size(), 242u);  // image_name stands twice
    EXPECT_STREQ(dcl_keyword_row(DCL_INCLUDE_ROW).keyword, "INCLUDE");
}

TEST(KeywordTable, Lookups) {
    // Lookup is case-sensitive: "Label" is not found, but "label" is.
    EXPECT_FALSE(find_dcl_keyword("Label"));
    const dcl_keyword& label = dcl_keyword_row(*find_dcl_keyword("label"));
    EXPECT_EQ(label.token, DCL_STRING_VARIABLE);
    EXPECT_EQ(label.kind, DCL_TRANSLATED_ATTRIBUTE);

    auto attribute = [](const char* word) { return dcl_keyword_row(*find_dcl_keyword(word)).attribute; };
    // Alias keywords share one attribute, while neighbouring global levels do not.
    EXPECT_EQ(attribute("skip_if_not_debug"), attribute("skip_if_not_bws"));
    EXPECT_NE(attribute("skip_if_not_global3"), attribute("skip_if_not_global4"));
    EXPECT_NE(attribute("skip_if_not_global4"), attribute("skip_if_not_global5"));
    EXPECT_EQ(attribute("nosizex"), attribute("no_sizex"));
    EXPECT_EQ(attribute("global"), attribute("global_variable"));

    // The first of the two image_name rows is the one found.
    int first = -1, second = -1;
    for (int row = 0; row < DCL_KEYWORD_ROWS; ++row)
        if (std::string(dcl_keyword_row(row).keyword) == "image_name") (first < 0 ? first : second) = row;
    EXPECT_EQ(find_dcl_keyword("image_name"), first);
    EXPECT_GT(second, first);
    EXPECT_EQ(dcl_keyword_row(first).attribute, dcl_keyword_row(second).attribute);

    const int button_tab = *find_dcl_keyword("button_tab_control");
    EXPECT_STREQ(dcl_keyword_row(button_tab).default_name, "button_tab_ctrl");
    EXPECT_EQ(dcl_factory_kind(*find_dcl_keyword("push_button")), DCL_KIND_PUSH_BUTTON);
    EXPECT_EQ(dcl_keyword_row(*find_dcl_keyword("dialog")).kind, DCL_KIND_DIALOG);
    EXPECT_EQ(dcl_keyword_row(*find_dcl_keyword("true")).value, 1);
}

// The row's kind is read between two dcl_factory_kind calls. After the first call the row itself
// reports DCL_KIND_TAB_CTRL, and the second call answers the same.
TEST(KeywordTable, ButtonTabControlBecomesATabControlWhenFirstBuilt) {
    const int row = *find_dcl_keyword("button_tab_control");
    EXPECT_EQ(dcl_factory_kind(row), DCL_KIND_TAB_CTRL);
    EXPECT_EQ(dcl_keyword_row(row).kind, DCL_KIND_TAB_CTRL);
    EXPECT_EQ(dcl_factory_kind(row), DCL_KIND_TAB_CTRL);
}

TEST(Constants, Values) {
    add_dcl_constants();
    const std::pair<const char*, int> samples[] = {{"FOOT", 0}, {"SQFT", 0}, {"UNIT_DATABASE", 100},
                                                   {"CM", 12},  {"DATA_TYPE_COLORREF", 5},
                                                   {"PRINT_ORIENTATION_LANDSCAPE", 2}, {"MARKS_WITH_DASH", 4}};
    // Each sample name must map to its value. Names are case-sensitive: "FOOT" is found, "foot" is
    // not.
    for (const auto& [name, value] : samples) EXPECT_EQ(dcl_constants().find(name), value) << name;
    EXPECT_FALSE(dcl_constants().find("foot"));
}

// A default-constructed cl_dcl_data must carry these starting values.
TEST(Data, Defaults) {
    const cl_dcl_data data;
    EXPECT_EQ(data.min_value, -99999999.0);
    EXPECT_EQ(data.max_value, 99999999.0);
    EXPECT_EQ(data.decimal_places, -1);
    EXPECT_EQ(data.help_toolbar_position, -1);
    EXPECT_EQ(data.is_enabled, 1);
    EXPECT_EQ(data.sliders, 2);
    EXPECT_EQ(data.tics, 10);
    EXPECT_EQ(data.thumbnail_width, 60);
    EXPECT_TRUE(data.use_value_box);
}

}  // namespace
