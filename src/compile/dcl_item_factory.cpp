/*
 * Maps a DCL control kind to the item class that is created for it, returning an owned base
 * pointer with the name, kind and parent passed through unchanged. Some classes serve several
 * kinds: image box with image, icon and cmenu buttons, value box with slider, the two tab kinds,
 * the two tree kinds, and date with time. Every unlisted kind, including containers and plain
 * controls, becomes a plain cl_dialog_item. Template copying depends on this, so that a copied
 * item's class matches its kind.
 */
#include "compile/dcl_item_factory.h"

#include "dcl/dcl_keywords.h"
#include "dialogs/dyn_dialog_boxes.h"

std::unique_ptr<cl_dialog_item> make_dialog_item(int kind, const std::string& name, cl_dialog_item* parent) {
    switch (kind) {
    case DCL_KIND_IMAGE_BOX:
    case DCL_KIND_IMAGE_BUTTON:
    case DCL_KIND_ICON_BUTTON:
    case DCL_KIND_CMENU: return std::make_unique<cl_image_box>(name, kind, parent);
    case DCL_KIND_VALUE_BOX:
    case DCL_KIND_SLIDER: return std::make_unique<cl_value_box>(name, kind, parent);
    case DCL_KIND_TAB_CTRL:
    case DCL_KIND_BUTTON_TAB_CONTROL: return std::make_unique<cl_tab_ctrl_box>(name, kind, parent);
    case DCL_KIND_LIST_TREE:
    case DCL_KIND_LIST_TREE_NOCHK: return std::make_unique<cl_tree_ctrl_box>(name, kind, parent);
    case DCL_KIND_THUMBNAIL_BOX: return std::make_unique<cl_thumbnail_box>(name, kind, parent);
    case DCL_KIND_SELECTION_LIST_BOX: return std::make_unique<dlg_selection_list_box>(name, kind, parent);
    case DCL_KIND_DATE_BOX:
    case DCL_KIND_TIME_BOX: return std::make_unique<cl_date_ctrl_box>(name, kind, parent);
    case DCL_KIND_PROGRESS: return std::make_unique<cl_dlg_progress_bar>(name, kind, parent);
    case DCL_KIND_RICHEDIT_BOX: return std::make_unique<cl_richedit_box>(name, kind, parent);
    case DCL_KIND_HTML_BOX: return std::make_unique<cl_html_box>(name, kind, parent);
    default: return std::make_unique<cl_dialog_item>(name, kind, parent);
    }
}
