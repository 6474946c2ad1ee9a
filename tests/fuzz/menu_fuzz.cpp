// libFuzzer target over the menu file reader and the splitting of menu commands. The input
// is a menu file; whatever it holds, the reader answers -1 or its number of entries, and
// every entry's value is its label.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "dialogs/dlg_cmenu.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Lines as a text file gives them: a line feed and a carriage return before it go.
    std::vector<std::string> lines;
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    cl_cmenu_values menu;
    const int answer = menu.read_lines(lines, "ab_colors", "fuzz.mnu");
    if (answer != -1 && answer != static_cast<int>(menu.entries.size())) std::abort();
    for (const cl_cmenu_item& entry : menu.entries) {
        if (entry.value_text != entry.label) std::abort();
        split_menu_command(entry.command);
    }
    split_menu_command(menu.menu_command);
    return 0;
}
