// Skip conditions with measuring (bottom-up) and placing (top-down), in dialog units. A
// DCL width counts characters of 4 dialog units, a height lines of 8.
#include <algorithm>
#include <cmath>

#include "compile/dcl_complete.h"
#include "dcl/dcl_keywords.h"
#include "dialogs/dlg_window_services.h"
#include "dialogs/dyn_dialog_item.h"
#include "foundation/settings/bws_application_data.h"
#include "foundation/settings/bws_globals.h"
#include "foundation/settings/bws_numbers.h"
#include "platform/win/core/fonts.h"
#include "platform/win/core/window_system.h"

namespace {

// A min_value or max_value that still equals minus or plus this number is treated as unset, and
// default_limits then replaces it with 0 or 100.
constexpr double value_limit_default = 99999999.0;

// Returns '\0' for empty text, so the alignment tests fall through to their default branch.
char first_letter(const std::string& text) { return text.empty() ? '\0' : text[0]; }

// Counts the literal two-character backslash-n sequences, not newline characters, and steps past
// each one. For example, "a\\nb\\nc" gives 2.
int count_line_breaks(const std::string& text) {
    int count = 0;
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 2)) ++count;
    return count;
}

int global_int(const std::string& name) { return global_variables().get_global_int(name); }

// The item's own skip conditions; include conditions bring back only an item they skipped.
bool skipped_by_conditions(const cl_dcl_data& d) {
    bool skipped = d.skip_if_not_debug != 0;
    if (!skipped) {
        // Each non-empty name whose global integer is 0 skips the item. Empty names are ignored,
        // and the first hit stops the search.
        for (const dcl_text* name : {&d.skip_if_not_global, &d.skip_if_not_global2, &d.skip_if_not_global3,
                                        &d.skip_if_not_global4, &d.skip_if_not_global5})
            if (!name->empty() && global_int(*name) == 0) {
                skipped = true;
                break;
            }
    }
    if (!skipped) {
        // Each non-empty name whose global integer is nonzero skips the item.
        for (const dcl_text* name : {&d.skip_if_global, &d.skip_if_global2, &d.skip_if_global3, &d.skip_if_global4,
                                        &d.skip_if_global5})
            if (!name->empty() && global_int(*name) != 0) {
                skipped = true;
                break;
            }
    }
    if (skipped) {
        // For example, skip_if_global "a" set to 1 with include_if_global "b" set to 1 leaves the
        // item shown.
        if (!d.include_if_global.empty() && global_int(d.include_if_global) != 0) return false;
        if (!d.include_if_not_global.empty() && global_int(d.include_if_not_global) == 0) return false;
    }
    return skipped;
}

// Inner padding comes from imargx and imargy, plus the extra top and bottom margins. Outer margins
// come from margx and margy. It runs on every evaluation, so the values are rebuilt from the
// current attributes.
void set_spacing(cl_dcl_data& d) {
    d.inner_left = d.inner_right = d.imargx;
    d.inner_top = d.imargy + d.extra_top_margin;
    d.inner_bottom = d.imargy + d.extra_bottom_margin;
    d.outer_left = d.outer_right = d.margx;
    d.outer_top = d.outer_bottom = d.margy;
}

// Copies the container's skip flag to every descendant. When the container is skipped, its
// children are never re-evaluated, so the whole subtree stays skipped. Otherwise each child
// recomputes its own flag afterwards.
void mark_subtree(cl_dialog_item& item, int skip) {
    for (cl_dialog_item* child = item.first_child; child; child = child->next_sibling) {
        child->data.skip = skip;
        mark_subtree(*child, skip);
    }
}

// Defaults of a control that apply where the description left the attribute at 0.
void apply_measuring_defaults(cl_dialog_item& item) {
    cl_dcl_data& d = item.data;
    const bool labelled = !d.label.empty();
    // Fills only an attribute that is still 0, so any explicit value in the description wins.
    auto default_to = [](double& attribute, double value) {
        if (attribute == 0) attribute = value;
    };
    auto label_at = [&](int position) {
        if (labelled) d.label_position = position;
    };
    auto default_limits = [&] {
        if (d.min_value == -value_limit_default) d.min_value = 0;
        if (d.max_value == value_limit_default) d.max_value = 100;
        if (d.tics == 0) d.tics = 10;
    };
    switch (item.kind) {
    case DCL_KIND_CHECK_BOX:
    case DCL_KIND_IMAGE_BOX:
    // Heights are in lines of 8 dialog units. For example, 1.1 lines becomes floor(8.8 + 0.49999)
    // = 9 units in measure_control.
    case DCL_KIND_RADIO_BUTTON: default_to(d.height, 1.1); break;
    case DCL_KIND_COLOR_BOX:
    case DCL_KIND_COLOR_BUTTON:
        default_to(d.height, 1.8);
        default_to(d.characters, 8);
        break;
    case DCL_KIND_COMBO_BOX:
        default_to(d.height, 1.5);
        default_to(d.characters, 8);
        default_to(d.combo_height, 4);
        if (labelled) d.height += 1.2;
        label_at(2);
        break;
    case DCL_KIND_EDIT_BOX:
    case DCL_KIND_VALUE_BOX:
    case DCL_KIND_RICHEDIT_BOX:
    case DCL_KIND_HTML_BOX:
        default_to(d.height, 1.6);
        default_to(d.characters, 8);
        d.no_sizey = 1;
        label_at(1);
        break;
    case DCL_KIND_IMAGE_BUTTON:
    case DCL_KIND_ICON_BUTTON:
        default_to(d.width, 4);
        // The width default runs first, so a button with neither value gets width 4 and height 2,
        // which measure to 16 by 16 units.
        default_to(d.height, d.width * 0.5);
        if (item.kind == DCL_KIND_ICON_BUTTON) d.margx = 0;
        d.no_sizex = 1;
        d.no_sizey = 1;
        break;
    case DCL_KIND_PUSH_BUTTON:
    case DCL_KIND_RETIREMENT_BUTTON:
    case DCL_KIND_TEXT_BUTTON:
        default_to(d.height, 1.7);
        d.no_sizex = 1;
        d.no_sizey = 1;
        break;
    case DCL_KIND_TEXT:
        if (d.height == 0) {
            // Each line break adds 1.15 lines, and font_size scales the height by size/14. For
            // example, one break gives 2.25 lines, and font_size 28 doubles that to 4.5 lines,
            // which is 36 units.
            d.height = 1.1 + 1.15 * count_line_breaks(d.label);
            if (d.font_size > 0) d.height = d.height * d.font_size / 14;
        }
        break;
    case DCL_KIND_WINDOW_BOX:
    case DCL_KIND_THUMBNAIL_BOX:
        default_to(d.height, 8);
        default_to(d.width, 24);
        if (item.kind == DCL_KIND_WINDOW_BOX) label_at(2);
        break;
    case DCL_KIND_SLIDER:
        default_to(d.height, 1.6);
        default_to(d.characters, 4);
        d.no_sizey = 1;
        label_at(1);
        default_to(d.slider_bar_width, 10);
        default_limits();
        // Sliders switch to integer format "I" unless a split position is set or the format is
        // already "R".
        if (d.slider_bar_split_pos == 0 && d.format != "R") d.format = "I";
        break;
    case DCL_KIND_DATE_BOX:
    case DCL_KIND_TIME_BOX: default_to(d.height, 1.8); break;
    case DCL_KIND_PROGRESS:
        default_to(d.height, 2);
        default_to(d.characters, 20);
        label_at(1);
        default_limits();
        break;
    case DCL_KIND_LIST_BOX:
    case DCL_KIND_TAB_CTRL:
    case DCL_KIND_LIST_TREE:
    case DCL_KIND_LIST_TREE_NOCHK:
    case DCL_KIND_SELECTION_LIST_BOX:
        // The default height is one line per value plus 1.5. For example, 3 values give 4.5 lines,
        // which is 36 units, and a label adds 1.1 lines.
        default_to(d.height, static_cast<double>(item.values.size()) + 1.5);
        if (labelled) d.height += 1.1;
        label_at(2);
        break;
    case DCL_KIND_CMENU:
        default_to(d.height, 2);
        default_to(d.width, 3);
        d.margx = 0;
        d.no_sizex = 1;
        d.no_sizey = 1;
        break;
    default: break;
    }
}

void measure_control(cl_dialog_item& item) {
    // Defaults go in before anything is read. The label extent, plus 8 units of width, is the
    // starting natural size.
    apply_measuring_defaults(item);
    cl_dcl_data& d = item.data;
    cl_item_layout& l = item.layout;
    const cl_label_extent label = get_label_extent(item);
    l.natural_width = label.width + 8;
    l.natural_height = label.height;
    // An explicit width in characters replaces the label-based width, so width 10 gives 40 units.
    // Otherwise characters add characters*4 + 8. For example, a 20-unit label with 8 characters
    // gives 28 + 32 + 8 = 68.
    if (d.width > 0) {
        l.natural_width = double_to_int(d.width * 4);
    } else {
        if (d.characters > 0) l.natural_width = double_to_int(l.natural_width + d.characters * 4 + 8);
        if (item.kind == DCL_KIND_CHECK_BOX || item.kind == DCL_KIND_RADIO_BUTTON) l.natural_width += 8;
        if (item.kind == DCL_KIND_VALUE_BOX || item.kind == DCL_KIND_SLIDER) {
            // Value boxes and sliders add 7 units per slider plus 2, then the bar width times 4
            // plus 2.
            l.natural_width += d.sliders * 7 + 2;
            if (d.slider_bar_width > 0) l.natural_width = double_to_int(d.slider_bar_width * 4 + 2 + l.natural_width);
        }
    }
    // Rounds to the nearest unit with halves going down. For example, 1.6 lines gives floor(12.8 +
    // 0.49999) = 13.
    if (d.height > 0) l.natural_height = double_to_int(std::floor(d.height * 8 + 0.49999));
    l.width = d.inner_left + l.natural_width + d.inner_right;
    l.height = d.inner_top + l.natural_height + d.inner_bottom;
}

// Starts from the natural size already stored in the layout. A skipped container passes its flag
// down and returns without measuring its children.
void measure_container(cl_dialog_item& item) {
    cl_dcl_data& d = item.data;
    cl_item_layout& l = item.layout;
    const bool row = item.arranges_horizontally;
    l.width = l.natural_width;
    l.height = l.natural_height;
    mark_subtree(item, d.skip);
    if (d.skip) return;
    // First pass: each child is evaluated and measured recursively, bottom-up. The container then
    // keeps the largest cross-axis size, where each side uses the larger of the child's outer
    // margin and the container's inner margin.
    for (cl_dialog_item* c = item.first_child; c; c = c->next_sibling) {
        evaluate_skip_conditions(*c);
        const cl_dcl_data& cd = c->data;
        if (row)
            l.height = std::max(l.height, std::max(cd.outer_top, d.inner_top) + c->layout.height +
                                              std::max(cd.outer_bottom, d.inner_bottom));
        else
            l.width = std::max(l.width, std::max(cd.outer_left, d.inner_left) + c->layout.width +
                                            std::max(cd.outer_right, d.inner_right));
    }
    // Second pass: children are stretched across the cross axis unless no_sizey or no_sizex is
    // set. Main-axis lengths are summed with collapsing gaps, each gap being the larger of the
    // previous trailing margin and this leading margin. For example, a row 40 high with margins of
    // 2 stretches a 20-high child to 36.
    int previous = row ? d.inner_left : d.inner_top;
    const cl_dialog_item* last = nullptr;
    for (cl_dialog_item* c = item.first_child; c; c = c->next_sibling) {
        const cl_dcl_data& cd = c->data;
        cl_item_layout& cl = c->layout;
        if (row) {
            const int t = std::max(cd.outer_top, d.inner_top);
            const int b = std::max(cd.outer_bottom, d.inner_bottom);
            if (t + b + cl.height < l.height && cd.no_sizey == 0) cl.height = l.height - t - b;
            l.width += std::max(cd.outer_left, previous) + cl.width;
            previous = cd.outer_right;
        } else {
            const int left = std::max(cd.outer_left, d.inner_left);
            if (cl.width + left + std::max(cd.outer_right, d.inner_right) < l.width && cd.no_sizex == 0)
                cl.width = l.width - 2 * left;
            l.height += std::max(cd.outer_top, previous) + cl.height;
            previous = cd.outer_bottom;
        }
        last = c;
    }
    // last is never null here, because this function runs only for items that have a first child.
    if (row)
        l.width += std::max(last->data.outer_right, d.inner_right);
    else
        l.height += std::max(last->data.outer_bottom, d.inner_bottom);
}

}  // namespace

// A device context of the owner window starts with the system font whatever font the
// window itself uses; without an owner the root window serves, so labels always measure.
int get_text_width(const std::string& text) {
    ui::Hwnd owner = dialog_owner_window();
    if (!ui::is_window(owner)) owner = ui::terminal_window();
    if (!ui::is_window(owner)) return 0;
    const ui::Hfont device_context_font = ui::system_font();
    // Converts pixels to dialog units at 4 units per font cell width. For example, a 60-pixel line
    // with a 6-pixel cell gives 40.
    return ui::measure_text(device_context_font, text).cx * 4 / ui::font_cell(device_context_font).cx;
}

// An empty label measures 0 wide and one line high. Otherwise each literal backslash-n segment
// adds 8 units of height, and the width is that of the widest segment. For example, "Name\\nValue"
// is 16 high.
cl_label_extent get_label_extent(const cl_dialog_item& item) {
    const std::string& label = item.data.label;
    if (label.empty()) return {0, 8};
    cl_label_extent extent;
    size_t start = 0;
    while (true) {
        const size_t end = label.find("\\n", start);
        // On the last segment end is npos, so the count is huge and substr takes the rest of the
        // label.
        extent.width = std::max(extent.width, get_text_width(label.substr(start, end - start)));
        extent.height += 8;
        if (end == std::string::npos) break;
        start = end + 2;
    }
    return extent;
}

// Macros are expanded before measuring, so widths reflect the displayed text. A call on the root
// evaluates the whole tree, because measure_container calls this for each child. A skipped leaf is
// not measured.
void evaluate_skip_conditions(cl_dialog_item& item) {
    cl_dcl_data& d = item.data;
    d.label = current_application().expand_text_macros(d.label);
    d.skip = skipped_by_conditions(d) ? 1 : 0;
    set_spacing(d);
    if (item.first_child)
        measure_container(item);
    else if (!d.skip)
        measure_control(item);
}

// Sets this item's position. For a container it then recomputes the main-axis total with the same
// collapsing gaps used in measuring, picks a start by alignment, and places each child
// recursively.
void layout_items(cl_dialog_item& item, int x, int y) {
    cl_item_layout& l = item.layout;
    const cl_dcl_data& d = item.data;
    l.x = x;
    l.y = y;
    if (!item.first_child) return;
    const bool row = item.arranges_horizontally;

    int total = 0;
    int previous = row ? d.inner_left : d.inner_top;
    const cl_dialog_item* last = nullptr;
    for (const cl_dialog_item* c = item.first_child; c; c = c->next_sibling) {
        const cl_dcl_data& cd = c->data;
        total += row ? std::max(cd.outer_left, previous) + c->layout.width
                     : std::max(cd.outer_top, previous) + c->layout.height;
        previous = row ? cd.outer_right : cd.outer_bottom;
        last = c;
    }
    total += row ? std::max(last->data.outer_right, d.inner_right) : std::max(last->data.outer_bottom, d.inner_bottom);

    int start_x = x, start_y = y;
    const char align = first_letter(d.align);
    // In rows, 'c' centres, 'r' right-aligns and anything else keeps the left edge. In columns,
    // 'b' bottom-aligns, 't' top-aligns and anything else, even empty, centres. For example, a
    // column 100 high holding 60 starts at y + 20.
    if (row) {
        if (align == 'c') start_x = x + (l.width - total) / 2;
        else if (align == 'r') start_x = x + l.width - total;
    } else {
        if (align == 'b') start_y = y + l.height - total;
        else if (align != 't') start_y = y + (l.height - total) / 2;
    }

    int cursor = row ? start_x : start_y;
    previous = row ? d.inner_left : d.inner_top;
    for (cl_dialog_item* c = item.first_child; c; c = c->next_sibling) {
        const cl_dcl_data& cd = c->data;
        const cl_item_layout& cl = c->layout;
        const char child_align = first_letter(cd.align);
        if (row) {
            const int left = std::max(cd.outer_left, previous);
            const int t = std::max(cd.outer_top, d.inner_top);
            const int b = std::max(cd.outer_bottom, d.inner_bottom);
            int offset = 0;
            // A row child shorter than the space left is placed by its own align: 'b' bottom, 't'
            // top, and anything else centred.
            if (t + b + cl.height < l.height) {
                if (child_align == 'b') offset = l.height - b - cl.height;
                else if (child_align != 't') offset = (l.height - b - t - cl.height) / 2;
            }
            layout_items(*c, cursor + left, start_y + t + offset);
            cursor += left + cl.width;
            previous = cd.outer_right;
        } else {
            const int t = std::max(cd.outer_top, previous);
            const int left = std::max(cd.outer_left, d.inner_left);
            const int r = std::max(cd.outer_right, d.inner_right);
            int offset = 0;
            // A column child narrower than the space left is placed by its own align: 'c' centred,
            // 'r' right, and anything else left.
            if (left + r + cl.width < l.width) {
                if (child_align == 'c') offset = (l.width - r - left - cl.width) / 2;
                else if (child_align == 'r') offset = l.width - r - cl.width;
            }
            layout_items(*c, start_x + left + offset, cursor + t);
            cursor += t + cl.height;
            previous = cd.outer_bottom;
        }
    }
}
