// The layout of paned dialogs and of the pages shown in them.
#include "dialogs/dlg_paned_dialog.h"

#include <algorithm>
#include <optional>

#include "dialogs/dlg_image_box.h"
#include "dialogs/dlg_tabs_box.h"
#include "dialogs/dyn_dialog.h"
#include "foundation/settings/bws_globals.h"
#include "foundation/trace/bws_trace.h"
#include "platform/win/core/window_system.h"

namespace {

// pane_margin goes below the bottom item of each pane; collapsed_start and expanded_start are the
// heights used without a page or its items; ok_button_gap is the room left under OK_MOVEABLE.
constexpr int pane_margin = 16, collapsed_start = 220, expanded_start = 500, ok_button_gap = 14;

// The bottom on the screen of the dialog's item with that sid, when it has a window.
std::optional<int> item_bottom(const cl_dynamic_dialog& dialog, const std::string& sid) {
    cl_dialog_item* item = dialog.get_dialog_control(sid);
    if (!item || !ui::is_window(item->hwnd())) return std::nullopt;
    // The bottom is in screen coordinates, so callers subtract another screen y such as the
    // dialog's top.
    return ui::window_rect(item->hwnd()).bottom;
}

bool pane_expanded(const cl_dynamic_dialog& dialog) {
    const std::string& pane_global = dialog.own_item.data.pane_dialog_global;
    // A dialog without a pane variable counts as collapsed, and no global is read for it.
    return !pane_global.empty() && global_variables().get_global_bool(pane_global, false);
}

// The image box of that sid, when the dialog has one, shows the application's picture.
void show_application_image(const cl_dynamic_dialog& dialog, const char* sid, const char* application_code,
                            const std::string& image_name) {
    if (cl_image_box* box = get_image_box_control(dialog, sid)) box->load_from_application(application_code, image_name);
}

// The window moved to a rectangle given on the screen.
void move_to_screen_rect(ui::Hwnd window, ui::Rect r) {
    // window_rect gives screen coordinates while a child is moved in its parent's client ones:
    // with the parent's client origin at screen (100, 50), a rectangle at (120, 80) moves to (20,
    // 30). A window without a parent keeps the screen rectangle.
    if (ui::Hwnd up = ui::parent_of(window)) {
        const ui::Point p = ui::screen_to_client(up, {r.left, r.top});
        r = r.offset(p.x - r.left, p.y - r.top);
    }
    ui::move_window(window, r, true);
}

// The heights with "subdlg": from the page shown, each at least what the dialog's
// "green_render_button" needs.
void measure_page_heights(cl_dynamic_dialog& dialog, cl_dynamic_dialog* page, int top, bool reset) {
    int collapsed = collapsed_start, expanded = expanded_start;
    if (page) {
        const std::optional<int> green = item_bottom(dialog, "green_render_button");
        // Heights are measured from the dialog's top. With top 200, pane_split ending at 380 and
        // the green button at 420, collapsed is 380 - 200 + 16 = 196, raised to 420 - 200 + 16 =
        // 236 so the button stays inside.
        auto raised = [&](int height) { return green ? std::max(height, *green - top + pane_margin) : height; };
        if (const std::optional<int> split = item_bottom(*page, "pane_split")) collapsed = *split - top + pane_margin;
        collapsed = raised(collapsed);
        if (const std::optional<int> bottom = item_bottom(*page, "pane_bottom"))
            expanded = raised(*bottom - top + pane_margin);
        else
            dialog.pane_expanded_height = expanded_start;
    }
    // Without reset a page that needs less keeps the larger heights of earlier pages, so switching
    // tabs does not shrink the dialog.
    dialog.pane_collapsed_height = reset ? collapsed : std::max(dialog.pane_collapsed_height, collapsed);
    dialog.pane_expanded_height = reset ? expanded : std::max(dialog.pane_expanded_height, expanded);
}

}  // namespace

void show_paned_dlg(cl_dynamic_dialog& dialog, bool reset, const std::string& caller) {
    const std::string& pane_global = dialog.own_item.data.pane_dialog_global;
    if (pane_global.empty()) {
        BWS_TRACE("show_paned_dlg", TRACE_KIND_DEBUG_ERROR)("pane_dialog_global not set for dialog: %s", dialog.name);
        return;
    }
    const bool expanded = pane_expanded(dialog);
    const ui::Rect d = ui::window_rect(dialog.hwnd());
    auto* container = dynamic_cast<cl_tabs_box*>(dialog.get_dialog_control("subdlg"));
    if (!container) {
        // Without a container the dialog's own pane_split and pane_bottom decide: the bottom edge
        // goes 16 pixels below the one chosen, and both must have windows or nothing is resized.
        const std::optional<int> split = item_bottom(dialog, "pane_split"), bottom = item_bottom(dialog, "pane_bottom");
        if (!split || !bottom) {
            BWS_TRACE("show_paned_dlg")("Cannot resize this pane dialog.");
            return;
        }
        move_to_screen_rect(dialog.hwnd(), {d.left, d.top, d.right, (expanded ? *bottom : *split) + pane_margin});
    } else {
        cl_dynamic_dialog* page = container->page();
        measure_page_heights(dialog, page, d.top, reset);
        const int height = expanded ? dialog.pane_expanded_height : dialog.pane_collapsed_height;
        move_to_screen_rect(dialog.hwnd(), {d.left, d.top, d.right, d.top + height});
        if (page) show_paned_tab_items(*page);
    }
    cl_dialog_item* ok = dialog.get_dialog_control("OK_MOVEABLE");
    if (!ok || !ui::is_window(ok->hwnd())) return;
    const ui::Rect screen = ui::window_rect(ok->hwnd());
    const ui::Point corner = ui::screen_to_client(dialog.hwnd(), {screen.left, screen.top});
    const int bottom = ui::client_rect(dialog.hwnd()).bottom - ok_button_gap;
    // The button keeps its x and size; with the client bottom at 300 and a height of 23 it spans
    // 263 to 286.
    const ui::Rect placed{corner.x, bottom - screen.height(), corner.x + screen.width(), bottom};
    ui::move_window(ok->hwnd(), placed, true);
    if (caller == "post_init") ok->initial_window_rect = placed;
}

void show_paned_tab_items(cl_dynamic_dialog& page) {
    // A missing variable only skips the showing and hiding; the page is still sized and the tab
    // picture shown.
    if (page.own_item.data.pane_dialog_global.empty()) {
        BWS_TRACE("show_paned_tab_items", TRACE_KIND_DEBUG_ERROR)("pane_dialog_global not set for sub_dialog: %s", page.name);
    } else {
        const bool expanded = pane_expanded(page);
        bool from_here = false;
        // In the order children_of gives them, from the first child whose item has do_hide set,
        // every later window, with an item or without, follows the pane variable; windows before
        // it are not touched.
        for (ui::Hwnd child : ui::children_of(page.hwnd())) {
            if (!from_here) {
                const auto* item = dynamic_cast<cl_dialog_item*>(ui::handler_of(child));
                from_here = item && item->data.do_hide;
            }
            if (from_here) ui::show_window(child, expanded ? ui::SW_SHOW : ui::SW_HIDE);
        }
    }
    const ui::Hwnd up = ui::parent_of(page.hwnd());
    if (!up) return;
    const ui::Rect screen = ui::window_rect(page.hwnd());
    const ui::Point corner = ui::screen_to_client(up, {screen.left, screen.top});
    // The page keeps its place and width in the parent and takes the parent's whole window height.
    ui::move_window(page.hwnd(), {corner.x, corner.y, corner.x + screen.width(), corner.y + ui::window_rect(up).height()},
                    true);
    cl_dynamic_dialog* parent = page.get_parent_dialog();
    auto* tabs = parent ? dynamic_cast<cl_tabs_box*>(parent->get_dialog_control("subdlg")) : nullptr;
    const cl_tab_entry* entry = tabs ? tabs->current_entry() : nullptr;
    // No picture is loaded when the page has no parent dialog, that dialog no "subdlg" container,
    // or the selected index no entry.
    if (entry) show_application_image(*parent, "current_tab_image", "vistrel", entry->image_name);
}

void set_pane_button_images(cl_dynamic_dialog& dialog) {
    show_application_image(dialog, "toggle_pane_size_button", "comm",
                           pane_expanded(dialog) ? "remove_pane.png" : "add_pane.png");
    show_application_image(dialog, "tack_button", "comm",
                           global_variables().get_global_bool("btack_options_dialog", false) ? "tack.png" : "hide.png");
}
