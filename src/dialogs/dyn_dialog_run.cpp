// A shown dynamic dialog at work: commands from its controls, values between controls and
// variables, the enable rules, resizing, list-header clicks, dropped files, radio groups
// by value, and reaching items by sid.
#include <cmath>
#include <filesystem>
#include <vector>

#include "dcl/dcl_keywords.h"
#include "dialogs/dlg_tabs_box.h"
#include "dialogs/dyn_dialog.h"
#include "dialogs/dyn_dialog_table.h"
#include "dialogs/dyn_dialog_window.h"
#include "foundation/settings/bws_globals.h"
#include "foundation/settings/bws_profile_batch.h"
#include "foundation/trace/bws_trace.h"
#include "platform/win/controls/controls.h"
#include "platform/win/core/drop_files.h"
#include "platform/win/win_styles.h"

namespace {

// Control notifications reach OnCommand, which may read values from the controls through
// do_getvals before it runs an item's list with run_item_list; that call answers whether the
// dialog window survived, and callers stop when it is false. do_getvals and update_dialog move
// values between controls and variables across the chain of parent dialogs and tab pages, and
// update_dialog also applies the enable rules. position_controls spreads a resize over the items
// by their move and size fractions, then places the tab pages. The remaining functions reach items
// by sid and walk radio groups from their first member.
int round_half(double v) { return static_cast<int>(std::floor(v + 0.49999)); }

// An item takes part in resizing only when it is not skipped and its window exists.
bool is_live(const cl_dialog_item& item) { return !item.data.skip && ui::is_window(item.hwnd()); }

}  // namespace

// With an empty list nothing runs and the answer only says whether the dialog window exists;
// answer is filled only when a list ran.
bool cl_dynamic_dialog::run_item_list(cl_dialog_item& item, dcl_command_event event, int* answer) {
    const cl_dialog_command_list& list = item.command_list(event);
    if (list.empty()) return ui::is_window(hwnd());
    const ui::Hwnd self = hwnd();
    const int result = list.run_commands(this, &item);
    if (answer) *answer = result;
    // self was taken before the run, so the test still works when the commands have destroyed the
    // dialog.
    return ui::is_window(self);
}

// The item whose window has the focus or holds it (a value box its field).
cl_dialog_item* cl_dynamic_dialog::focused_item() const {
    // The first match in items() order wins; skipped items never match.
    const ui::Hwnd focused = ui::focus();
    for (const auto& candidate : items())
        if (!candidate->data.skip && candidate->hwnd() &&
            (candidate->hwnd() == focused || ui::is_child_of(candidate->hwnd(), focused)))
            return candidate.get();
    return nullptr;
}

bool cl_dynamic_dialog::OnCommand(ui::Wparam w, ui::Lparam l) {
    const int id = static_cast<int>(ui::low_word(w));
    const unsigned code = ui::high_word(w);
    cl_dialog_item* item = get_item_by_control_id(id);
    // A notification with no matching item and code 0 from IDOK runs the focused item's CR list,
    // and counts as handled even when no item has the focus.
    if (!item) {
        if (code == 0 && id == ui::IDOK) {
            if (cl_dialog_item* focused = focused_item()) run_item_list(*focused, DCL_COMMAND_EVENT_CR);
            return true;
        }
        return ui::dialog::OnCommand(w, l);
    }
    // Values are read only when asked for, and the list runs only if the dialog window survived
    // the read; every branch that uses this reports the command handled.
    auto copy_then_run = [&](bool copy, dcl_command_event event) {
        if (copy) do_getvals(DO_DIALOG_AND_CONNECTED);
        if (ui::is_window(hwnd())) run_item_list(*item, event);
        return true;
    };
    const bool getvals = item->data.getvals == 1;
    const bool has_command = !item->command_list(DCL_COMMAND_EVENT_COMMAND).empty();
    const bool has_edit = !item->command_list(DCL_COMMAND_EVENT_EDIT).empty();
    // A combo edit runs the edit list; a getvals item reads values even when that list is empty.
    if (item->kind == DCL_KIND_COMBO_BOX && code == ui::CBN_EDITCHANGE) {
        BWS_TRACE("cl_dynamic_dialog::OnCommand")("CBN_EDITCHANGE  %d", id);
        return copy_then_run(getvals || has_edit, DCL_COMMAND_EVENT_EDIT);
    }
    // A selection change in a combo or list box runs the command list.
    if ((item->kind == DCL_KIND_COMBO_BOX && code == ui::CBN_SELCHANGE) ||
        (item->kind == DCL_KIND_LIST_BOX && code == ui::LBN_SELCHANGE))
        return copy_then_run(getvals || has_command, DCL_COMMAND_EVENT_COMMAND);
    // An edit box change is taken here only when the box has an edit list; otherwise it goes to
    // the base class.
    if (item->kind == DCL_KIND_EDIT_BOX && code == ui::EN_CHANGE && has_edit)
        return copy_then_run(getvals, DCL_COMMAND_EVENT_EDIT);
    return ui::dialog::OnCommand(w, l);
}

void cl_dynamic_dialog::do_getvals(int how) {
    if (!ui::is_window(hwnd())) return;
    profile_write_batch batch;
    // A connected dialog with a parent hands the work to its topmost parent dialog and does
    // nothing itself; an unconnected dialog, or a connected one with no parent, does itself and
    // its tab pages.
    if (!connected && how == DO_DIALOG_AND_CONNECTED) how = DO_DIALOG_AND_SUBS;
    if (connected && how == DO_DIALOG_AND_CONNECTED) {
        cl_dynamic_dialog* top = get_parent_dialog();
        if (top) {
            while (cl_dynamic_dialog* up = top->get_parent_dialog()) top = up;
            top->do_getvals(DO_DIALOG_AND_SUBS);
            return;
        }
        BWS_TRACE("cl_dynamic_dialog::do_getvals")("PROCESSING SUB DIALOGS");
        how = DO_DIALOG_AND_SUBS;
    }
    // DoDataExchange(true) reads the controls into the variables; update_dialog uses false for the
    // opposite direction.
    DoDataExchange(true);
    if (how != DO_DIALOG_AND_SUBS) return;
    // Tab pages are processed in reverse item order, each one together with its own sub pages.
    for (auto it = items().rbegin(); it != items().rend(); ++it) {
        if ((*it)->data.skip) continue;
        if (auto* tabs = dynamic_cast<cl_tabs_box*>(it->get()))
            if (cl_dynamic_dialog* page = tabs->page()) page->do_getvals(DO_DIALOG_AND_SUBS);
    }
}

void cl_dynamic_dialog::update_dialog() {
    // The walk goes up from this dialog through each parent dialog and stops at the first whose
    // window is gone.
    for (cl_dynamic_dialog* dialog = this; dialog; dialog = dialog->get_parent_dialog()) {
        if (!ui::is_window(dialog->hwnd())) return;
        dialog->DoDataExchange(false);
        for (const auto& owned : dialog->items()) {
            const cl_dcl_data& d = owned->data;
            // An item with no rule is left as it is; with any rule it is enabled only if no rule
            // disables it. For example, a disable_if_global variable that is true disables the
            // item even when a disable_if_not_global variable is also true.
            bool rule = false, enabled = true;
            auto test_bool = [&](const std::string& variable, bool disable_when) {
                if (variable.empty()) return;
                rule = true;
                if (global_variables().get_global_bool(variable, false) == disable_when) enabled = false;
            };
            auto test_radio = [&](const std::string& variable, int disable_when) {
                if (variable.empty()) return;
                rule = true;
                if (global_variables().get_global_int(variable, false) == disable_when) enabled = false;
            };
            for (const dcl_text* v : {&d.disable_if_global, &d.disable_if_global2, &d.disable_if_global3})
                test_bool(*v, true);
            for (const dcl_text* v : {&d.disable_if_not_global, &d.disable_if_not_global2, &d.disable_if_not_global3})
                test_bool(*v, false);
            // Radio rules compare the integer value: disable_if_radio0 disables on 0 and
            // disable_if_radio1 on 1.
            test_radio(d.disable_if_radio0, 0);
            test_radio(d.disable_if_radio1, 1);
            if (rule && ui::is_window(owned->hwnd())) ui::enable_window(owned->hwnd(), enabled);
        }
    }
}

void cl_dynamic_dialog::position_controls(const ui::Rect& client) {
    current_client_rect = client;
    // Growth is measured from the client size at load and applied to the initial rectangles, so
    // repeated resizes do not add up errors.
    const int dx = client.width() - initial_client_rect.width();
    const int dy = client.height() - initial_client_rect.height();
    for (const auto& owned : items()) {
        cl_dialog_item& item = *owned;
        const cl_dcl_data& d = item.data;
        if (!is_live(item) || (d.sizeable_x == 0 && d.sizeable_y == 0 && d.moveable_x == 0 && d.moveable_y == 0))
            continue;
        const ui::Rect& r0 = item.initial_window_rect;
        // Each fraction scales the growth: with dx 100 and moveable_x 0.25 the item moves 25
        // pixels. round_half sends halves down, so 12.5 gives 12.
        const int left = r0.left + round_half(dx * d.moveable_x);
        const int top = r0.top + round_half(dy * d.moveable_y);
        const int width = r0.width() + round_half(dx * d.sizeable_x);
        const int height = r0.height() + round_half(dy * d.sizeable_y);
        ui::move_window(item.hwnd(), {left, top, left + width, top + height}, true);
        // Labels move from their pixel_rect at creation and always follow vertically; for edit and
        // value boxes the label is not moved or stretched sideways.
        if (item.label && ui::is_window(item.label->hwnd())) {
            ui::Rect r = item.label->pixel_rect;
            r.top += round_half(dy * d.moveable_y);
            r.bottom += round_half(dy * d.sizeable_y);
            if (item.kind != DCL_KIND_EDIT_BOX && item.kind != DCL_KIND_VALUE_BOX) {
                r.left += round_half(dx * d.moveable_x);
                r.right += round_half(dx * d.sizeable_x);
            }
            ui::move_window(item.label->hwnd(), r, true);
        }
    }
    // Tab pages are placed after every item has moved, since each page follows its container's new
    // rectangle.
    for (const auto& owned : items())
        if (auto* tabs = dynamic_cast<cl_tabs_box*>(owned.get()); tabs && is_live(*tabs)) place_tab_page(*tabs);
}

// The page of a tab container keeps its place in the container and reaches to the
// container's right and bottom. Its origin was already applied in dialog units when it was
// loaded: applying it again here in pixels would move the page at every resize.
void cl_dynamic_dialog::place_tab_page(cl_tabs_box& tabs) {
    cl_dynamic_dialog* page = tabs.page();
    if (!page) return;
    const ui::Rect screen = ui::window_rect(tabs.hwnd());
    // The page starts at the container's corner, in this dialog's client coordinates, plus
    // page_corner, and ends at the container's right and bottom edges.
    const ui::Point corner = ui::screen_to_client(hwnd(), {screen.left, screen.top});
    ui::move_window(page->hwnd(),
                    {corner.x + tabs.page_corner.x, corner.y + tabs.page_corner.y, corner.x + screen.width(),
                     corner.y + screen.height()},
                    !page->own_item.data.sizeable_dialog);
}

// HDN_ITEMCLICK carries the clicked column and the mouse button after its header.
void cl_dynamic_dialog::on_header_item_click(ui::Lparam l) {
    struct header_click {
        ui::NMHDR header;
        int item = 0;
        int button = 0;
    };
    // The parameter is read in this layout; button is stored in ivs_list_hdr_subitem.
    const auto* click = reinterpret_cast<const header_click*>(l);
    set_global_int("ivs_list_hdr_item", click->item);
    set_global_int("ivs_list_hdr_subitem", click->button);
    // The dialog's own header list then reads the two globals.
    run_item_list(own_item, DCL_COMMAND_EVENT_LIST_BOX_HDR);
}

void cl_dynamic_dialog::on_drop_files(ui::Wparam w) {
    std::string first;
    // Index 0xFFFFFFFF asks for the number of dropped files. Nothing is done when none were
    // dropped; only the first file counts, cut to 260 characters.
    if (ui::drag_query_file(static_cast<ui::Hdrop>(w), 0xFFFFFFFF, nullptr) == 0) return;
    ui::drag_query_file(static_cast<ui::Hdrop>(w), 0, &first);
    const std::string path = first.substr(0, 260);
    std::string extension = std::filesystem::path(path).extension().string();
    // The extension is compared in lower case, so ".RPC" also matches.
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension != ".rpc") return;
    // The file goes to the open dialog named pldll_get_rpc_obj, which is refreshed after the two
    // globals are set; when that dialog is not open, the drop is ignored.
    cl_dynamic_dialog* target = find_open_dialog("pldll_get_rpc_obj");
    if (!target) return;
    set_global_String("spldll_rpc_obj_name", std::filesystem::path(path).stem().string());
    set_global_String("svs_last_rpc_fullpath", path);
    target->update_dialog();
}

cl_dynamic_dialog* cl_dynamic_dialog::get_parent_dialog() const {
    // When parent_window is not a dynamic dialog, there is no parent dialog.
    if (!parent_window || !ui::is_window(parent_window)) return nullptr;
    return dynamic_cast<cl_dynamic_dialog*>(ui::handler_of(parent_window));
}

// Answers enable_item's previous state, or 0 when no item has this sid.
int cl_dynamic_dialog::enable_control(const std::string& sid, bool enable) {
    cl_dialog_item* item = get_dialog_control(sid);
    if (!item) {
        BWS_TRACE("cl_dynamic_dialog::enable_control", TRACE_KIND_REPORT)("control to enable not found: %s sid: %s",
                                                                          name, sid);
        return 0;
    }
    return item->enable_item(enable);
}

std::string cl_dynamic_dialog::get_item_text(const std::string& sid) const {
    cl_dialog_item* item = get_dialog_control(sid);
    return item ? item->get_item_text() : std::string();
}

void cl_dynamic_dialog::get_item_value(const std::string& sid, int& value) const {
    if (cl_dialog_item* item = get_dialog_control(sid)) item->get_item_value(value);
}

// Walks next_sibling from the sid's item. The answer is the first item's begin_value plus the
// position of the first checked button: begin_value 3 with the third button checked gives 5. It is
// -1 when the sid is unknown, when no button is checked, or when a non-button comes before the
// checked one.
int cl_dynamic_dialog::get_item_radio(const std::string& sid) const {
    cl_dialog_item* first = get_dialog_control(sid);
    int k = 0;
    for (cl_dialog_item* item = first; item; item = item->next_sibling, ++k) {
        cl_dialog_item* button = item->get_cbutton_pointer();
        if (!button) return -1;
        if (ui::is_window(button->hwnd()) && ui::send_message(button->hwnd(), ui::BM_GETCHECK) == ui::BST_CHECKED)
            return first->data.begin_value + k;
    }
    return -1;
}

void cl_dynamic_dialog::set_item_radio(const std::string& sid, int value) {
    cl_dialog_item* first = get_dialog_control(sid);
    if (!first) return;
    int k = 0;
    // This walk follows next_radio instead, and goes on while items are radio buttons or marked
    // no_group; the button at position value - begin_value is checked and every other one is
    // unchecked.
    for (cl_dialog_item* item = first; item && (item->kind == DCL_KIND_RADIO_BUTTON || item->data.no_group);
         item = item->next_radio, ++k) {
        // A member of the group that is not a button ends the walk.
        if (!item->get_cbutton_pointer()) return;
        if (ui::is_window(item->hwnd()))
            ui::send_message(item->hwnd(), ui::BM_SETCHECK,
                             value - first->data.begin_value == k ? ui::BST_CHECKED : ui::BST_UNCHECKED);
    }
}

cl_dynamic_dialog* find_open_dialog(const std::string& name) { return dialog_table().find_dialog(name); }

void set_dialog_item_text(cl_dynamic_dialog* dialog, const std::string& sid, const std::string& text) {
    if (!dialog) return;
    if (cl_dialog_item* item = dialog->get_dialog_control(sid)) item->set_item_text(text);
}

void set_dialog_item_value(cl_dynamic_dialog* dialog, const std::string& sid, int value) {
    if (!dialog) return;
    if (cl_dialog_item* item = dialog->get_dialog_control(sid)) item->set_item_value(value);
}

// One name is shared by every item and dialog; each arrow key press overwrites it.
std::string& last_arrow_key_name() {
    static std::string name;
    return name;
}
