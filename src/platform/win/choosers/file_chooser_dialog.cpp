// The open and save chooser as a dialog: the shown folder with an "Up" button, its
// sub-folders and the files the chosen type admits, the name to open or save and the file
// types. A typed name is resolved against the shown folder; a folder (typed, or picked in
// the list) is entered rather than chosen. Nothing is written to disk.
#include <algorithm>

#include "platform/win/choosers/chooser_dialogs.h"
#include "platform/win/choosers/chooser_flags.h"
#include "platform/win/choosers/chooser_paths.h"
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialogs.h"
#include "platform/win/dialogs/message_box.h"
#include "platform/win/win_styles.h"

namespace ui {
namespace {

constexpr int folder_id = 1101, up_id = 1102, list_id = 1103, name_id = 1104, types_id = 1105;
constexpr int label_id = 0xFFFF;

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    // Spaces and tabs are cut from both ends; text that is all blanks gives an empty string.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// "a.txt" "b.txt" names several files, as the list writes them; any other text is one name.
std::vector<std::string> typed_names(const std::string& text) {
    const std::string t = trimmed(text);
    if (t.empty()) return {};
    // Text that does not start with a quote is one name, even if it holds spaces.
    if (t[0] != '"') return {t};
    std::vector<std::string> names;
    // Each pass reads up to the next quote, skips text between a closing quote and the next
    // opening one, and lets a missing closing quote take the rest. Example: "a.txt" "b.txt" gives
    // a.txt and b.txt. Blank quoted names are dropped.
    for (size_t open = t.find('"'); open != std::string::npos; open = t.find('"', open)) {
        const size_t close = t.find('"', open + 1);
        const std::string name = t.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
        if (!trimmed(name).empty()) names.push_back(name);
        if (close == std::string::npos) break;
        open = close + 1;
    }
    return names;
}

std::string quoted_names(const std::vector<std::string>& names) {
    // A single name is written without quotes, so typed_names reads it back as one name even if it
    // holds spaces.
    if (names.size() == 1) return names[0];
    std::string text;
    for (const std::string& n : names) text += (text.empty() ? "\"" : " \"") + n + "\"";
    return text;
}

dialog_template layout(const file_chooser_request& r) {
    dialog_template tpl = chooser_template(r.title.empty() ? (r.save ? "Save As" : "Open") : r.title, 280, 196);
    add_control(tpl, "STATIC", "Look &in:", SS_LEFT, 7, 9, 44, 8, label_id);
    add_control(tpl, "EDIT", "", ES_READONLY | ES_AUTOHSCROLL | WS_BORDER, 52, 7, 186, 12, folder_id);
    add_control(tpl, "BUTTON", "&Up", BS_PUSHBUTTON | WS_TABSTOP, 242, 6, 31, 14, up_id);
    add_control(tpl, "STATIC", "&Folders and files:", SS_LEFT, 7, 25, 120, 8, label_id);
    // LBS_EXTENDEDSEL is used only when several files may be chosen, and selected_rows reads the
    // list the matching way.
    add_control(tpl, "LISTBOX", "",
                LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP |
                    (r.multiple ? LBS_EXTENDEDSEL : 0u),
                7, 35, 266, 104, list_id);
    add_control(tpl, "STATIC", "", SS_LEFT | SS_NOPREFIX, 7, 142, 266, 8, chooser_status_id);
    add_control(tpl, "STATIC", "File &name:", SS_LEFT, 7, 157, 62, 8, label_id);
    add_control(tpl, "EDIT", r.initial_name, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 72, 155, 146, 12, name_id);
    add_control(tpl, "STATIC", r.save ? "Save as &type:" : "Files of &type:", SS_LEFT, 7, 175, 62, 8, label_id);
    add_control(tpl, "COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 72, 173, 146, 80, types_id);
    add_control(tpl, "BUTTON", r.save ? "&Save" : "&Open", BS_DEFPUSHBUTTON | WS_TABSTOP, 223, 154, 50, 14, IDOK);
    add_control(tpl, "BUTTON", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 223, 172, 50, 14, IDCANCEL);
    return tpl;
}

class file_chooser_handler : public chooser_handler {
public:
    explicit file_chooser_handler(const file_chooser_request& r) : request_(r), types_(parse_file_filter(r.filter)) {}

    const std::vector<std::string>& chosen() const { return chosen_; }

private:
    void init() override {
        Hwnd types = dlg_item(dlg_, types_id);
        for (const file_type& t : types_) send_message(types, CB_ADDSTRING, 0, reinterpret_cast<Lparam>(t.label.c_str()));
        // The first type is selected. With no types, fill_list's bounds check fails for any
        // selection, so every file is shown.
        send_message(types, CB_SETCURSEL, 0);
        enable_window(types, !types_.empty());
        // The initial folder is resolved against the working folder, so an empty or relative one
        // opens there.
        show(resolve_typed_path(current_folder(), request_.initial_folder));
        set_focus(dlg_item(dlg_, name_id));
    }

    void command(int id, unsigned code) override {
        switch (id) {
        case up_id: show(parent_folder(folder_)); break;
        case types_id:
            if (code == CBN_SELCHANGE) fill_list();
            break;
        case name_id:
            // Typing a name forgets a picked folder, so OK uses the typed name instead. Writes
            // made through set_name raise filling_name_ and do not count.
            if (code == EN_CHANGE && !filling_name_) folder_picked_ = false;
            break;
        case list_id:
            if (code == LBN_SELCHANGE) picked();
            else if (code == LBN_DBLCLK) accept();
            break;
        default: break;
        }
    }

    void show(const std::string& folder) {
        folder_ = folder;
        folder_picked_ = false;
        set_window_text(dlg_item(dlg_, folder_id), folder_);
        folder_listing listing = list_folder(folder_);
        entries_ = std::move(listing.entries);
        // An unreadable folder shows its error on the status line; a readable one clears the line.
        set_status(listing.error);
        fill_list();
    }

    void fill_list() {
        Hwnd list = dlg_item(dlg_, list_id);
        send_message(list, LB_RESETCONTENT);
        shown_.clear();
        const int type = static_cast<int>(send_message(dlg_item(dlg_, types_id), CB_GETCURSEL));
        for (const folder_entry& e : entries_) {
            // Folders are always listed; files must match the selected type's patterns.
            if (!e.folder && type >= 0 && type < static_cast<int>(types_.size()) &&
                !name_matches(e.name, types_[static_cast<size_t>(type)].patterns))
                continue;
            // shown_ runs parallel to the list rows, so a row index selects its entry.
            shown_.push_back(e);
            const std::string text = e.folder ? e.name + "/" : e.name;
            send_message(list, LB_ADDSTRING, 0, reinterpret_cast<Lparam>(text.c_str()));
        }
        // Rebuilding the list drops the selection, so any picked folder is forgotten.
        folder_picked_ = false;
    }

    std::vector<int> selected_rows() const {
        Hwnd list = dlg_item(dlg_, list_id);
        if (!request_.multiple) {
            const int row = static_cast<int>(send_message(list, LB_GETCURSEL));
            return row >= 0 ? std::vector<int>{row} : std::vector<int>{};
        }
        std::vector<int> rows(shown_.size());
        // The buffer holds as many rows as the list and is cut down to the count the list reports.
        rows.resize(static_cast<size_t>(
            send_message(list, LB_GETSELITEMS, static_cast<Wparam>(rows.size()), reinterpret_cast<Lparam>(rows.data()))));
        return rows;
    }

    // A picked file becomes the name to open or save; a picked folder is entered by the
    // next OK, and the name typed so far stays.
    void picked() {
        std::vector<std::string> files;
        bool folder = false;
        for (int row : selected_rows()) {
            const folder_entry& e = shown_.at(static_cast<size_t>(row));
            if (e.folder) folder = true;
            else files.push_back(e.name);
        }
        if (!files.empty()) set_name(quoted_names(files));
        // Only a selection made of folders alone counts as a folder pick; a mixed selection takes
        // the file names.
        folder_picked_ = folder && files.empty();
    }

    void accept() override {
        set_status("");
        // A picked folder is entered using the first selected folder row, and the typed name is
        // left as it was.
        if (folder_picked_)
            for (int row : selected_rows())
                if (const folder_entry& e = shown_.at(static_cast<size_t>(row)); e.folder)
                    return show(resolve_typed_path(folder_, e.name));
        const std::vector<std::string> names = typed_names(window_text(dlg_item(dlg_, name_id)));
        // An empty name does nothing, not even show a message.
        if (names.empty()) return;
        if (names.size() > 1 && !request_.multiple) return set_status("Choose one file.");
        // A single name that resolves to a folder enters it and clears the name; typing ".." goes
        // up one folder.
        if (names.size() == 1 && is_folder(resolve_typed_path(folder_, names[0]))) {
            show(resolve_typed_path(folder_, names[0]));
            return set_name("");
        }
        std::vector<std::string> paths;
        for (const std::string& name : names) {
            std::string path = resolve_typed_path(folder_, name);
            // Opening "notes" means "notes.txt" when only that one is there.
            if (request_.save || (!path_exists(path) && path_exists(with_default_extension(path))))
                path = with_default_extension(path);
            // The first refused name stops the accept and shows why; no path is chosen.
            if (std::string error = refusal(path); !error.empty()) return set_status(error);
            paths.push_back(path);
        }
        // Only the first path is checked for overwriting, and only when saving with
        // OFN_OVERWRITEPROMPT. The box's default button is No.
        if (request_.save && (request_.flags & OFN_OVERWRITEPROMPT) && path_exists(paths[0]) &&
            message_box(dlg_, file_name_of(paths[0]) + " already exists.\nDo you want to replace it?", "Confirm Save As",
                        MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
            return;
        chosen_ = std::move(paths);
        end_dialog(dlg_, IDOK);
    }

    std::string refusal(const std::string& path) const {
        // The checks run in order: the path is a folder; then, with either must-exist flag, the
        // parent folder is missing; then, for opens with OFN_FILEMUSTEXIST, the file is missing.
        const std::string folder = parent_folder(path);
        if (is_folder(path)) return file_name_of(path) + " is a folder.";
        if ((request_.flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !is_folder(folder))
            return "The folder " + folder + " does not exist.";
        if (!request_.save && (request_.flags & OFN_FILEMUSTEXIST) && !path_exists(path))
            return file_name_of(path) + " was not found. Check the name and try again.";
        return {};
    }

    // A name without an extension gets the one of the chosen type ("*.png" gives "png"), or
    // else the default one; only when the caller asked for a default extension at all.
    std::string with_default_extension(const std::string& path) const {
        std::string extension = request_.default_extension;
        // Leading dots are dropped, so ".txt" and "txt" both work.
        extension.erase(0, extension.find_first_not_of('.'));
        // Only a dot after the first character counts as an extension, so ".profile" still gets
        // one. Example: "notes" with default "txt" and type "*.md;*.markdown" gives "notes.md".
        if (extension.empty() || file_name_of(path).find('.', 1) != std::string::npos) return path;
        // A negative result wraps to a large size_t and fails the bounds check below.
        const auto type = static_cast<size_t>(send_message(dlg_item(dlg_, types_id), CB_GETCURSEL));
        if (type < types_.size()) {
            const std::string& patterns = types_[type].patterns;
            const std::string first = patterns.substr(0, patterns.find(';'));
            // Only a plain "*.ext" first pattern gives the extension; "*.*" or "*.tx?" fall back
            // to the default.
            if (first.size() > 2 && first.compare(0, 2, "*.") == 0 && first.find_first_of("*?", 2) == std::string::npos)
                extension = first.substr(2);
        }
        return path + "." + extension;
    }

    void set_name(const std::string& text) {
        filling_name_ = true;
        set_window_text(dlg_item(dlg_, name_id), text);
        filling_name_ = false;
    }

    std::string kind() const override { return request_.save ? "save file" : "open file"; }

    std::string fill_in(const agent_step& step) override {
        // The error names the dialog by its current title.
        if (step.words.size() > 1 && !request_.multiple) return "the " + kind() + " \"" + window_text(dlg_) + "\" takes one file";
        std::vector<std::string> names;
        for (const step_word& word : step.words) names.push_back(word.text);
        // The words go into the name box quoted the way the list writes them, and accept then
        // resolves and checks them. folder_picked_ is cleared so that a folder picked earlier is
        // not entered instead.
        set_name(quoted_names(names));
        folder_picked_ = false;
        return {};
    }

    std::string answer_text() const override {
        std::string text;
        for (const std::string& p : chosen_) text += (text.empty() ? "" : " ") + p;
        return text;
    }

    file_chooser_request request_;
    std::vector<file_type> types_;
    std::string folder_;
    std::vector<folder_entry> entries_, shown_;
    std::vector<std::string> chosen_;
    bool folder_picked_ = false, filling_name_ = false;
};

}  // namespace

std::optional<std::vector<std::string>> run_file_chooser_dialog(const file_chooser_request& request) {
    file_chooser_handler handler(request);
    // Only IDOK gives paths; chosen() is returned while the handler is still alive.
    if (run_chooser_dialog(layout(request), request.owner, handler) != IDOK) return std::nullopt;
    return handler.chosen();
}

}  // namespace ui
