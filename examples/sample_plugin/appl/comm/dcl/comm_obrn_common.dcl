// Controls that the dialogs of every application share.
comm_ok_cancel : button_row {
    retirement_button { label = "OK"; sid = "IDOK"; is_default = 1; }
    retirement_button { label = "Cancel"; sid = "IDCANCEL"; }
}

comm_ok : button_row {
    retirement_button { label = "OK"; sid = "IDOK"; is_default = 1; }
}
