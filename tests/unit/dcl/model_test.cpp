/*
 * Tests for the dialog item model that compiled DCL builds: record and per-kind defaults,
 * inheritance from a parent, attribute binding, the control kind table, the class the factory
 * picks, ids, template copies, skip conditions, prepared styles and texts, command lists and
 * measuring. Most tests compile or load source through the CompileTest fixture and look controls
 * up by sid with item(). A few build cl_dialog_item objects by hand and link them through a parent
 * pointer. Skip conditions read globals set with set_global_int, which stay set until the
 * fixture's teardown removes them.
 */
#include <typeinfo>

#include "compile/dcl_item_factory.h"
#include "compile_fixture.h"
#include "dcl/dcl_keywords.h"
#include "dcl/dcl_kind_defaults.h"
#include "dialogs/dyn_dialog_boxes.h"
#include "foundation/settings/bws_globals.h"
#include "platform/win/win_styles.h"

namespace {

class ModelTest : public CompileTest {
protected:
    // Removing every global here keeps the bx, by, bhide and bshow values of one test from
    // changing the skip results of the next.
    void TearDown() override {
        global_variables().remove_all_globals();
        CompileTest::TearDown();
    }
};

// A fresh record keeps these constructor defaults. The value range is the same wide span that
// MeasuringGivesSlidersAndProgressBarsTheirRange expects an unmeasured value box to keep.
TEST_F(ModelTest, RecordDefaults) {
    const cl_dcl_data d;
    EXPECT_EQ(d.min_value, -99999999.0);
    EXPECT_EQ(d.max_value, 99999999.0);
    EXPECT_EQ(d.decimal_places, -1);
    EXPECT_EQ(d.help_toolbar_position, -1);
    EXPECT_EQ(d.is_enabled, 1);
    EXPECT_EQ(d.sliders, 2);
    EXPECT_EQ(d.tics, 10);
    EXPECT_EQ(d.thumbnail_width, 60);
    EXPECT_EQ(d.thumbnail_height, 60);
    EXPECT_TRUE(d.use_value_box);
    EXPECT_FALSE(d.slider_on_left);
}

// imargx imargy margx margy extra-top extra-bottom align horizontal no_sizex no_sizey getvals
std::string kind_defaults_text(const cl_dialog_item& i) {
    // Flattens the layout fields into one space-separated string, so each kind's row compares in
    // one EXPECT. The horizontal flag prints as 1 or 0 from arranges_horizontally, and align
    // prints as its text.
    const cl_dcl_data& d = i.data;
    return format_text("%d %d %d %d %d %d %s %d %d %d %d", d.imargx, d.imargy, d.margx, d.margy, d.extra_top_margin,
                       d.extra_bottom_margin, d.align, i.arranges_horizontally ? 1 : 0, d.no_sizex, d.no_sizey,
                       d.getvals);
}

// The rows show the pattern. Group kinds get inner margins 3 2 plus an extra top of 9 and bottom
// of 2. Plain columns and rows get no margins and differ only in the horizontal flag. A button row
// aligns right and fixes both sizes. The three button kinds centre and set getvals to 1.
TEST_F(ModelTest, DefaultsPerKind) {
    const std::pair<int, const char*> cases[] = {
        {DCL_KIND_DIALOG, "3 2 3 2 0 0 l 0 0 0 0"},        {DCL_KIND_INCLUDE, "3 2 3 2 0 0 l 0 0 0 0"},
        {DCL_KIND_GROUP_COLUMN, "3 2 2 2 9 2 l 0 0 0 0"},  {DCL_KIND_GROUP_ROW, "3 2 2 2 9 2 l 1 0 0 0"},
        {DCL_KIND_COLUMN, "0 0 0 0 0 0 l 0 0 0 0"},        {DCL_KIND_ROW, "0 0 0 0 0 0 l 1 0 0 0"},
        {DCL_KIND_BUTTON_ROW, "0 0 0 0 0 0 r 1 1 1 0"},    {DCL_KIND_PUSH_BUTTON, "0 0 3 2 0 0 c 0 0 0 1"},
        {DCL_KIND_RETIREMENT_BUTTON, "0 0 3 2 0 0 c 0 0 0 1"}, {DCL_KIND_TEXT_BUTTON, "0 0 3 2 0 0 c 0 0 0 1"},
        {DCL_KIND_SPACER, "0 0 3 2 0 0 l 0 0 0 0"},        {DCL_KIND_CHECK_BOX, "0 0 3 2 0 0 l 0 0 0 0"},
        {DCL_KIND_IMAGE_BOX, "0 0 3 2 0 0 l 0 0 0 0"},     {DCL_KIND_HTML_BOX, "0 0 3 2 0 0 l 0 0 0 0"},
    };
    for (const auto& [kind, expected] : cases) {
        // With a null parent nothing is inherited, so the string shows the factory's defaults for
        // that kind alone.
        auto made = make_dialog_item(kind, "x", nullptr);
        EXPECT_EQ(kind_defaults_text(*made), expected) << kind;
    }
    // no_color_swap is not in the formatted string, so the image box's value is checked on its
    // own.
    EXPECT_EQ(make_dialog_item(DCL_KIND_IMAGE_BOX, "x", nullptr)->data.no_color_swap, 1);
}

TEST_F(ModelTest, ParentGivesAlignmentAndGetvals) {
    // The parent's fields are set before the children are made, and the expectations below rely on
    // that order. The children take the alignment and getvals when they are constructed with
    // &parent.
    cl_dialog_item parent("col", DCL_KIND_COLUMN, nullptr);
    parent.data.group_alignment = "right";
    parent.data.getvals = 2;
    cl_dialog_item button("button", DCL_KIND_PUSH_BUTTON, &parent);
    // Children join the parent in construction order, so the button becomes first_child and the
    // box becomes both its next_sibling and last_child.
    cl_dialog_item box("cbox", DCL_KIND_CHECK_BOX, &parent);
    // A button's own "c" wins over the inherited alignment; getvals 2 stays 2.
    EXPECT_EQ(button.data.align, "c");
    EXPECT_EQ(button.data.getvals, 2);
    // The check box's default "l" from the kind table gives way to the parent's group_alignment.
    // The button's "c" does not.
    EXPECT_EQ(box.data.align, "right");
    EXPECT_EQ(box.data.group_alignment, "right");
    EXPECT_EQ(box.data.getvals, 2);
    EXPECT_EQ(parent.first_child, &button);
    EXPECT_EQ(button.next_sibling, &box);
    EXPECT_EQ(parent.last_child, &box);
}

// One edit box is recompiled for each row. The table pins the name and save type that result when
// several binding attributes are given. Take option_global followed by database_global: the name
// becomes "id" while the save type stays OPTION_GLOBAL. With global, database_global and profile,
// it is "ip" with SAVE_PROFILE.
TEST_F(ModelTest, BindingTakesTheFirstNonEmptyAttribute) {
    struct binding_case {
        const char* attributes;
        const char* name;
        int save_type;
    };
    const binding_case cases[] = {
        {"", "", SAVE_UNDEFINED},
        {"global = \"ig\";", "ig", SAVE_GLOBAL},
        {"global = \"ig\"; option_non_database_global = \"ion\";", "ion", OPTION_NON_DATABASE_GLOBAL},
        {"option_non_database_global = \"ion\"; option_global = \"io\";", "io", OPTION_GLOBAL},
        {"option_global = \"io\"; database_global = \"id\";", "id", OPTION_GLOBAL},
        {"global = \"ig\"; database_global = \"id\"; profile = \"ip\";", "ip", SAVE_PROFILE},
    };
    for (const binding_case& c : cases) {
        // compile returns 0 on success. ASSERT ends the test at once, so item("e") is never read
        // from a dialog that failed to compile.
        ASSERT_EQ(compile(std::string("ab_test : dialog { edit_box { sid = e; ") + c.attributes + " } }"), 0);
        EXPECT_EQ(item("e").data.get_global_name(), c.name) << c.attributes;
        EXPECT_EQ(item("e").data.get_global_save_type(), c.save_type) << c.attributes;
    }
}

TEST_F(ModelTest, KindDefaultsTable) {
    // Control kinds with a row carry a window class code and extended style. The edit box's row
    // has code 129, which the names table below maps to "EDIT".
    EXPECT_EQ(find_kind_defaults(DCL_KIND_EDIT_BOX).class_code, 129);
    EXPECT_EQ(find_kind_defaults(DCL_KIND_EDIT_BOX).exstyle, 0x200u);
    // A kind without a row gets the first row, the push button's.
    EXPECT_EQ(&find_kind_defaults(DCL_KIND_ROW), &control_kind_defaults[0]);
    // Rows with class_code 0 are skipped. Every row that names a window class must include at
    // least the 0x50000000 bits in its style.
    for (const cl_control_kind_defaults& row : control_kind_defaults)
        if (row.class_code) {
            EXPECT_EQ(row.style & 0x50000000u, 0x50000000u) << row.kind;
        }
    // Code 147 repeats "BUTTON" and 148 repeats "EDIT". Codes 127 and 149, on either side of the
    // listed ones, give an empty name.
    const std::pair<int, const char*> names[] = {{128, "BUTTON"},        {129, "EDIT"},      {135, "msctls_progress32"},
                                                 {142, "RichEdit20A"},   {146, "ComboBoxEx32"}, {147, "BUTTON"},
                                                 {148, "EDIT"},          {127, ""},          {149, ""}};
    for (const auto& [code, name] : names) EXPECT_EQ(get_control_class_name(code), name) << code;
}

// typeid on a reference to a polymorphic object yields its dynamic type. So each row checks the
// subclass the factory really built, not the static cl_dialog_item type of the reference.
TEST_F(ModelTest, FactoryClassPerKeyword) {
    const std::pair<const char*, const std::type_info&> cases[] = {
        {"image_box", typeid(cl_image_box)},       {"image_button", typeid(cl_image_box)},
        {"icon_button", typeid(cl_image_box)},     {"cmenu", typeid(cl_image_box)},
        {"value_box", typeid(cl_value_box)},       {"slider", typeid(cl_value_box)},
        {"tab_ctrl", typeid(cl_tab_ctrl_box)},     {"button_tab_control", typeid(cl_tab_ctrl_box)},
        {"list_tree", typeid(cl_tree_ctrl_box)},   {"list_tree_nochk", typeid(cl_tree_ctrl_box)},
        {"thumbnail_box", typeid(cl_thumbnail_box)}, {"selection_list_box", typeid(dlg_selection_list_box)},
        {"date_box", typeid(cl_date_ctrl_box)},    {"time_box", typeid(cl_date_ctrl_box)},
        {"progress", typeid(cl_dlg_progress_bar)}, {"richedit_box", typeid(cl_richedit_box)},
        {"html_box", typeid(cl_html_box)},         {"check_box", typeid(cl_dialog_item)},
        {"combo_box", typeid(cl_dialog_item)},
    };
    for (const auto& [keyword, type] : cases) {
        // The same sid x is used for every keyword, so each compile must replace the previous
        // dialog for item("x") to name the new control.
        ASSERT_EQ(compile(std::string("ab_test : dialog { ") + keyword + " { sid = x; } }"), 0) << keyword;
        cl_dialog_item& made = item("x");
        EXPECT_EQ(typeid(made), type) << keyword;
    }
    // A button_tab_control is a tab control from then on.
    EXPECT_EQ(item("x").kind, DCL_KIND_COMBO_BOX);
    ASSERT_EQ(compile("ab_test : dialog { button_tab_control { sid = x; } }"), 0);
    EXPECT_EQ(item("x").kind, DCL_KIND_TAB_CTRL);
}

TEST_F(ModelTest, SidsAndControlIds) {
    ASSERT_EQ(compile("ab_test : dialog { text { } check_box { } push_button { label = \"Go\"; } }"), 0);
    // A control without a sid is named kind-index. The push button is third after text (0) and
    // check box (1), so it is "button-2".
    cl_dialog_item& button = item("button-2");
    EXPECT_EQ(button.index, 2);
    // Control ids are 7000 + 10 × index, so index 2 gives 7020 and the text at index 0 gives 7000.
    EXPECT_EQ(button.control_id, 7020);
    EXPECT_EQ(dialog->get_item_by_control_id(7020), &button);
    EXPECT_EQ(dialog->get_item_by_control_id(7000), &item("text-0"));
    // Lookup by id needs an exact match. 6990 is below the first id, 7005 falls between 7000 and
    // 7010, 7030 is past the last id (7020), and 0 matches nothing.
    for (int id : {6990, 7005, 7030, 0}) EXPECT_EQ(dialog->get_item_by_control_id(id), nullptr) << id;
    // An empty sid returns no control.
    EXPECT_EQ(dialog->get_dialog_control(""), nullptr);
    EXPECT_EQ(dialog->own_item.kind, DCL_KIND_DIALOG);
    EXPECT_EQ(dialog->own_item.name, "ab_test");
}

TEST_F(ModelTest, OnlyTheRequestedDialogIsBuilt) {
    write_common("");
    // One file defines ab_x, then a text template late, then ab_y, which includes late after its
    // own text.
    write_dcl("ab_y.dcl",
              "ab_x : dialog { check_box { sid = in_x; } }\n"
              "late : text { label = \"late\"; }\n"
              "ab_y : dialog { text { sid = in_y; } late; }\n");
    // load returns 0 on success, like compile.
    ASSERT_EQ(load("ab_y"), 0);
    EXPECT_EQ(dialog->get_dialog_control("in_x"), nullptr);
    EXPECT_NE(dialog->get_dialog_control("in_y"), nullptr);
    // The template written after the skipped dialog was read: its include is a text.
    EXPECT_EQ(dialog->items().back()->kind, DCL_KIND_TEXT);
    EXPECT_EQ(dialog->items().back()->data.label, "late");
}

TEST_F(ModelTest, TemplatesAndIncludes) {
    // pair is a column holding a check box and an include of size_part. pair2 derives from pair
    // with an empty body. So the dialog's three uses should give three check boxes and three value
    // boxes.
    const std::string common =
        "pair : column {\n"
        "  check_box { label = \"A\"; command = dc_a(); value_table v = 1; }\n"
        "  size_part;\n"
        "}\n"
        "size_part : value_box { label = \"Size\"; min_value = 1; }\n"
        "pair2 : pair { }\n";
    ASSERT_EQ(compile("ab_test : dialog { pair; pair; pair2; }", common), 0);
    std::vector<cl_dialog_item*> boxes, values;
    // Only items that reach the dialog root are counted. Each of the three uses then adds exactly
    // one check box and one value box.
    for (const auto& i : dialog->items())
        if (reaches_root(*i)) {
            if (i->kind == DCL_KIND_CHECK_BOX) boxes.push_back(i.get());
            if (i->kind == DCL_KIND_VALUE_BOX) values.push_back(i.get());
        }
    ASSERT_EQ(boxes.size(), 3u);
    // Independent copies with their own indexes and ids, the template's sid, no commands
    // and no value table.
    EXPECT_NE(boxes[0]->index, boxes[1]->index);
    // Copies get ids from their own index by the same rule, 7000 + 10 × index.
    EXPECT_EQ(boxes[1]->control_id, 7000 + 10 * boxes[1]->index);
    EXPECT_EQ(boxes[0]->data.sid, boxes[1]->data.sid);
    EXPECT_EQ(boxes[0]->data.label, "A");
    EXPECT_TRUE(boxes[0]->command_list(DCL_COMMAND_EVENT_COMMAND).empty());
    EXPECT_TRUE(boxes[0]->values.empty());
    EXPECT_EQ(boxes[0]->parent->kind, DCL_KIND_COLUMN);
    // A copied value box is still a value box.
    ASSERT_EQ(values.size(), 3u);
    for (cl_dialog_item* v : values) {
        EXPECT_NE(dynamic_cast<cl_value_box*>(v), nullptr);
        EXPECT_EQ(v->data.min_value, 1.0);
        // An item's index is also its position in items(), so the lookup by index must give back
        // the same pointer.
        EXPECT_EQ(dialog->items()[static_cast<size_t>(v->index)].get(), v);
    }
    // The template's own control has its commands and is never prepared.
    cl_dialog_item* original = dialog->find_template("pair")->first_child;
    // The template's check box keeps its one command, dc_a().
    EXPECT_EQ(original->command_list(DCL_COMMAND_EVENT_COMMAND).size(), 1u);
    EXPECT_FALSE(original->gets_window);
}

TEST_F(ModelTest, SkipConditions) {
    struct skip_case {
        const char* attributes;
        int bx, by;
        bool skipped;
    };
    const skip_case cases[] = {
        {"", 0, 0, false},
        {"skip_if_global = \"bx\";", 1, 0, true},
        {"skip_if_global = \"bx\";", 0, 0, false},
        {"skip_if_global3 = \"bx\";", 1, 0, true},
        {"skip_if_not_global = \"bx\";", 0, 0, true},
        {"skip_if_not_global5 = \"bx\";", 1, 0, false},
        {"skip_if_global = \"bx\"; include_if_global = \"by\";", 1, 1, false},
        {"skip_if_global = \"bx\"; include_if_global = \"by\";", 1, 0, true},
        {"skip_if_global = \"bx\"; include_if_global = \"by\";", 0, 0, false},
        {"skip_if_global = \"bx\"; include_if_not_global = \"by\";", 1, 0, false},
        {"include_if_not_global = \"by\";", 0, 0, false},
        {"skip_if_not_debug = 1;", 0, 0, true},
        {"skip_if_not_bws = 1; include_if_global = \"by\";", 0, 1, false},
    };
    for (const skip_case& c : cases) {
        // Both globals are rewritten before each compile, because they keep their values from the
        // previous row.
        set_global_int("bx", c.bx);
        set_global_int("by", c.by);
        ASSERT_EQ(compile(std::string("ab_test : dialog { check_box { sid = c; label = \"L\"; ") + c.attributes + " } }"),
                  0);
        // Numbered forms such as skip_if_global3 and skip_if_not_global5 act like the plain ones.
        // An include condition that holds overrides a skip. With skip_if_global bx plus
        // include_if_global by, bx=1 and by=1 give shown, while by=0 leaves the box skipped.
        // skip_if_not_debug = 1 skips here.
        EXPECT_EQ(item("c").data.skip, c.skipped ? 1 : 0) << c.attributes << " bx=" << c.bx << " by=" << c.by;
    }
    // Brought back by an include condition, a debug-only control is marked.
    EXPECT_EQ(item("c").window_text, "L(*)");
}

TEST_F(ModelTest, SkippedRowSkipsItsChildren) {
    set_global_int("bhide", 1);
    set_global_int("bshow", 1);
    // The row is skipped through bhide. Its child's include_if_global holds through bshow, yet the
    // child stays skipped below, so the row's skip wins over the child's include.
    ASSERT_EQ(compile("ab_test : dialog { row { sid = r; skip_if_global = \"bhide\"; "
                      "text { sid = t; include_if_global = \"bshow\"; label = \"x\"; } } text { sid = after; } }"),
              0);
    EXPECT_EQ(item("t").data.skip, 1);
    // The skipped row takes no height, so "after" lies where the margins alone place it.
    EXPECT_EQ(item("r").layout.height, 0);
    EXPECT_FALSE(item("after").data.skip);
    // The skipped row keeps its place with no height; its margins still separate.
    EXPECT_EQ(rectangles(), "after:3,4,8,9");
    // The template rectangle holds only the windows that are shown.
    EXPECT_EQ(dialog->template_cx, 16);
    EXPECT_EQ(dialog->template_cy, 18);
}

// Three radio buttons in a column are followed by a push button.
TEST_F(ModelTest, RadioGroupsAndTabGroups) {
    ASSERT_EQ(compile("ab_test : dialog { column { radio_button { sid = r1; } radio_button { sid = r2; } "
                      "radio_button { sid = r3; } push_button { sid = p; label = \"P\"; } } }"),
              0);
    auto group = [&](const char* sid) { return (item(sid).window_style & ui::WS_GROUP) != 0; };
    // WS_GROUP marks only the first radio button and the next non-radio control, so the three
    // radios form one group.
    EXPECT_TRUE(group("r1"));
    EXPECT_FALSE(group("r2"));
    EXPECT_FALSE(group("r3"));
    EXPECT_TRUE(group("p"));
    // Every radio points to the first one, and next_radio chains r1 → r2 → r3 and ends at null.
    for (const char* sid : {"r1", "r2", "r3"}) EXPECT_EQ(item(sid).first_radio, &item("r1")) << sid;
    EXPECT_EQ(item("r1").next_radio, &item("r2"));
    EXPECT_EQ(item("r2").next_radio, &item("r3"));
    EXPECT_EQ(item("r3").next_radio, nullptr);
}

TEST_F(ModelTest, PreparedStylesAndTexts) {
    // These are exact window styles after preparation. Alignment, text_just, multi_line, no_wrap,
    // owner_draw and edit each change the bits, so any change to the style rules shows up here.
    ASSERT_EQ(compile("ab_test : dialog {\n"
                      " text { sid = two; label = \"First\\nsecond\"; }\n"
                      " text { sid = right; label = \"R\"; align = \"r\"; }\n"
                      " text { sid = just; label = \"J\"; align = \"r\"; text_just = \"cl\"; }\n"
                      " push_button { sid = left; label = \"&Left\"; align = \"l\"; }\n"
                      " push_button { sid = drawn; owner_draw = 1; }\n"
                      " combo_box { sid = combo; edit = 1; }\n"
                      " edit_box { sid = lines; multi_line = 1; }\n"
                      " edit_box { sid = wide; multi_line = 1; no_wrap = 1; }\n"
                      " retirement_button { sid = ret; }\n"
                      " row { text { sid = last; } }\n"
                      " width = 5;\n"
                      "}\n"),
              0);
    EXPECT_EQ(item("two").window_text, "First\nsecond");
    EXPECT_EQ(item("two").data.multi_line, 1);
    EXPECT_EQ(item("two").window_style, 0x50000000u);
    EXPECT_EQ(item("two").layout.height, 18);  // 1.1 + 1.15 lines
    EXPECT_EQ(item("right").window_style, 0x50000202u);
    EXPECT_EQ(item("just").window_style, 0x50000200u);
    EXPECT_EQ(item("left").window_style, 0x50010100u);
    EXPECT_EQ(item("left").window_text, "&Left");
    // The ampersand stays in the window text but is removed from data.label.
    EXPECT_EQ(item("left").data.label, "Left");
    // Owner-drawn push buttons keep their owner-draw bits.
    EXPECT_EQ(item("drawn").window_style, 0x5001000Bu);
    EXPECT_EQ(item("combo").window_style, 0x50230142u);
    EXPECT_EQ(item("combo").rect.height(), 50);
    EXPECT_EQ(item("lines").window_style, 0x50211004u);
    EXPECT_EQ(item("wide").window_style, 0x50311084u);
    // A retirement button sets retire and is created with class "BUTTON".
    EXPECT_EQ(item("ret").data.retire, 1);
    EXPECT_EQ(item("ret").window_class, "BUTTON");
    EXPECT_EQ(item("combo").window_class, "COMBOBOX");
    // An assignment after a nested block applies to the last control made.
    EXPECT_EQ(item("last").data.width, 5.0);
    // The dialog's own width stays 0, which proves the trailing width = 5 went to "last" and not
    // to the dialog.
    EXPECT_EQ(dialog->own_item.data.width, 0.0);
}

TEST_F(ModelTest, CommandListsValueTablesAndMoveable) {
    // init_command on the dialog, and on the list box a braced command block, a command = line and
    // two value_table entries, the second with a filter in parentheses.
    ASSERT_EQ(compile("ab_test : dialog { init_command = dc_a(1); "
                      "list_box { sid = l; value_table \"one\" = 1; value_table (2) \"two\" = 5; "
                      "command { dc_b(x, \"y z\"); rb_c(); } command = dc_d(); moveable_x = 0.5; } "
                      "text { sid = t; } }"),
              0);
    EXPECT_EQ(dialog->own_item.command_list(DCL_COMMAND_EVENT_INIT).size(), 1u);
    const cl_dialog_command_list& list = item("l").command_list(DCL_COMMAND_EVENT_COMMAND);
    // The braced block gives two lines and the later command = dc_d() adds a third, so the list
    // holds three.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list.lines[0]->name, "dc_b");
    ASSERT_EQ(list.lines[0]->parameters.size(), 2u);
    // The quoted parameter keeps its space as one text, "y z".
    EXPECT_EQ(list.lines[0]->parameters[1]->text, "y z");
    EXPECT_EQ(list.lines[2]->name, "dc_d");
    ASSERT_EQ(item("l").values.size(), 2u);
    EXPECT_EQ(item("l").values[1].texts[0], "two");
    EXPECT_EQ(item("l").values[1].value, 5);
    EXPECT_EQ(item("l").values[1].filtered, 1);
    // The parenthesised 2 becomes filter and sets filtered to 1.
    EXPECT_EQ(item("l").values[1].filter, 2);
    // Made after moveable_x was given, the text starts with it.
    EXPECT_EQ(item("t").data.moveable_x, 0.5);
    // The dialog item existed before moveable_x was read, so it keeps 0.
    EXPECT_EQ(dialog->own_item.data.moveable_x, 0.0);
}

TEST_F(ModelTest, MeasuringGivesSlidersAndProgressBarsTheirRange) {
    ASSERT_EQ(compile("ab_test : dialog { value_box { sid = v; } slider { sid = s; } progress { sid = p; } "
                      "slider { sid = r; format = \"R\"; min_value = 5; } }"),
              0);
    // The value box keeps the record's wide default range.
    EXPECT_EQ(item("v").data.min_value, -99999999.0);
    EXPECT_EQ(item("v").data.max_value, 99999999.0);
    // Sliders and progress bars are narrowed to 0..100 when measured.
    for (const char* sid : {"s", "p"}) {
        EXPECT_EQ(item(sid).data.min_value, 0.0) << sid;
        EXPECT_EQ(item(sid).data.max_value, 100.0) << sid;
    }
    EXPECT_EQ(item("s").data.format, "I");
    EXPECT_EQ(item("s").data.slider_bar_width, 10.0);
    // Values given in the source survive measuring: r keeps format "R" and min 5, while its max
    // still becomes 100.
    EXPECT_EQ(item("r").data.format, "R");
    EXPECT_EQ(item("r").data.min_value, 5.0);
    EXPECT_EQ(item("r").data.max_value, 100.0);
}

// copy_definition_from takes kind and record data from the source. The target's command lists and
// value table are left alone: its exit command and one value survive, though the source has
// neither.
TEST_F(ModelTest, CopyingARecordLeavesListsAlone) {
    cl_dialog_item target("t", DCL_KIND_CHECK_BOX, nullptr);
    target.command_list_to_fill(DCL_COMMAND_EVENT_EXIT).lines.push_back(std::make_unique<cl_dialog_command_line>("dc_x"));
    target.add_value(cl_dcl_value{});
    cl_dialog_item source("s", DCL_KIND_TEXT, nullptr);
    source.data.label = "copied";
    target.copy_definition_from(source);
    EXPECT_EQ(target.kind, DCL_KIND_TEXT);
    EXPECT_EQ(target.data.label, "copied");
    EXPECT_EQ(target.command_list(DCL_COMMAND_EVENT_EXIT).size(), 1u);
    EXPECT_EQ(target.values.size(), 1u);
}

}  // namespace
