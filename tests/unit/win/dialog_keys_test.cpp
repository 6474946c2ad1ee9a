// The dialog manager's keys, answered before a control sees them: Tab order (through a
// control built of controls, out of a multi-line edit box), marked letters with Alt, the
// default button, and the page keys of a tabbed dialog; and the script's names for them.
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "agent_fixture.h"
#include "platform/win/agent/key_names.h"
#include "platform/win/controls/controls.h"
#include "platform/win/core/metrics.h"
#include "platform/win/dialogs/dialogs.h"
#include "platform/win/win_styles.h"

namespace {

// ID_INNER has no template entry: each case creates that edit box itself as a child of the ID_BOX
// static, so it is reached only through its handle, never through dlg_item on the dialog.
constexpr int ID_NOTES = 201, ID_KEEP = 202, ID_NAME = 203, ID_BOX = 204, ID_INNER = 205, ID_APPLY = 206, ID_TABS = 207;

// The items' order is the Tab order the cases walk: notes, check box, label, name, the ID_BOX
// static, Apply, tab strip, OK, Cancel; Shift+Tab from the notes box goes round to Cancel. The
// label has no WS_TABSTOP, so its Alt+N gives the focus to the name box after it.
ui::dialog_template keys_template() {
    using namespace ui;
    dialog_template t;
    t.style = WS_POPUP | WS_CAPTION | DS_SETFONT | WS_VISIBLE;
    t.cx = 240, t.cy = 160;
    t.point_size = 8;
    t.face = "MS Shell Dlg";
    t.items = {
        {"EDIT", "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_WANTRETURN, 0, 7, 7, 100, 30, ID_NOTES},
        {"BUTTON", "&Keep", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 7, 40, 60, 10, ID_KEEP},
        {"STATIC", "&Name:", WS_VISIBLE, 0, 7, 56, 30, 8, -1},
        {"EDIT", "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0, 40, 54, 60, 12, ID_NAME},
        // A control built of controls: its field is the stop, in its place.
        {"STATIC", "", WS_VISIBLE | WS_TABSTOP, WS_EX_CONTROLPARENT, 120, 7, 60, 20, ID_BOX},
        {"BUTTON", "&Apply", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 120, 40, 50, 14, ID_APPLY},
        {TAB_CLASS, "", WS_VISIBLE | WS_TABSTOP, 0, 7, 72, 200, 40, ID_TABS},
        {"BUTTON", "OK", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 120, 140, 50, 14, IDOK},
        {"BUTTON", "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 180, 140, 50, 14, IDCANCEL},
    };
    return t;
}

// What the dialog hears: the buttons pressed (BN_CLICKED) and the pages turned.
struct listener : ui::window_handler {
    std::vector<int> clicked;
    int page_changes = 0;
    // Records the id of each BN_CLICKED command and counts TCN_SELCHANGE notifications, then hands
    // every message, these too, to def_window_proc, so the dialog behaves as it would without the
    // listener.
    ui::Lresult window_proc(ui::Hwnd hwnd, unsigned msg, ui::Wparam w, ui::Lparam l) override {
        if (msg == ui::WM_COMMAND && ui::high_word(w) == ui::BN_CLICKED) clicked.push_back(static_cast<int>(ui::low_word(w)));
        if (msg == ui::WM_NOTIFY && reinterpret_cast<const ui::NMHDR*>(l)->code == ui::TCN_SELCHANGE) ++page_changes;
        return ui::def_window_proc(hwnd, msg, w, l);
    }
};

using DialogKeysTest = agent_test;

// Each case builds a new dialog, adds the inner edit box and the three pages, sets the focus and
// presses its keys, then destroys the dialog, so no focus, text, page or click carries over to the
// next case.
TEST_F(DialogKeysTest, TheDialogAnswersItsKeysBeforeTheControl) {
    using namespace ui;
    const std::vector<uint8_t> bytes = build_dialog_template(keys_template());
    struct key {
        int vk;
        unsigned modifiers;
    };
    // page_after is the tab strip's selected index after the keys: with the three pages 0 to 2,
    // Ctrl+PageUp on page 0 gives 2. without_pages hides the strip, so Ctrl+Tab has no pages to
    // turn.
    const struct {
        const char* what;
        int start;  // the control with the focus
        std::vector<key> keys;
        int focus_after;
        const char* notes_after;  // the multi-line edit box's text
        std::vector<int> clicked;
        int page_after;
        bool without_pages = false;
    } cases[] = {
        {"Tab leaves a multi-line edit box", ID_NOTES, {{VK_TAB, 0}}, ID_KEEP, "", {}, 0},
        {"Shift+Tab leaves it backwards, round", ID_NOTES, {{VK_TAB, with_shift}}, IDCANCEL, "", {}, 0},
        {"Ctrl+Tab types a tab there", ID_NOTES, {{VK_TAB, with_ctrl}}, ID_NOTES, "\t", {}, 0},
        {"Enter starts a line there", ID_NOTES, {{VK_RETURN, 0}}, ID_NOTES, "\r\n", {}, 0},
        {"Escape there cancels", ID_NOTES, {{VK_ESCAPE, 0}}, ID_NOTES, "", {IDCANCEL}, 0},
        {"Alt+K toggles the check box and types nothing", ID_NOTES, {{'K', with_alt}}, ID_KEEP, "", {ID_KEEP}, 0},
        {"Alt+N: the text hands the focus to the control after it", ID_NOTES, {{'N', with_alt}}, ID_NAME, "", {}, 0},
        {"Alt+A presses the button, the focus stays", ID_NAME, {{'A', with_alt}}, ID_NAME, "", {ID_APPLY}, 0},
        {"a letter that no control marks does nothing", ID_NOTES, {{'Z', with_alt}}, ID_NOTES, "", {}, 0},
        {"Tab goes into a control built of controls", ID_NAME, {{VK_TAB, 0}}, ID_INNER, "", {}, 0},
        {"and on out of it", ID_INNER, {{VK_TAB, 0}}, ID_APPLY, "", {}, 0},
        {"Tab reaches the tab strip", ID_APPLY, {{VK_TAB, 0}}, ID_TABS, "", {}, 0},
        {"Enter in a one-line edit box presses the default button", ID_NAME, {{VK_RETURN, 0}}, ID_NAME, "", {IDOK}, 0},
        {"Enter on a push button presses that one", ID_APPLY, {{VK_RETURN, 0}}, ID_APPLY, "", {ID_APPLY}, 0},
        {"Ctrl+PageDown turns the page", ID_NOTES, {{VK_NEXT, with_ctrl}}, ID_NOTES, "", {}, 1},
        {"Ctrl+PageUp on the first page goes round to the last", ID_NOTES, {{VK_PRIOR, with_ctrl}}, ID_NOTES, "", {}, 2},
        {"the tab strip turns its own page", ID_TABS, {{VK_NEXT, with_ctrl}}, ID_TABS, "", {}, 1},
        {"Ctrl+Tab outside a multi-line edit box turns the page", ID_NAME, {{VK_TAB, with_ctrl}}, ID_NAME, "", {}, 1},
        {"Ctrl+Shift+Tab turns it back", ID_NAME, {{VK_TAB, with_ctrl | with_shift}}, ID_NAME, "", {}, 2},
        {"without pages Ctrl+Tab moves as Tab", ID_NAME, {{VK_TAB, with_ctrl}}, ID_INNER, "", {}, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        listener heard;
        // Passing the listener as the dialog's handler is what brings the dialog's WM_COMMAND and
        // WM_NOTIFY to it.
        const Hwnd dlg = create_dialog_indirect(bytes.data(), bytes.size(), 0, &heard);
        ASSERT_TRUE(dlg);
        // The inner edit box's parent is the ID_BOX static, which has WS_EX_CONTROLPARENT, so Tab
        // from the name box goes into the edit box and on to Apply instead of stopping on the
        // static.
        create_params inner;
        inner.class_name = "EDIT";
        inner.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
        inner.rect = {2, 2, 60, 20};
        inner.parent = dlg_item(dlg, ID_BOX);
        inner.id = ID_INNER;
        const Hwnd inner_edit = create_window(inner);
        const Hwnd tabs = dlg_item(dlg, ID_TABS);
        // Three pages, indices 0 to 2, are what the Ctrl+PageUp case needs to go round to 2; the
        // index 9 passed is beyond the count on each insert.
        for (const char* label : {"One", "Two", "Three"}) {
            TCITEM item;
            item.text = label;
            send_message(tabs, TCM_INSERTITEMA, 9, reinterpret_cast<Lparam>(&item));
        }
        if (c.without_pages) show_window(tabs, SW_HIDE);
        // OK must be the default id for Enter in the one-line name box to press it, and for the
        // check at the end of each case that OK has the BS_DEFPUSHBUTTON style.
        send_message(dlg, DM_SETDEFID, IDOK);
        // ID_INNER is not a direct item of the dialog, so its handle replaces dlg_item here and in
        // the focus check below.
        set_focus(c.start == ID_INNER ? inner_edit : dlg_item(dlg, c.start));
        heard.clicked.clear();
        for (const key& k : c.keys) press_key(dlg, k.vk, k.modifiers);
        EXPECT_EQ(focus(), c.focus_after == ID_INNER ? inner_edit : dlg_item(dlg, c.focus_after));
        EXPECT_EQ(window_text(dlg_item(dlg, ID_NOTES)), c.notes_after);
        EXPECT_EQ(window_text(dlg_item(dlg, ID_NAME)), "");
        EXPECT_EQ(heard.clicked, c.clicked);
        EXPECT_EQ(send_message(tabs, TCM_GETCURSEL), c.page_after);
        // Each case presses one key, so a moved page means exactly one TCN_SELCHANGE, even when
        // the page goes round from 0 to 2.
        EXPECT_EQ(heard.page_changes, c.page_after ? 1 : 0);
        // press_key must let go of every modifier it held; a Ctrl or Shift left down would change
        // what later keys do.
        EXPECT_FALSE(is_key_down(VK_CONTROL) || is_key_down(VK_SHIFT) || is_key_down(VK_MENU)) << "modifiers left down";
        // The default button wears its frame.
        EXPECT_TRUE(is_button_class(dlg_item(dlg, IDOK), BS_DEFPUSHBUTTON));
        destroy_window(dlg);
    }
}

// All the dialog asks of a control is its WM_GETDLGCODE answer about the key: what it is
// and whether it claims the key. A multi-line edit box claims every key while it has the
// focus, but Escape, and Enter only with ES_WANTRETURN; the tab strip claims the page keys
// wherever the focus is.
TEST_F(DialogKeysTest, ControlsSayWhatTheyAreAndClaimTheirKeysInTheirDialogCodes) {
    using namespace ui;
    const std::vector<uint8_t> bytes = build_dialog_template(keys_template());
    // A check box must have neither push-button bit, so both go into its lacks mask.
    const unsigned push = DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON;
    const struct {
        const char* what;
        int id;
        bool focused;
        int vk;
        unsigned modifiers;  // held while the control is asked
        // has holds bits that must all be set in the answer; lacks holds bits none of which may be
        // set, and 0 asks for nothing.
        unsigned has, lacks;
        bool without_want_return = false;
    } cases[] = {
        {"a focused multi-line edit box claims Tab", ID_NOTES, true, VK_TAB, 0, DLGC_WANTALLKEYS, 0},
        {"and Enter, which it wants", ID_NOTES, true, VK_RETURN, 0, DLGC_WANTALLKEYS, 0},
        {"not Enter without ES_WANTRETURN", ID_NOTES, true, VK_RETURN, 0, DLGC_HASSETSEL, DLGC_WANTALLKEYS, true},
        {"nor Escape", ID_NOTES, true, VK_ESCAPE, 0, DLGC_WANTCHARS, DLGC_WANTALLKEYS},
        {"unfocused it claims no key", ID_NOTES, false, VK_TAB, with_ctrl, DLGC_HASSETSEL, DLGC_WANTALLKEYS},
        {"a one-line edit box leaves Enter", ID_NAME, true, VK_RETURN, 0, DLGC_HASSETSEL, DLGC_WANTALLKEYS},
        {"a push button", ID_APPLY, true, VK_RETURN, 0, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON, DLGC_DEFPUSHBUTTON},
        {"the default button", IDOK, false, 0, 0, DLGC_BUTTON | DLGC_DEFPUSHBUTTON, DLGC_UNDEFPUSHBUTTON},
        {"a check box is a button, not a push button", ID_KEEP, true, VK_SPACE, 0, DLGC_BUTTON, push},
        {"the tab strip claims Ctrl+PageDown without the focus", ID_TABS, false, VK_NEXT, with_ctrl, DLGC_WANTMESSAGE, 0},
        {"and Ctrl+Shift+Tab", ID_TABS, false, VK_TAB, with_ctrl | with_shift, DLGC_WANTMESSAGE, 0},
        {"not PageDown alone", ID_TABS, true, VK_NEXT, 0, DLGC_WANTARROWS, DLGC_WANTMESSAGE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Hwnd dlg = create_dialog_indirect(bytes.data(), bytes.size(), 0);
        ASSERT_TRUE(dlg);
        send_message(dlg, DM_SETDEFID, IDOK);
        const Hwnd control = dlg_item(dlg, c.id);
        // ES_WANTRETURN is taken off after creation, so the Enter case is asked of the same notes
        // box without it.
        if (c.without_want_return) set_window_style(control, window_style(control) & ~ES_WANTRETURN);
        // Unfocused cases put the focus on Cancel, so the asked control holds no focus.
        set_focus(c.focused ? control : dlg_item(dlg, IDCANCEL));
        // Shift and Ctrl are given as key state rather than in the message, since WM_GETDLGCODE
        // carries only the key; no case here uses Alt.
        for (const auto& [flag, vk] : {std::pair{with_shift, VK_SHIFT}, {with_ctrl, VK_CONTROL}})
            set_key_down(vk, (c.modifiers & flag) != 0);
        // The default-button case passes key 0, asking only what the control is.
        const auto code = static_cast<unsigned>(send_message(control, WM_GETDLGCODE, static_cast<Wparam>(c.vk)));
        // Both keys are let go before the checks, so a failed expectation leaves no modifier down
        // for the next case.
        set_key_down(VK_SHIFT, false);
        set_key_down(VK_CONTROL, false);
        // For the push button, the answer must carry DLGC_BUTTON and DLGC_UNDEFPUSHBUTTON and must
        // not carry DLGC_DEFPUSHBUTTON.
        EXPECT_EQ(code & c.has, c.has);
        EXPECT_EQ(code & c.lacks, 0u);
        destroy_window(dlg);
    }
}

// Names are read without regard to case ('alt+k' gives 'K' with Alt) and with modifiers in either
// order. A modifier alone names its own key with no modifiers, and a name ending at '+' or using
// an unknown modifier is unknown.
TEST_F(DialogKeysTest, ScriptKeyNamesTakeModifiers) {
    const struct {
        const char* name;
        bool known;
        int vk;
        unsigned modifiers;
    } cases[] = {
        {"Ctrl+PageDown", true, ui::VK_NEXT, ui::with_ctrl},
        {"alt+k", true, 'K', ui::with_alt},
        {"Shift+Ctrl+Tab", true, ui::VK_TAB, ui::with_shift | ui::with_ctrl},
        {"Shift+F10", true, ui::VK_F10, ui::with_shift},
        {"Alt", true, ui::VK_MENU, 0},
        {"Home", true, ui::VK_HOME, 0},
        {"Ctrl+", false, 0, 0},
        {"Hyper+K", false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<ui::named_key> key = ui::key_from_name(c.name);
        // An ASSERT returns from the whole test body, so a wrong has_value ends the test without
        // trying the later cases.
        ASSERT_EQ(key.has_value(), c.known);
        if (!key) continue;
        EXPECT_EQ(key->vk, c.vk);
        EXPECT_EQ(key->modifiers, c.modifiers);
    }
}

}  // namespace
