// Tests of combo boxes as a person uses them: a fresh layer with one dialog made of the
// items a test names, the notification codes that reach the dialog written down in `notes`.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/agent/user_agent.h"
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog_template.h"
#include "platform/win/dialogs/dialogs.h"
#include "platform/win/state_reset.h"
#include "platform/win/win_styles.h"

// Fixture whose open() builds the dialog; box, add, current and dropped each act on a control that
// dlg_item finds by its id.
class combo_dialog_test : public ::testing::Test {
protected:
    // Resets the layer and silences agent output before building; the built template stays in
    // `bytes`, and `dlg` must be non-zero or the test stops here.
    void open(const char* title, std::vector<ui::dialog_item_template> items) {
        ui::reset();
        ui::set_agent_output([](const std::string&) {});
        ui::dialog_template t;
        t.style = ui::WS_POPUP | ui::WS_CAPTION | ui::DS_SETFONT | ui::WS_VISIBLE;
        t.x = 20, t.y = 20, t.cx = 200, t.cy = 100;
        t.title = title;
        t.point_size = 8;
        t.items = std::move(items);
        bytes = ui::build_dialog_template(t);
        dlg = ui::create_dialog_indirect(bytes.data(), bytes.size(), 0);
        ASSERT_TRUE(dlg);
        // Set only after the dialog exists, so only later WM_COMMAND messages to the dialog itself
        // are noted, each as the high word of wparam, which is the notification code.
        ui::set_message_spy([this](ui::Hwnd h, unsigned msg, ui::Wparam w, ui::Lparam) {
            if (h == dlg && msg == ui::WM_COMMAND) notes.push_back(ui::high_word(w));
        });
    }
    void TearDown() override {
        // Cleared before the reset so no spy holding `this` is left installed.
        ui::set_message_spy({});
        ui::reset();
    }

    ui::Hwnd box(int id) const { return ui::dlg_item(dlg, id); }
    void add(int id, const std::string& entry) const {
        ui::send_message(box(id), ui::CB_ADDSTRING, 0, reinterpret_cast<ui::Lparam>(entry.c_str()));
    }
    int current(int id) const { return static_cast<int>(ui::send_message(box(id), ui::CB_GETCURSEL)); }
    bool dropped(int id) const { return ui::send_message(box(id), ui::CB_GETDROPPEDSTATE) != 0; }

    std::vector<uint8_t> bytes;
    ui::Hwnd dlg = 0;
    std::vector<unsigned> notes;
};
