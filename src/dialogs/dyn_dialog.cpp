/*
 * Holds the build-time side of a dialog loaded from DCL. The constructor sets template header
 * values from the dialog name. Items are kept in items_, where each index fixes a control id, so
 * add_item and get_item_by_control_id are inverses. replace_item swaps an entry in place while
 * keeping the tree links. Templates live apart in includes_, indexed by their own order.
 * extend_dialog_rect grows the template rectangle as items are placed.
 */
#include "dialogs/dyn_dialog.h"

#include <algorithm>

#include "dcl/dcl_keywords.h"
#include "platform/win/core/window_system.h"

cl_dynamic_dialog::cl_dynamic_dialog(ui::Hwnd parent, std::string code, std::string dialog_name)
    : name(std::move(dialog_name)),
      application_code(std::move(code)),
      own_item(name, DCL_KIND_DIALOG, nullptr),
      parent_window(parent) {
    // These header values are chosen by dialog name only.
    template_style = name == "vistrel_zwcad_start_rendering" ? 0x10C80040 : 0x10CC0040;
    if (name == "grovewright_settings" || name == "vistrel_background_size" || name == "vistrel_material_params") {
        template_style = 0x10C80040;
        template_exstyle = 0x00000040;
    } else {
        template_exstyle = 0x00000001;
    }
    // Only this one named dialog accepts dropped files.
    drop_files = name == "pldll_get_rpc_obj";
}

// Templates go last to first, as they were attached; the items after them.
cl_dynamic_dialog::~cl_dynamic_dialog() {
    while (!includes_.empty()) includes_.pop_back();
}

// Example: with two items already present, the new item gets index 2 and control id 7000 + 10 × 2
// = 7020.
cl_dialog_item* cl_dynamic_dialog::add_item(std::unique_ptr<cl_dialog_item> item) {
    item->index = static_cast<int>(items_.size());
    item->control_id = DIALOG_FIRST_CONTROL_ID + DIALOG_CONTROL_ID_STEP * item->index;
    items_.push_back(std::move(item));
    return items_.back().get();
}

// Assumes item is stored in items_ at its index and, when it has a parent, is in that parent's
// child chain; the sibling search below relies on finding it.
cl_dialog_item* cl_dynamic_dialog::replace_item(cl_dialog_item* item, std::unique_ptr<cl_dialog_item> replacement) {
    cl_dialog_item* fresh = replacement.get();
    fresh->index = item->index;
    fresh->control_id = item->control_id;
    fresh->parent = item->parent;
    fresh->next_sibling = item->next_sibling;
    fresh->first_child = item->first_child;
    fresh->last_child = item->last_child;
    // The children's parent pointers must point at the new item before the old one is deleted.
    for (cl_dialog_item* child = fresh->first_child; child; child = child->next_sibling) child->parent = fresh;
    if (cl_dialog_item* up = item->parent) {
        if (up->first_child == item) {
            up->first_child = fresh;
        } else {
            cl_dialog_item* before = up->first_child;
            while (before->next_sibling != item) before = before->next_sibling;
            before->next_sibling = fresh;
        }
        if (up->last_child == item) up->last_child = fresh;
    }
    // Done last because item's fields are read above; this assignment deletes the old item.
    items_[static_cast<size_t>(item->index)] = std::move(replacement);
    return fresh;
}

// The index counts templates, not items, and no control id is given, so a template never matches
// get_item_by_control_id.
cl_dialog_item* cl_dynamic_dialog::add_template(const std::string& template_name, std::unique_ptr<cl_dialog_item> item) {
    item->index = static_cast<int>(includes_.size());
    includes_.push_back({template_name, std::move(item)});
    return includes_.back().item.get();
}

cl_dialog_item* cl_dynamic_dialog::find_template(const std::string& template_name) const {
    for (const cl_dialog_template_entry& entry : includes_)
        if (entry.name == template_name) return entry.item.get();
    return nullptr;
}

// An empty sid returns null at once, so items without a sid are never matched.
cl_dialog_item* cl_dynamic_dialog::get_dialog_control(const std::string& sid) const {
    if (sid.empty()) return nullptr;
    for (const auto& item : items_)
        if (!item->in_template && item->data.sid == sid) return item.get();
    return nullptr;
}

// Reverses add_item: 7020 gives offset 20 and index 2; 7025, anything below 7000, or an index past
// the end gives null.
cl_dialog_item* cl_dynamic_dialog::get_item_by_control_id(int id) const {
    const int offset = id - DIALOG_FIRST_CONTROL_ID;
    if (offset < 0 || offset % DIALOG_CONTROL_ID_STEP != 0) return nullptr;
    const size_t index = static_cast<size_t>(offset / DIALOG_CONTROL_ID_STEP);
    return index < items_.size() ? items_[index].get() : nullptr;
}

// Example: template 0,0 with size 100×50 and r from (10,10) to (120,40): x and y stay 0, cx
// becomes 125 and cy stays 50.
void cl_dynamic_dialog::extend_dialog_rect(const ui::Rect& r) {
    const int right = template_x + template_cx;
    const int bottom = template_y + template_cy;
    template_x = std::min(template_x, r.left);
    template_y = std::min(template_y, r.top);
    template_cx = (r.right > right ? r.right + 5 : right) - template_x;
    template_cy = (r.bottom > bottom ? r.bottom + 5 : bottom) - template_y;
}

void cl_dynamic_dialog::set_dialog_title(const std::string& text) {
    title = text;
    // The title is always stored; the window text changes only when the window exists.
    if (ui::is_window(hwnd())) ui::set_window_text(hwnd(), title);
}
