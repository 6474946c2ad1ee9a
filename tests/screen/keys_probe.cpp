// A plug-in's modeless dialog for the person's keyboard (ab_keys), loaded from its DCL file
// in the application folder given as the argument, on the desktop. As a host does, the
// probe puts rows into the dialog's list view and nodes into its tree (the library adds
// none) and selects the first row. It writes "ok ab_keys" once the dialog is up; then, as they
// happen, "focus <sid> <class>" where the keyboard went (the item holding the window
// with the focus, and that window's class), the lines that the dialog's command lists
// write ("<variable> <value>", "<sid> row <n>"); and after the dialog closed what its
// variables hold.
#include <cstdio>
#include <string>

#include "commands/dlg_command.h"
#include "commands/dlg_commands.h"
#include "compile/dlg_load_dialog.h"
#include "dcl/dcl_constants.h"
#include "dcl/dlg_command_table.h"
#include "dialogs/dyn_dialog.h"
#include "dialogs/dyn_dialog_item.h"
#include "dialogs/dyn_dialog_table.h"
#include "foundation/files/bws_folders.h"
#include "foundation/settings/bws_globals.h"
#include "platform/screen/screen_mode.h"
#include "platform/win/list_tree_steps.h"
#include "platform/win/list_view.h"
#include "platform/win/win_messages.h"
#include "platform/win/window_system.h"

namespace {

void tell(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

std::string hex_of(const std::string& text) {
    std::string out;
    char byte[3];
    for (unsigned char c : text) {
        std::snprintf(byte, sizeof byte, "%02x", c);
        out += byte;
    }
    return out;
}

// dc_t_say(variable) writes "<variable> <value>"; dc_t_row() writes "<sid> row <n>", the
// selected row of the item's list view (-1: none).
void add_probe_commands() {
    add_dialog_command(2, "dc_t_say", [](cl_dialog_command& c) {
        const std::string name = c.get_string_parameter(1);
        tell(name + " " + get_global_String(name, false));
        return 0;
    }, 1, "s");
    add_dialog_command(2, "dc_t_row", [](cl_dialog_command& c) {
        const auto row = static_cast<int>(
            ui::send_message(c.item->hwnd(), ui::LVM_GETNEXTITEM, static_cast<ui::Wparam>(-1), ui::LVNI_SELECTED));
        tell(c.item->data.sid + " row " + std::to_string(row));
        return 0;
    }, 0, "");
}

void fill_views(cl_dynamic_dialog& dialog) {
    const ui::Hwnd files = dialog.get_dialog_control("files")->hwnd();
    for (const char* row : {"first.png|12 KB", "second.png|40 KB", "third.png|3 KB"}) ui::add_view_entry(files, row);
    ui::LVITEM first;
    first.stateMask = first.state = ui::LVIS_SELECTED | ui::LVIS_FOCUSED;
    ui::send_message(files, ui::LVM_SETITEMSTATE, 0, reinterpret_cast<ui::Lparam>(&first));
    for (const char* node : {"Materials > Wood", "Lights"}) ui::add_view_entry(dialog.get_dialog_control("tree")->hwnd(), node);
}

// Every message of the dialog's windows passes the spy: a WM_SETFOCUS names where the
// keyboard went.
void tell_focus(cl_dynamic_dialog& dialog) {
    const ui::Hwnd dlg = dialog.hwnd();
    ui::set_message_spy([&dialog, dlg](ui::Hwnd to, unsigned msg, ui::Wparam, ui::Lparam) {
        if (msg != ui::WM_SETFOCUS || !ui::is_child_of(dlg, to)) return;
        for (const auto& item : dialog.items())
            if (item->hwnd() && (item->hwnd() == to || ui::is_child_of(item->hwnd(), to))) {
                tell("focus " + item->data.sid + " " + ui::class_name(to));
                return;
            }
    });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: keys_probe <application folder>\n", stderr);
        return 2;
    }
    application_folder_override() = argv[1];
    add_dcl_constants();
    add_dialog_commands();
    add_probe_commands();
    if (!ui::start_screen_mode()) {
        tell("the screen mode did not start");
        return 2;
    }
    const cl_dialog_load_result loaded = dlg_load_dialog("ab_keys", 0);
    if (loaded.kind != cl_dialog_load_result::open) {
        tell("the dialog did not open");
        return 2;
    }
    fill_views(*loaded.dialog);
    tell_focus(*loaded.dialog);
    tell("ok ab_keys");
    ui::wake_screen_loop();
    while (find_open_dialog("ab_keys")) ui::pump_screen_events();
    ui::set_message_spy(nullptr);
    tell("notes " + hex_of(get_global_String("sab_notes", false)));
    tell("keep " + std::to_string(global_variables().get_global_bool("bab_keep", false)));
    tell("copies " + std::to_string(global_variables().get_global_int("iab_copies", false)));
    tell("page name " + get_global_String("sab_page_name", false));
    tell("closed by " + std::to_string(global_variables().get_global_int("iab_ok", false)));
    ui::stop_screen_mode();
    return 0;
}
