// Small parts of the dialog windows: a font that its holder may own, the entry of a
// dialog in the table of open dialogs (left when the dialog goes), and the label window
// of an item.
#pragma once

#include <string>

#include "platform/win/core/fonts.h"
#include "platform/win/dialogs/window_object.h"

class cl_dynamic_dialog;

// A font handle; deleted with its holder when owned.
class cl_dialog_font {
public:
    cl_dialog_font() = default;
    cl_dialog_font(const cl_dialog_font&) = delete;
    cl_dialog_font& operator=(const cl_dialog_font&) = delete;
    ~cl_dialog_font() { reset(); }

    void reset(ui::Hfont font = 0, bool owned = false);
    ui::Hfont get() const { return font_; }
    bool owned() const { return owned_; }

private:
    ui::Hfont font_ = 0;
    bool owned_ = false;
};

// When the dialog goes, it leaves the table of open dialogs, and a click that runs in it
// learns that it must stop.
class cl_open_dialog_entry {
public:
    explicit cl_open_dialog_entry(cl_dynamic_dialog* dialog) : dialog_(dialog) {}
    cl_open_dialog_entry(const cl_open_dialog_entry&) = delete;
    cl_open_dialog_entry& operator=(const cl_open_dialog_entry&) = delete;
    ~cl_open_dialog_entry();

private:
    cl_dynamic_dialog* dialog_;
};

// The label window of an item: its text and its rectangle in dialog units and, once made,
// in dialog client pixels (the base of resizing).
class cl_dlg_label : public ui::window {
public:
    explicit cl_dlg_label(std::string label_text) : text(std::move(label_text)) {}

    std::string text;
    ui::Rect units_rect;
    ui::Rect pixel_rect;
    bool hovered = false;
    bool tracking = false;

protected:
    // Hover tracking without a tip of its own; leaving hides the dialog's tip.
    bool OnWndMsg(unsigned msg, ui::Wparam w, ui::Lparam l, ui::Lresult* result) override;
};
