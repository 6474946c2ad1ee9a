/*
 * Checks the geometry that compiling a dialog produces. Each Layout case compiles a file whose
 * ab_test dialog body is the case's controls, then compares rectangles(), in dialog units, with
 * the expected text. WindowRectangles checks one compiled dialog's window rectangle, template size
 * and title.
 */
#include "compile_fixture.h"

namespace {

struct layout_case {
    const char* name;
    const char* controls;  // the body of dialog ab_test
    const char* expected;  // "sid:x,y,width,height" in dialog units, in creation order
};

// Labels are measured in the tests' font (DejaVu Sans) as the system font draws them: "ab" is 8
// dialog units wide, "A wide text" 35.
TEST_F(CompileTest, Layout) {
    // Worked examples: the left and top margins put a first item at 3,2. A button 16 wide centred
    // in a 43-wide column sits at 3 + (43 - 16) / 2 = 16. A text 9 high centred in a 44-high
    // column starting at 2 sits at 2 + (44 - 9) / 2 = 19. With margy = 6 on b, a ends at 4 + 9 =
    // 13 and b starts 6 later, at 19.
    const layout_case cases[] = {
        {"a spacer is 8 x 8 and keeps its margins", "spacer { sid = s; }", "s:3,2,8,8"},
        {"a button keeps its width and is centred; a text is stretched",
         "text { sid = t; label = \"A wide text\"; } text { sid = s; label = \"ab\"; } "
         "push_button { sid = ok; label = \"OK\"; }",
         "t:3,2,43,9 s:3,13,43,9 ok:16,24,16,14"},
        {"neighbours are apart by the larger margin",
         "column { sid = c; text { sid = a; } text { sid = b; margy = 6; } }", "c:3,2,14,32 a:6,4,8,9 b:6,19,8,9"},
        {"an explicit width replaces the computed one", "edit_box { sid = e; label = \"Name\"; width = 10; }",
         "e:3,2,40,13"},
        {"characters widen the label's width", "edit_box { sid = e; label = \"Address\"; characters = 10; }",
         "e:3,2,81,13"},
        {"a height in lines", "text { sid = t; height = 1.7; }", "t:3,2,8,14"},
        {"a combo box's label adds to its height",
         "combo_box { sid = a; label = \"Mode\"; } combo_box { sid = b; label = \"Mode\"; height = 2; }",
         "a:3,2,65,22 b:3,26,65,26"},
        {"a list box is as high as its entries",
         "list_box { sid = l; value_table \"a\" = 1; value_table \"b\" = 2; value_table \"c\" = 3; }", "l:3,2,8,36"},
        {"a row places its children side by side",
         "row { sid = r; text { sid = a; label = \"ab\"; } text { sid = b; label = \"abcd\"; } }",
         "r:3,2,48,13 a:6,4,16,9 b:25,4,23,9"},
        {"a column centres its children vertically in a taller row",
         "row { column { sid = c; text { sid = t; } } list_box { sid = l; height = 5; } }",
         "row-0:3,2,28,44 c:3,2,14,44 t:6,19,8,9 l:20,4,8,40"},
        {"a column aligned to the top",
         "row { column { sid = c; align = \"t\"; text { sid = t; } } list_box { sid = l; height = 5; } }",
         "row-0:3,2,28,44 c:3,2,14,44 t:6,4,8,9 l:20,4,8,40"},
        {"a group column leaves room for its frame",
         "group_column { sid = g; label = \"Grp\"; check_box { sid = c; label = \"ab\"; } }",
         "g:3,2,30,24 c:6,13,24,9"},
        {"a button row goes to the right",
         "text { sid = t; label = \"A much wider text\"; } button_row { sid = br; "
         "retirement_button { sid = ok; label = \"OK\"; } retirement_button { sid = no; label = \"Cancel\"; } }",
         "t:3,2,66,9 br:17,13,55,18 ok:20,15,16,14 no:39,15,30,14"},
        {"value box and slider widths", "value_box { sid = v; label = \"Size\"; } slider { sid = s; label = \"S\"; }",
         "v:3,2,94,13 s:3,17,94,13"},
        {"a text scales with its font size", "text { sid = t; font_size = 28; }", "t:3,2,8,18"},
        {"image and icon buttons are fixed squares of 4 characters",
         "text { sid = t; label = \"A wide text\"; } image_button { sid = i; } icon_button { sid = c; }",
         "t:3,2,43,9 i:3,13,16,16 c:3,31,16,16"},
        {"moveable items are laid out like the others",
         "text { sid = a; moveable_x = 1; moveable_y = 0.5; } text { sid = b; }", "a:3,2,8,9 b:3,13,8,9"},
    };
    for (const layout_case& c : cases) {
        // The first case that fails to compile stops the test, with its reports appended to the
        // message.
        ASSERT_EQ(compile(std::string("ab_test : dialog { ") + c.controls + " }"), 0) << c.name << joined(shown);
        EXPECT_EQ(rectangles(), c.expected) << c.name;
    }
}

// The window rectangles of the items that get windows, and the template rectangle that
// holds them.
TEST_F(CompileTest, WindowRectangles) {
    // The combo box is 48 wide and 4 x 8 + 18 = 50 high from 3,2, so its right and bottom edges
    // are 51 and 52. The template adds 5 to each.
    ASSERT_EQ(compile("ab_test : dialog { label = \"T\"; combo_box { sid = c; } row { text { sid = t; } } }"), 0);
    // The combo box's window holds its open list: 4 lines x 8 + 18.
    EXPECT_EQ(item("c").rect, (ui::Rect{3, 2, 3 + 48, 2 + 50}));
    EXPECT_TRUE(item("c").gets_window);
    EXPECT_FALSE(item("row-1").gets_window);
    EXPECT_EQ(dialog->template_x, 0);
    EXPECT_EQ(dialog->template_y, 0);
    EXPECT_EQ(dialog->template_cx, 51 + 5);
    EXPECT_EQ(dialog->template_cy, 52 + 5);
    // The title: the label with the version, since it held no macro.
    EXPECT_TRUE(dialog->title.starts_with("T")) << dialog->title;
    EXPECT_NE(dialog->title, "T");
    EXPECT_EQ(dialog->own_item.data.label, dialog->title);
}

}  // namespace
