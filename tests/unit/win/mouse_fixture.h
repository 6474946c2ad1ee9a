// Tests of the person's mouse on the layer's windows: a fresh layer with one visible dialog
// window at (100, 100)-(500, 400), children made in it, and every message delivered
// written down in `seen`.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/win/core/standard_classes.h"
#include "platform/win/state_reset.h"
#include "platform/win/win_styles.h"

struct delivered {
    ui::Hwnd hwnd;
    unsigned msg;
    ui::Wparam w;
    ui::Lparam l;
};

class mouse_window_test : public ::testing::Test {
public:
    void SetUp() override {
        ui::reset();
        top = make({ui::DIALOG_CLASS, "Mouse", ui::WS_POPUP | ui::WS_VISIBLE | ui::WS_CAPTION | ui::WS_SYSMENU, 0,
                    {100, 100, 500, 400}});
        ui::set_message_spy([this](ui::Hwnd h, unsigned m, ui::Wparam w, ui::Lparam l) { seen.push_back({h, m, w, l}); });
    }
    void TearDown() override {
        ui::set_message_spy(nullptr);
        ui::reset();
    }

    static ui::Hwnd make(const ui::create_params& p) {
        const ui::Hwnd h = ui::create_window(p);
        EXPECT_NE(h, 0u);
        return h;
    }
    ui::Hwnd child(const char* cls, ui::Rect r, uint32_t style = 0, int id = 0) {
        ui::create_params p;
        p.class_name = cls;
        p.style = ui::WS_CHILD | ui::WS_VISIBLE | style;
        p.rect = r;
        p.parent = top;
        p.id = id;
        return make(p);
    }
    ui::Point in(ui::Hwnd h, ui::Point client) const { return ui::client_to_screen(h, client); }

    ui::Hwnd top = 0;
    std::vector<delivered> seen;
};
