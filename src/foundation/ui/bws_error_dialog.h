// The modal error dialog. The small one shows the message with the version line and
// offers "More..."; the large one shows the details as well, copies the whole report to
// the clipboard, and lets the user silence the error's source location for the rest of
// the run. Both are built from in-memory templates.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/trace/bws_trace.h"
#include "platform/win/core/window_system.h"
#include "platform/win/dialogs/dialog_template.h"

enum error_dialog_ids : int {
    IDD_ERROR_DIALOG = 12042,        // small: message, OK, More...
    IDD_ERROR_DIALOG_LARGE = 12049,  // large: details, Copy to Clipboard, Send Email, silence box
    IDC_ERROR_SILENCE = 12043,
    IDC_ERROR_TEXT = 12044,
    IDC_ERROR_MORE = 12050,
    IDC_ERROR_COPY_TO_CLIPBOARD = 12051,
    IDC_ERROR_SEND_EMAIL = 12052,
};

// The template of one of the two dialogs; empty bytes for any other id.
std::vector<uint8_t> error_dialog_template(int resource_id);

// Every carriage return removed, then every line feed made a carriage return and line feed.
std::string with_crlf_line_ends(const std::string& text);

class cl_error_dialog : public ui::window_handler {
public:
    explicit cl_error_dialog(int resource_id, ui::Hwnd parent);

    // The answer of the modal run; -1 when the dialog could not be made.
    int DoModal();

    std::string title = "Error";
    std::string message;
    std::string details;  // the location text of the report
    cl_trace_source source;
    bool show_details = false;

    ui::Lresult window_proc(ui::Hwnd hwnd, unsigned msg, ui::Wparam w, ui::Lparam l) override;

private:
    bool OnInitDialog();
    void OnOK();
    void OnMore();
    void OnCopyToClipboard();

    int resource_id_;
    ui::Hwnd parent_;
    ui::Hwnd hwnd_ = 0;
};

// Shows one report in the small error dialog, owned by owner; a message box without an
// owner stands in when the dialog cannot be made.
void run_error_dialog(const std::string& message, const std::string& details, const cl_trace_source& source,
                      ui::Hwnd owner);
