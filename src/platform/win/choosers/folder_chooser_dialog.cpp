// The folder chooser as a dialog: the caller's title, the chosen folder in an edit box,
// the sub-folders of the shown folder to pick (a double click walks into one) and an "Up"
// button. OK takes only an existing folder; a typed name is resolved against the shown one.
#include "platform/win/choosers/chooser_dialogs.h"
#include "platform/win/choosers/chooser_paths.h"
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialogs.h"
#include "platform/win/win_styles.h"

namespace ui {
namespace {

// Every static label shares label_id because the handler never looks a label up by id; only the
// edit box and the list are fetched through dlg_item, and those need their own ids.
constexpr int path_id = 1201, up_id = 1202, list_id = 1203, label_id = 0xFFFF;

dialog_template layout(const folder_chooser_request& r) {
    dialog_template tpl = chooser_template("Browse For Folder", 240, 200);
    add_control(tpl, "STATIC", r.title, SS_LEFT | SS_NOPREFIX, 7, 7, 226, 16, label_id);
    add_control(tpl, "STATIC", "&Folder:", SS_LEFT, 7, 28, 34, 8, label_id);
    add_control(tpl, "EDIT", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 42, 26, 156, 12, path_id);
    add_control(tpl, "BUTTON", "&Up", BS_PUSHBUTTON | WS_TABSTOP, 202, 25, 31, 14, up_id);
    add_control(tpl, "STATIC", "&Sub-folders:", SS_LEFT, 7, 44, 120, 8, label_id);
    add_control(tpl, "LISTBOX", "", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 7, 54,
                226, 108, list_id);
    add_control(tpl, "STATIC", "", SS_LEFT | SS_NOPREFIX, 7, 165, 226, 8, chooser_status_id);
    add_control(tpl, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 129, 179, 50, 14, IDOK);
    add_control(tpl, "BUTTON", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 183, 179, 50, 14, IDCANCEL);
    return tpl;
}

// shown_ is the folder whose sub-folders fill the list, folders_ holds their names row for row,
// and chosen_ is written only by accept, so it stays empty unless OK succeeds.
class folder_chooser_handler : public chooser_handler {
public:
    explicit folder_chooser_handler(const folder_chooser_request& r) : request_(r) {}

    const std::string& chosen() const { return chosen_; }

private:
    void init() override {
        // The request's initial folder is resolved against the current folder, so a relative
        // initial folder opens beneath it.
        show(resolve_typed_path(current_folder(), request_.initial_folder));
        set_focus(dlg_item(dlg_, list_id));
    }

    void command(int id, unsigned code) override {
        // Up shows the parent, a single selection only copies the picked path into the edit box,
        // and a double click walks into it; with no row selected picked() is empty and the double
        // click does nothing.
        if (id == up_id) show(parent_folder(shown_));
        else if (id == list_id && code == LBN_SELCHANGE) set_window_text(dlg_item(dlg_, path_id), picked());
        else if (id == list_id && code == LBN_DBLCLK && !picked().empty()) show(picked());
    }

    std::string picked() const {
        // LB_GETCURSEL gives a negative row when nothing is selected, and the bounds check also
        // keeps a row beyond folders_ from indexing it.
        const int row = static_cast<int>(send_message(dlg_item(dlg_, list_id), LB_GETCURSEL));
        return row >= 0 && row < static_cast<int>(folders_.size())
                   ? resolve_typed_path(shown_, folders_[static_cast<size_t>(row)])
                   : std::string();
    }

    // shown_ changes first so that picked() and accept() resolve against the new folder, and the
    // list and folders_ are emptied together so row i keeps naming folders_[i]; entries that are
    // not folders are left out of both.
    void show(const std::string& folder) {
        shown_ = folder;
        set_window_text(dlg_item(dlg_, path_id), folder);
        const folder_listing listing = list_folder(folder);
        set_status(listing.error);
        Hwnd list = dlg_item(dlg_, list_id);
        send_message(list, LB_RESETCONTENT);
        folders_.clear();
        for (const folder_entry& e : listing.entries)
            if (e.folder) {
                folders_.push_back(e.name);
                send_message(list, LB_ADDSTRING, 0, reinterpret_cast<Lparam>(e.name.c_str()));
            }
    }

    void accept() override {
        // The edit box's text, typed or filled in by a selection, is resolved against the shown
        // folder before it is checked.
        const std::string path = resolve_typed_path(shown_, window_text(dlg_item(dlg_, path_id)));
        // A path that is not a folder keeps the dialog open with the message in the status line,
        // and chosen_ keeps its old value.
        if (!is_folder(path)) return set_status(path + " is not a folder.");
        chosen_ = path;
        end_dialog(dlg_, IDOK);
    }

    std::string kind() const override { return "folder"; }
    std::string answer_text() const override { return chosen_; }

    // Filling in only writes the edit box; the folder is still checked by accept, and an empty
    // string reports that the step was taken.
    std::string fill_in(const agent_step& step) override {
        if (step.words.size() != 1) return "the folder chooser takes one folder";
        set_window_text(dlg_item(dlg_, path_id), step.arg(0));
        return {};
    }

    folder_chooser_request request_;
    std::string shown_, chosen_;
    std::vector<std::string> folders_;
};

}  // namespace

std::optional<std::string> run_folder_chooser_dialog(const folder_chooser_request& request) {
    folder_chooser_handler handler(request);
    // Cancel, or any dialog result other than IDOK, gives no value, so handler.chosen() is read
    // only after accept stored a checked folder.
    if (run_chooser_dialog(layout(request), request.owner, handler) != IDOK) return std::nullopt;
    return handler.chosen();
}

}  // namespace ui
