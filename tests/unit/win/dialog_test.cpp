/*
 * Tests the dialog layer: templates built into bytes and parsed back, dialog units turned into
 * pixels by font and DPI, and dialogs run modally through DoModal or modelessly through Create. In
 * both kinds of run the steps are played by a user script or user agent installed beforehand.
 * form_dialog fills its list and combo in OnInitDialog and copies control values into its public
 * fields only when DoDataExchange is asked to save, so fields still at their starting values show
 * a run that never took them. Other tests check notification order, control models, typing limits,
 * radio groups, and that a modal run ended by an exception gives back its owner and leaves no
 * modal run counted.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "agent_fixture.h"
#include "platform/win/agent/user_script.h"
#include "platform/win/controls/controls.h"
#include "platform/win/core/metrics.h"
#include "platform/win/dialogs/dialog_player.h"
#include "platform/win/dialogs/dialogs.h"
#include "platform/win/dialogs/message_box.h"
#include "platform/win/dialogs/user_actions.h"
#include "platform/win/dialogs/window_object.h"
#include "platform/win/state_reset.h"
#include "platform/win/win_styles.h"

namespace {

constexpr int ID_NAME = 101, ID_CHECK = 102, ID_LIST = 103, ID_COMBO = 104, ID_RADIO1 = 105, ID_RADIO2 = 106;

// WS_GROUP on One starts the radio group and WS_GROUP on OK ends it; Two has no WS_TABSTOP, so the
// group is one Tab stop and the arrows move only between One and Two. LBS_SORT sorts the list,
// while the combo, with no sort style, keeps the order its entries are added in.
ui::dialog_template form_template() {
    using namespace ui;
    dialog_template t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | WS_VISIBLE;
    t.x = 10, t.y = 10, t.cx = 200, t.cy = 120;
    t.title = "Form";
    t.point_size = 8;
    t.face = "MS Shell Dlg";
    t.items = {
        {"STATIC", "&Name:", WS_VISIBLE, 0, 7, 9, 30, 8, -1},
        {"EDIT", "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0, 40, 7, 100, 12, ID_NAME},
        {"BUTTON", "&Keep", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 7, 24, 60, 10, ID_CHECK},
        {"LISTBOX", "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | LBS_NOTIFY | LBS_SORT, 0, 7, 38, 60, 40, ID_LIST},
        {"COMBOBOX", "", WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, 0, 80, 38, 60, 60, ID_COMBO},
        {"BUTTON", "One", WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 0, 80, 56, 40, 10, ID_RADIO1},
        {"BUTTON", "Two", WS_VISIBLE | BS_AUTORADIOBUTTON, 0, 80, 68, 40, 10, ID_RADIO2},
        {"BUTTON", "OK", WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 0, 90, 100, 50, 14, ui::IDOK},
        {"BUTTON", "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 145, 100, 50, 14, ui::IDCANCEL},
    };
    return t;
}

// A dialog that fills its lists and copies the values out on OK.
class form_dialog : public ui::dialog {
public:
    form_dialog() : dialog(ui::build_dialog_template(form_template())) {}
    std::string name;
    // -1 in keep, list and combo, and 0 in radio, are what a run that never saved leaves behind;
    // the Cancel and exception tests check for them.
    int keep = -1, list = -1, combo = -1, radio = 0;

protected:
    // Sorted, the list reads Apple, fig, pear; the combo keeps red, green, blue, so its index 2 is
    // blue. The base OnInitDialog's result is returned unchanged.
    bool OnInitDialog() override {
        for (const char* s : {"pear", "Apple", "fig"})
            ui::send_message(GetDlgItem(ID_LIST), ui::LB_ADDSTRING, 0, reinterpret_cast<ui::Lparam>(s));
        for (const char* s : {"red", "green", "blue"})
            ui::send_message(GetDlgItem(ID_COMBO), ui::CB_ADDSTRING, 0, reinterpret_cast<ui::Lparam>(s));
        return dialog::OnInitDialog();
    }
    void DoDataExchange(bool save) override {
        // Loading does nothing, so every control opens empty or unchecked; only a save copies
        // values out. Two is asked first: radio is 2 when Two is checked, 1 when only One is, and
        // 0 when neither is.
        if (!save) return;
        name = ui::window_text(GetDlgItem(ID_NAME));
        keep = static_cast<int>(ui::send_message(GetDlgItem(ID_CHECK), ui::BM_GETCHECK));
        list = static_cast<int>(ui::send_message(GetDlgItem(ID_LIST), ui::LB_GETCURSEL));
        combo = static_cast<int>(ui::send_message(GetDlgItem(ID_COMBO), ui::CB_GETCURSEL));
        radio = ui::send_message(GetDlgItem(ID_RADIO2), ui::BM_GETCHECK) ? 2 : ui::send_message(GetDlgItem(ID_RADIO1), ui::BM_GETCHECK) ? 1 : 0;
    }
};

using DialogTest = agent_test;

// A plain top-level window that owns the dialog under test.
bool create_owner(ui::window& owner) {
    ui::create_params p;
    p.class_name = "STATIC";
    p.style = ui::WS_POPUP | ui::WS_VISIBLE;
    p.rect = {0, 0, 400, 300};
    // Returns whether create succeeded; callers assert on it before using the owner's handle.
    return owner.create(p);
}

}  // namespace

// Dialog units are quarters of the base width and eighths of the base height, rounded to the
// nearest pixel. With base units 7 x 13, the item's units 4, 8, 54, 22 become 4*7/4 = 7, 8*13/8 =
// 13, 54*7/4 = 94.5 to 95 and 22*13/8 = 35.75 to 36, and the 100 x 80 dialog gets a 175 x 130
// client area.
TEST_F(DialogTest, TemplateUnitsBecomePixels) {
    struct unit_case {
        int dpi;
        bool set_font;
        uint16_t points;
        ui::Rect item_units;
        ui::Rect item_pixels;
        ui::Rect client;
    };
    const unit_case cases[] = {
        // In the tests' font (DejaVu Sans) 8 points at 96 DPI make base units of 7 x 13.
        {96, true, 8, {4, 8, 54, 22}, {7, 13, 95, 36}, {0, 0, 175, 130}},
        {96, true, 9, {4, 8, 54, 22}, {7, 14, 95, 39}, {0, 0, 175, 140}},  // 9 points: 7 x 14
        {120, true, 8, {4, 8, 54, 22}, {8, 15, 108, 41}, {0, 0, 200, 150}},
        {96, false, 0, {4, 8, 54, 22}, {10, 16, 135, 44}, {0, 0, 250, 160}},  // the system font, bold: 10 x 16
    };
    for (const unit_case& c : cases) {
        // The trace shows dpi and points together: 9608 for 96 DPI at 8 points, and 9600 for the
        // system-font case.
        SCOPED_TRACE(c.dpi * 100 + c.points);
        // reset clears the previous case's state; the DPI is then set before the dialog is
        // created, so the layout uses it.
        ui::reset();
        ui::screen().dpi = c.dpi;
        ui::dialog_template t;
        t.style = ui::WS_POPUP | ui::WS_CAPTION | ui::DS_MODALFRAME | (c.set_font ? ui::DS_SETFONT : 0u);
        t.x = 20, t.y = 16, t.cx = 100, t.cy = 80;
        t.point_size = c.points;
        t.face = "MS Shell Dlg";
        t.items = {{"BUTTON", "Go", ui::WS_VISIBLE, 0, static_cast<int16_t>(c.item_units.left),
                    static_cast<int16_t>(c.item_units.top), static_cast<int16_t>(c.item_units.width()),
                    static_cast<int16_t>(c.item_units.height()), 7}};
        std::vector<uint8_t> bytes = ui::build_dialog_template(t);
        ui::Hwnd dlg = ui::create_dialog_indirect(bytes.data(), bytes.size(), 0);
        ASSERT_TRUE(dlg);
        EXPECT_EQ(ui::client_rect(dlg), c.client);
        ui::Hwnd item = ui::dlg_item(dlg, 7);
        ui::Point origin = ui::client_to_screen(dlg, {0, 0});
        ui::Rect r = ui::window_rect(item);
        // The item's screen rectangle, shifted by the client origin, must give the expected
        // pixels, and map_dialog_rect must compute the same pixels from the units.
        EXPECT_EQ((ui::Rect{r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y}), c.item_pixels);
        EXPECT_EQ(ui::map_dialog_rect(dlg, c.item_units), c.item_pixels);
        // Caption 19 and a dialog frame of 3 around the client area.
        EXPECT_EQ(ui::window_rect(dlg).height(), c.client.bottom + 19 + 6);
        ui::destroy_window(dlg);
    }
}

TEST_F(DialogTest, TemplateBytesRoundTrip) {
    ui::dialog_template t = form_template();
    std::vector<uint8_t> bytes = ui::build_dialog_template(t);
    // The documented header: style, extended style, item count, x, y, cx, cy.
    ASSERT_GE(bytes.size(), 18u);
    EXPECT_EQ(bytes[8], 9);
    EXPECT_EQ(bytes[10], 10);
    EXPECT_EQ(bytes[14], 200);
    auto parsed = ui::parse_dialog_template(bytes.data(), bytes.size());
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->title, "Form");
    EXPECT_EQ(parsed->face, "MS Shell Dlg");
    ASSERT_EQ(parsed->items.size(), t.items.size());
    EXPECT_EQ(parsed->items[4].class_name, "COMBOBOX");
    // The label's id -1, stored as a 16-bit word, reads back as 0xFFFF.
    EXPECT_EQ(parsed->items[0].id, 0xFFFF);
    // Bytes cut short must make the parse fail rather than give a partial template.
    EXPECT_FALSE(ui::parse_dialog_template(bytes.data(), bytes.size() - 3));
}

// reflecting_button's OnChildNotify logs a BN_CLICKED reflected back to it and returns true. The
// spy logs the button's mouse release and each WM_COMMAND reaching the dialog, with its
// notification code from the high word. The expected order is the release, then the parent's
// WM_COMMAND, then the reflection to the button.
TEST_F(DialogTest, ClickOrderControlParentReflection) {
    struct reflecting_button : ui::window {
        std::vector<std::string>* log;
        bool OnChildNotify(unsigned msg, ui::Wparam w, ui::Lparam, ui::Lresult*) override {
            if (msg == ui::WM_COMMAND && ui::high_word(w) == ui::BN_CLICKED) log->push_back("button: reflected BN_CLICKED");
            return true;
        }
    };
    std::vector<std::string> log;
    reflecting_button button;
    button.log = &log;
    form_dialog dlg;
    ASSERT_TRUE(dlg.Create(0));
    // Subclassing needs the check box to exist, so it comes after Create.
    ASSERT_TRUE(button.subclass(dlg.GetDlgItem(ID_CHECK)));
    ui::set_message_spy([&](ui::Hwnd h, unsigned msg, ui::Wparam w, ui::Lparam) {
        if (h == button.hwnd() && msg == ui::WM_LBUTTONUP) log.push_back("button: WM_LBUTTONUP");
        if (h == dlg.hwnd() && msg == ui::WM_COMMAND) log.push_back("dialog: WM_COMMAND " + std::to_string(ui::high_word(w)));
    });
    ui::send_message(button.hwnd(), ui::BM_CLICK);
    EXPECT_EQ(log, (std::vector<std::string>{"button: WM_LBUTTONUP", "dialog: WM_COMMAND 0", "button: reflected BN_CLICKED"}));
    // Returning true from the reflection does not stop the auto check box from checking itself.
    EXPECT_EQ(ui::send_message(button.hwnd(), ui::BM_GETCHECK), ui::BST_CHECKED);
    // The spy is removed while log and button, which it refers to, still exist.
    ui::set_message_spy({});
    dlg.DestroyWindow();
}

// Steps find controls by label ("Name:"), by id (102) or by caption ("Two"); pick takes an entry's
// text or "#" and an index. Enter presses the default OK button, which saves: list index 1 is fig
// in the sorted list, and combo index 2 is blue.
TEST_F(DialogTest, ModalRunEndedByScriptedSteps) {
    auto script = ui::install_user_script(
        "type Name: \"Ann Lee\"\n"
        "check 102\n"
        "pick 103 fig\n"
        "pick 104 #2\n"
        "click Two\n"
        "press Enter\n");
    form_dialog dlg;
    EXPECT_EQ(dlg.DoModal(), ui::IDOK);
    // The streamed message is built only when the expectation fails, so front() is called only on
    // a list that is not empty.
    EXPECT_TRUE(script->errors().empty()) << script->errors().front();
    EXPECT_EQ(dlg.name, "Ann Lee");
    EXPECT_EQ(dlg.keep, ui::BST_CHECKED);
    EXPECT_EQ(dlg.list, 1);  // sorted: Apple, fig, pear
    EXPECT_EQ(dlg.combo, 2);
    EXPECT_EQ(dlg.radio, 2);
    // The modal run destroys its window before DoModal returns.
    EXPECT_FALSE(ui::is_window(dlg.hwnd()));
    // output holds what the run writes, such as a default answer; a run the script ends writes
    // nothing.
    EXPECT_TRUE(output.empty()) << output;
}

// Escape ends the first run as Cancel, so DoDataExchange never saves and keep stays -1 even though
// Space checked the box. The second run shows that Down from One checks Two, and that 'press OK'
// presses the button named OK.
TEST_F(DialogTest, DialogKeyboard) {
    ui::install_user_script(
        "press Tab\n"           // name -> check box
        "press Space\n"         // checks it
        "check One\n"
        "press Down\n"          // arrows move within the radio group and check
        "press Escape\n");
    form_dialog dlg;
    EXPECT_EQ(dlg.DoModal(), ui::IDCANCEL);
    EXPECT_EQ(dlg.keep, -1);  // Cancel copies nothing
    ui::install_user_script("check One\npress Down\npress OK\n");
    form_dialog again;
    EXPECT_EQ(again.DoModal(), ui::IDOK);
    EXPECT_EQ(again.radio, 2);
}

// With its single step played, the script runs out: the run takes the default answer, Cancel, and
// writes it to output with the dialog's buttons and their ids.
TEST_F(DialogTest, ScriptRunsOutOrMissesAControl) {
    ui::install_user_script("type Name: x\n");
    form_dialog dlg;
    EXPECT_EQ(dlg.DoModal(), ui::IDCANCEL);
    EXPECT_NE(output.find("user script ran out of steps: default answer"), std::string::npos) << output;
    EXPECT_NE(output.find("dialog \"Form\" [1: OK] [2: Cancel] -> Cancel"), std::string::npos) << output;

    // A step naming no control is recorded once, with the file name given here and the step's
    // line, and the run ends as Cancel instead of reaching the 'click OK' after it.
    auto script = ui::install_user_script("check 102\nclick Missing\nclick OK\n", "steps.txt");
    form_dialog other;
    EXPECT_EQ(other.DoModal(), ui::IDCANCEL);
    ASSERT_EQ(script->errors().size(), 1u);
    EXPECT_EQ(script->errors()[0], "steps.txt line 2: no control 'Missing' in the dialog \"Form\"");
}

TEST_F(DialogTest, HandlerThatDestroysItsOwnDialog) {
    // A modeless dialog that owns itself: the click that closes it goes on using the
    // object after DestroyWindow, which is only safe because deletion waits.
    struct self_closing : form_dialog {
        bool* deleted;
        std::string after;
        bool OnCommand(ui::Wparam w, ui::Lparam l) override {
            if (ui::low_word(w) == ui::IDOK) {
                DestroyWindow();
                after = "still here";
                *deleted = after.empty();
                return true;
            }
            return form_dialog::OnCommand(w, l);
        }
        void PostNcDestroy() override {
            *deleted = true;
            delete this;
        }
    };
    bool deleted = false;
    // The object owns itself: PostNcDestroy deletes it, so the test never deletes it and must not
    // use dlg after the click.
    auto* dlg = new self_closing;
    dlg->deleted = &deleted;
    ASSERT_TRUE(dlg->Create(0));
    ui::Hwnd h = dlg->hwnd();
    ui::install_user_script("click OK\n");
    // Plays 'click OK' on the open modeless dialog, which closes it through the handler above.
    ui::play_modeless_steps();
    EXPECT_FALSE(ui::is_window(h));
    EXPECT_TRUE(deleted);

    // A modal dialog whose OK handler destroys the window ends its run.
    struct destroying : form_dialog {
        // OnOK only destroys the window and never ends the dialog with IDOK, so DoModal returns
        // IDCANCEL.
        void OnOK() override { DestroyWindow(); }
    };
    ui::install_user_script("press OK\n");
    destroying modal;
    EXPECT_EQ(modal.DoModal(), ui::IDCANCEL);
}

TEST_F(DialogTest, ControlModels) {
    form_dialog dlg;
    ASSERT_TRUE(dlg.Create(0));
    std::vector<unsigned> edit_notes;
    struct notes : ui::window {
        std::vector<unsigned>* out;
        // Records the notification code, from the high word, of every message reflected to the
        // subclassed control.
        bool OnChildNotify(unsigned, ui::Wparam w, ui::Lparam, ui::Lresult*) override {
            out->push_back(ui::high_word(w));
            return true;
        }
    } edit;
    edit.out = &edit_notes;
    edit.subclass(dlg.GetDlgItem(ID_NAME));
    ui::set_window_text(edit.hwnd(), "set by code");
    // Setting the text from code gives EN_UPDATE before EN_CHANGE.
    EXPECT_EQ(edit_notes, (std::vector<unsigned>{ui::EN_UPDATE, ui::EN_CHANGE}));

    ui::Hwnd combo = dlg.GetDlgItem(ID_COMBO);
    ui::set_window_text(combo, "not an entry");  // a drop-down list keeps its text to its entries
    EXPECT_EQ(ui::window_text(combo), "");
    ui::send_message(combo, ui::CB_SETCURSEL, 1);
    EXPECT_EQ(ui::window_text(combo), "green");
    EXPECT_EQ(ui::window_rect(combo).height(), 21);  // the field, not the opened list

    ui::Hwnd list = dlg.GetDlgItem(ID_LIST);
    // Data 77 goes on index 1, fig in Apple, fig, pear; banana sorts before fig, so fig moves to 2
    // and its data goes with it.
    ui::send_message(list, ui::LB_SETITEMDATA, 1, 77);
    ui::send_message(list, ui::LB_ADDSTRING, 0, reinterpret_cast<ui::Lparam>("banana"));  // lands before fig
    EXPECT_EQ(ui::send_message(list, ui::LB_GETITEMDATA, 2), 77);
    // The search starts from -1, the whole list, and matches without regard to case, so "FIG"
    // finds fig at 2.
    EXPECT_EQ(ui::send_message(list, ui::LB_FINDSTRINGEXACT, static_cast<ui::Wparam>(-1), reinterpret_cast<ui::Lparam>("FIG")), 2);

    // A click picks the entry under the mouse (Apple, banana, fig, pear), one below the
    // entries picks nothing, and a double click is told to the parent too.
    std::vector<unsigned> list_notes;
    notes list_spy;
    list_spy.out = &list_notes;
    list_spy.subclass(list);
    const int row = static_cast<int>(ui::send_message(list, ui::LB_GETITEMHEIGHT));
    // row * 3 + row / 2 is the middle of the fourth row, pear at index 3.
    ui::send_message(list, ui::WM_LBUTTONDOWN, ui::MK_LBUTTON, ui::make_lparam(5, row * 3 + row / 2));
    EXPECT_EQ(ui::send_message(list, ui::LB_GETCURSEL), 3);
    ui::send_message(list, ui::WM_LBUTTONDBLCLK, ui::MK_LBUTTON, ui::make_lparam(5, row * 3 + row / 2));
    // row * 4 + row / 2 lies below the four entries: the selection stays 3 and no notification is
    // sent.
    ui::send_message(list, ui::WM_LBUTTONDOWN, ui::MK_LBUTTON, ui::make_lparam(5, row * 4 + row / 2));
    EXPECT_EQ(ui::send_message(list, ui::LB_GETCURSEL), 3);
    // The second press of a double click lands on another entry when the list scrolled
    // between the two (the wheel): it picks that entry, then tells of the double click.
    ui::send_message(list, ui::WM_LBUTTONDBLCLK, ui::MK_LBUTTON, ui::make_lparam(5, row + row / 2));
    EXPECT_EQ(ui::send_message(list, ui::LB_GETCURSEL), 1);
    // The first press brings LBN_SETFOCUS and LBN_SELCHANGE; the double click on pear adds only
    // LBN_DBLCLK, the press below the entries adds nothing, and the double click on banana adds
    // LBN_SELCHANGE, then LBN_DBLCLK.
    EXPECT_EQ(list_notes, (std::vector<unsigned>{ui::LBN_SETFOCUS, ui::LBN_SELCHANGE, ui::LBN_DBLCLK,
                                                 ui::LBN_SELCHANGE, ui::LBN_DBLCLK}));

    ui::create_params bar;
    bar.class_name = "ScrollBar";
    bar.style = ui::WS_CHILD | ui::WS_VISIBLE | ui::SBS_HORZ;
    bar.parent = dlg.hwnd();
    ui::Hwnd scroll = ui::create_window(bar);
    ui::send_message(scroll, ui::SBM_SETRANGE, 0, 10);
    // A position past the range 0 to 10 is kept at 10.
    ui::send_message(scroll, ui::SBM_SETPOS, 15);
    EXPECT_EQ(ui::send_message(scroll, ui::SBM_GETPOS), 10);
    dlg.DestroyWindow();
}

// Two modeless dialogs are open at once, and 'activate first' aims the following steps at the one
// titled First, so the second dialog's check box stays unchecked. 'wait' ends the first
// play_modeless_steps call before 'click Two'; the second call plays that step and stops at
// 'answer Yes', which waits for a message box.
TEST_F(DialogTest, ModelessStepsPlayBetweenCalls) {
    struct titled : form_dialog {
        explicit titled(const char* t) : title(t) {}
        const char* title;
        bool OnInitDialog() override {
            ui::set_window_text(hwnd(), title);
            return form_dialog::OnInitDialog();
        }
    };
    titled first("First"), second("Second");
    ASSERT_TRUE(first.Create(0));
    ASSERT_TRUE(second.Create(0));
    auto script = ui::install_user_script("activate first\ncheck 102\nwait\nclick Two\nanswer Yes\n");
    ui::play_modeless_steps();
    EXPECT_EQ(ui::send_message(first.GetDlgItem(ID_CHECK), ui::BM_GETCHECK), ui::BST_CHECKED);
    EXPECT_EQ(ui::send_message(first.GetDlgItem(ID_RADIO2), ui::BM_GETCHECK), ui::BST_UNCHECKED);
    ui::play_modeless_steps();  // the next call: up to the step that needs a message box
    EXPECT_EQ(ui::send_message(first.GetDlgItem(ID_RADIO2), ui::BM_GETCHECK), ui::BST_CHECKED);
    EXPECT_EQ(ui::send_message(second.GetDlgItem(ID_CHECK), ui::BM_GETCHECK), ui::BST_UNCHECKED);
    EXPECT_EQ(script->steps_left(), 1u);
    // The waiting step answers the box with Yes, though MB_DEFBUTTON2 makes No the default.
    EXPECT_EQ(ui::message_box(0, "Sure?", "Q", ui::MB_YESNO | ui::MB_DEFBUTTON2), ui::IDYES);
}

TEST_F(DialogTest, DialogThatEndsWhileItInitialises) {
    struct quick : form_dialog {
        bool OnInitDialog() override {
            EndDialog(ui::IDOK);
            return true;
        }
    };
    quick dlg;
    // EndDialog during OnInitDialog ends the run with the IDOK it was given, and nothing is
    // written to output.
    EXPECT_EQ(dlg.DoModal(), ui::IDOK);
    EXPECT_TRUE(output.empty()) << output;
}

TEST_F(DialogTest, TypingBeyondALimitIsRefusedWhole) {
    constexpr int ID_EDIT = 201, ID_EDITABLE_COMBO = 202, ID_READ_ONLY = 203;
    ui::dialog_template t;
    t.style = ui::WS_POPUP | ui::WS_CAPTION | ui::DS_SETFONT | ui::WS_VISIBLE;
    t.cx = 120, t.cy = 60;
    t.title = "Limits";
    t.point_size = 8;
    t.items = {
        {"EDIT", "old", ui::WS_VISIBLE | ui::WS_BORDER, 0, 5, 5, 60, 12, ID_EDIT},
        {"COMBOBOX", "", ui::WS_VISIBLE | ui::CBS_DROPDOWN, 0, 5, 20, 60, 40, ID_EDITABLE_COMBO},
        {"EDIT", "fixed", ui::WS_VISIBLE | ui::ES_READONLY, 0, 5, 35, 60, 12, ID_READ_ONLY},
    };
    std::vector<uint8_t> bytes = ui::build_dialog_template(t);
    ui::Hwnd dlg = ui::create_dialog_indirect(bytes.data(), bytes.size(), 0);
    ASSERT_TRUE(dlg);
    // Both limits are 5; the combo's text is set after its limit, and each case sets its text
    // again anyway.
    ui::send_message(ui::dlg_item(dlg, ID_EDIT), ui::EM_LIMITTEXT, 5);
    ui::send_message(ui::dlg_item(dlg, ID_EDITABLE_COMBO), ui::CB_LIMITTEXT, 5);
    ui::set_window_text(ui::dlg_item(dlg, ID_EDITABLE_COMBO), "old");

    std::vector<ui::Hwnd> max_text_from;
    // Records the control handle, carried in lParam, of each EN_MAXTEXT command that reaches the
    // dialog.
    ui::set_message_spy([&](ui::Hwnd h, unsigned msg, ui::Wparam w, ui::Lparam l) {
        if (h == dlg && msg == ui::WM_COMMAND && ui::high_word(w) == ui::EN_MAXTEXT)
            max_text_from.push_back(static_cast<ui::Hwnd>(l));
    });
    struct typing_case {
        int id;
        const char* text;
        ui::typing result;
        const char* kept;
    };
    const typing_case cases[] = {
        {ID_EDIT, "12345", ui::typing::done, "12345"},
        {ID_EDIT, "123456", ui::typing::beyond_limit, "old"},
        {ID_EDITABLE_COMBO, "abcde", ui::typing::done, "abcde"},
        {ID_EDITABLE_COMBO, "abcdef", ui::typing::beyond_limit, "old"},
        {ID_READ_ONLY, "x", ui::typing::not_typable, "fixed"},
    };
    for (const typing_case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " '" + c.text + "'");
        ui::Hwnd control = ui::dlg_item(dlg, c.id);
        ui::set_window_text(control, c.id == ID_READ_ONLY ? "fixed" : "old");
        max_text_from.clear();
        // Text exactly at the limit is typed; one character more is refused whole, leaving "old";
        // a read-only box takes nothing.
        EXPECT_EQ(ui::user_type_text(control, c.text), c.result);
        EXPECT_EQ(ui::window_text(control), c.kept);
        // Only the edit box's refusal reports EN_MAXTEXT to the dialog; the combo's refusal and
        // the other cases report none.
        const bool edit_refused = c.id == ID_EDIT && c.result == ui::typing::beyond_limit;
        EXPECT_EQ(max_text_from, edit_refused ? std::vector<ui::Hwnd>{control} : std::vector<ui::Hwnd>{});
    }
    ui::set_message_spy({});
    ui::destroy_window(dlg);

    // A script step that types too much stops the script with a reason.
    auto script = ui::install_user_script("type Name: \"" + std::string(30001, 'x') + "\"\npress OK\n", "long.txt");
    form_dialog form;
    EXPECT_EQ(form.DoModal(), ui::IDCANCEL);
    EXPECT_EQ(form.name, "");
    ASSERT_EQ(script->errors().size(), 1u);
    EXPECT_EQ(script->errors()[0], "long.txt line 1: the text is longer than control 'Name:' takes; nothing was typed");
}

// A handler that throws out of a modal run leaves the dialog manager as the run found it:
// the owner enabled and active, no run counted (so modeless steps play again), and the
// dialog ended and gone, so nothing is left open behind the exception.
TEST_F(DialogTest, ModalRunThatThrowsGivesBackTheOwner) {
    struct throwing : form_dialog {
        void OnOK() override { throw std::runtime_error("the handler failed"); }
    };
    ui::window owner;
    ASSERT_TRUE(create_owner(owner));
    ui::install_user_script("press OK\n");
    throwing dlg;
    // With the owner set, the modal run works against it, and the checks after the throw require
    // it enabled and active again.
    dlg.set_parent(owner.hwnd());
    // Comparing the top-level windows with this snapshot shows the dialog was removed and nothing
    // else was left open.
    const std::vector<ui::Hwnd> before = ui::top_level_windows();
    EXPECT_THROW(dlg.DoModal(), std::runtime_error);
    EXPECT_EQ(ui::modal_depth(), 0);
    EXPECT_TRUE(ui::is_window_enabled(owner.hwnd()));
    EXPECT_EQ(ui::active_window(), owner.hwnd());
    EXPECT_FALSE(ui::is_window(dlg.hwnd()));
    EXPECT_EQ(ui::top_level_windows(), before);

    form_dialog modeless;
    ASSERT_TRUE(modeless.Create(0));
    ui::install_user_script("check 102\n");
    ui::play_modeless_steps();
    EXPECT_EQ(ui::send_message(modeless.GetDlgItem(ID_CHECK), ui::BM_GETCHECK), ui::BST_CHECKED);
    modeless.DestroyWindow();
    owner.DestroyWindow();
}

TEST_F(DialogTest, RadioGroupIsOneTabStopAndArrowsMoveWithinIt) {
    using namespace ui;
    constexpr int ID_EDIT = 201, ID_R1 = 202, ID_R2 = 203, ID_R3 = 204;
    // Radio buttons as dialogs describe them: no tab-stop style of their own.
    dialog_template t;
    t.style = WS_POPUP | WS_CAPTION | DS_SETFONT | WS_VISIBLE;
    t.cx = 200, t.cy = 100;
    t.point_size = 8;
    t.face = "MS Shell Dlg";
    t.items = {
        {"EDIT", "", WS_VISIBLE | WS_TABSTOP | WS_BORDER, 0, 7, 7, 100, 12, ID_EDIT},
        {"BUTTON", "A", WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, 0, 7, 24, 60, 10, ID_R1},
        {"BUTTON", "B", WS_VISIBLE | BS_AUTORADIOBUTTON, 0, 7, 36, 60, 10, ID_R2},
        {"BUTTON", "C", WS_VISIBLE | BS_AUTORADIOBUTTON, 0, 7, 48, 60, 10, ID_R3},
        {"BUTTON", "OK", WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 0, 90, 80, 50, 14, IDOK},
    };
    const std::vector<uint8_t> bytes = build_dialog_template(t);
    const struct {
        const char* what;
        int checked;  // 0: none
        std::vector<std::pair<int, bool>> keys;  // key, shift
        int focus_id;
        int checked_after;
    } cases[] = {
        {"Tab from the edit box reaches the checked button", ID_R2, {{VK_TAB, false}}, ID_R2, ID_R2},
        {"with none checked, the first", 0, {{VK_TAB, false}}, ID_R1, 0},
        {"the group is one stop", ID_R2, {{VK_TAB, false}, {VK_TAB, false}}, IDOK, ID_R2},
        {"back from OK to the checked button", ID_R3, {{VK_TAB, false}, {VK_TAB, false}, {VK_TAB, true}}, ID_R3, ID_R3},
        {"back from OK, none checked: the first", 0, {{VK_TAB, false}, {VK_TAB, false}, {VK_TAB, true}}, ID_R1, 0},
        {"Down checks the next", ID_R1, {{VK_TAB, false}, {VK_DOWN, false}}, ID_R2, ID_R2},
        {"Down from the last wraps to the first", ID_R3, {{VK_TAB, false}, {VK_DOWN, false}}, ID_R1, ID_R1},
        {"Up and Left go back", ID_R3, {{VK_TAB, false}, {VK_UP, false}, {VK_LEFT, false}}, ID_R1, ID_R1},
        {"Shift+Tab from the group goes back to the edit box", ID_R2, {{VK_TAB, false}, {VK_TAB, true}}, ID_EDIT, ID_R2},
    };
    // Each case opens a new dialog with the focus in the edit box, so every key sequence starts
    // one Tab before the group.
    for (const auto& c : cases) {
        const Hwnd dlg = create_dialog_indirect(bytes.data(), bytes.size(), 0);
        ASSERT_TRUE(dlg);
        // The check is set before any key, so Tab lands on the checked button.
        if (c.checked) send_message(dlg_item(dlg, c.checked), BM_SETCHECK, BST_CHECKED);
        set_focus(dlg_item(dlg, ID_EDIT));
        for (const auto& [vk, shift] : c.keys) press_dialog_key(dlg, vk, shift ? with_shift : no_modifier);
        EXPECT_EQ(focus(), dlg_item(dlg, c.focus_id)) << c.what;
        // Every radio is checked in every case, so a check left on the wrong button fails too.
        for (int id : {ID_R1, ID_R2, ID_R3})
            EXPECT_EQ(send_message(dlg_item(dlg, id), BM_GETCHECK), id == c.checked_after ? BST_CHECKED : BST_UNCHECKED)
                << c.what << " " << id;
        destroy_window(dlg);
    }
}

// A wait for the person that is left by an exception (the host's signal, say) ends the
// dialog as Cancel leaves it: nothing of OK's path runs, the dialog is gone, the owner is
// back, and the host's loop hears that the modal runs have ended.
TEST_F(DialogTest, AWaitLeftByAnExceptionEndsTheDialogAsCancel) {
    struct interrupted {};
    struct interrupting_agent : ui::user_agent {
        int ended = 0;
        // Throws as soon as the dialog asks for a step, so the wait for the person ends by
        // exception.
        std::optional<ui::agent_step> next_step(const ui::modal_view&) override { throw interrupted{}; }
        void step_failed(const ui::agent_step&, const std::string&) override {}
        void answered(const ui::modal_view&, const std::string&, bool) override {}
        // Must be called exactly once for the single run that ended.
        void modal_runs_ended() override { ++ended; }
    };
    ui::window owner;
    ASSERT_TRUE(create_owner(owner));
    auto agent = std::make_shared<interrupting_agent>();
    ui::install_user_agent(agent);
    const std::vector<ui::Hwnd> before = ui::top_level_windows();
    form_dialog dlg;
    dlg.set_parent(owner.hwnd());
    // The exception reaches the caller of DoModal with its own type.
    EXPECT_THROW(dlg.DoModal(), interrupted);
    EXPECT_EQ(dlg.keep, -1);  // its values were never taken
    EXPECT_FALSE(ui::is_window(dlg.hwnd()));
    EXPECT_EQ(ui::top_level_windows(), before);
    EXPECT_TRUE(ui::is_window_enabled(owner.hwnd()));
    EXPECT_EQ(ui::modal_depth(), 0);
    EXPECT_EQ(agent->ended, 1);
}
