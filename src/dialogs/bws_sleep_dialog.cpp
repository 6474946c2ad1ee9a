/*
 * Shows a modeless wait window with a message, a status line and a progress bar while the calling
 * thread keeps working. The constructor builds the dialog from an in-memory template, makes the
 * bar smooth with range 0..100, writes the texts through DoDataExchange and paints at once.
 * set_progress moves the bar, replaces the status and paints again. hwnd_ is cleared by
 * close_dialog and by WM_NCDESTROY, so later set_progress calls see no window and do nothing.
 */
#include "dialogs/bws_sleep_dialog.h"

#include <exception>

#include "dialogs/dyn_dialog_hooks.h"
#include "foundation/trace/bws_trace.h"
#include "platform/win/controls/controls.h"
#include "platform/win/core/window_update.h"
#include "platform/win/dialogs/dialogs.h"
#include "platform/win/win_styles.h"

namespace {

using namespace ui;

constexpr uint32_t dialog_style = DS_SETFONT | DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr uint32_t child = WS_CHILD | WS_VISIBLE;

}  // namespace

std::vector<uint8_t> sleep_dialog_template() {
    // Sizes are dialog units: 186 by 84, with the three items stacked at y 7, 48 and 67, each 172
    // wide.
    dialog_template tpl{dialog_style, 0, 0, 0, 186, 84, "", "", "Dialog", 8, "MS Sans Serif", {}};
    tpl.items = {
        {"STATIC", "Message", child | SS_CENTER, 0, 7, 7, 172, 35, IDC_SLEEP_MESSAGE},
        {"STATIC", "Please Wait...", child | SS_CENTER, 0, 7, 48, 172, 11, IDC_SLEEP_STATUS},
        {PROGRESS_CLASS, "", child | WS_BORDER, 0, 7, 67, 172, 9, IDC_SLEEP_PROGRESS},
    };
    return build_dialog_template(tpl);
}

cl_sleep_dialog::cl_sleep_dialog(const std::string& title, const std::string& message, Hwnd parent) {
    try {
        const std::vector<uint8_t> bytes = sleep_dialog_template();
        // Without a parent, the main dialog window becomes the parent.
        hwnd_ = create_dialog_indirect(bytes.data(), bytes.size(), parent ? parent : dialog_main_window(), this);
    } catch (const std::exception&) {
        // An exception from building the template or creating the window ends the same way as a
        // null handle: traced, with nothing shown.
        hwnd_ = 0;
    }
    if (!hwnd_) {
        BWS_TRACE("cl_sleep_dialog::cl_sleep_dialog", TRACE_KIND_DEBUG_ERROR)("Cannot create sleep dialog");
        return;
    }
    if (!title.empty()) set_window_text(hwnd_, title);
    // The template's bar becomes the smooth bar; its texts are replaced before it is
    // shown, so the template's words never appear.
    progress_bar = cl_progress_ctrl(dlg_item(hwnd_, IDC_SLEEP_PROGRESS));
    set_window_style(progress_bar.hwnd(), window_style(progress_bar.hwnd()) | PBS_SMOOTH);
    progress_bar.set_range32(0, 100);
    progress_bar.set_pos(2);
    wait_message = message;
    // wait_status is still empty here, so the status line replaces "Please Wait..." with blank
    // text.
    DoDataExchange();
    show_window(hwnd_, SW_SHOW);
    // Whoever shows it goes on working on this thread: it is drawn now, not when messages
    // next run.
    update_window(hwnd_);
}

cl_sleep_dialog::~cl_sleep_dialog() { close_dialog(); }

// percent goes to the bar unchanged; values outside 0..100 are left to the control's range
// handling.
void cl_sleep_dialog::set_progress(int percent, const std::string& status) {
    if (!is_window(hwnd_)) return;
    progress_bar.set_pos(percent);
    wait_status = status;
    DoDataExchange();
    update_window(hwnd_);
}

void cl_sleep_dialog::close_dialog() {
    // hwnd_ is cleared before destroy_window, so the WM_NCDESTROY sent during destruction finds
    // hwnd != hwnd_ and skips its own clearing; a second call passes 0 to is_window and destroys
    // nothing.
    const Hwnd window = hwnd_;
    hwnd_ = 0;
    progress_bar = cl_progress_ctrl(0);
    if (is_window(window)) destroy_window(window);
}

void cl_sleep_dialog::DoDataExchange() {
    set_window_text(dlg_item(hwnd_, IDC_SLEEP_MESSAGE), wait_message);
    set_window_text(dlg_item(hwnd_, IDC_SLEEP_STATUS), wait_status);
}

Lresult cl_sleep_dialog::window_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l) {
    if (msg == WM_COMMAND && (low_word(w) == IDOK || low_word(w) == IDCANCEL)) {
        // Enter, Escape and the close box hide it, as they hide any modeless dialog.
        end_dialog(hwnd, static_cast<int>(low_word(w)));
        return 0;
    }
    // Covers a window destroyed by any other path, such as its parent closing, so later
    // set_progress and the destructor find no handle.
    if (msg == WM_NCDESTROY && hwnd == hwnd_) {
        hwnd_ = 0;
        progress_bar = cl_progress_ctrl(0);
    }
    return window_handler::window_proc(hwnd, msg, w, l);
}
