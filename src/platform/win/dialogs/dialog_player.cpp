/*
 * Plays script steps on dialogs as a person would. Each step finds the control it names, checks
 * that the control is there, shown and enabled, and drives it with messages or the user_* helpers;
 * it returns an error text that is empty on success. dialog_run adapts a modal dialog to
 * modal_player, so run_modal_steps can feed it steps, describe it through dialog_view and end it.
 * Rules kept per dialog in players().rules can take over steps, Escape and the answer text.
 * play_modeless_steps feeds steps to a shown dialog while no modal run is on, and uses a flag in
 * the same shared state against re-entry.
 */
#include "platform/win/dialogs/dialog_player.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>

#include "platform/gfx/draw_context.h"
#include "platform/gfx/utf8_text.h"
#include "platform/win/core/control_list_model.h"
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialogs.h"
#include "platform/win/agent/key_names.h"
#include "platform/win/dialogs/message_box.h"
#include "platform/win/dialogs/modal_run.h"
#include "platform/win/core/popups.h"
#include "platform/win/core/mouse.h"
#include "platform/win/agent/snapshot.h"
#include "platform/win/layer_context.h"
#include "platform/win/dialogs/list_tree_steps.h"
#include "platform/win/core/timers.h"
#include "platform/win/controls/tooltip.h"
#include "platform/win/dialogs/user_actions.h"
#include "platform/win/win_styles.h"

namespace ui {
namespace {

detail::player_state& players() { return detail::layer().players; }

// An optional leading minus and then only digits, under eleven characters in all: "-42" passes,
// while "-", "" and "4a" fail.
bool is_number(const std::string& s) {
    size_t start = !s.empty() && s[0] == '-' ? 1 : 0;
    return s.size() > start && s.size() < 11 && s.find_first_not_of("0123456789", start) == std::string::npos;
}

// A combo box is one control to the person: its edit field is a part of it.
void collect(Hwnd h, std::vector<Hwnd>& out) {
    // Depth first, each window before its children, so a search over the list meets controls in
    // tree order; a combo box is listed but its own children are not.
    for (Hwnd c : children_of(h)) {
        out.push_back(c);
        if (class_name(c) != "COMBOBOX") collect(c, out);
    }
}

// find_step_control passes over these when a step wants an input control, and uses them to reach
// the control after them.
bool is_label_like(Hwnd h) { return class_name(h) == "STATIC" || is_button_class(h, BS_GROUPBOX); }

// Names are quoted unless they read as a number: Name gives 'Name', 12 gives 12, and a quoted "12"
// gives '12'.
std::string name_of(const step_word& w) { return w.quoted || !is_number(w.text) ? "'" + w.text + "'" : w.text; }

// Empty when the control can be used. The checks run in order: missing, then hidden, then
// disabled.
std::string control_error(Hwnd dlg, const step_word& w, Hwnd ctl) {
    if (!ctl) return "no control " + name_of(w) + " in the dialog \"" + window_text(dlg) + "\"";
    if (!is_window_visible(ctl)) return "control " + name_of(w) + " is hidden";
    if (!is_effectively_enabled(ctl)) return "control " + name_of(w) + " is disabled";
    return {};
}

// The lookup does not want an input control, so a label's text finds the label itself. Buttons get
// BM_CLICK; any other control gets a left press and release at its client middle, which is (50,10)
// for a 100 by 20 client.
std::string click(Hwnd dlg, const agent_step& step) {
    Hwnd ctl = find_step_control(dlg, step.words[0], false);
    if (std::string e = control_error(dlg, step.words[0], ctl); !e.empty()) return e;
    if (class_name(ctl) == "BUTTON") {
        send_message(ctl, BM_CLICK);
    } else {
        Rect c = client_rect(ctl);
        Lparam at = make_lparam(c.right / 2, c.bottom / 2);
        send_message(ctl, WM_LBUTTONDOWN, MK_LBUTTON, at);
        send_message(ctl, WM_LBUTTONUP, 0, at);
    }
    return {};
}

// A control built of controls (a value box: its number field beside spin buttons and a
// slider) takes typing in its one edit field.
Hwnd typing_target(Hwnd ctl) {
    Hwnd edit = 0;
    for (Hwnd c : children_of(ctl)) {
        if (class_name(c) != "EDIT") continue;
        // A second edit field leaves no single target, so the composite control itself receives
        // the typing.
        if (edit) return ctl;
        edit = c;
    }
    return edit ? edit : ctl;
}

// A push button that holds controls is their frame, not a button of the dialog.
bool is_frame_of_controls(Hwnd h) { return is_push_button(h) && !children_of(h).empty(); }

// The found control and then its edit field are both checked, because the field can be hidden or
// disabled on its own. The focus moves there before typing. A text past the limit falls out of the
// switch to the last message.
std::string type(Hwnd dlg, const agent_step& step) {
    Hwnd ctl = find_step_control(dlg, step.words[0], true);
    if (std::string e = control_error(dlg, step.words[0], ctl); !e.empty()) return e;
    ctl = typing_target(ctl);
    if (std::string e = control_error(dlg, step.words[0], ctl); !e.empty()) return e;
    set_focus(ctl);
    switch (user_type_text(ctl, step.arg(1))) {
    case typing::done: return {};
    case typing::not_typable: return "control " + name_of(step.words[0]) + " takes no typing";
    case typing::beyond_limit: break;
    }
    return "the text is longer than control " + name_of(step.words[0]) + " takes; nothing was typed";
}

std::string check(Hwnd dlg, const agent_step& step) {
    Hwnd ctl = find_step_control(dlg, step.words[0], true);
    if (std::string e = control_error(dlg, step.words[0], ctl); !e.empty()) return e;
    if (!is_check_or_radio(ctl)) return "control " + name_of(step.words[0]) + " is not a check box or radio button";
    std::string state = step.words.size() > 1 ? step.arg(1) : "on";
    // No state word means "on"; any word other than on or off asks for the indeterminate state.
    int wanted = same_text_ignoring_case(state, "on") ? BST_CHECKED : same_text_ignoring_case(state, "off") ? BST_UNCHECKED : BST_INDETERMINATE;
    uint32_t t = button_type(ctl);
    // BST_UNCHECKED is 0 and BST_INDETERMINATE is 2 in these two checks.
    if (wanted == 0 && (t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON))
        return "a radio button is cleared by checking another one of its group";
    if (wanted == 2 && t != BS_3STATE && t != BS_AUTO3STATE) return "control " + name_of(step.words[0]) + " has two states";
    // Each click moves an automatic button one state on; other kinds change as their
    // dialog decides.
    for (int clicks = 0; clicks < 3 && send_message(ctl, BM_GETCHECK) != wanted && is_window(ctl); ++clicks)
        send_message(ctl, BM_CLICK);
    return {};
}

// Only list boxes, combo boxes and tab controls qualify.
std::string pick(Hwnd dlg, const agent_step& step) {
    Hwnd ctl = find_step_control(dlg, step.words[0], true);
    if (std::string e = control_error(dlg, step.words[0], ctl); !e.empty()) return e;
    std::string cls = class_name(ctl);
    if (cls != "LISTBOX" && cls != "COMBOBOX" && cls != "SYSTABCONTROL32")
        return "control " + name_of(step.words[0]) + " is not a list, combo box or tab control";
    const step_word& entry = step.words[1];
    // An unquoted "#3" picks index 3; a quoted "#3", or any other word, is looked up as entry
    // text.
    int index = !entry.quoted && entry.text.size() > 1 && entry.text[0] == '#' && is_number(entry.text.substr(1))
                    ? std::atoi(entry.text.c_str() + 1)
                    : find_entry(ctl, entry.text);
    set_focus(ctl);
    if (!user_pick_entry(ctl, index))
        return "control " + name_of(step.words[0]) + " has no entry '" + entry.text + "'";
    return {};
}

// The controls of one class that make up `ctl`, or `ctl` itself when it is of that class.
std::vector<Hwnd> parts_of_class(Hwnd ctl, const char* cls) {
    if (class_name(ctl) == cls) return {ctl};
    std::vector<Hwnd> parts;
    for (Hwnd c : children_of(ctl))
        if (class_name(c) == cls) parts.push_back(c);
    return parts;
}

// A click on an arrow of the n-th spin button, counted from the right.
std::string spin(Hwnd dlg, const agent_step& step) {
    Hwnd ctl = find_step_control(dlg, step.words[0], true);
    if (std::string e = control_error(dlg, step.words[0], ctl); !e.empty()) return e;
    std::vector<Hwnd> buttons = parts_of_class(ctl, "MSCTLS_UPDOWN32");
    // Sorted by left edge, largest first, so n = 1 is the rightmost spin button.
    std::sort(buttons.begin(), buttons.end(), [](Hwnd a, Hwnd b) { return window_rect(a).left > window_rect(b).left; });
    const size_t n = step.words.size() > 2 ? static_cast<size_t>(std::atoi(step.arg(2).c_str())) : 1;
    if (n > buttons.size())
        return "control " + name_of(step.words[0]) + " has " + std::to_string(buttons.size()) + " spin button(s), not " +
               std::to_string(n);
    Hwnd button = buttons[n - 1];
    if (std::string e = control_error(dlg, step.words[0], button); !e.empty()) return e;
    // Only "up" (any case) spins up; every other word spins down.
    user_spin(button, same_text_ignoring_case(step.arg(1), "up"));
    return {};
}

std::string slide(Hwnd dlg, const agent_step& step) {
    Hwnd ctl = find_step_control(dlg, step.words[0], true);
    if (std::string e = control_error(dlg, step.words[0], ctl); !e.empty()) return e;
    const std::vector<Hwnd> sliders = parts_of_class(ctl, "MSCTLS_TRACKBAR32");
    // Exactly one slider is needed; none, or two or more, is reported as having no slider.
    if (sliders.size() != 1) return "control " + name_of(step.words[0]) + " has no slider";
    if (std::string e = control_error(dlg, step.words[0], sliders[0]); !e.empty()) return e;
    user_slide(sliders[0], std::atoi(step.arg(1).c_str()));
    return {};
}

// The mouse on the control's middle: it rests there until the hover notices and the
// tooltip that the move asked for are due; a right click then goes down and up at that point.
std::string point_at(Hwnd dlg, const agent_step& step) {
    // Only presence and visibility are checked, so a disabled control can still be hovered over or
    // right-clicked.
    Hwnd ctl = find_step_control(dlg, step.words[0], false);
    if (!ctl) return control_error(dlg, step.words[0], ctl);
    if (!is_window_visible(ctl)) return "control " + name_of(step.words[0]) + " is hidden";
    const Rect c = client_rect(ctl);
    const Point middle{c.right / 2, c.bottom / 2};
    move_mouse(client_to_screen(ctl, middle));
    if (step.verb == step_verb::rightclick) {
        send_message(ctl, WM_RBUTTONDOWN, MK_RBUTTON, make_lparam(middle.x, middle.y));
        send_message(ctl, WM_RBUTTONUP, 0, make_lparam(middle.x, middle.y));
        return {};
    }
    // Both due times are read before either advance, and max means nothing is pending. With the
    // clock at 1000, hover due at 1400 and the tip at 1500, the clock moves 400 and then 100.
    for (const int64_t due : {next_hover_due(), next_tooltip_due()})
        if (due != std::numeric_limits<int64_t>::max() && due > clock_ms()) advance_clock(static_cast<int>(due - clock_ms()));
    return {};
}

std::string press(Hwnd dlg, const agent_step& step) {
    const std::string& key = step.arg(0);
    auto is = [&](const char* name) { return same_text_ignoring_case(key, name); };
    // OK and Cancel match in any case. With no such button, the dialog still receives the command,
    // with a null control handle.
    if (is("OK") || is("Cancel")) {
        int id = is("OK") ? IDOK : IDCANCEL;
        Hwnd button = dlg_item(dlg, id);
        if (button && !is_effectively_enabled(button)) return "the " + key + " button is disabled";
        if (button) send_message(button, BM_CLICK);
        else send_message(dlg, WM_COMMAND, make_wparam(static_cast<unsigned>(id), BN_CLICKED), 0);
        return {};
    }
    // Any other word must be a key name that key_from_name knows, modifiers included.
    if (std::optional<named_key> k = key_from_name(key)) {
        press_key(dlg, k->vk, k->modifiers);
        return {};
    }
    return "unknown key '" + key + "'";
}

// A step on a list view or tree view: its errors name the control.
std::string on_view(Hwnd dlg, const agent_step& step, const std::function<std::string(Hwnd)>& act) {
    Hwnd ctl = find_step_control(dlg, step.words[0], true);
    if (std::string e = control_error(dlg, step.words[0], ctl); !e.empty()) return e;
    // A push button keeps the focus where it is.
    if (is_window(ctl) && !is_push_button(ctl)) set_focus(ctl);
    const std::string e = act(ctl);
    // An error from the action gets the control's name put before it, as in "control 'Files' ..."
    // followed by the action's text.
    return e.empty() ? e : "control " + name_of(step.words[0]) + " " + e;
}

// A long multi-line text shows its first lines and its length: a person reads the report,
// and a viewer may hold megabytes.
std::string edit_report(const std::string& text) {
    constexpr int first_lines = 10;
    constexpr size_t most_bytes = 1000;
    size_t end = 0;
    // Stops after the tenth line feed or at the end of the text.
    for (int lines = 0; lines < first_lines && end < text.size(); ++lines) {
        const size_t line_feed = text.find('\n', end);
        end = line_feed == std::string::npos ? text.size() : line_feed + 1;
    }
    // Ten lines or fewer within 1000 bytes show whole.
    if (end >= text.size() && text.size() <= most_bytes) return "[" + text + "]";
    end = std::min(end, most_bytes);
    while (end > 0 && gfx::is_continuation_byte(text[end])) --end;
    std::string head = text.substr(0, end);
    while (!head.empty() && (head.back() == '\n' || head.back() == '\r')) head.pop_back();
    // A line count is the number of line feeds plus one, so "a\nb" counts two. The character count
    // covers the whole text, not only the head.
    const size_t lines = 1 + static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
    return "[" + head + "\n...] " + std::to_string(lines) + " lines, " + std::to_string(gfx::character_count(text)) +
           " characters";
}

// An edit's text as typed: '&' marks no mnemonic there.
std::string describe_edit(Hwnd h) {
    const std::string text = window_text(h);
    // One '*' per byte, so a character of several bytes shows as several stars.
    if (window_style(h) & ES_PASSWORD) return "[" + std::string(text.size(), '*') + "]";
    return (window_style(h) & ES_MULTILINE) ? edit_report(text) : "[" + text + "]";
}

// One line per control kind: "list: a b* c", "combo [text]: ...", "[x] Label", "(o) Label", "--
// Group --", "progress: 30 of 0..100", "tabs: A B*", "slider: 5 of 0..10". It is empty for other
// kinds, and dialog_view then leaves the control out.
std::string describe_control(Hwnd h) {
    std::string cls = class_name(h);
    if (cls == "EDIT" || cls == "RICHEDIT20A") return describe_edit(h);
    std::string text = gfx::without_prefix_marks(window_text(h));
    // A view description, when there is one, comes before the class checks below.
    if (std::string view = describe_view(h); !view.empty()) return view;
    if (cls == "STATIC") return text;
    if (cls == "LISTBOX" || cls == "COMBOBOX") {
        bool list = cls == "LISTBOX";
        int n = static_cast<int>(send_message(h, list ? LB_GETCOUNT : CB_GETCOUNT));
        int cur = static_cast<int>(send_message(h, list ? LB_GETCURSEL : CB_GETCURSEL));
        std::string out = list ? "list:" : "combo [" + text + "]:";
        for (int i = 0; i < n; ++i) {
            std::string entry;
            send_message(h, list ? LB_GETTEXT : CB_GETLBTEXT, static_cast<Wparam>(i), reinterpret_cast<Lparam>(&entry));
            // Lists that allow several selections mark each selected entry; other lists and combos
            // mark only the current one.
            bool selected = list && (window_style(h) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL))
                                ? send_message(h, LB_GETSEL, static_cast<Wparam>(i)) > 0
                                : i == cur;
            out += " " + entry + (selected ? "*" : "");
        }
        return out;
    }
    if (is_check_or_radio(h)) {
        int c = static_cast<int>(send_message(h, BM_GETCHECK));
        uint32_t t = button_type(h);
        bool radio = t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON;
        // Any state that is neither unchecked nor checked shows as "-".
        return std::string(radio ? "(" : "[") + (c == BST_CHECKED ? (radio ? "o" : "x") : c ? "-" : " ") +
               (radio ? ") " : "] ") + text;
    }
    if (is_button_class(h, BS_GROUPBOX)) return "-- " + text + " --";
    if (cls == "MSCTLS_PROGRESS32") {
        PBRANGE range;
        send_message(h, PBM_GETRANGE, 0, reinterpret_cast<Lparam>(&range));
        return "progress: " + std::to_string(send_message(h, PBM_GETPOS)) + " of " + std::to_string(range.iLow) +
               ".." + std::to_string(range.iHigh);
    }
    if (cls == "SYSTABCONTROL32") {
        std::string out = "tabs:";
        const int current = static_cast<int>(send_message(h, TCM_GETCURSEL));
        for (int i = 0; i < static_cast<int>(send_message(h, TCM_GETITEMCOUNT)); ++i) {
            TCITEM header;
            send_message(h, TCM_GETITEMA, static_cast<Wparam>(i), reinterpret_cast<Lparam>(&header));
            out += " " + header.text + (i == current ? "*" : "");
        }
        return out;
    }
    if (cls == "MSCTLS_TRACKBAR32")
        return "slider: " + std::to_string(send_message(h, TBM_GETPOS)) + " of " +
               std::to_string(send_message(h, TBM_GETRANGEMIN)) + ".." + std::to_string(send_message(h, TBM_GETRANGEMAX));
    return {};
}

// A script step names a control by this id; label windows share one id that names none.
constexpr int shared_label_id = 0xFFFF;

// The prefix, as in "12: Name", is the number a step can use to name the control.
std::string with_control_id(Hwnd h, const std::string& text) {
    const int id = control_id(h);
    return id > 0 && id != shared_label_id ? std::to_string(id) + ": " + text : text;
}

// Holds the ended test by reference, so the function given to run_dialog_steps must outlive that
// call.
class dialog_run : public modal_player {
public:
    dialog_run(Hwnd dlg, const std::function<bool()>& ended) : dlg_(dlg), ended_(ended) {}

    modal_view view() const override { return dialog_view(dlg_); }
    void idle() override { dispatch_posted(); }
    bool ended() const override { return ended_(); }

    std::string play(const agent_step& step) override {
        const dialog_step_rules* r = rules();
        std::string error;
        // A special rule that claims the step answers it with its own error text, and the general
        // steps are skipped.
        if (r && r->special && r->special(dlg_, step, error)) return error;
        return play_dialog_step(dlg_, step);
    }

    void play_default() override {
        const dialog_step_rules* r = rules();
        if (r && r->escape) r->escape(dlg_);
        else press_dialog_key(dlg_, VK_ESCAPE);
        // A dialog that stays open after Escape is ended with Cancel, and a note is written to the
        // agent output.
        if (!ended_()) {
            agent_output("lumivane user agent: the dialog \"" + window_text(dlg_) +
                         "\" did not close on Escape; its run was ended with Cancel\n");
            end_dialog(dlg_, IDCANCEL);
        }
    }

    // "closed" once the dialog is gone. Otherwise the rule's text; else the label of the button
    // whose id is the result; else the stock label of the result, or its number.
    std::string answer_text() const override {
        if (!is_window(dlg_)) return "closed";
        int result = dialog_result(dlg_);
        const dialog_step_rules* r = rules();
        if (r && r->answer_text) return r->answer_text(result);
        if (Hwnd button = dlg_item(dlg_, result); button && class_name(button) == "BUTTON")
            return gfx::without_prefix_marks(window_text(button));
        return button_label(result)[0] ? button_label(result) : std::to_string(result);
    }

private:
    const dialog_step_rules* rules() const {
        auto it = players().rules.find(dlg_);
        return it == players().rules.end() ? nullptr : &it->second;
    }

    Hwnd dlg_;
    const std::function<bool()>& ended_;
};

// The root itself is included. The first shown dialog in tree order whose title matches, ignoring
// case, wins.
Hwnd find_dialog_titled(Hwnd root, const std::string& title) {
    std::vector<Hwnd> all{root};
    collect(root, all);
    for (Hwnd h : all)
        if (is_dialog(h) && is_window_visible(h) && same_text_ignoring_case(window_text(h), title)) return h;
    return 0;
}

// Prefers the active dialog. Otherwise it searches top_level_windows from the end for a shown
// dialog of this process.
Hwnd default_modeless_target() {
    Hwnd active = active_window();
    if (is_dialog(active) && is_window_visible(active)) return active;
    std::vector<Hwnd> tops = top_level_windows();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it)
        if (is_dialog(*it) && is_window_visible(*it) && owner_process(*it) == our_process()) return *it;
    return 0;
}

}  // namespace

// Replaces any rules set before for the same dialog.
void set_dialog_step_rules(Hwnd dlg, dialog_step_rules rules) { players().rules[dlg] = std::move(rules); }

Hwnd find_step_control(Hwnd dlg, const step_word& word, bool input) {
    std::vector<Hwnd> all;
    collect(dlg, all);
    // An unquoted number names a control by id only, with no fallback to text; the first control
    // in tree order with that id wins.
    if (!word.quoted && is_number(word.text)) {
        int id = std::atoi(word.text.c_str());
        for (Hwnd h : all)
            if (control_id(h) == id) return h;
        return 0;
    }
    std::string wanted = gfx::without_prefix_marks(word.text);
    Hwnd label = 0;
    // Text matches ignore mnemonic marks and case. A matching control that is not a label wins
    // even when a matching label comes earlier in the list.
    for (Hwnd h : all) {
        if (!same_text_ignoring_case(gfx::without_prefix_marks(window_text(h)), wanted)) continue;
        if (!input || !is_label_like(h)) return h;
        if (!label) label = h;
    }
    if (!label) return 0;
    // A label names the control that follows it, as its mnemonic would.
    std::vector<Hwnd> siblings = children_of(parent_of(label));
    // A label that is the last sibling has nothing after it, and the label itself is returned.
    for (size_t i = 0; i + 1 < siblings.size(); ++i)
        if (siblings[i] == label)
            for (size_t k = i + 1; k < siblings.size(); ++k)
                if (!is_label_like(siblings[k])) return siblings[k];
    return label;
}

// Steps that stand for the person's keys or presses; looking, pointing, and what the
// host's code does leave the tips up.
bool is_person_input(step_verb verb) {
    switch (verb) {
    case step_verb::add:
    case step_verb::send:
    case step_verb::hover:
    case step_verb::snapshot: return false;
    default: return true;
    }
}

std::string play_dialog_step(Hwnd dlg, const agent_step& step) {
    // The tips close before the person's input reaches a window, as on the desktop.
    if (is_person_input(step.verb)) close_tips();
    switch (step.verb) {
    case step_verb::click: return click(dlg, step);
    case step_verb::type: return type(dlg, step);
    case step_verb::check: return check(dlg, step);
    case step_verb::pick: return pick(dlg, step);
    case step_verb::press: return press(dlg, step);
    case step_verb::add: return on_view(dlg, step, [&](Hwnd ctl) { return add_view_entry(ctl, step.arg(1)); });
    case step_verb::select: return on_view(dlg, step, [&](Hwnd ctl) { return select_view_entry(ctl, step.words[1]); });
    case step_verb::doubleclick: return on_view(dlg, step, double_click);
    case step_verb::send: {
        const std::string& number = step.arg(0);
        // "0x10" and "16" both send message 16; the message goes to the dialog with zero
        // parameters.
        const bool hex = number.size() > 2 && (number[1] == 'x' || number[1] == 'X');
        send_message(dlg, static_cast<unsigned>(std::strtoul(number.c_str() + (hex ? 2 : 0), nullptr, hex ? 16 : 10)));
        return {};
    }
    case step_verb::spin: return spin(dlg, step);
    case step_verb::slide: return slide(dlg, step);
    case step_verb::hover:
    case step_verb::rightclick: return point_at(dlg, step);
    case step_verb::snapshot: {
        std::string error;
        save_window_snapshot(dlg, snapshot_path(step.arg(0)), error);
        return error;
    }
    // Verbs not handled here get the error that step_does_not_fit gives for this dialog's view.
    default: return step_does_not_fit(step, dialog_view(dlg));
    }
}

modal_view dialog_view(Hwnd dlg) {
    modal_view v;
    auto it = players().rules.find(dlg);
    // The kind comes from the dialog's rules and is "dialog" without any.
    v.kind = it == players().rules.end() ? "dialog" : it->second.kind;
    v.window = dlg;
    v.title = window_text(dlg);
    std::vector<Hwnd> all;
    collect(dlg, all);
    for (Hwnd h : all) {
        // Hidden controls and push buttons that frame other controls are skipped. Other push
        // buttons are listed as buttons, and the rest as lines of text.
        if (!is_window_visible(h) || is_frame_of_controls(h)) continue;
        if (is_push_button(h)) {
            v.buttons.push_back(with_control_id(h, gfx::without_prefix_marks(window_text(h))));
            continue;
        }
        const std::string line = describe_control(h);
        if (!line.empty()) v.text += (v.text.empty() ? "" : "\n") + with_control_id(h, line);
    }
    // A tooltip the dialog shows over itself.
    for (Hwnd popup : top_level_windows()) {
        const std::string tip = owner_of(popup) == dlg && is_window_visible(popup) ? tooltip_text(popup) : "";
        if (!tip.empty()) v.text += (v.text.empty() ? "" : "\n") + ("tooltip: " + tip);
    }
    return v;
}

void run_dialog_steps(Hwnd dlg, const std::function<bool()>& ended) {
    dialog_run run(dlg, ended);
    run_modal_steps(run);
    // Rules end with the run, so a later dialog with the same handle starts without them.
    players().rules.erase(dlg);
}

void play_modeless_steps() {
    detail::player_state& s = players();
    // Does nothing during a modal run, or when dispatching below re-enters this function.
    if (modal_depth() > 0 || s.playing_modeless) return;
    s.playing_modeless = true;
    dispatch_posted();
    user_agent& agent = current_user_agent();
    while (const agent_step* next = agent.peek_step()) {
        agent_step step = *next;
        // These verbs stay in the queue, untaken, for a modal run to play.
        if (step.verb == step_verb::answer || step.verb == step_verb::choose || step.verb == step_verb::menu) break;
        // A wait step is taken, and it ends this pass.
        if (step.verb == step_verb::wait) {
            agent.take_step();
            break;
        }
        if (step.verb == step_verb::advance) {
            agent.take_step();
            advance_clock(std::atoi(step.arg(0).c_str()));
            continue;
        }
        if (step.verb == step_verb::activate) {
            agent.take_step();
            Hwnd found = 0;
            // Each top-level window's tree is searched, and the first match in list order is kept.
            for (Hwnd t : top_level_windows())
                if (!found) found = find_dialog_titled(t, step.arg(0));
            if (found) s.modeless_target = found;
            else agent.step_failed(step, "no open dialog \"" + step.arg(0) + "\"");
            continue;
        }
        // The chosen target holds only while it exists and shows; after that, the default target
        // is used.
        Hwnd target = is_window(s.modeless_target) && is_window_visible(s.modeless_target) ? s.modeless_target
                                                                                              : default_modeless_target();
        // With no dialog to play on, the step stays in the queue.
        if (!target) break;
        agent.take_step();
        std::string error = play_dialog_step(target, step);
        if (!error.empty()) agent.step_failed(step, error);
        // Messages posted by the step are handled before the next step is read.
        dispatch_posted();
    }
    s.playing_modeless = false;
}

}  // namespace ui
