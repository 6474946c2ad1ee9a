// The context menu of a cmenu item: read from its menu file (".mnu" beside the
// application's dialog files) every time it opens, shown as a popup menu, and acted on:
// the chosen index, text and colour go into the menu's variables, then the entry's command
// and the menu's command run ("rb_" Ruby methods or "dc_" dialog commands).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/core/gdi_objects.h"
#include "platform/win/win_types.h"

class cl_dialog_item;
class cl_dynamic_dialog;

struct cl_cmenu_item {
    std::string label;
    std::string value_text;  // a copy of the label
    std::string command;
    uint32_t color = 0;  // COLORREF
    bool has_color = false;
    ui::Hbitmap swatch = 0;  // the colour beside the entry while the menu is shown
};

class cl_cmenu_values {
public:
    cl_cmenu_values() = default;
    cl_cmenu_values(const cl_cmenu_values&) = delete;
    cl_cmenu_values& operator=(const cl_cmenu_values&) = delete;
    ~cl_cmenu_values() { clear(); }

    // Reads <application folder>/appl/<code>/dcl/<menu name>.mnu, the code being the
    // name's part before its first "_". Answers the number of entries, or -1 after a report.
    int load_from_file(const std::string& menu_name);
    // The lines of a menu file; file_name names it in reports. Answers as load_from_file.
    int read_lines(const std::vector<std::string>& lines, const std::string& menu_name, const std::string& file_name);
    // Loads the item's menu, shows it at the screen point and acts on the choice.
    void show_cmenu(cl_dialog_item& item, ui::Point screen);
    // Runs one command of a menu: "rb_name(...)" calls the plug-in's Ruby method with the
    // texts as arguments, "dc_name(...)" the dialog command with literal parameters.
    static void run_command(const std::string& command, cl_dynamic_dialog* dialog, cl_dialog_item* item);
    void clear();

    std::vector<cl_cmenu_item> entries;
    std::string menu_name;
    std::string type;
    std::string select_variable;
    std::string value_variable;
    std::string color_variable;
    std::string menu_command;
};

// A menu command written like a call: the name before the first "(", and the parameters
// after it, each quoted or ending at a "," (the last at a ")").
struct cl_menu_command_parts {
    std::string name;
    std::vector<std::string> parameters;
};
cl_menu_command_parts split_menu_command(const std::string& command);

// A 13 x 13 picture of the colour, kept by the entry.
void make_color_swatch_bitmap(cl_cmenu_item& entry, uint32_t color);

// A menu file's quoted text: up to the next quote that no backslash precedes; the
// backslashes stay. Answers the text and where the closing quote stands (npos: none).
std::pair<std::string, size_t> read_quoted_text(const std::string& text);
