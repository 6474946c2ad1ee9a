// A plug-in's dialog for the person's keyboard, loaded by name (ab_keys by default) from its
// DCL file in the application folder given as the first argument, on the desktop. As a host
// does, the probe puts rows into a dialog's list view and nodes into its tree (the library
// adds none) and selects the first row. A modeless dialog: once it is up, the probe writes
// "start focus <sid> <class>" (where the keyboard is) and "ok <name>"; a modal one writes
// "ok <name>" from its post-init list (dc_t_open). Then, as they happen, "focus <sid>
// <class>" where the keyboard went (the item holding the window with the focus, and that
// window's class), the lines that the dialog's command lists write ("<variable> <value>",
// "<sid> row <n>"); and after the dialog closed what its variables hold.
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
#include "platform/win/controls/views/list_view.h"
#include "platform/win/core/window_system.h"
#include "platform/win/dialogs/list_tree_steps.h"
#include "platform/win/win_messages.h"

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

// The line naming the item of an open dialog (a page too) that holds `window` ("<sid>
// <class of the window>"); empty when no item holds it.
std::string item_holding(ui::Hwnd window) {
    for (const cl_dynamic_dialog* dialog : dialog_table().entries())
        for (const auto& item : dialog->items())
            if (item->hwnd() && window && (item->hwnd() == window || ui::is_child_of(item->hwnd(), window)))
                return item->data.sid + " " + ui::class_name(window);
    return {};
}

// dc_t_say(variable) writes "<variable> <value>"; dc_t_row() writes "<sid> row <n>", the
// selected row of the item's list view (-1: none); dc_t_open() writes "ok <dialog name>".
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
    add_dialog_command(2, "dc_t_open", [](cl_dialog_command& c) {
        tell("ok " + c.dialog->name);
        return 0;
    }, 0, "");
}

void fill_views(cl_dynamic_dialog& dialog) {
    if (!dialog.get_dialog_control("files")) return;
    const ui::Hwnd files = dialog.get_dialog_control("files")->hwnd();
    for (const char* row : {"first.png|12 KB", "second.png|40 KB", "third.png|3 KB"}) ui::add_view_entry(files, row);
    ui::LVITEM first;
    first.stateMask = first.state = ui::LVIS_SELECTED | ui::LVIS_FOCUSED;
    ui::send_message(files, ui::LVM_SETITEMSTATE, 0, reinterpret_cast<ui::Lparam>(&first));
    for (const char* node : {"Materials > Wood", "Lights"}) ui::add_view_entry(dialog.get_dialog_control("tree")->hwnd(), node);
}

// Every message of the dialog's windows passes the spy: a WM_SETFOCUS names where the
// keyboard went.
void tell_focus(const std::string& name) {
    ui::set_message_spy([name](ui::Hwnd to, unsigned msg, ui::Wparam, ui::Lparam) {
        if (msg != ui::WM_SETFOCUS) return;
        const cl_dynamic_dialog* dialog = find_open_dialog(name);
        if (!dialog || !ui::is_child_of(dialog->hwnd(), to)) return;
        if (const std::string held = item_holding(to); !held.empty()) tell("focus " + held);
    });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fputs("usage: keys_probe <application folder> [dialog]\n", stderr);
        return 2;
    }
    const std::string name = argc == 3 ? argv[2] : "ab_keys";
    application_folder_override() = argv[1];
    add_dcl_constants();
    add_dialog_commands();
    add_probe_commands();
    if (!ui::start_screen_mode()) {
        tell("the screen mode did not start");
        return 2;
    }
    tell_focus(name);
    const cl_dialog_load_result loaded = dlg_load_dialog(name, 0);
    if (loaded.kind == cl_dialog_load_result::open) {
        fill_views(*loaded.dialog);
        tell("start focus " + item_holding(ui::focus()));
        tell("ok " + name);
        ui::wake_screen_loop();
        while (find_open_dialog(name)) ui::pump_screen_events();
    } else if (loaded.kind == cl_dialog_load_result::none) {
        tell("the dialog did not open");
        return 2;
    }
    ui::set_message_spy(nullptr);
    tell("notes " + hex_of(get_global_String("sab_notes", false)));
    tell("keep " + std::to_string(global_variables().get_global_bool("bab_keep", false)));
    tell("copies " + std::to_string(global_variables().get_global_int("iab_copies", false)));
    tell("page name " + get_global_String("sab_page_name", false));
    tell("closed by " + std::to_string(global_variables().get_global_int("iab_ok", false)));
    ui::stop_screen_mode();
    return 0;
}
