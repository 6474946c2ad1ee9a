// The in-memory template of a dynamic dialog and the four ways it is shown.
#include <exception>

#include "dialogs/dlg_window_services.h"
#include "dialogs/dyn_dialog.h"
#include "dialogs/dyn_dialog_table.h"
#include "foundation/trace/bws_error_out.h"
#include "foundation/trace/bws_trace.h"
#include "platform/win/dialogs/dialog_template.h"
#include "platform/win/win_styles.h"

namespace {

// Chosen for a fixed-location modeless dialog that has a parent window, so the dialog is built as
// a child of that window.
constexpr uint32_t child_dialog_style = 0x50000440;  // WS_CHILD, WS_VISIBLE, DS_CONTROL, DS_SETFONT
// Chosen for any other fixed-location dialog when mode is 0: a modal one, or a modeless one
// without a parent window.
constexpr uint32_t fixed_popup_style = 0x908000C0;   // WS_POPUP, WS_VISIBLE, WS_BORDER, DS_MODALFRAME, DS_SETFONT
// A face name longer than this keeps only its first 32 characters.
constexpr size_t max_face_length = 32;

}  // namespace

void cl_dynamic_dialog::set_template_rect(const ui::Rect& r) {
    template_x = r.left;
    template_y = r.top;
    template_cx = r.width();
    template_cy = r.height();
}

std::vector<uint8_t> cl_dynamic_dialog::build_template() {
    const cl_dcl_data& d = own_item.data;
    ui::dialog_template t;
    t.style = template_style;
    t.exstyle = template_exstyle;
    t.x = static_cast<int16_t>(template_x);
    t.y = static_cast<int16_t>(template_y);
    t.cx = static_cast<int16_t>(template_cx);
    t.cy = static_cast<int16_t>(template_cy);
    t.title = title;
    t.face = d.face_name.empty() ? "MS Shell Dlg" : d.face_name.str().substr(0, max_face_length);
    // The point size is worked out on the first build only and then kept; a font size of 0 or less
    // gives 8.
    if (template_point_size == 0) template_point_size = static_cast<uint16_t>(d.font_size > 0 ? d.font_size : 8);
    t.point_size = template_point_size;
    return ui::build_dialog_template(t);
}

bool cl_dynamic_dialog::is_always_modeless() const {
    const cl_dcl_data& d = own_item.data;
    return (d.status_dialog && !d.main_dialog) || d.properties_dialog;
}

int cl_dynamic_dialog::load_dialog() {
    cl_dcl_data& d = own_item.data;
    // Before this dialog opens, the open dialogs named by class_names are cancelled.
    if (!d.class_names.empty()) dialog_table().close_dialogs(d.class_names);
    if (is_always_modeless()) {
        own_item.flags.modeless = 1;
        // Forcing a fixed location makes the style choice below apply to always-modeless dialogs
        // whenever mode is 0.
        d.fixed_location = 1;
    }
    if (d.fixed_location && mode == 0) {
        if (own_item.flags.modeless && parent_window) {
            template_style = child_dialog_style;
            if (d.main_dialog) {
                // The top edge moves down 4 and the bottom edge stays put: y 10 with cy 100
                // becomes y 14 with cy 96.
                template_y += 4;
                template_cy -= 4;
            } else if (d.status_dialog) {
                // The left edge moves in 4 while the right edge stays put; the top moves down 1
                // and the bottom moves up 2.
                template_x += 4;
                template_cx -= 4;
                template_y += 1;
                template_cy -= 3;
            } else {
                template_x += d.orgx;
                template_y += d.orgy;
            }
        } else {
            template_style = fixed_popup_style;
        }
    }
    // This is added after the style choice, so neither fixed style drops the minimize box.
    if (own_item.flags.minimizable) template_style |= ui::WS_MINIMIZEBOX;
    set_template(build_template());
    if (!parent_window) parent_window = dialog_owner_window();

    if (own_item.flags.modeless) {
        // The dialog is entered in the table before Create, so it can be found while its window is
        // being made.
        dialog_table().append(this);
        if (Create(parent_window)) return 1;
        // A dialog without a window is not open: nothing may find it by name.
        dialog_table().remove(this);
        return 0;
    }
    set_parent(parent_window);
    // The enable hook runs on every way out of the modal run: a normal end, a caught
    // std::exception, and a rethrown Ruby raise.
    dialog_table().disable_dialogs(name);
    dialog_table().append(this);
    int result = -1;
    try {
        result = DoModal();
    } catch (const cl_ruby_raise&) {
        // A fatal error on its way into Ruby: the run ends, the error goes on.
        if (ui::is_window(hwnd())) DestroyWindow();
        dialog_table().enable_dialogs(name);
        throw;
    } catch (const std::exception&) {
        BWS_TRACE("cl_dynamic_dialog::load_dialog", TRACE_KIND_REPORT)("Error while running modal dialog: %s", name);
        result = -1;
        // A std::exception ends the run with -1 and is not passed on; the window is destroyed
        // first if it still exists.
        if (ui::is_window(hwnd())) DestroyWindow();
    }
    dialog_table().enable_dialogs(name);
    return result;
}
