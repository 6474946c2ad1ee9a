// The framework's window and dialog classes: a C++ object bound to a window, whose
// virtual members keep the framework's names (OnInitDialog, OnOK, OnCancel, OnCommand,
// DoDataExchange, PostNcDestroy, OnChildNotify, OnWndMsg). An object destroyed while its
// window lives destroys the window; a window destroyed under its object leaves the object
// alone until PostNcDestroy, where a self-owning (modeless) object may delete itself.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win/core/window_system.h"
#include "platform/win/dialogs/dialogs.h"

namespace ui {

class window : public window_handler {
public:
    window() = default;
    window(const window&) = delete;
    window& operator=(const window&) = delete;
    ~window() override;

    Hwnd hwnd() const { return hwnd_; }
    bool create(const create_params& params);
    bool subclass(Hwnd hwnd);  // binds to an existing window (SubclassWindow)
    Hwnd detach();
    bool DestroyWindow();

    Lresult window_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l) final;
    void post_nc_destroy(Hwnd hwnd) final;

protected:
    // A message before the class behaviour; answer true when handled (result in *result).
    virtual bool OnWndMsg(unsigned msg, Wparam w, Lparam l, Lresult* result);
    // A notification this control sent, reflected back by its parent after the parent saw
    // it: msg is WM_COMMAND, WM_NOTIFY or WM_DRAWITEM. Answer true when handled.
    virtual bool OnChildNotify(unsigned msg, Wparam w, Lparam l, Lresult* result);
    virtual void PostNcDestroy() {}
    // The class behaviour for the message being handled.
    Lresult Default();

    Hwnd hwnd_ = 0;

private:
    struct current_message {
        unsigned msg;
        Wparam w;
        Lparam l;
    };
    std::vector<current_message> messages_;
};

class dialog : public window {
public:
    dialog() = default;
    explicit dialog(std::vector<uint8_t> template_bytes, Hwnd parent = 0)
        : template_(std::move(template_bytes)), parent_(parent) {}

    void set_template(std::vector<uint8_t> template_bytes) { template_ = std::move(template_bytes); }
    const std::vector<uint8_t>& template_bytes() const { return template_; }
    void set_parent(Hwnd parent) { parent_ = parent; }
    Hwnd parent() const { return parent_; }

    // Modal: answers EndDialog's result, or -1 when the dialog could not be made.
    int DoModal();
    // Modeless.
    bool Create(Hwnd parent);
    void EndDialog(int result);
    bool UpdateData(bool save_and_validate = true);
    Hwnd GetDlgItem(int id) const { return dlg_item(hwnd_, id); }
    Rect MapDialogRect(const Rect& units) const { return map_dialog_rect(hwnd_, units); }

    virtual bool OnInitDialog();  // moves the values into the controls; true: focus the first control
    virtual void OnOK();          // moves the values back, then ends with IDOK
    virtual void OnCancel();      // ends with IDCANCEL
    virtual bool OnCommand(Wparam w, Lparam l);
    virtual bool OnNotify(Wparam w, Lparam l, Lresult* result);
    virtual void DoDataExchange(bool save_and_validate) { (void)save_and_validate; }

protected:
    bool OnWndMsg(unsigned msg, Wparam w, Lparam l, Lresult* result) override;

private:
    std::vector<uint8_t> template_;
    Hwnd parent_ = 0;
};

}  // namespace ui
