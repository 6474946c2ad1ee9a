// Reading a menu file. A line is "key = value" or "key: value"; the one character after the
// separator is always dropped (files put a blank there), a quoted value keeps what the
// quotes hold, any other value ends at a ";" (a comment).
#include "dialogs/dlg_cmenu.h"

#include "foundation/files/bws_files.h"
#include "foundation/files/bws_folders.h"
#include "foundation/services/bws_helpers.h"
#include "foundation/trace/bws_message_names.h"
#include "foundation/trace/bws_trace.h"

namespace {

// Either character separates the key from the value, and the first one after the key counts.
constexpr const char* separators = "=:";

struct menu_line {
    std::string key;
    std::string value;
};

menu_line split_line(const std::string& line) {
    // Leading separator characters are skipped. A line that holds nothing else gives an empty key,
    // which matches no key in read_lines.
    const size_t key_start = line.find_first_not_of(separators);
    if (key_start == std::string::npos) return {};
    const size_t separator = line.find_first_of(separators, key_start);
    // A line without a separator is all key with an empty value.
    if (separator == std::string::npos) return {trim_text(line.substr(key_start)), {}};
    menu_line out{trim_text(line.substr(key_start, separator - key_start)), {}};
    // A line that ends at its separator, or one character after it, has an empty value.
    if (separator + 2 < line.size()) out.value = trim_text(line.substr(separator + 2));
    // A quoted value keeps any ";" inside the quotes, so `"a;b"` gives a;b.
    if (!out.value.empty() && out.value[0] == '"') {
        out.value = read_quoted_text(out.value).first;
    } else if (const size_t comment = out.value.find(';'); comment != std::string::npos) {
        out.value = trim_text(out.value.substr(0, comment));
    }
    return out;
}

}  // namespace

std::pair<std::string, size_t> read_quoted_text(const std::string& text) {
    // The text is assumed to begin with the quote, so the search starts at 1. Example: `"a\"b" x`
    // stops at position 5 and gives a\"b with its backslash.
    for (size_t at = 1; at < text.size(); ++at)
        if (text[at] == '"' && text[at - 1] != '\\') return {text.substr(1, at - 1), at};
    // No closing quote: the rest is the text.
    return {text.size() > 1 ? text.substr(1) : std::string(), std::string::npos};
}

int cl_cmenu_values::load_from_file(const std::string& name) {
    const size_t underscore = name.find('_');
    // A name without "_" gives an empty code, and resolve_name_below_application_folder decides
    // what that means.
    const std::string code = underscore == std::string::npos ? std::string() : name.substr(0, underscore);
    const resolved_file_name file = resolve_name_below_application_folder("dcl", code, name + ".mnu", false);
    if (file.fault != name_fault::none) {
        BWS_TRACE("cl_cmenu_values::load_from_file", TRACE_KIND_ERROR)("Menu name refused, it %s: %s",
                                                                       describe_name_fault(file.fault),
                                                                       name_for_message(name));
        return -1;
    }
    cl_input_file input;
    // If the file cannot be opened, -1 is returned without a report from here.
    if (!input.open(file.path)) return -1;
    std::vector<std::string> lines;
    // The whole file is read first, so read_lines can also take lines that come from elsewhere.
    for (std::string line; input.read_string(line);) lines.push_back(line);
    return read_lines(lines, name, file.path);
}

int cl_cmenu_values::read_lines(const std::vector<std::string>& lines, const std::string& name,
                                const std::string& file_name) {
    // Clearing first drops the previous entries and their swatches. After a -1 the values hold
    // whatever was read up to the failing line.
    clear();
    int line_number = 0;
    for (const std::string& raw : lines) {
        ++line_number;
        const std::string line = trim_text(raw);
        if (line.empty() || line[0] == '#') continue;
        const menu_line m = split_line(line);
        // Keys after an "item" line apply to the last item opened so far.
        cl_cmenu_item* entry = entries.empty() ? nullptr : &entries.back();
        if (m.key == "cmenu") {
            // The menu's name inside the file must equal the name it was loaded by. A mismatch
            // rejects the whole file.
            if (m.value != name) {
                BWS_TRACE("cl_cmenu_values::load_from_file", TRACE_KIND_ERROR)(
                    "Cannot read .mnu file - menu name does not match file name: %s : %s\nFile: %s line: %d", m.value,
                    name, file_name, line_number);
                return -1;
            }
            menu_name = m.value;
        } else if (m.key == "type") {
            type = m.value;
        } else if (m.key == "select_global") {
            select_variable = m.value;
        } else if (m.key == "value_global") {
            value_variable = m.value;
        } else if (m.key == "color_global") {
            color_variable = m.value;
        } else if (m.key == "item") {
            entries.emplace_back();
        } else if (m.key == "command") {
            (entry ? entry->command : menu_command) = m.value;
        } else if (m.key == "label" || m.key == "color") {
            // A label or colour outside any item is an error that rejects the file. Unknown keys
            // are skipped silently.
            if (!entry) {
                BWS_TRACE("cl_cmenu_values::load_from_file", TRACE_KIND_ERROR)(
                    "Cannot read .mnu file - line: %d - %s is not in an item\nFile: %s", line_number, m.key, file_name);
                return -1;
            }
            if (m.key == "label") {
                // The label is also the text that the value variable receives when the entry is
                // chosen.
                entry->label = entry->value_text = m.value;
            } else {
                entry->color = parse_color_text(m.value);
                // has_color marks the entry as one that gets a swatch in a color_list menu,
                // whatever colour the text parses to.
                entry->has_color = true;
            }
        }
    }
    return static_cast<int>(entries.size());
}
