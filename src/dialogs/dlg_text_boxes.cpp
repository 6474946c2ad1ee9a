#include "dialogs/dlg_text_boxes.h"

#include "dialogs/dlg_control_params.h"
#include "dialogs/dyn_dialog.h"
#include "foundation/trace/bws_trace.h"
#include "platform/win/controls/date_time_picker.h"
#include "platform/win/controls/html_view.h"

namespace {

// Child, visible, border, vertical scroll bar, multi-line, Enter accepted.
constexpr uint32_t richedit_style = 0x50A01004;
constexpr uint32_t html_style = 0x50000000;

// The control of a box whose style is its own, not the item's; the trace names the
// item's style all the same.
ui::create_params fixed_style_params(const cl_dialog_item& item, cl_dynamic_dialog& dialog, const char* class_name,
                                     uint32_t style, const char* function) {
    BWS_TRACE(function)("layout.windows_style %d, %x", static_cast<int>(item.window_style), item.window_style);
    ui::create_params p = control_params(item, dialog, class_name);
    p.style = style;
    p.exstyle = 0;
    return p;
}

}  // namespace

bool cl_richedit_box::create_richedit_box(cl_dynamic_dialog& dialog) {
    return create(fixed_style_params(*this, dialog, ui::RICHEDIT_CLASS, richedit_style,
                                     "cl_richedit_box::create_richedit_box"));
}

bool cl_html_box::create_html_box(cl_dynamic_dialog& dialog) {
    return create(fixed_style_params(*this, dialog, ui::HTMLVIEW_CLASS, html_style, "cl_html_box::create_html_box"));
}

void cl_html_box::set_html_text(const std::string& text) { ui::set_document_html(hwnd(), text); }

bool cl_date_ctrl_box::create_date_ctrl(cl_dynamic_dialog& dialog) {
    ui::create_params p = control_params(*this, dialog, ui::DATETIMEPICK_CLASS);
    p.style |= ctrl.kind_text == "date" ? ui::DTS_LONGDATEFORMAT : ui::DTS_TIMEFORMAT;
    return create(p);
}
