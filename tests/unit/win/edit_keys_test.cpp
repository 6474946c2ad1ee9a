// A person at the keyboard: characters reach an edit one WM_CHAR at a time, and the caret
// keys move through UTF-8 text by whole characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edit_dialog_fixture.h"
#include "platform/gfx/utf8_text.h"
#include "platform/win/controls/controls.h"
#include "platform/win/core/clipboard.h"
#include "platform/win/core/metrics.h"
#include "platform/win/core/painting.h"
#include "platform/win/core/scroll_bars.h"
#include "platform/win/dialogs/dialogs.h"
#include "platform/win/win_styles.h"

namespace {

// A key press: a character (WM_CHAR) or a key (WM_KEYDOWN), with Shift and Ctrl held or not.
struct key {
    // True sends code as WM_CHAR, false as WM_KEYDOWN.
    bool character;
    unsigned code;
    bool shift = false, ctrl = false;
};

key chr(unsigned code) { return {true, code}; }
key vk(int code, bool shift = false) { return {false, static_cast<unsigned>(code), shift}; }
// A Ctrl key, with Shift held or not.
key ctrl(int code, bool shift = false) { return {false, static_cast<unsigned>(code), shift, true}; }

class EditKeysTest : public edit_dialog_test {
protected:
    // The edit box holds "old", the caret at its end.
    edit_dialog open_edit(uint32_t style, int limit, int16_t height) {
        const edit_dialog w = open_edit_dialog(style, "old", 100, height);
        // A limit of 0 sends no EM_LIMITTEXT, leaving the edit's own limit.
        if (limit) ui::send_message(w.edit, ui::EM_LIMITTEXT, static_cast<ui::Wparam>(limit));
        // Start and end both 3 put a bare caret after the d of "old".
        ui::send_message(w.edit, ui::EM_SETSEL, 3, 3);
        return w;
    }
};

// Shift and Ctrl are set before each message, so the edit sees that key's modifiers. Both are
// released at the end, so no later test starts with a held key.
void press_keys(ui::Hwnd edit, const std::vector<key>& keys) {
    for (const key& k : keys) {
        ui::set_key_down(ui::VK_SHIFT, k.shift);
        ui::set_key_down(ui::VK_CONTROL, k.ctrl);
        ui::send_message(edit, k.character ? ui::WM_CHAR : ui::WM_KEYDOWN, k.code);
    }
    ui::set_key_down(ui::VK_SHIFT, false);
    ui::set_key_down(ui::VK_CONTROL, false);
}

// Characters typed one by one.
std::vector<key> typed(const std::string& text) {
    // One WM_CHAR for each code point, so a multi-byte letter arrives as a single character, as
    // from a keyboard.
    std::vector<key> keys;
    for (char32_t c : gfx::code_points(text)) keys.push_back(chr(static_cast<unsigned>(c)));
    return keys;
}

// a is taken by value, so joining two key lists leaves the caller's vectors as they were.
std::vector<key> operator+(std::vector<key> a, const std::vector<key>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(EditKeysTest, KeysChangeTheTextAtTheCaret) {
    using namespace ui;
    struct keys_case {
        const char* name;
        uint32_t style;
        int limit;
        std::vector<key> keys;
        const char* text;
        bool max_text;
    };
    // Traced for "left and right step over a two-byte letter": after "old" and the letter the
    // caret is at byte 5. One Left steps over both bytes of the letter to byte 3, and a second
    // Left goes to byte 2. '-' gives "ol-d" and the letter. Two Rights pass d and the whole
    // letter, and '+' lands at the end. In "the limit refuses a character", "old" plus 'a' reaches
    // the limit of 4, so 'b' is refused and EN_MAXTEXT is sent.
    const keys_case cases[] = {
        {"characters, one at a time", 0, 0, {chr('a'), chr('b'), chr(0xEB), chr(0x20AC)}, "old" "ab\xC3\xAB\xE2\x82\xAC", false},
        {"backspace takes a whole character", 0, 0, {chr(0xEB), chr(VK_BACK), chr('x')}, "oldx", false},
        {"left and right step over a two-byte letter", 0, 0,
         {chr(0xEB), vk(VK_LEFT), vk(VK_LEFT), chr('-'), vk(VK_RIGHT), vk(VK_RIGHT), chr('+')}, "ol-d\xC3\xAB+", false},
        {"home, end and delete", 0, 0, {vk(VK_HOME), vk(VK_DELETE), vk(VK_END), chr('!')}, "ld!", false},
        {"shift extends the selection that a character replaces", 0, 0, {vk(VK_HOME), vk(VK_RIGHT, true), vk(VK_RIGHT, true), chr('Z')},
         "Zd", false},
        {"control characters are not text", 0, 0, {chr('\t'), chr('\r'), chr(27)}, "old", false},
        {"a multi-line edit takes a line end", ES_MULTILINE, 0, {chr('\r'), chr('x')}, "old\r\nx", false},
        {"digits only", ES_NUMBER, 0, {chr('4'), chr('a'), chr('2')}, "old42", false},
        {"upper case", ES_UPPERCASE, 0, {chr('q')}, "oldQ", false},
        {"the limit refuses a character", 0, 4, {chr('a'), chr('b')}, "olda", true},
        {"read-only takes nothing", ES_READONLY, 0, {chr('a'), chr(VK_BACK), vk(VK_DELETE)}, "old", false},
        {"backspace takes the selection", 0, 0, {vk(VK_HOME), vk(VK_RIGHT, true), vk(VK_RIGHT, true), chr(VK_BACK)}, "d", false},
        {"delete takes the selection", 0, 0, {vk(VK_LEFT, true), vk(VK_LEFT, true), vk(VK_DELETE)}, "o", false},
        {"ctrl+left steps back to word starts", 0, 0, typed(" two  three") + std::vector{ctrl(VK_LEFT), ctrl(VK_LEFT), chr('-')},
         "old -two  three", false},
        {"ctrl+right steps to the next word, a sign a word of its own", 0, 0,
         typed(" a.b") + std::vector{vk(VK_HOME), ctrl(VK_RIGHT), ctrl(VK_RIGHT), ctrl(VK_RIGHT), chr('+')}, "old a.+b", false},
        {"ctrl+shift+left selects the word before", 0, 0, typed(" two") + std::vector{ctrl(VK_LEFT, true), vk(VK_DELETE)}, "old ",
         false},
        {"words of letters outside ASCII", 0, 0, typed(" Gr\xC3\xBC\xC3\x9F" "e x") + std::vector{ctrl(VK_LEFT), ctrl(VK_LEFT), chr('>')},
         "old >Gr\xC3\xBC\xC3\x9F" "e x", false},
        {"home and end go to the ends of the row", ES_MULTILINE, 0,
         typed("\rnext") + std::vector{vk(VK_HOME), chr('>'), vk(VK_UP), vk(VK_END), chr('!')}, "old!\r\n>next", false},
        {"ctrl+home and ctrl+end go to the text's ends", ES_MULTILINE, 0,
         typed("\rnext") + std::vector{ctrl(VK_HOME), chr('<'), ctrl(VK_END), chr('>')}, "<old\r\nnext>", false},
        {"shift+home selects to the row's start", ES_MULTILINE, 0, typed("\rnext") + std::vector{vk(VK_HOME, true), chr('X')},
         "old\r\nX", false},
        {"ctrl+right stops at a line's end and at the next line's start", ES_MULTILINE, 0,
         typed("\rnext") + std::vector{ctrl(VK_HOME), ctrl(VK_RIGHT), chr('1'), ctrl(VK_RIGHT), chr('2')}, "old1\r\n2next", false},
        {"ctrl+left from a line's start goes to the end of the line above", ES_MULTILINE, 0,
         typed("\rnext") + std::vector{vk(VK_HOME), ctrl(VK_LEFT), chr('|')}, "old|\r\nnext", false},
        {"ctrl+z takes back the characters typed one after another", 0, 0, typed("ab") + std::vector{chr(0x1A)}, "old", false},
        {"backspace goes on with the typing", 0, 0, typed("ab") + std::vector{chr(VK_BACK), chr('c'), chr(0x1A)}, "old",
         false},
        {"ctrl+z again does the change once more", 0, 0, typed("ab") + std::vector{chr(0x1A), chr(0x1A), chr('!')}, "oldab!",
         false},
        {"a caret move starts another change", 0, 0, typed("ab") + std::vector{vk(VK_LEFT), chr('c'), chr(0x1A)}, "oldab",
         false},
        {"delete is a change of its own", 0, 0, typed("ab") + std::vector{vk(VK_HOME), vk(VK_DELETE), chr(0x1A)}, "oldab",
         false},
        {"the text the program set is not taken back", 0, 0, {chr(0x1A)}, "old", false},
    };
    for (const keys_case& c : cases) {
        SCOPED_TRACE(c.name);
        // Height 12 gives a box of one row.
        const auto [dlg, edit] = open_edit(c.style, c.limit, 12);
        ASSERT_TRUE(dlg);
        bool max_text = false;
        // EN_MAXTEXT reaches the dialog as a WM_COMMAND whose high word holds the notice code.
        set_message_spy([&](Hwnd h, unsigned msg, Wparam w, Lparam) {
            if (h == dlg && msg == WM_COMMAND && high_word(w) == EN_MAXTEXT) max_text = true;
        });
        press_keys(edit, c.keys);
        // The spy holds max_text by reference, so it is removed before that local goes out of
        // scope.
        set_message_spy({});
        EXPECT_EQ(window_text(edit), c.text);
        EXPECT_EQ(max_text, c.max_text);
        // Each case gets its own dialog, so text, undo and selection never carry over.
        destroy_window(dlg);
    }
}

// Ctrl+A, Ctrl+C, Ctrl+X, Ctrl+V and Ctrl+Z reach an edit as the control characters 1, 3,
// 24, 22 and 26: select all, copy, cut, paste through the clipboard that other programs
// share, and undo.
TEST_F(EditKeysTest, CtrlKeysSelectAllCopyCutAndPaste) {
    using namespace ui;
    // Ctrl+Z, 0x1A, is written inline in the cases.
    constexpr unsigned ctrl_a = 0x01, ctrl_c = 0x03, ctrl_v = 0x16, ctrl_x = 0x18;
    struct clipboard_case {
        const char* name;
        uint32_t style;
        int limit;
        const char* clipboard_before;
        std::vector<key> keys;
        const char* text;
        const char* clipboard_after;
        int changes;  // EN_CHANGE notices
        bool max_text;
    };
    // In "what passes the limit", "old" is 3 bytes and each pasted letter 2, so one letter brings
    // the text to 5 and a second would pass 6. Only one goes in, and EN_MAXTEXT is sent. In
    // "ctrl+z takes back a paste", the paste and the undo each send one EN_CHANGE, giving 2.
    const clipboard_case cases[] = {
        {"select all and copy", 0, 0, "zz", {chr(ctrl_a), chr(ctrl_c)}, "old", "old", 0, false},
        {"cut the selection", 0, 0, "zz", {vk(VK_HOME), vk(VK_RIGHT, true), vk(VK_RIGHT, true), chr(ctrl_x)}, "d", "ol", 1, false},
        {"copy without a selection keeps the clipboard", 0, 0, "zz", {chr(ctrl_c), chr(ctrl_x)}, "old", "zz", 0, false},
        {"paste at the caret", 0, 0, "new", {chr(ctrl_v)}, "oldnew", "new", 1, false},
        {"paste over everything", 0, 0, "new", {chr(ctrl_a), chr(ctrl_v)}, "new", "new", 1, false},
        {"a single-line box pastes up to the first line end", 0, 0, "ab\r\ncd", {chr(ctrl_v)}, "oldab", "ab\r\ncd", 1, false},
        {"a multi-line box pastes every line, with CR LF", ES_MULTILINE, 0, "ab\ncd\r\nef", {chr(ctrl_v)},
         "oldab\r\ncd\r\nef", "ab\ncd\r\nef", 1, false},
        {"read-only copies but neither cuts nor pastes", ES_READONLY, 0, "zz", {chr(ctrl_a), chr(ctrl_c), chr(ctrl_x), chr(ctrl_v)},
         "old", "old", 0, false},
        {"a password is never copied", ES_PASSWORD, 0, "zz", {chr(ctrl_a), chr(ctrl_c), chr(ctrl_x)}, "old", "zz", 0, false},
        {"what passes the limit stays out, by whole characters", 0, 6, "\xC3\xAB\xC3\xAB", {chr(ctrl_v)}, "old\xC3\xAB",
         "\xC3\xAB\xC3\xAB", 1, true},
        {"digits only pastes the digits", ES_NUMBER, 0, "a1b2", {chr(ctrl_v)}, "old12", "a1b2", 1, false},
        {"ctrl+z takes back a paste", 0, 0, "new", {chr(ctrl_v), chr(0x1A)}, "old", "new", 2, false},
        {"read-only takes nothing back", ES_READONLY, 0, "zz", {chr(ctrl_v), chr(0x1A)}, "old", "zz", 0, false},
    };
    for (const clipboard_case& c : cases) {
        SCOPED_TRACE(c.name);
        // Height 40 leaves room for the rows of the multi-line cases.
        const auto [dlg, edit] = open_edit(c.style, c.limit, 40);
        ASSERT_TRUE(dlg);
        // The clipboard is shared with other programs, so each case sets its own starting content
        // and fails at once if it cannot.
        ASSERT_TRUE(set_clipboard_text(c.clipboard_before));
        int changes = 0;
        bool max_text = false;
        set_message_spy([&](Hwnd h, unsigned msg, Wparam w, Lparam) {
            if (h != dlg || msg != WM_COMMAND) return;
            if (high_word(w) == EN_CHANGE) ++changes;
            if (high_word(w) == EN_MAXTEXT) max_text = true;
        });
        press_keys(edit, c.keys);
        set_message_spy({});
        EXPECT_EQ(window_text(edit), c.text);
        EXPECT_EQ(clipboard_text().value_or("<none>"), c.clipboard_after);
        EXPECT_EQ(changes, c.changes);
        EXPECT_EQ(max_text, c.max_text);
        destroy_window(dlg);
    }
}

// What a person sees of the selection: the highlight behind the selected characters while
// the edit has the focus, and always with ES_NOHIDESEL; a far selection scrolled to.
class EditSelectionTest : public edit_dialog_test {
protected:
    // Width 120. The default height of 12 gives a single row.
    edit_dialog make(uint32_t style, const std::string& text, int16_t height = 12) {
        return open_edit_dialog(style, text, 120, height);
    }
    // The rows of the edit's picture that show the highlight.
    static std::vector<int> highlighted_rows(ui::Hwnd edit) {
        const gfx::raster picture = ui::render_window(edit);
        std::vector<int> rows;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                const uint8_t* p = picture.at(x, y);
                if (gfx::rgb(p[2], p[1], p[0]) != ui::sys_color(ui::COLOR_HIGHLIGHT)) continue;
                rows.push_back(y);
                break;
            }
        return rows;
    }
};

TEST_F(EditSelectionTest, TheSelectionShowsWhereAPersonLooksForIt) {
    using namespace ui;
    struct selection_case {
        const char* name;
        uint32_t style;
        bool focused;
        // Only Shift is applied and only WM_KEYDOWN is sent, so these lists hold caret keys with
        // or without Shift.
        std::vector<key> keys;  // from the caret after the second character
        bool shows;
    };
    const selection_case cases[] = {
        {"shift and arrows select", 0, true, {vk(VK_RIGHT, true), vk(VK_RIGHT, true)}, true},
        {"no selection, no highlight", 0, true, {vk(VK_RIGHT)}, false},
        {"hidden without the focus", 0, false, {vk(VK_RIGHT, true), vk(VK_RIGHT, true)}, false},
        {"kept visible without the focus", ES_NOHIDESEL, false, {vk(VK_RIGHT, true), vk(VK_RIGHT, true)}, true},
        {"a password's marks", ES_PASSWORD, true, {vk(VK_END, true)}, true},
        {"a multi-line edit", ES_MULTILINE, true, {vk(VK_LEFT, true)}, true},
    };
    for (const selection_case& c : cases) {
        SCOPED_TRACE(c.name);
        const edit_dialog w = make(c.style, "selection");
        set_focus(w.edit);
        // A bare caret after "se", from which each case's keys start.
        send_message(w.edit, EM_SETSEL, 2, 2);
        for (const key& k : c.keys) {
            set_key_down(VK_SHIFT, k.shift);
            send_message(w.edit, WM_KEYDOWN, k.code);
        }
        set_key_down(VK_SHIFT, false);
        // The focus moves to the button (id 101), so the unfocused cases are drawn without the
        // edit holding the focus.
        if (!c.focused) set_focus(dlg_item(w.dlg, 101));
        EXPECT_EQ(!highlighted_rows(w.edit).empty(), c.shows);
        destroy_window(w.dlg);
    }
}

TEST_F(EditSelectionTest, AFarSelectionIsScrolledIntoSight) {
    using namespace ui;
    std::string text;
    // 300 numbered lines, each ending in CR LF.
    for (int i = 0; i < 300; ++i) text += "line " + std::to_string(i) + "\r\n";
    const edit_dialog w = make(ES_MULTILINE | ES_NOHIDESEL | WS_VSCROLL, text, 60);
    EXPECT_TRUE(highlighted_rows(w.edit).empty());
    const size_t at = text.find("line 250");
    send_message(w.edit, EM_SETSEL, at, static_cast<Lparam>(at + 8));
    EXPECT_TRUE(highlighted_rows(w.edit).empty()) << "the hit is below the rows that show";
    send_message(w.edit, EM_SCROLLCARET);
    const SCROLLINFO bar = scroll_info(w.edit, SB_VERT);
    EXPECT_LE(bar.nPos, 250);
    EXPECT_GT(bar.nPos + static_cast<int>(bar.nPage), 250);
    // 300 line ends make rows 0 to 300, the last one empty, so the range ends at 300.
    EXPECT_EQ(bar.nMax, 300);
    EXPECT_FALSE(highlighted_rows(w.edit).empty());
    // Back to the top: the caret at the text's start scrolls up to it.
    send_message(w.edit, EM_SETSEL, 0, 0);
    send_message(w.edit, EM_SCROLLCARET);
    EXPECT_EQ(scroll_info(w.edit, SB_VERT).nPos, 0);
    send_message(w.edit, WM_VSCROLL, SB_PAGEDOWN);
    // One page down from the top moves by nPage rows. bar was read earlier, but the page size is
    // the same.
    EXPECT_EQ(scroll_info(w.edit, SB_VERT).nPos, static_cast<int>(bar.nPage));
    destroy_window(w.dlg);
}

// A single line that scrolls sideways: every character typed past the box's right edge
// shows, and Home brings back the text's start as it looked before.
TEST_F(EditSelectionTest, TypingPastTheRightEdgeKeepsTheCaretInSight) {
    using namespace ui;
    const edit_dialog w = make(ES_AUTOHSCROLL, "");
    set_focus(w.edit);
    std::string typed;
    // The picture of the empty box, against which the first character is compared.
    std::vector<uint8_t> before = render_window(w.edit).pixels;
    for (int i = 0; i < 80; ++i) {
        const char c = static_cast<char>('a' + i % 26);
        typed += c;
        send_message(w.edit, WM_CHAR, static_cast<Wparam>(c));
        const std::vector<uint8_t> now = render_window(w.edit).pixels;
        // A character past the right edge changes the picture only if the box scrolls sideways to
        // show it.
        EXPECT_NE(now, before) << "character " << i << " does not show";
        before = now;
    }
    ASSERT_EQ(window_text(w.edit), typed);
    send_message(w.edit, WM_KEYDOWN, VK_HOME);
    // The focus moves away so that, like the fresh box, this box is drawn without the focus.
    set_focus(dlg_item(w.dlg, 101));
    // A second box set to the same text and never scrolled: the picture Home should bring back.
    const edit_dialog fresh = make(ES_AUTOHSCROLL, typed);
    EXPECT_EQ(render_window(w.edit).pixels, render_window(fresh.edit).pixels);
    destroy_window(fresh.dlg);
    destroy_window(w.dlg);
}

// The caret keys of a multi-line edit walk rows and pages, keep the caret as far across
// as its new row lets it, and scroll the least that keeps its row in sight.
TEST_F(EditSelectionTest, CaretKeysWalkRowsAndKeepTheCaretInSight) {
    using namespace ui;
    std::string text = "a long first line\r\nab\r\n";
    // Lines from 2 on are named by their row index: row 0 is the long line, row 1 is "ab", and row
    // n is "line n".
    for (int i = 2; i < 100; ++i) text += "line " + std::to_string(i) + "\r\n";
    const edit_dialog w = make(ES_MULTILINE | ES_AUTOHSCROLL | WS_VSCROLL, text, 60);
    set_focus(w.edit);
    // nPage is the number of rows in sight. The row-scrolling cases need more than three.
    const int page = static_cast<int>(scroll_info(w.edit, SB_VERT).nPage);
    ASSERT_GT(page, 3);
    // The byte offset of a column in row n, for n of 2 or more.
    auto line_at = [&](int n, size_t column) { return static_cast<int>(text.find("line " + std::to_string(n)) + column); };
    const struct {
        const char* name;
        int caret;
        std::vector<int> keys;
        int expected_caret, expected_top;
    } cases[] = {
        {"down to a shorter row ends at its end", 8, {VK_DOWN}, static_cast<int>(text.find("ab") + 2), 0},
        {"up and down keep the place across", line_at(2, 3), {VK_DOWN, VK_DOWN, VK_UP}, line_at(3, 3), 0},
        {"up on the first row stays on it", 4, {VK_UP}, 4, 0},
        {"down past the last row in sight scrolls a row", line_at(page - 1, 2), {VK_DOWN, VK_DOWN}, line_at(page + 1, 2), 2},
        {"a page down", line_at(10, 0), {VK_NEXT}, line_at(10 + page, 0), 11},
        {"a page up from there", line_at(10 + page, 0), {VK_PRIOR}, line_at(10, 0), 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts scrolled to the top. The caret is then set and scrolled to, so the view
        // before the keys is the one that shows the caret.
        send_message(w.edit, WM_VSCROLL, SB_TOP);
        send_message(w.edit, EM_SETSEL, static_cast<Wparam>(c.caret), c.caret);
        send_message(w.edit, EM_SCROLLCARET);
        for (int vk : c.keys) send_message(w.edit, WM_KEYDOWN, static_cast<Wparam>(vk));
        uint32_t start = 0, end = 0;
        // EM_GETSEL writes the selection's start and end through the two pointers.
        send_message(w.edit, EM_GETSEL, reinterpret_cast<Wparam>(&start), reinterpret_cast<Lparam>(&end));
        EXPECT_EQ(static_cast<int>(end), c.expected_caret);
        // Plain caret keys leave no selection, so start equals end.
        EXPECT_EQ(start, end);
        EXPECT_EQ(scroll_info(w.edit, SB_VERT).nPos, c.expected_top);
    }
    destroy_window(w.dlg);
}

}  // namespace
