/*
 * Builds the two error dialogs from in-memory templates and runs them modally. run_error_dialog
 * fills the small dialog with one report and shows it. window_proc sets the caption and text on
 * WM_INITDIALOG and passes button commands to their handlers. More... ends the small dialog and
 * opens a large one with the same title, message, details and source, details shown. OK in the
 * large one records the source in suppressed_errors() when its box is checked. When no template
 * can be built, DoModal answers -1 and a message box is shown instead.
 */
#include "foundation/ui/bws_error_dialog.h"

#include "foundation/settings/bws_application_data.h"
#include "foundation/trace/bws_error_out.h"
#include "foundation/services/bws_helpers.h"
#include "foundation/settings/bws_profile.h"
#include "platform/win/dialogs/dialogs.h"
#include "platform/win/win_messages.h"
#include "platform/win/win_styles.h"

namespace {

using namespace ui;

constexpr uint32_t dialog_style = DS_SETFONT | DS_MODALFRAME | DS_3DLOOK | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr uint32_t child = WS_CHILD | WS_VISIBLE;

// Every control gets WS_CHILD | WS_VISIBLE on top of its own style.
dialog_item_template item(const char* class_name, const char* text, uint32_t style, int16_t x, int16_t y, int16_t cx,
                          int16_t cy, int id) {
    return {class_name, text, child | style, 0, x, y, cx, cy, id};
}

// The small layout has a read-only text box over OK and More..., with no scroll bar and no silence
// box.
dialog_template small_template() {
    dialog_template tpl{dialog_style, 0, 0, 0, 300, 92, "", "", "Dialog", 8, "MS Sans Serif", {}};
    tpl.items = {
        item("BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 245, 74, 50, 14, IDOK),
        item("EDIT", "", ES_MULTILINE | ES_READONLY | WS_BORDER, 0, 2, 295, 67, IDC_ERROR_TEXT),
        item("BUTTON", "More...", BS_PUSHBUTTON | WS_TABSTOP, 189, 74, 50, 14, IDC_ERROR_MORE),
    };
    return tpl;
}

// Only this layout has the silence check box, so OnOK in the small dialog finds no such item and
// adds nothing.
dialog_template large_template() {
    dialog_template tpl{dialog_style, 0, 0, 0, 309, 185, "", "", "Dialog", 8, "MS Sans Serif", {}};
    tpl.items = {
        item("BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 257, 167, 50, 14, IDOK),
        item("EDIT", "", ES_MULTILINE | ES_READONLY | WS_VSCROLL | WS_BORDER, 7, 6, 287, 142, IDC_ERROR_TEXT),
        item("BUTTON", "Copy to Clipboard", BS_PUSHBUTTON | WS_TABSTOP, 52, 167, 97, 14, IDC_ERROR_COPY_TO_CLIPBOARD),
        item("BUTTON", "Send Email", BS_PUSHBUTTON | WS_TABSTOP, 160, 167, 83, 14, IDC_ERROR_SEND_EMAIL),
        item("BUTTON", "Do not show this error message again", BS_AUTOCHECKBOX | WS_TABSTOP, 17, 152, 149, 10,
             IDC_ERROR_SILENCE),
    };
    return tpl;
}

}  // namespace

// Any other id gives empty bytes, which DoModal turns into -1.
std::vector<uint8_t> error_dialog_template(int resource_id) {
    if (resource_id == IDD_ERROR_DIALOG) return build_dialog_template(small_template());
    if (resource_id == IDD_ERROR_DIALOG_LARGE) return build_dialog_template(large_template());
    return {};
}

// Example: "a\r\nb\n" gives "a\r\nb\r\n", and a lone "\r" is dropped, so "a\rb" gives "ab".
std::string with_crlf_line_ends(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\r') continue;
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

cl_error_dialog::cl_error_dialog(int resource_id, Hwnd parent) : resource_id_(resource_id), parent_(parent) {}

int cl_error_dialog::DoModal() {
    std::vector<uint8_t> bytes = error_dialog_template(resource_id_);
    if (bytes.empty()) return -1;
    // This object is passed as the handler, so its window_proc gets the dialog's messages.
    return dialog_box_indirect(bytes.data(), bytes.size(), parent_, this);
}

Lresult cl_error_dialog::window_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l) {
    if (msg == WM_INITDIALOG) {
        // hwnd_ is stored first because OnInitDialog and every later handler reach their controls
        // through it.
        hwnd_ = hwnd;
        return OnInitDialog();
    }
    if (msg == WM_COMMAND) {
        // The Send Email button and the text's change notices have no handler.
        switch (static_cast<int>(w & 0xFFFF)) {
        case IDOK: OnOK(); return 0;
        case IDCANCEL: end_dialog(hwnd, IDCANCEL); return 0;
        case IDC_ERROR_MORE: OnMore(); return 0;
        case IDC_ERROR_COPY_TO_CLIPBOARD: OnCopyToClipboard(); return 0;
        default: break;
        }
    }
    return window_handler::window_proc(hwnd, msg, w, l);
}

bool cl_error_dialog::OnInitDialog() {
    // For example, a title of "Save" gives "<product name> - Save", and an empty title gives
    // "<product name> - Error".
    set_window_text(hwnd_, format_text("%s - %s", current_application().product_name, title.empty() ? "Error" : title));
    std::string text = message + "\n\n    (VER: " + get_version_string() + " - " + get_computer_name() + ")";
    text += show_details ? "\n    " + details : "\n    Click More to send message to Support.";
    set_window_text(dlg_item(hwnd_, IDC_ERROR_TEXT), with_crlf_line_ends(text));
    return true;
}

void cl_error_dialog::OnOK() {
    Hwnd silence = dlg_item(hwnd_, IDC_ERROR_SILENCE);
    // The box exists only in the large dialog, and only a checked box records the source.
    if (silence && send_message(silence, BM_GETCHECK) == BST_CHECKED) suppressed_errors().push_back(source);
    end_dialog(hwnd_, IDOK);
}

void cl_error_dialog::OnMore() {
    // The small dialog is ended first, then the large one runs modally from inside this handler.
    // Its answer is not used.
    end_dialog(hwnd_, IDOK);
    cl_error_dialog large(IDD_ERROR_DIALOG_LARGE, parent_);
    large.title = title;
    large.message = message;
    large.details = details;
    large.source = source;
    large.show_details = true;
    large.DoModal();
}

void cl_error_dialog::OnCopyToClipboard() {
    // Message, details and support information, each separated by a blank line, are copied with
    // CRLF line ends.
    copy_to_clipboard(with_crlf_line_ends(format_text("%s\n\n%s\n\n%s", message, details, get_support_information())));
}

void run_error_dialog(const std::string& message, const std::string& details, const cl_trace_source& source,
                      Hwnd owner) {
    cl_error_dialog dialog(IDD_ERROR_DIALOG, owner);
    dialog.message = message;
    dialog.details = details;
    dialog.source = source;
    // -1 comes from an empty template or from the dialog call itself. The fallback box has an
    // empty title and no owner.
    if (dialog.DoModal() == -1)
        do_message_box("Cannot load error dialog. bws_common is probably not included.\n\n" + message, "", MB_OK);
}
