// The table of open dynamic dialogs: every dialog, modal or modeless, from just before its
// window is made until its window is gone, in the order they were opened. Searches run from
// the head and answer the first match. Also the two values of the button-click road.
#pragma once

#include <string>
#include <vector>

class cl_dynamic_dialog;

class cl_dialog_table {
public:
    void append(cl_dynamic_dialog* dialog);
    void remove(cl_dynamic_dialog* dialog);
    bool contains(const cl_dynamic_dialog* dialog) const;
    const std::vector<cl_dynamic_dialog*>& entries() const { return dialogs_; }

    // The first open dialog of that name (exact), or null.
    cl_dynamic_dialog* find_dialog(const std::string& name) const;
    // Cancels every open dialog of that name (any dialog for an empty name) that is not
    // marked cancelled yet, until none is left; a dialog whose closing lists keep it open
    // stays marked and is not tried again.
    void close_dialogs(const std::string& name);

    // The begin and end hooks around every modal run. Modality is the platform's (a modal
    // window disables its owner only), so they take the caller's name and change nothing.
    void disable_dialogs(const std::string& caller_name);
    void enable_dialogs(const std::string& caller_name);

private:
    std::vector<cl_dynamic_dialog*> dialogs_;
};

cl_dialog_table& dialog_table();
cl_dynamic_dialog* find_open_dialog(const std::string& name);

// The dialog whose control click is running (null otherwise), and whether that click may
// go on: the dialog's destructor clears the flag, and the command interpreter stops a list
// of that dialog once it is false.
extern cl_dynamic_dialog* current_button_dialog;
extern bool continue_button_commands;
