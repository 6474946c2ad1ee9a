#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/gfx/pixel_buffer.h"

namespace {

// In a child of its own, as the setting is the process's: a process that refuses huge
// pages wholesale (as Ruby does) is given a large picture. Exits 0 when the picture's rows
// hold what was written and the process still refuses huge pages, at least for the memory
// that did not ask for them; 1 when the picture failed, 2 when the refusal was lifted.
int large_picture_in_a_process_that_refuses_huge_pages() {
    if (prctl(PR_SET_THP_DISABLE, 1, 0, 0, 0) != 0) return 0;  // nothing to keep
    gfx::pixel_buffer pixels;
    std::string error;
    if (!pixels.allocate(4096, 4096, 4, error)) return 1;
    for (int y = 0; y < pixels.height(); ++y) pixels.top_row(y)[5] = static_cast<uint8_t>(y);
    for (int y = 0; y < pixels.height(); ++y)
        if (pixels.top_row(y)[5] != static_cast<uint8_t>(y)) return 1;
    return prctl(PR_GET_THP_DISABLE, 0, 0, 0, 0) == 0 ? 2 : 0;
}

}  // namespace

TEST(PixelBuffer, LargePicturesLeaveTheProcessRefusingHugePagesElsewhere) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(large_picture_in_a_process_that_refuses_huge_pages());
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
