// Hover help of items and labels: the help text, the tip in the dialog's popup, and the
// mouse tracking that shows it after a rest of 250 ms and hides it when the mouse leaves.
#include "dialogs/dlg_help_tip.h"

#include "dcl/dcl_keywords.h"
#include "dialogs/dyn_dialog.h"
#include "dialogs/dlg_tool_tips.h"
#include "dialogs/dyn_dialog_draw.h"
#include "foundation/services/bws_helpers.h"
#include "foundation/settings/bws_application_data.h"
#include "foundation/trace/bws_trace.h"
#include "platform/win/dialogs/help_requests.h"
#include "platform/win/core/metrics.h"
#include "platform/win/core/mouse.h"

namespace {

// Given to track_mouse_event as the hover time, so WM_MOUSEHOVER comes only after the mouse has
// rested this many milliseconds inside the window.
constexpr unsigned hover_time_ms = 250;

// Colour boxes and colour buttons without help text show their own colour as RGB text instead.
bool is_color_item(int kind) { return kind == DCL_KIND_COLOR_BOX || kind == DCL_KIND_COLOR_BUTTON; }

// Asks once per entry for one hover and one leave notice. The flag stays true until WM_MOUSELEAVE
// clears it, so further moves don't ask again; a failed request leaves it false, and the next move
// tries again.
void track_hover_and_leave(ui::Hwnd window, bool& tracking) {
    if (tracking) return;
    ui::TRACKMOUSEEVENT request;
    request.dwFlags = ui::TME_HOVER | ui::TME_LEAVE;
    request.hwndTrack = window;
    request.dwHoverTime = hover_time_ms;
    tracking = ui::track_mouse_event(request);
}

}  // namespace

// The item's own help text comes first, else the text of the nearest parent that has one. Only
// when neither has any and there is no help label does the dialog's text (or a colour item's RGB
// text) fill in. The title is the help label, else the label. Title "Size" and text "Frame width"
// give "   Size  --   Frame width    ".
std::string compose_help_text(const cl_dialog_item& item, const std::string& dialog_name,
                              const std::string& dialog_help_text, const std::string& window_text) {
    const cl_dcl_data& d = item.data;
    if (d.no_help) return {};
    std::string text = d.help_text;
    // The walk stops at the first non-empty text, so a parent's no_help only counts for parents
    // reached before any text was found.
    for (const cl_dialog_item* up = item.parent; text.empty() && up; up = up->parent) {
        if (up->data.no_help) return {};
        text = up->data.help_text;
    }
    // A help label of its own keeps the item from borrowing the dialog's text or showing its
    // colour.
    if (text.empty() && d.help_label.empty()) {
        text = dialog_help_text;
        if (text.empty() && is_color_item(item.kind)) {
            text = "RGB" + format_rgb_text(item.item_color);
            if (!window_text.empty()) text = window_text + ", " + text;
        }
    }
    text = current_application().expand_text_macros(text);
    std::string title = d.help_label;
    if (title.empty()) {
        title = d.label;
        // In dialogs whose name contains "_material_presets", the written line breaks of the label
        // are removed.
        if (dialog_name.find("_material_presets") != std::string::npos) title = replace_written_line_breaks(title, "");
    }
    // With both parts they are joined by the separator; with one, that one alone.
    std::string shown = !title.empty() && !text.empty() ? title + "  --   " + text : title.empty() ? text : title;
    shown = trim_text(shown);
    // Text that is all blanks after trimming shows no tip.
    if (shown.empty()) return {};
    // Padding goes around the text, and each written line break becomes a real break with the same
    // three-space indent.
    return replace_written_line_breaks("   " + shown + "    ", "   \r\n   ");
}

// The tip appears at the current cursor position.
bool cl_dialog_item::show_help_tip() { return show_help_tip(ui::cursor_pos()); }

// False without a dialog or without help text, and then nothing is shown. The screen point is
// turned into the dialog's client coordinates, where the tip window places the tip.
bool cl_dialog_item::show_help_tip(ui::Point screen) {
    cl_dynamic_dialog* dialog = get_dialog();
    if (!dialog) return false;
    const std::string text =
        compose_help_text(*this, dialog->name, dialog->own_item.data.help_text, ui::window_text(hwnd()));
    if (text.empty()) return false;
    dialog->tip_window.show_tip(text, ui::screen_to_client(dialog->hwnd(), screen));
    return true;
}

// An item with help_next hands the request to the item after it in the dialog's list; the last
// item, or one without a dialog, shows its own help.
bool cl_dialog_item::show_help_or_next(ui::Point screen) {
    cl_dynamic_dialog* dialog = get_dialog();
    if (data.help_next && dialog && index + 1 < static_cast<int>(dialog->items().size()))
        return dialog->items()[static_cast<size_t>(index + 1)]->show_help_tip(screen);
    return show_help_tip(screen);
}

void cl_dialog_item::hide_help_tip() const {
    // Without a dialog there is no tip window, and nothing happens.
    if (cl_dynamic_dialog* dialog = get_dialog()) dialog->tip_window.hide_tip();
}

// A value box shows its help on every move, and keeps it while the mouse goes on into its
// own edit field or spin buttons. The control's own processing follows every notice.
bool cl_dialog_item::track_help(unsigned msg) {
    // Sliders are treated like value boxes here.
    const bool value_box = kind == DCL_KIND_VALUE_BOX || kind == DCL_KIND_SLIDER;
    switch (msg) {
    case ui::WM_MOUSEMOVE:
        track_hover_and_leave(hwnd(), tracking);
        if (value_box) show_help_tip();
        return false;
    case ui::WM_MOUSEHOVER:
        // Only value boxes write this trace line.
        if (value_box) BWS_TRACE("cl_value_box::OnMouseHover")("cl_value_box::OnMouseHover");
        hovered = true;
        show_help_tip();
        return false;
    case ui::WM_MOUSELEAVE: {
        hovered = false;
        tracking = false;
        const ui::Point cursor = ui::cursor_pos();
        // A value box keeps its tip while the cursor is still inside its window rectangle, so
        // leaving it for its own edit field or spin buttons does not hide the tip.
        if (!value_box || !ui::window_rect(hwnd()).contains(cursor.x, cursor.y)) hide_help_tip();
        return false;
    }
    // The answer is whether a tip was shown.
    case ui::WM_RBUTTONUP: return show_help_or_next(ui::cursor_pos());
    default: return false;
    }
}

// A label shows no tip of its own; a right click on it asks its dialog for help.
bool cl_dlg_label::OnWndMsg(unsigned msg, ui::Wparam w, ui::Lparam l, ui::Lresult* result) {
    // Every message goes to the dialog's tool tips first, whatever happens to it afterwards.
    relay_to_dialog_tool_tips(hwnd(), msg, w, l);
    switch (msg) {
    case ui::WM_RBUTTONUP: {
        // The click's client coordinates are packed in l as 16-bit halves. Reading them as signed
        // keeps positions left of or above the label negative.
        const ui::Point click{static_cast<int16_t>(ui::low_word(static_cast<uintptr_t>(l))),
                              static_cast<int16_t>(ui::high_word(static_cast<uintptr_t>(l)))};
        // When the help request is taken, the message ends here with result 0. Otherwise it falls
        // through to default processing.
        if (ui::send_help_request(hwnd(), ui::client_to_screen(hwnd(), click))) {
            *result = 0;
            return true;
        }
        break;
    }
    case ui::WM_MOUSEMOVE: track_hover_and_leave(hwnd(), tracking); break;
    case ui::WM_MOUSEHOVER: hovered = true; break;
    case ui::WM_MOUSELEAVE:
        hovered = false;
        tracking = false;
        // The tip is hidden only when the parent window's handler is a dynamic dialog.
        if (auto* dialog = dynamic_cast<cl_dynamic_dialog*>(ui::handler_of(ui::parent_of(hwnd()))))
            dialog->tip_window.hide_tip();
        break;
    default: break;
    }
    // Every message except a handled help click ends in the window's default processing.
    return ui::window::OnWndMsg(msg, w, l, result);
}
