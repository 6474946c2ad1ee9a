/*
 * Public chooser entry points. The file and folder calls first record their request in the layer's
 * chooser_records. Each call then either runs the layer's own dialog or, in the agent_answers
 * style, builds a chooser_player, hands it to run_modal_steps and returns what the player chose.
 * chooser_player is a modal_player template that turns agent steps into one value: Escape or
 * Cancel ends with nothing, Enter or OK takes the subclass's initial value, and 'choose' parses
 * the step's words through read. The file, folder and colour players differ in their view, their
 * initial value, how they read 'choose' and how they word the answer.
 */
#include "platform/win/choosers/choosers.h"

#include <cctype>

#include "platform/win/choosers/chooser_dialogs.h"
#include "platform/win/dialogs/modal_run.h"
#include "platform/win/layer_context.h"

namespace ui {
namespace {

// The style and the records live in the layer context, so every caller in the layer shares them
// and they last between chooser runs.
detail::chooser_records& records() { return detail::layer().choosers; }

// Only 'press' steps count. The key name is lowercased before comparing, so "Escape" and "ESCAPE"
// both match "escape".
bool is_key(const agent_step& step, const char* a, const char* b) {
    if (step.verb != step_verb::press) return false;
    std::string key;
    for (char c : step.arg(0)) key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key == a || key == b;
}

// A chooser answers one value or is cancelled; `Value` is what it hands back.
template <class Value>
class chooser_player : public modal_player {
public:
    explicit chooser_player(modal_view view) : view_(std::move(view)) {}

    modal_view view() const override { return view_; }
    // When play_default ends the run, no value is taken, and callers see the empty optional as a
    // cancel.
    void play_default() override { done_ = true; }
    bool ended() const override { return done_; }

    std::string play(const agent_step& step) override {
        if (is_key(step, "escape", "cancel")) {
            done_ = true;
            return {};
        }
        if (is_key(step, "enter", "ok")) {
            std::optional<Value> initial = accept_initial();
            // Enter with nothing to accept, such as an empty initial name or folder, leaves the
            // chooser open and returns this error.
            if (!initial) return "the " + view_.kind + " \"" + view_.title + "\" has nothing to accept; use 'choose'";
            return take(std::move(*initial));
        }
        // Any other key press or verb is reported through step_does_not_fit.
        if (step.verb != step_verb::choose) return step_does_not_fit(step, view_);
        std::string error;
        std::optional<Value> value = read(step, error);
        if (!value) return error;
        return take(std::move(*value));
    }

    const std::optional<Value>& chosen() const { return chosen_; }

protected:
    virtual std::optional<Value> accept_initial() const = 0;
    virtual std::optional<Value> read(const agent_step& step, std::string& error) const = 0;
    modal_view view_;

private:
    // Every accepted answer ends the run here; the empty return tells the caller the step fitted.
    std::string take(Value value) {
        chosen_ = std::move(value);
        done_ = true;
        return {};
    }

    std::optional<Value> chosen_;
    bool done_ = false;
};

std::string join_path(const std::string& folder, const std::string& name) {
    // No slash is added when the folder is empty or already ends in either separator. Example:
    // "C:\docs\" with "a.txt" gives "C:\docs\a.txt", and "/tmp" gives "/tmp/a.txt".
    if (folder.empty() || folder.back() == '/' || folder.back() == '\\') return folder + name;
    return folder + "/" + name;
}

class file_player : public chooser_player<std::vector<std::string>> {
public:
    // The view's body lists the request's folder, name and filter on separate lines for the agent
    // to read.
    explicit file_player(const file_chooser_request& r)
        : chooser_player(modal_view{r.save ? "save file" : "open file", 0,
                                    r.title.empty() ? (r.save ? "Save As" : "Open") : r.title,
                                    "folder: " + r.initial_folder + "\nname: " + r.initial_name +
                                        "\nfilter: " + r.filter,
                                    {r.save ? "Save" : "Open", "Cancel"}}),
          request_(r) {}

    std::string answer_text() const override {
        if (!chosen()) return "Cancel";
        std::string text;
        // Paths are joined with single spaces; a run without a chosen value answers "Cancel".
        for (const std::string& p : *chosen()) text += (text.empty() ? "" : " ") + p;
        return text;
    }

private:
    std::optional<std::vector<std::string>> accept_initial() const override {
        // Enter can accept only when the caller suggested a name. The path joins the initial
        // folder and that name and is not checked on disk.
        if (request_.initial_name.empty()) return std::nullopt;
        return std::vector<std::string>{join_path(request_.initial_folder, request_.initial_name)};
    }

    std::optional<std::vector<std::string>> read(const agent_step& step, std::string& error) const override {
        // Each word of the step is one path, taken as written. Several words are refused unless
        // the request allows multiple; a step with no words is accepted as an empty list.
        if (step.words.size() > 1 && !request_.multiple) {
            error = "the " + view_.kind + " \"" + view_.title + "\" takes one file";
            return std::nullopt;
        }
        std::vector<std::string> paths;
        for (const step_word& w : step.words) paths.push_back(w.text);
        return paths;
    }

    file_chooser_request request_;
};

class folder_player : public chooser_player<std::string> {
public:
    explicit folder_player(const folder_chooser_request& r)
        : chooser_player(modal_view{"folder", 0, r.title.empty() ? "Browse For Folder" : r.title,
                                    "folder: " + r.initial_folder, {"OK", "Cancel"}}),
          request_(r) {}

    std::string answer_text() const override { return chosen() ? *chosen() : "Cancel"; }

private:
    std::optional<std::string> accept_initial() const override {
        if (request_.initial_folder.empty()) return std::nullopt;
        return request_.initial_folder;
    }

    std::optional<std::string> read(const agent_step& step, std::string& error) const override {
        // Exactly one word is required, and it is taken as written without checking the disk.
        if (step.words.size() != 1) {
            error = "the folder chooser takes one folder";
            return std::nullopt;
        }
        return step.arg(0);
    }

    folder_chooser_request request_;
};

class color_player : public chooser_player<uint32_t> {
public:
    explicit color_player(uint32_t initial)
        : chooser_player(modal_view{"colour", 0, "Colors", "initial: " + color_text(initial), {"OK", "Cancel"}}),
          initial_(initial) {}

    std::string answer_text() const override { return chosen() ? color_text(*chosen()) : "Cancel"; }

private:
    // The colour chooser always has something to accept: Enter takes the initial colour unchanged.
    std::optional<uint32_t> accept_initial() const override { return initial_; }

    std::optional<uint32_t> read(const agent_step& step, std::string& error) const override {
        // The step must be a single word in one of the forms parse_script_color reads.
        std::optional<uint32_t> c = step.words.size() == 1 ? parse_script_color(step.arg(0)) : std::nullopt;
        if (!c) error = "a colour is r,g,b (0-255 each) or #RRGGBB";
        return c;
    }

    uint32_t initial_;
};

}  // namespace

std::optional<std::vector<std::string>> choose_files(const file_chooser_request& request) {
    // The request is recorded before either style runs, so asked_file_choosers also lists runs
    // that were cancelled.
    records().files.push_back(request);
    if (current_chooser_style() == chooser_style::layer_dialogs) return run_file_chooser_dialog(request);
    file_player player(request);
    run_modal_steps(player);
    return player.chosen();
}

std::optional<std::string> choose_folder(const folder_chooser_request& request) {
    records().folders.push_back(request);
    if (current_chooser_style() == chooser_style::layer_dialogs) return run_folder_chooser_dialog(request);
    folder_player player(request);
    run_modal_steps(player);
    return player.chosen();
}

std::optional<uint32_t> choose_color(Hwnd owner, uint32_t initial_colorref) {
    // Colour runs are not recorded. The agent player is given the initial colour with its top byte
    // cleared.
    if (current_chooser_style() == chooser_style::layer_dialogs) return run_color_chooser_dialog(owner, initial_colorref);
    color_player player(initial_colorref & 0xFFFFFF);
    run_modal_steps(player);
    return player.chosen();
}

// The style applies to chooser calls made after this one.
void set_chooser_style(chooser_style style) { records().style = style; }
chooser_style current_chooser_style() { return records().style; }

const std::vector<file_chooser_request>& asked_file_choosers() { return records().files; }
const std::vector<folder_chooser_request>& asked_folder_choosers() { return records().folders; }

}  // namespace ui
