/*
 * Builds the items of a dialog's tree. Each new item takes its kind's margins, alignment and
 * getvals, some inherited from its parent, and is then appended to the parent's chain of children.
 * The file also makes an item's trace text and copies a template's description into an item.
 */
#include "dialogs/dyn_dialog_item.h"

#include "dcl/dcl_keywords.h"
#include "dcl/dlg_dcl.h"
#include "foundation/trace/bws_format.h"
#include "foundation/trace/bws_trace.h"

cl_dialog_item::cl_dialog_item(std::string item_name, int item_kind, cl_dialog_item* parent_item) {
    name = std::move(item_name);
    kind = item_kind;
    parent = parent_item;
    // Defaults are applied before the item joins its parent and read the parent's group alignment
    // and getvals, so the parent's attributes must already be set.
    apply_kind_defaults();
    if (parent) parent->add_child(this);
}

cl_dialog_item::~cl_dialog_item() = default;

void cl_dialog_item::add_child(cl_dialog_item* child) {
    // Children form a singly linked chain in insertion order; last_child makes each append
    // constant time and must be set whenever first_child is.
    if (!first_child)
        first_child = child;
    else
        last_child->next_sibling = child;
    last_child = child;
}

void cl_dialog_item::apply_kind_defaults() {
    if (parent && !parent->data.group_alignment.empty()) {
        data.align = parent->data.group_alignment;
        data.group_alignment = parent->data.group_alignment;
    } else {
        data.align = "l";
    }
    // A parent's nonzero getvals is inherited; buttons then force it to 1 unless it is 2.
    if (parent && parent->data.getvals != 0) data.getvals = parent->data.getvals;
    data.imargx = 3;
    data.imargy = 2;
    data.margx = 3;
    data.margy = 2;

    auto as_group_column = [this] {
        data.extra_top_margin = 9;
        data.extra_bottom_margin = 2;
        data.margx = 2;
        data.margy = 2;
    };
    auto as_column = [this] { data.margx = data.margy = data.imargx = data.imargy = 0; };
    switch (kind) {
    case 0:
    case DCL_KIND_DIALOG:
    case DCL_KIND_INCLUDE:
    case DCL_KIND_UNNAMED: break;
    case DCL_KIND_GROUP_ROW:
        arranges_horizontally = true;
        as_group_column();
        break;
    case DCL_KIND_GROUP_COLUMN: as_group_column(); break;
    case DCL_KIND_IMAGE_BOX:
        data.imargx = data.imargy = 0;
        data.no_color_swap = 1;
        break;
    case DCL_KIND_PUSH_BUTTON:
    case DCL_KIND_RETIREMENT_BUTTON:
    case DCL_KIND_TEXT_BUTTON:
        data.align = "c";
        if (data.getvals != 2) data.getvals = 1;
        data.imargx = data.imargy = 0;
        break;
    case DCL_KIND_ROW:
        arranges_horizontally = true;
        as_column();
        break;
    case DCL_KIND_COLUMN: as_column(); break;
    case DCL_KIND_SPACER: data.imargx = data.imargy = 0; break;
    case DCL_KIND_BUTTON_ROW:
        arranges_horizontally = true;
        as_column();
        data.align = "r";
        data.no_sizex = 1;
        data.no_sizey = 1;
        break;
    // Other known kinds lose only their inner margins. A kind outside 1 to DCL_KIND_LAST is
    // reported to the active loader, or traced when none is loading, and the item is kept.
    default:
        if (kind >= 1 && kind <= DCL_KIND_LAST) {
            data.imargx = data.imargy = 0;
        } else if (current_dcl_loader) {
            current_dcl_loader->dlg_error("Dialog control type not known: " + name);
        } else {
            BWS_TRACE("cl_dialog_item::cl_dialog_item", TRACE_KIND_ERROR)("Dialog control type not known: %s", name);
        }
    }
}

std::string cl_dialog_item::get_trace_description() const {
    std::string text = format_text("%s sid: %s: bskip: %d global: %s :", name, data.sid, data.skip, data.option_global);
    if (!data.label.empty()) text += " LB: " + data.label;
    if (!data.image_name.empty()) text += " IM: " + data.image_name.str();
    return text;
}

void cl_dialog_item::copy_definition_from(const cl_dialog_item& source) {
    kind = source.kind;
    data = source.data;
    gets_window = source.gets_window;
    window_style = source.window_style;
    window_text = source.window_text;
    kind_defaults = source.kind_defaults;
    rect = source.rect;
    arranges_horizontally = source.arranges_horizontally;
}
