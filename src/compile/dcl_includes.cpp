// Includes: an INCLUDE item becomes a copy of its template, made through the item factory
// so that a copied value box, image box or other box keeps its class. A template built on
// another template is followed to its base. Command lists and value tables are not copied.
#include <algorithm>
#include <vector>

#include "compile/dcl_complete.h"
#include "compile/dcl_item_factory.h"
#include "dcl/dcl_keywords.h"
#include "dcl/dlg_dcl.h"
#include "dialogs/dyn_dialog.h"

namespace {

// Templates whose copies enclose the item being resolved; meeting one again is a cycle.
using template_chain = std::vector<const cl_dialog_item*>;

void copy_children(cl_dynamic_dialog& dialog, const cl_dialog_item& from, cl_dialog_item& to) {
    for (const cl_dialog_item* child = from.first_child; child; child = child->next_sibling) {
        cl_dialog_item* copy = dialog.add_item(make_dialog_item(child->kind, child->name, &to));
        copy->copy_definition_from(*child);
        copy_children(dialog, *child, *copy);
    }
}

cl_dialog_item* resolve(cl_dynamic_dialog& dialog, cl_dialog_item* item, template_chain& chain) {
    const size_t chain_size = chain.size();
    std::string wanted = item->name;
    while (item->kind == DCL_KIND_INCLUDE) {
        const cl_dialog_item* source = dialog.find_template(wanted);
        if (!source) {
            dlg_error("Control to include not found: " + wanted);
            break;
        }
        if (std::find(chain.begin(), chain.end(), source) != chain.end()) {
            dlg_error("Control template includes itself: " + wanted);
            break;
        }
        chain.push_back(source);
        if (source->kind != DCL_KIND_INCLUDE)
            item = dialog.replace_item(item, make_dialog_item(source->kind, item->name, nullptr));
        item->copy_definition_from(*source);
        copy_children(dialog, *source, *item);
        wanted = source->name;
    }
    for (cl_dialog_item* child = item->first_child; child; child = child->next_sibling)
        child = resolve(dialog, child, chain);
    chain.resize(chain_size);
    return item;
}

}  // namespace

void resolve_included_controls(cl_dynamic_dialog& dialog, cl_dialog_item& item) {
    template_chain chain;
    resolve(dialog, &item, chain);
}
