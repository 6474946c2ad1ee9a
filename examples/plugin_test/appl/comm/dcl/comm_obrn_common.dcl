// The controls every dialog of the plug-in shares: the row that ends a dialog.
comm_ok_cancel : button_row {
    retirement_button { label = "OK"; sid = "IDOK"; is_default = 1; }
    retirement_button { label = "Cancel"; sid = "IDCANCEL"; }
}
