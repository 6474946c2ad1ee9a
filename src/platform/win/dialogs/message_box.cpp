// The message box is a dialog made from a template: an icon, the text, and a row of
// buttons under them, centred over its owner (a box without one over the window of ours
// that the person works in) and kept on the screen. Its run is a modal dialog run whose steps may also name a button
// with 'answer'; the default agent's Escape gives Cancel, or the default button in a box
// without Cancel.
#include "platform/win/dialogs/message_box.h"

#include <algorithm>

#include "platform/gfx/draw_context.h"
#include "platform/win/core/control_list_model.h"
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog_player.h"
#include "platform/win/dialogs/dialogs.h"
#include "platform/win/core/fonts.h"
#include "platform/win/core/gdi_objects.h"
#include "platform/win/core/painting.h"
#include "platform/win/layer_context.h"
#include "platform/win/core/metrics.h"
#include "platform/win/win_styles.h"
#include "platform/win/core/window_placement.h"
#include "platform/win/core/window_system.h"

namespace ui {
namespace {

// The control ids of the icon and text statics. WM_INITDIALOG finds the icon static by icon_id to
// give it its image.
constexpr int icon_id = 20, text_id = 0xFFFF;
// All sizes are in dialog units. widest_text caps the width at which the text wraps.
constexpr int16_t margin = 7, button_w = 50, button_h = 14, button_gap = 4, icon_w = 22, icon_h = 20,
                  widest_text = 280;

// The records live in the layer context, which shown_message_boxes reads as well.
std::vector<message_box_record>& records() { return detail::layer().message_boxes; }

// Maps the icon bits of the type to a stock icon id. 0 means no icon, and layout then drops the
// icon column.
uintptr_t icon_of(unsigned type) {
    switch (type & MB_ICONMASK) {
    case MB_ICONERROR: return IDI_HAND;
    case MB_ICONQUESTION: return IDI_QUESTION;
    case MB_ICONWARNING: return IDI_EXCLAMATION;
    case MB_ICONINFORMATION: return IDI_ASTERISK;
    default: return 0;
    }
}

// Converts pixels to dialog units, rounding up so the text's box is never narrower than the text
// measured. For example, 13 pixels with base 8 and per_base 4 gives (52+7)/8 = 7 units.
int16_t to_units(int pixels, int base, int per_base) {
    return static_cast<int16_t>((pixels * per_base + base - 1) / base);
}

// The box's template, laid out in dialog units of its 8-point font.
dialog_template layout(const std::string& text, const std::string& caption, unsigned type, bool system_modal) {
    dialog_template tpl;
    tpl.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_VISIBLE |
                (system_modal ? DS_SYSMODAL : 0);
    tpl.exstyle = system_modal ? WS_EX_TOPMOST : 0;
    tpl.title = caption;
    tpl.point_size = 8;
    tpl.face = "MS Shell Dlg";
    base_units base = template_base_units(tpl);

    // A 1x1 scratch raster gives a draw context for measuring the text in the template's font
    // without any window.
    gfx::raster scratch(1, 1);
    gfx::draw_context dc(scratch);
    dc.set_font(drawing_face({tpl.face, height_for_points(tpl.point_size, screen().dpi)}));
    // widest_text converted to pixels (base.cx pixels per 4 units). DT_CALCRECT with word breaks
    // then resizes measured to the wrapped text's extent.
    gfx::rect measured{0, 0, widest_text * base.cx / 4, 0};
    dc.draw_text(measured, text, gfx::DT_WORDBREAK | gfx::DT_NOPREFIX | gfx::DT_CALCRECT);
    int16_t text_w = to_units(measured.width(), base.cx, 4), text_h = to_units(measured.height(), base.cy, 8);

    bool icon = icon_of(type) != 0;
    int16_t text_x = icon ? margin + icon_w + margin : margin;
    // Text shorter than the icon is centred on it vertically: with text_h 8 and icon_h 20, text_y
    // is 7 + 6 = 13.
    int16_t text_y = icon && text_h < icon_h ? static_cast<int16_t>(margin + (icon_h - text_h) / 2) : margin;
    std::vector<int> ids = message_box_buttons(type);
    // message_box_buttons never answers an empty list, so size() - 1 cannot wrap. Three buttons
    // give 3*50 + 2*4 = 158 units.
    int16_t row_w = static_cast<int16_t>(ids.size() * button_w + (ids.size() - 1) * button_gap);
    int16_t body_bottom = std::max<int16_t>(text_y + text_h, icon ? margin + icon_h : 0);
    // The box is as wide as the widest of the text column with its margin, the button row with
    // both margins, and 120 units.
    tpl.cx = std::max<int16_t>({static_cast<int16_t>(text_x + text_w + margin), static_cast<int16_t>(row_w + 2 * margin), 120});
    int16_t buttons_y = body_bottom + 10;
    tpl.cy = buttons_y + button_h + margin;

    if (icon) tpl.items.push_back({"STATIC", "", WS_CHILD | WS_VISIBLE | SS_ICON, 0, margin, margin, icon_w, icon_h, icon_id});
    tpl.items.push_back({"STATIC", text, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, text_x, text_y,
                         static_cast<int16_t>(tpl.cx - text_x - margin), text_h, text_id});
    // The default button's position comes from the MB_DEFMASK bits. A position past the last
    // button falls back to the first, so MB_DEFBUTTON3 in an MB_YESNO box makes Yes the default.
    size_t def = (type & MB_DEFMASK) >> 8;
    if (def >= ids.size()) def = 0;
    // Centres the button row; the loop then steps x by one button plus the gap.
    int16_t x = static_cast<int16_t>((tpl.cx - row_w) / 2);
    for (size_t i = 0; i < ids.size(); ++i, x = static_cast<int16_t>(x + button_w + button_gap))
        tpl.items.push_back({"BUTTON", button_label(ids[i]),
                             WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == 0 ? WS_GROUP : 0u) |
                                 (i == def ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
                             0, x, buttons_y, button_w, button_h, ids[i]});
    return tpl;
}

class message_box_handler : public window_handler {
public:
    // default_id_ uses the same fallback rule as layout, so DM_SETDEFID names the same button the
    // template marked BS_DEFPUSHBUTTON.
    message_box_handler(unsigned type, Hwnd over) : type_(type), ids_(message_box_buttons(type)), over_(over) {
        size_t def = (type & MB_DEFMASK) >> 8;
        default_id_ = ids_[def < ids_.size() ? def : 0];
    }

    Lresult window_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l) override {
        switch (msg) {
        case WM_INITDIALOG:
            // Centres the box over over_, either the owner's top-level window or the window in
            // use; with no such window, DS_CENTER's placement stands.
            if (over_) move_window(hwnd, centred_on_screen(window_rect(hwnd), window_rect(over_)));
            // The template's icon item carries no image, so the stock icon is set here.
            if (Hwnd icon = dlg_item(hwnd, icon_id)) send_message(icon, STM_SETIMAGE, IMAGE_ICON, static_cast<Lparam>(icon_of(type_)));
            send_message(hwnd, DM_SETDEFID, static_cast<Wparam>(default_id_));
            set_focus(dlg_item(hwnd, default_id_));
            // Registers the rules the dialog player uses for 'answer', for Escape and for the
            // answer text.
            set_dialog_step_rules(hwnd, rules());
            return 0;
        case WM_COMMAND: {
            int id = static_cast<int>(low_word(w));
            if (has(id)) end_dialog(hwnd, id);
            else if (id == IDCANCEL && (type_ & MB_TYPEMASK) == MB_OK) end_dialog(hwnd, IDOK);
            return 1;
        }
        default: return def_window_proc(hwnd, msg, w, l);
        }
    }

private:
    bool has(int id) const { return std::find(ids_.begin(), ids_.end(), id) != ids_.end(); }

    dialog_step_rules rules() {
        dialog_step_rules r;
        r.kind = "message box";
        // Only 'answer' is taken; other verbs return false and fall to the common rules. A match
        // by label, ignoring case, or by numeric id (for example "yes" or "6") clicks that button,
        // so its WM_COMMAND ends the run as a real click would. When nothing matches, it still
        // returns true but fills error.
        r.special = [this](Hwnd dlg, const agent_step& step, std::string& error) {
            if (step.verb != step_verb::answer) return false;
            for (int id : ids_)
                if (same_text_ignoring_case(step.arg(0), button_label(id)) || step.arg(0) == std::to_string(id)) {
                    send_message(dlg_item(dlg, id), BM_CLICK);
                    return true;
                }
            std::string names;
            // Lists the box's labels joined by ", ", for example "Yes, No, Cancel".
            for (int id : ids_) names += std::string(names.empty() ? "" : ", ") + button_label(id);
            error = "the message box \"" + window_text(dlg) + "\" has no button '" + step.arg(0) + "' (buttons: " + names + ")";
            return true;
        };
        // Escape answers Cancel when the box has it, otherwise the default button.
        r.escape = [this](Hwnd dlg) { end_dialog(dlg, has(IDCANCEL) ? IDCANCEL : default_id_); };
        r.answer_text = [](int result) { return std::string(button_label(result)); };
        return r;
    }

    unsigned type_;
    std::vector<int> ids_;
    Hwnd over_;
    int default_id_;
};

// The window a box without owner shows over: the active one, when it is ours.
Hwnd window_in_use() {
    const Hwnd active = active_window();
    // A visible active window of our own process, otherwise 0.
    return active && owner_process(active) == our_process() && is_window_visible(active) ? active : 0;
}

}  // namespace

// Ids in template order. Any type not listed, MB_OK among them, gives a lone OK.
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

// Ids without a label give an empty string.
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
    // A box with no owner is always system-modal: topmost, with DS_SYSMODAL.
    bool system_modal = owner == 0 || (type & MB_SYSTEMMODAL) != 0;
    // An empty caption is shown as "Error", but the record keeps the caption as passed.
    std::vector<uint8_t> bytes = build_dialog_template(layout(text, caption.empty() ? "Error" : caption, type, system_modal));
    message_box_handler handler(type, owner ? top_level_of(owner) : window_in_use());
    int answer = dialog_box_indirect(bytes.data(), bytes.size(), owner, &handler);
    // Each box is recorded only after its run returns, together with its answer.
    records().push_back({owner, text, caption, type, system_modal, answer});
    return answer;
}

const std::vector<message_box_record>& shown_message_boxes() { return records(); }

}  // namespace ui
