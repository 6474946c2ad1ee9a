// A person at the keyboard: characters reach an edit one WM_CHAR at a time, and the caret
// keys move through UTF-8 text by whole characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "agent_fixture.h"
#include "platform/win/controls.h"
#include "platform/win/dialogs.h"
#include "platform/win/metrics.h"
#include "platform/win/win_styles.h"

namespace {

// A key press: a character (WM_CHAR) or a key (WM_KEYDOWN), with Shift held or not.
struct key {
    bool character;
    unsigned code;
    bool shift = false;
};

key chr(unsigned code) { return {true, code}; }
key vk(int code, bool shift = false) { return {false, static_cast<unsigned>(code), shift}; }

class EditKeysTest : public agent_test {};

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
    };
    for (const keys_case& c : cases) {
        SCOPED_TRACE(c.name);
        dialog_template t;
        t.style = WS_POPUP | WS_CAPTION | DS_SETFONT | WS_VISIBLE;
        t.cx = 120, t.cy = 40;
        t.title = "Keys";
        t.point_size = 8;
        t.items = {{"EDIT", "old", WS_VISIBLE | WS_BORDER | c.style, 0, 5, 5, 100, 12, 100}};
        std::vector<uint8_t> bytes = build_dialog_template(t);
        Hwnd dlg = create_dialog_indirect(bytes.data(), bytes.size(), 0);
        ASSERT_TRUE(dlg);
        Hwnd edit = dlg_item(dlg, 100);
        if (c.limit) send_message(edit, EM_LIMITTEXT, static_cast<Wparam>(c.limit));
        send_message(edit, EM_SETSEL, 3, 3);
        bool max_text = false;
        set_message_spy([&](Hwnd h, unsigned msg, Wparam w, Lparam) {
            if (h == dlg && msg == WM_COMMAND && high_word(w) == EN_MAXTEXT) max_text = true;
        });
        for (const key& k : c.keys) {
            set_key_down(VK_SHIFT, k.shift);
            send_message(edit, k.character ? WM_CHAR : WM_KEYDOWN, k.code);
        }
        set_key_down(VK_SHIFT, false);
        set_message_spy({});
        EXPECT_EQ(window_text(edit), c.text);
        EXPECT_EQ(max_text, c.max_text);
        destroy_window(dlg);
    }
}

}  // namespace
