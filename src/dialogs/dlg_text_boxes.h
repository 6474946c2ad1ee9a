// The rich-edit, html, date and time boxes: each item's own window is one platform
// control, created over the item's rectangle. None exchanges a value with a variable; the
// html box shows the HTML of its string variable when the dialog gets its private
// message.
#pragma once

#include <string>

#include "dialogs/dyn_dialog_item.h"

class cl_richedit_box;

// The rich-edit control (version 2, ANSI) of a rich-edit box.
class dlg_richedit_ctrl {
public:
    explicit dlg_richedit_ctrl(cl_richedit_box& owner) : owner(owner) {}
    cl_richedit_box& owner;
};

class cl_richedit_box : public cl_dialog_item {
public:
    using cl_dialog_item::cl_dialog_item;
    // Multi-line with a border, a vertical scroll bar and Enter: the item's own style is
    // not used.
    bool create_richedit_box(cl_dynamic_dialog& dialog);

    dlg_richedit_ctrl ctrl{*this};
};

class cl_html_box;

// The html editing control of an html box.
class dlg_html_ctrl {
public:
    explicit dlg_html_ctrl(cl_html_box& owner) : owner(owner) {}
    cl_html_box& owner;
};

class cl_html_box : public cl_dialog_item {
public:
    using cl_dialog_item::cl_dialog_item;
    bool create_html_box(cl_dynamic_dialog& dialog);
    // Replaces the shown document with the HTML text.
    void set_html_text(const std::string& text);
    // The document comes only from set_html_text.
    void DoDataExchange(bool) override {}

    dlg_html_ctrl ctrl{*this};
};

class cl_date_ctrl_box;

// The date-time picker of a date or time box; `kind_text` is "date" or "time".
class dlg_date_ctrl {
public:
    explicit dlg_date_ctrl(cl_date_ctrl_box& owner) : owner(owner) {}
    cl_date_ctrl_box& owner;
    std::string kind_text;
};

class cl_date_ctrl_box : public cl_dialog_item {
public:
    using cl_dialog_item::cl_dialog_item;
    // A long date for a date box, a time with spin arrows for a time box, starting at the
    // current date and time.
    bool create_date_ctrl(cl_dynamic_dialog& dialog);

    dlg_date_ctrl ctrl{*this};
};
