/*
 * message_box runs a modal loop in which message_box_player turns the user agent's steps into the
 * id of a button, then appends a record of the box and its answer to a static list that
 * reset_message_boxes clears. The buttons come from the type's MB_TYPEMASK bits and the default
 * button from its MB_DEFMASK bits; keys move a focus among the buttons and Enter or Space presses
 * the focused one.
 */
#include "platform/win/message_box.h"

#include <cctype>

#include "platform/win/modal_run.h"
#include "platform/win/state_reset.h"

namespace ui {
namespace {

std::vector<message_box_record>& records() {
    static std::vector<message_box_record> r;
    return r;
}

// Compares ASCII case-insensitively; strings of different lengths never match.
bool same_label(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

class message_box_player : public modal_player {
public:
    message_box_player(const std::string& text, const std::string& caption, unsigned type)
        : text_(text), caption_(caption.empty() ? "Error" : caption), buttons_(message_box_buttons(type)) {
        // The default button's index sits in the MB_DEFMASK bits above bit 8; an index past the
        // buttons falls back to the first, so index 2 on a Yes/No box makes Yes the default.
        size_t def = (type & MB_DEFMASK) >> 8;
        default_ = def < buttons_.size() ? def : 0;
        focus_ = default_;
    }

    modal_view view() const override {
        modal_view v{"message box", 0, caption_, text_, {}};
        for (int id : buttons_) v.buttons.push_back(button_label(id));
        return v;
    }

    std::string play(const agent_step& step) override {
        switch (step.verb) {
        case step_verb::answer:
        case step_verb::click:
            return press_label(step.arg(0));
        case step_verb::press:
            return press_key(step.arg(0));
        default:
            return step_does_not_fit(step, view());
        }
    }

    void play_default() override { press_key("Escape"); }
    bool ended() const override { return answer_ != 0; }
    std::string answer_text() const override { return button_label(answer_); }
    int answer() const { return answer_; }

private:
    std::string press_label(const std::string& label) {
        for (int id : buttons_) {
            // A label matches ignoring case, or as the button's id written in decimal.
            if (same_label(label, button_label(id)) || label == std::to_string(id)) {
                answer_ = id;
                return {};
            }
        }
        std::string names;
        // The error lists the box's buttons, comma-separated, so the agent can pick a valid one.
        for (int id : buttons_) names += std::string(names.empty() ? "" : ", ") + button_label(id);
        return "the message box \"" + caption_ + "\" has no button '" + label + "' (buttons: " + names + ")";
    }

    // Escape answers Cancel where the box has it, else (as the box has no other way out
    // for a headless user) the default button.
    std::string press_key(const std::string& key) {
        if (same_label(key, "Escape")) {
            // Cancel wins wherever the box has it; a Yes/No box answers its default button
            // instead.
            answer_ = buttons_[default_];
            for (int id : buttons_)
                if (id == IDCANCEL) answer_ = IDCANCEL;
        } else if (same_label(key, "Enter") || same_label(key, "Space")) {
            answer_ = buttons_[focus_];
        } else if (same_label(key, "Tab") || same_label(key, "Right") || same_label(key, "Down")) {
            // Focus wraps around; Shift+Tab adds size - 1 rather than subtracting 1 so the
            // unsigned index never goes below zero.
            focus_ = (focus_ + 1) % buttons_.size();
        } else if (same_label(key, "Shift+Tab") || same_label(key, "Left") || same_label(key, "Up")) {
            focus_ = (focus_ + buttons_.size() - 1) % buttons_.size();
        } else {
            // Any other key name is tried as a button label, so press Yes answers Yes.
            return press_label(key);
        }
        return {};
    }

    std::string text_, caption_;
    std::vector<int> buttons_;
    size_t focus_ = 0;
    size_t default_ = 0;
    int answer_ = 0;
};

}  // namespace

// Any type outside the listed ones shows OK alone.
std::vector<int> message_box_buttons(unsigned type) {
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    case MB_CANCELTRYCONTINUE: return {IDCANCEL, IDTRYAGAIN, IDCONTINUE};
    default: return {IDOK};
    }
}

const char* button_label(int id) {
    switch (id) {
    case IDOK: return "OK";
    case IDCANCEL: return "Cancel";
    case IDABORT: return "Abort";
    case IDRETRY: return "Retry";
    case IDIGNORE: return "Ignore";
    case IDYES: return "Yes";
    case IDNO: return "No";
    case IDCLOSE: return "Close";
    case IDHELP: return "Help";
    case IDTRYAGAIN: return "Try Again";
    case IDCONTINUE: return "Continue";
    default: return "";
    }
}

int message_box(Hwnd owner, const std::string& text, const std::string& caption, unsigned type) {
    message_box_player player(text, caption, type);
    run_modal_steps(player);
    // A box with no owner or with MB_SYSTEMMODAL is recorded as system modal.
    records().push_back({owner, text, caption, type, owner == 0 || (type & MB_SYSTEMMODAL) != 0, player.answer()});
    return player.answer();
}

const std::vector<message_box_record>& shown_message_boxes() { return records(); }

namespace detail {
void reset_message_boxes() { records().clear(); }
}  // namespace detail

}  // namespace ui
