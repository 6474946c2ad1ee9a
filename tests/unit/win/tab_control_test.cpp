// The tab control's headers: where each stands after headers come and go and after the
// font changes, as a click and a picture find them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "agent_fixture.h"
#include "platform/win/controls/controls.h"
#include "platform/win/core/fonts.h"
#include "platform/win/win_styles.h"

namespace {

class tab_headers : public agent_test {
protected:
    ui::Hwnd make_tabs() {
        ui::create_params p;
        p.class_name = "#32770";
        p.style = ui::WS_VISIBLE | ui::WS_POPUP;
        p.rect = {0, 0, 600, 200};
        parent = ui::create_window(p);
        p.class_name = ui::TAB_CLASS;
        p.style = ui::WS_CHILD | ui::WS_VISIBLE;
        p.rect = {0, 0, 580, 150};
        p.parent = parent;
        p.id = 10;
        return ui::create_window(p);
    }
    void insert(ui::Hwnd tabs, int at, const char* text) {
        ui::TCITEM item;
        item.text = text;
        ui::send_message(tabs, ui::TCM_INSERTITEMA, static_cast<ui::Wparam>(at), reinterpret_cast<ui::Lparam>(&item));
    }
    ui::Rect header(ui::Hwnd tabs, int index) {
        ui::Rect r;
        EXPECT_TRUE(ui::send_message(tabs, ui::TCM_GETITEMRECT, static_cast<ui::Wparam>(index), reinterpret_cast<ui::Lparam>(&r)));
        return r;
    }
    // Each header starts where the one before it ends, as wide as its own label.
    void expect_side_by_side(ui::Hwnd tabs, const std::vector<std::string>& labels) {
        const int count = static_cast<int>(ui::send_message(tabs, ui::TCM_GETITEMCOUNT));
        ASSERT_EQ(count, static_cast<int>(labels.size()));
        const ui::Hfont font = static_cast<ui::Hfont>(ui::send_message(tabs, ui::WM_GETFONT));
        for (int i = 0; i < count; ++i) {
            const ui::Rect r = header(tabs, i);
            if (i > 0) {
                EXPECT_EQ(r.left, header(tabs, i - 1).right) << labels[static_cast<size_t>(i)];
            }
            EXPECT_EQ(r.width(), ui::measure_text(font, labels[static_cast<size_t>(i)]).cx + 12) << labels[static_cast<size_t>(i)];
        }
    }

    ui::Hwnd parent = 0;
};

TEST_F(tab_headers, headers_follow_every_change_of_labels_and_font) {
    const ui::Hwnd tabs = make_tabs();
    insert(tabs, 0, "General");
    insert(tabs, 1, "Size");
    expect_side_by_side(tabs, {"General", "Size"});
    // A header put in front moves the others right; one taken away moves them back.
    insert(tabs, 0, "A much longer first label");
    expect_side_by_side(tabs, {"A much longer first label", "General", "Size"});
    ui::send_message(tabs, ui::TCM_DELETEITEM, 1);
    expect_side_by_side(tabs, {"A much longer first label", "Size"});
    const int narrow = header(tabs, 1).left;
    ui::send_message(tabs, ui::WM_SETFONT, ui::create_point_font("MS Shell Dlg", 20));
    expect_side_by_side(tabs, {"A much longer first label", "Size"});
    EXPECT_GT(header(tabs, 1).left, narrow);
    // A click finds the header where it is drawn now.
    const ui::Rect size = header(tabs, 1);
    ui::send_message(tabs, ui::WM_LBUTTONDOWN, ui::MK_LBUTTON, ui::make_lparam(size.left + 2, size.top + 2));
    EXPECT_EQ(ui::send_message(tabs, ui::TCM_GETCURSEL), 1);
}

}  // namespace
