// What code outside the dialog class uses of an open dynamic dialog: the value-copy modes,
// the DPI factor, and setting an item's text or value by sid.
#pragma once

#include <string>

class cl_dynamic_dialog;

// Modes of cl_dynamic_dialog::do_getvals.
constexpr int DO_DIALOG_AND_SUBS = 0;
constexpr int DO_DIALOG_AND_CONNECTED = 1;
constexpr int DO_DIALOG_ONLY = 2;

// The screen's DPI over 96, rounded down to a multiple of 0.5 and at least 1; kept in the
// double global "bws_dpi_factor".
double get_dpi_factor();

// Do nothing when the dialog is null or the sid names no item.
void set_dialog_item_text(cl_dynamic_dialog* dialog, const std::string& sid, const std::string& text);
void set_dialog_item_value(cl_dynamic_dialog* dialog, const std::string& sid, int value);

// The last arrow key pressed in a dialog control ("Left" ... with "Shift-" and "Ctrl-" in
// front while those keys are down and the dialog has an arrow list).
std::string& last_arrow_key_name();
