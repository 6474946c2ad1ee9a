// The product's option dialog: the open dialog named by the current application's
// setup-tabs name, whose "subdlg" tab container holds the option pages.
#pragma once

class cl_dynamic_dialog;

cl_dynamic_dialog* find_option_dialog();
// When the option dialog is open: the page of the selected tab exchanges its values
// (to_variables: the controls into their variables, else back), then the open picture
// pages run the commands that bring them up to date with their variables. A dialog
// without a "subdlg" container is reported and left alone; a selected index without a tab
// throws std::invalid_argument.
void update_option_dialog(bool to_variables);
