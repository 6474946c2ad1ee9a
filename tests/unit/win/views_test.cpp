// The list view, tree view, date-time picker and html view of the window layer, as a
// dialog's steps and report meet them.
#include <gtest/gtest.h>

#include "agent_fixture.h"
#include "platform/win/date_time_picker.h"
#include "platform/win/dialog_player.h"
#include "platform/win/html_view.h"
#include "platform/win/list_view.h"
#include "platform/win/timers.h"
#include "platform/win/tree_view.h"
#include "platform/win/user_script.h"
#include "platform/win/win_styles.h"

namespace {

class views_test : public agent_test {
protected:
    ui::Hwnd make(const char* class_name, uint32_t style, int id) {
        if (!parent) {
            ui::create_params p;
            p.class_name = "#32770";
            p.style = ui::WS_VISIBLE | ui::WS_POPUP;
            p.rect = {0, 0, 500, 400};
            parent = ui::create_window(p);
        }
        ui::create_params p;
        p.class_name = class_name;
        p.style = ui::WS_CHILD | ui::WS_VISIBLE | style;
        p.rect = {10, 10, 300, 200};
        p.parent = parent;
        p.id = id;
        return ui::create_window(p);
    }
    std::string play(const std::string& line) {
        return ui::play_dialog_step(parent, ui::parse_user_script(line, "test").at(0));
    }

    ui::Hwnd parent = 0;
};

TEST_F(views_test, a_refused_selection_change_keeps_the_tree_selection) {
    const ui::Hwnd tree = make(ui::TREEVIEW_CLASS, ui::TVS_LINESATROOT, 10);
    ASSERT_EQ(play("add 10 \"Wood > Oak\""), "");
    ASSERT_EQ(play("add 10 Metal"), "");
    ASSERT_EQ(play("select 10 \"Wood > Oak\""), "");
    const ui::Htreeitem oak = ui::send_message(tree, ui::TVM_GETNEXTITEM, ui::TVGN_CARET, 0);
    ASSERT_NE(oak, 0);
    // A parent that answers TVN_SELCHANGING with 1 refuses every change.
    struct refusing : ui::window_handler {
        ui::Lresult window_proc(ui::Hwnd h, unsigned msg, ui::Wparam w, ui::Lparam l) override {
            if (msg == ui::WM_NOTIFY && reinterpret_cast<const ui::NMHDR*>(l)->code == ui::TVN_SELCHANGINGA) return 1;
            return ui::def_window_proc(h, msg, w, l);
        }
    } handler;
    ui::attach_handler(parent, &handler);
    EXPECT_EQ(play("select 10 Metal"), "");
    EXPECT_EQ(ui::send_message(tree, ui::TVM_GETNEXTITEM, ui::TVGN_CARET, 0), oak);
    ui::attach_handler(parent, nullptr);
    EXPECT_EQ(play("select 10 nowhere"), "control 10 has no node 'nowhere'");
    EXPECT_EQ(play("select 10 Metal"), "");
    EXPECT_NE(ui::dialog_view(parent).text.find("tree: Wood (Oak), Metal*"), std::string::npos)
        << ui::dialog_view(parent).text;
}

TEST_F(views_test, pickers_start_at_the_layers_local_time_and_show_it_by_style) {
    ui::set_local_time({.wYear = 2026, .wMonth = 12, .wDay = 14, .wHour = 14, .wMinute = 5, .wSecond = 9});
    ui::advance_clock(60000);
    const struct {
        uint32_t style;
        const char* text;
    } cases[] = {
        {ui::DTS_LONGDATEFORMAT, "Monday, December 14, 2026"},
        {ui::DTS_TIMEFORMAT, "2:06:09 PM"},
        {ui::DTS_SHORTDATEFORMAT, "12/14/2026"},
    };
    int id = 20;
    for (const auto& c : cases) {
        const ui::Hwnd picker = make(ui::DATETIMEPICK_CLASS, c.style, id++);
        EXPECT_EQ(ui::date_time_text(picker), c.text);
    }
    ui::advance_clock(3600000);
    EXPECT_EQ(ui::local_time().wHour, 15);
    ui::set_local_time({.wYear = 2024, .wMonth = 2, .wDay = 29});
    const ui::Hwnd late = make(ui::DATETIMEPICK_CLASS, ui::DTS_TIMEFORMAT, 30);
    EXPECT_EQ(ui::date_time_text(late), "12:00:00 AM");
    const ui::Hwnd leap = make(ui::DATETIMEPICK_CLASS, ui::DTS_LONGDATEFORMAT, 31);
    EXPECT_EQ(ui::date_time_text(leap), "Thursday, February 29, 2024");
    const std::string report = ui::dialog_view(parent).text;
    EXPECT_NE(report.find("date: Thursday, February 29, 2024"), std::string::npos) << report;
    EXPECT_NE(report.find("time: 12:00:00 AM"), std::string::npos) << report;
}

TEST_F(views_test, an_html_view_reads_as_its_text) {
    const struct {
        const char* html;
        const char* text;
    } cases[] = {
        {"<html><body><h1>Title</h1><p>One &amp; two</p></body></html>", "Title\nOne & two"},
        {"a<br>b &lt;c&gt;", "a\nb <c>"},
        {"<style>p { color: red }</style>plain\n  text", "plain text"},
        {"&unknown; stays", "&unknown; stays"},
    };
    const ui::Hwnd view = make(ui::HTMLVIEW_CLASS, 0, 40);
    for (const auto& c : cases) {
        EXPECT_EQ(ui::html_plain_text(c.html), c.text) << c.html;
        ASSERT_TRUE(ui::set_document_html(view, c.html));
        EXPECT_EQ(ui::document_html(view), c.html);
    }
    EXPECT_FALSE(ui::set_document_html(parent, "<p>x</p>"));
}

}  // namespace
