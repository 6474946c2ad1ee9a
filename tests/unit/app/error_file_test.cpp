#include <gtest/gtest.h>

#include "foundation/ui/bws_support_files.h"
#include "platform/win/agent/user_agent.h"
#include "platform/win/dialogs/message_box.h"
#include "platform/win/state_reset.h"

// The error list is never started, so the command that shows it only ever says so.
TEST(ErrorFile, ShowErrorFileAnswersThatNoneWasSaved) {
    ui::reset();
    ui::set_agent_output([](const std::string&) {});
    EXPECT_FALSE(show_error_file(true));
    EXPECT_TRUE(ui::shown_message_boxes().empty());

    EXPECT_FALSE(show_error_file(false));
    ASSERT_EQ(ui::shown_message_boxes().size(), 1u);
    const ui::message_box_record& box = ui::shown_message_boxes()[0];
    EXPECT_EQ(box.text, "No error file saved");
    EXPECT_EQ(box.caption, "");
    EXPECT_TRUE(box.system_modal);
    ui::set_agent_output({});
    ui::reset();
}
