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

// Narrowing to three bytes a pixel keeps every pixel's first three bytes, in rows of every
// width (the pixels go four at a time, then one by one), and pads each row to four bytes.
TEST(PixelBuffer, DroppingTheFourthBytesKeepsEveryPixel) {
    for (int width = 1; width <= 9; ++width) {
        gfx::pixel_buffer pixels;
        std::string error;
        ASSERT_TRUE(pixels.allocate(width, 3, 4, error)) << error;
        auto byte_of = [](int x, int y, int c) { return static_cast<uint8_t>(x * 16 + y * 64 + c); };
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < width; ++x)
                for (int c = 0; c < 4; ++c) pixels.top_row(y)[x * 4 + c] = byte_of(x, y, c);
        ASSERT_TRUE(pixels.drop_fourth_bytes());
        EXPECT_EQ(pixels.pixel_bytes(), 3);
        EXPECT_EQ(pixels.stride(), static_cast<size_t>((width * 3 + 3) / 4 * 4));
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < width; ++x)
                for (int c = 0; c < 3; ++c) EXPECT_EQ(pixels.top_row(y)[x * 3 + c], byte_of(x, y, c)) << width << " " << x << " " << y;
    }
}
