/*
 * Binds a C++ object to a window by attaching it as the window's handler, then routes each message
 * through virtual hooks. window_proc keeps a stack of the messages in progress so Default can pass
 * the innermost one to the class behaviour. Reflected OCM_ notifications go to OnChildNotify.
 * dialog turns WM_INITDIALOG, WM_COMMAND and WM_NOTIFY into OnInitDialog, OnOK or OnCancel, and
 * reflection to the child controls. Modal dialogs run through dialog_box_indirect, modeless ones
 * through Create.
 */
#include "platform/win/dialogs/window_object.h"

namespace ui {

window::~window() {
    // Only a window still handled by this object is destroyed here. The handler is detached first,
    // so destroying the window sends nothing to an object already being torn down.
    if (hwnd_ && handler_of(hwnd_) == this) {
        Hwnd h = hwnd_;
        attach_handler(h, nullptr);
        hwnd_ = 0;
        destroy_window(h);
    }
}

bool window::create(const create_params& params) {
    Hwnd h = create_window(params, this);
    if (h) hwnd_ = h;
    return h != 0;
}

bool window::subclass(Hwnd hwnd) {
    if (!is_window(hwnd) || handler_of(hwnd)) return false;
    hwnd_ = hwnd;
    attach_handler(hwnd, this);
    return true;
}

Hwnd window::detach() {
    Hwnd h = hwnd_;
    if (h && handler_of(h) == this) attach_handler(h, nullptr);
    hwnd_ = 0;
    return h;
}

bool window::DestroyWindow() { return hwnd_ && destroy_window(hwnd_); }

Lresult window::window_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l) {
    if (!hwnd_) hwnd_ = hwnd;
    // popper's destructor pops this entry on every return path. Messages sent during handling
    // therefore leave the stack as they found it, and Default always sees the innermost message.
    messages_.push_back({msg, w, l});
    struct pop {
        std::vector<current_message>& list;
        ~pop() { list.pop_back(); }
    } popper{messages_};
    Lresult result = 0;
    if (msg == OCM_COMMAND || msg == OCM_NOTIFY || msg == OCM_DRAWITEM)
        return OnChildNotify(msg - OCM_BASE, w, l, &result) ? (result ? result : 1) : 0;
    if (OnWndMsg(msg, w, l, &result)) return result;
    return def_window_proc(hwnd, msg, w, l);
}

void window::post_nc_destroy(Hwnd) {
    hwnd_ = 0;
    PostNcDestroy();
}

bool window::OnWndMsg(unsigned, Wparam, Lparam, Lresult*) { return false; }
bool window::OnChildNotify(unsigned, Wparam, Lparam, Lresult*) { return false; }

Lresult window::Default() {
    if (messages_.empty() || !hwnd_) return 0;
    const current_message& m = messages_.back();
    return def_window_proc(hwnd_, m.msg, m.w, m.l);
}

int dialog::DoModal() {
    int result = dialog_box_indirect(template_.data(), template_.size(), parent_, this);
    // The window no longer exists once the modal run has returned.
    hwnd_ = 0;
    return result;
}

bool dialog::Create(Hwnd parent) {
    parent_ = parent;
    Hwnd h = create_dialog_indirect(template_.data(), template_.size(), parent, this);
    if (h) hwnd_ = h;
    return h != 0;
}

void dialog::EndDialog(int result) { end_dialog(hwnd_, result); }

bool dialog::UpdateData(bool save_and_validate) {
    if (!hwnd_) return false;
    DoDataExchange(save_and_validate);
    return true;
}

bool dialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

void dialog::OnOK() {
    if (UpdateData(true)) EndDialog(IDOK);
}

void dialog::OnCancel() { EndDialog(IDCANCEL); }

bool dialog::OnCommand(Wparam w, Lparam l) {
    Lresult result = 0;
    if (l && reflect_to_control(hwnd_, WM_COMMAND, w, l, result)) return true;
    unsigned id = low_word(w), code = high_word(w);
    if (code != BN_CLICKED) return false;
    if (id == IDOK) OnOK();
    else if (id == IDCANCEL) OnCancel();
    else return false;
    return true;
}

bool dialog::OnNotify(Wparam w, Lparam l, Lresult* result) { return reflect_to_control(hwnd_, WM_NOTIFY, w, l, *result); }

bool dialog::OnWndMsg(unsigned msg, Wparam w, Lparam l, Lresult* result) {
    switch (msg) {
    case WM_INITDIALOG: *result = OnInitDialog() ? 1 : 0; return true;
    case WM_COMMAND: *result = OnCommand(w, l) ? 1 : 0; return true;
    case WM_NOTIFY: return OnNotify(w, l, result);
    default: return false;
    }
}

}  // namespace ui
