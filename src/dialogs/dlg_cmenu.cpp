// Showing a context menu, acting on the choice and running the menu's commands.
#include "dialogs/dlg_cmenu.h"

#include "dialogs/dlg_command_hooks.h"
#include "dialogs/dyn_dialog.h"
#include "dialogs/dyn_dialog_window.h"
#include "foundation/services/bws_helpers.h"
#include "foundation/settings/bws_globals.h"
#include "foundation/trace/bws_trace.h"
#include "imaging/bws_ximage.h"
#include "platform/win/menus/menus.h"

namespace {

// The side of the colour swatch shown beside each entry of a color_list menu.
constexpr int swatch_size = 13;

// "name(p1, "p, 2", p3)": the parameters taken off the front of the text after "(" until
// it is empty or begins with ")".
std::vector<std::string> command_parameters(std::string rest) {
    std::vector<std::string> parameters;
    rest = trim_text(rest);
    // Example: `a, "p, 2", p3)` gives a, then p, 2, then p3. A ")" at the front ends the list, so
    // "()" gives no parameters.
    while (!rest.empty() && rest[0] != ')') {
        if (rest[0] == '"') {
            const auto [text, closing] = read_quoted_text(rest);
            parameters.push_back(text);
            // An unclosed quote makes the rest of the text one parameter and ends the list.
            if (closing == std::string::npos) break;
            rest = trim_text(rest.substr(closing + 1));
            if (!rest.empty() && rest[0] == ',') rest = trim_text(rest.substr(1));
            continue;
        }
        // An unquoted parameter ends at the next comma and is trimmed.
        if (const size_t comma = rest.find(','); comma != std::string::npos) {
            parameters.push_back(trim_text(rest.substr(0, comma)));
            rest = trim_text(rest.substr(comma + 1));
            continue;
        }
        // The last parameter; without a ")" it is the rest of the text.
        parameters.push_back(trim_text(rest.substr(0, rest.find(')'))));
        break;
    }
    return parameters;
}

// The handle is zeroed after deleting, so calling this again, or clear() later, never deletes it
// twice.
void delete_swatch(cl_cmenu_item& entry) {
    if (entry.swatch) ui::delete_bitmap(entry.swatch);
    entry.swatch = 0;
}

}  // namespace

cl_menu_command_parts split_menu_command(const std::string& command) {
    const size_t open = command.find('(');
    // Without a "(", the whole trimmed command is the name and there are no parameters. Example:
    // `dc_set(a, b)` gives the name dc_set and the parameters a and b.
    cl_menu_command_parts parts{trim_text(command.substr(0, open)), {}};
    if (open != std::string::npos) parts.parameters = command_parameters(command.substr(open + 1));
    return parts;
}

void make_color_swatch_bitmap(cl_cmenu_item& entry, uint32_t color) {
    cl_ximage swatch;
    if (!swatch.Create(swatch_size, swatch_size, 24)) return;
    swatch.fill_rect_color(0, 0, swatch_size - 1, swatch_size - 1, color);
    // The old swatch is deleted only once the new picture exists. If Create fails, the entry keeps
    // its previous swatch.
    delete_swatch(entry);
    entry.swatch = ui::create_bitmap(swatch.to_raster());
}

void cl_cmenu_values::clear() {
    // Every swatch bitmap is freed before the entries go. The destructor relies on this too.
    for (cl_cmenu_item& entry : entries) delete_swatch(entry);
    entries.clear();
    menu_name.clear();
    type.clear();
    select_variable.clear();
    value_variable.clear();
    color_variable.clear();
    menu_command.clear();
}

void cl_cmenu_values::show_cmenu(cl_dialog_item& item, ui::Point screen) {
    cl_dynamic_dialog* dialog = item.get_dialog();
    // The menu file is read again each time, so changes to it show up on the next opening. A
    // failed read shows no menu.
    if (!dialog || load_from_file(item.data.cmenu_name) < 0) return;
    const ui::Hmenu menu = ui::create_popup_menu();
    unsigned position = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        cl_cmenu_item& entry = entries[i];
        // Command ids start at 1 because a dismissed menu returns 0 with TPM_RETURNCMD.
        // Subtracting 1 below makes that -1 and gives each entry its index.
        ui::append_menu(menu, ui::MF_STRING, i + 1, entry.label);
        if (type == "color_list" && entry.has_color) {
            make_color_swatch_bitmap(entry, entry.color);
            ui::set_menu_item_bitmaps(menu, position, ui::MF_BYPOSITION, entry.swatch, entry.swatch);
        }
        ++position;
    }
    const ui::Hwnd dialog_window = dialog->hwnd();
    dialog->do_getvals(DO_DIALOG_AND_SUBS);
    const ui::Hwnd parent_window = item.parent ? item.parent->hwnd() : 0;
    // The menu is owned by the item's parent window when that still exists, and by the dialog
    // otherwise.
    const ui::Hwnd owner = ui::is_window(parent_window) ? parent_window : dialog_window;
    const int chosen = ui::track_popup_menu(menu, ui::TPM_RETURNCMD | ui::TPM_RIGHTBUTTON, screen.x, screen.y, owner) - 1;
    ui::destroy_menu(menu);

    // The select variable is set even for a dismissed menu, receiving -1.
    if (!select_variable.empty()) {
        BWS_TRACE("cl_cmenu_values::show_cmenu")("SET SELECT GLOBAL %s: %d", select_variable, chosen);
        set_global_int(select_variable, chosen);
    }
    if (chosen < 0 || chosen >= static_cast<int>(entries.size())) return;
    // Taken as a copy, so the commands below do not depend on entries staying as they are.
    const cl_cmenu_item entry = entries[static_cast<size_t>(chosen)];
    // Choosing an entry labelled "Custom" leaves the colour and value variables untouched, and
    // only the commands run.
    if (entry.label != "Custom") {
        if (!color_variable.empty()) set_global_COLORREF(color_variable, entry.color);
        if (!value_variable.empty()) set_global_String(value_variable, entry.value_text);
    }
    // A command may close the dialog, and with it this menu: the menu's command is kept.
    const std::string then = menu_command;
    if (!entry.command.empty()) run_command(entry.command, dialog, &item);
    if (!then.empty() && ui::is_window(dialog_window)) run_command(then, dialog, &item);
}

void cl_cmenu_values::run_command(const std::string& command, cl_dynamic_dialog* dialog, cl_dialog_item* item) {
    BWS_TRACE("cl_cmenu_values::run_command")("RUN COMMAND: %s", command);
    // The prefix picks the kind of command. Anything that begins with neither "rb_" nor "dc_" is
    // reported and ignored.
    const bool ruby = command.starts_with("rb_");
    if (!ruby && !command.starts_with("dc_")) {
        BWS_TRACE("cl_cmenu_values::run_command", TRACE_KIND_ERROR)("Invalid Command for pop-up menu: %s", command);
        return;
    }
    const cl_menu_command_parts parts = split_menu_command(command);
    if (ruby) {
        // Without a Ruby bridge installed, Ruby commands do nothing.
        if (!command_hooks().call_ruby) return;
        command_hooks().call_ruby(parts.name,
                                  std::vector<ruby_call_argument>(parts.parameters.begin(), parts.parameters.end()));
        return;
    }
    // A dialog command runs as a one-line command list, with each parameter wrapped as a literal.
    cl_dialog_command_list list;
    auto line = std::make_unique<cl_dialog_command_line>(parts.name);
    for (const std::string& text : parts.parameters) line->parameters.push_back(std::make_unique<cl_dcl_parameter>(cl_dcl_parameter{text, 1}));
    list.lines.push_back(std::move(line));
    list.run_commands(dialog, item);
}
