// Item preparation before any window exists: display text, window style and class by
// kind, tab and radio groups; then the windows' rectangles are collected into the
// dialog's template rectangle. Also the sequence that completes a parsed dialog.
#include "compile/dcl_complete.h"
#include "dcl/dcl_keywords.h"
#include "dcl/dlg_dcl.h"
#include "dialogs/dyn_dialog.h"
#include "foundation/settings/bws_application_data.h"
#include "foundation/files/bws_language.h"
#include "platform/win/win_styles.h"

namespace {

// The low two style bits hold the alignment of static text and push buttons. They are cleared
// before any new alignment is set.
constexpr uint32_t alignment_bits = 0x3;

// Turns each literal backslash-n into a newline and marks the item multi-line. The search resumes
// at at+1 because each replacement shortens the text by one. For example, "a\\nb" becomes "a"
// newline "b".
void replace_line_breaks(std::string& text, cl_dcl_data& d) {
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) {
        text.replace(at, 2, "\n");
        d.multi_line = 1;
    }
}

void close_radio_group(cl_item_grouping& grouping) {
    grouping.radio_group_open = false;
    grouping.first_radio = nullptr;
    grouping.last_radio = nullptr;
}

// The first radio button after a pending group gets WS_GROUP and starts a fresh group. Every
// member records the group's first radio, and the previous member's next_radio links to it,
// forming a chain.
void join_radio_group(cl_dialog_item& item, cl_item_grouping& grouping) {
    if (grouping.group_pending) {
        item.window_style |= ui::WS_GROUP;
        grouping.group_pending = false;
        close_radio_group(grouping);
    }
    if (!grouping.radio_group_open) {
        grouping.radio_group_open = true;
        grouping.first_radio = &item;
    }
    item.first_radio = grouping.first_radio;
    if (grouping.last_radio) grouping.last_radio->next_radio = &item;
    grouping.last_radio = &item;
}

// Decides by kind whether the item gets a window, and its style.
void prepare_by_kind(cl_dialog_item& item, cl_item_grouping& grouping) {
    cl_dcl_data& d = item.data;
    switch (item.kind) {
    case 0:
    case DCL_KIND_DIALOG:
    case DCL_KIND_SPACER:
    case DCL_KIND_UNNAMED: item.gets_window = false; break;
    case DCL_KIND_COLUMN:
    case DCL_KIND_GROUP_COLUMN:
        // Unless no_group is set, rows and columns make the next radio button start a new group.
        if (!d.no_group) grouping.group_pending = true;
        if (d.group_alignment.empty()) d.group_alignment = "left";
        item.gets_window = item.kind == DCL_KIND_GROUP_COLUMN;
        break;
    case DCL_KIND_GROUP_ROW:
        if (!d.no_group) grouping.group_pending = true;
        break;
    case DCL_KIND_ROW:
    case DCL_KIND_BUTTON_ROW:
        if (!d.no_group) grouping.group_pending = true;
        item.gets_window = false;
        break;
    case DCL_KIND_RETIREMENT_BUTTON: d.retire = 1; break;
    case DCL_KIND_COMBO_BOX:
        if (d.edit == 1) item.window_style = (item.window_style & ~0x1u) | 0x2u;
        // The combo's rectangle reaches combo_height lines plus 18 units below its top. For
        // example, 4 lines give a height of 50.
        item.rect.bottom = item.rect.top + static_cast<int>(d.combo_height * 8 + 18);
        break;
    case DCL_KIND_EDIT_BOX:
        if (d.multi_line) {
            if (d.no_wrap)
                item.window_style |= 0x301084;
            else
                item.window_style = (item.window_style & ~0x80u) | 0x201004;
        }
        break;
    case DCL_KIND_TEXT: {
        replace_line_breaks(item.window_text, d);
        uint32_t alignment = 0;
        // When text_just is set, its second letter chooses: 'l' left, 'r' right, anything else
        // centred. Otherwise the first letter of align chooses: 'c' centred, 'r' right, anything
        // else left.
        if (!d.text_just.empty()) {
            const char second = d.text_just.size() > 1 ? d.text_just[1] : '\0';
            alignment = second == 'l' ? 0 : second == 'r' ? 0x2 : 0x1;
        } else {
            const char first = d.align.empty() ? '\0' : d.align[0];
            alignment = first == 'c' ? 0x1 : first == 'r' ? 0x2 : 0;
        }
        item.window_style = (item.window_style & ~alignment_bits) | alignment;
        // Single-line text also gets SS_CENTERIMAGE, which centres it vertically.
        if (!d.multi_line) item.window_style |= ui::SS_CENTERIMAGE;
        break;
    }
    case DCL_KIND_RADIO_BUTTON: join_radio_group(item, grouping); break;
    case DCL_KIND_PUSH_BUTTON:
        // An owner-drawn button keeps its owner-draw bits; the alignment rule would break them.
        if (d.text_just.empty() && !d.owner_draw) {
            item.window_style &= ~alignment_bits;
            if (!d.align.empty() && d.align[0] == 'l') item.window_style |= ui::BS_LEFT;
        }
        break;
    default:
        // Reports an INCLUDE that is still unresolved, or a kind beyond the last known one, and
        // gives it no window.
        if (item.kind == DCL_KIND_INCLUDE || item.kind > DCL_KIND_LAST) {
            dlg_error("UNKNOWN CONTROL: " + item.name + " " + item.get_trace_description());
            item.gets_window = false;
        }
    }
}

}  // namespace

void prepare_item(cl_dialog_item& item, cl_item_grouping& grouping) {
    cl_dcl_data& d = item.data;
    // Debug-only items are marked "(*)". The window text keeps the ampersand, while the label
    // loses its first ampersand.
    if (d.skip_if_not_debug != 0) d.label += "(*)";
    item.window_text = d.label;
    if (const size_t amp = d.label.find('&'); amp != std::string::npos) d.label.erase(amp, 1);

    const cl_item_layout& l = item.layout;
    item.rect = {l.x, l.y, l.x + l.width, l.y + l.height};
    const cl_control_kind_defaults& defaults = find_kind_defaults(item.kind);
    // The style restarts from the kind's defaults on every call, and owner-draw and kind-specific
    // changes are applied on top.
    item.window_style = defaults.style;
    if (d.owner_draw) item.window_style |= ui::BS_OWNERDRAW;
    item.gets_window = true;
    prepare_by_kind(item, grouping);

    if (item.gets_window) {
        // A windowed item that is not a radio button ends an open radio group and starts a new tab
        // group, unless no_group is set.
        if (grouping.radio_group_open && item.kind != DCL_KIND_RADIO_BUTTON && d.no_group == 0) {
            close_radio_group(grouping);
            item.window_style |= ui::WS_GROUP;
        }
        item.kind_defaults = &defaults;
    }
    // Children are prepared after their parent in document order, so the grouping state passes
    // through the tree in that order.
    for (cl_dialog_item* child = item.first_child; child; child = child->next_sibling) prepare_item(*child, grouping);
}

void collect_item_windows(cl_dynamic_dialog& dialog, cl_dialog_item& item) {
    // A skipped item adds nothing for itself or any descendant. Windowed items widen the template
    // rectangle and get their class name.
    if (item.data.skip) return;
    if (item.kind_defaults && item.gets_window) {
        dialog.extend_dialog_rect(item.rect);
        item.window_class = get_control_class_name(item.kind_defaults->class_code);
    }
    for (cl_dialog_item* child = item.first_child; child; child = child->next_sibling)
        collect_item_windows(dialog, *child);
}

void complete_dialog_items(cl_dynamic_dialog& dialog) {
    cl_dialog_item& root = dialog.own_item;
    resolve_included_controls(dialog, root);
    std::string title = root.data.label;
    // A title with no '%' gets "%VER%" appended before macro expansion and translation.
    if (title.find('%') == std::string::npos) title += "%VER%";
    root.data.label = translate(current_application().expand_text_macros(title));
    // The order matters: includes are resolved before measuring, placing uses the measured sizes,
    // preparation copies the placed positions into rectangles, and collecting needs the windows
    // chosen during preparation.
    evaluate_skip_conditions(root);
    layout_items(root, 0, 0);
    dialog.set_dialog_title(root.data.label);
    cl_item_grouping grouping;
    prepare_item(root, grouping);
    collect_item_windows(dialog, root);
}
