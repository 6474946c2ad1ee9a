/*
 * Unit tests for cl_fast_image that pin its behaviour on concrete pixels. An empty image refuses
 * every operation, and row 0 is the top row even though memory runs bottom-up. Out-of-range reads
 * answer white and raise message boxes, and copying, loading, saving, tone tables and convolution
 * kernels each give exact values. Images are built with fill_fast_image and read back with
 * all_pixels, so expected vectors list pixels top row first.
 */
#include <gtest/gtest.h>

#include "fast_image_fixtures.h"
#include "image_fixtures.h"
#include "imaging/bws_fast_image.h"
#include "platform/gfx/image_codec.h"
#include "platform/win/core/metrics.h"
#include "platform/win/dialogs/message_box.h"

namespace {

// Counts every box shown so far with exactly this text; tests compare against a count taken first,
// so boxes from earlier calls do not matter.
size_t boxes_saying(const std::string& text) {
    size_t n = 0;
    for (const auto& box : ui::shown_message_boxes()) n += box.text == text;
    return n;
}

}  // namespace

TEST(FastImage, NewImageIsEmptyAndOperationsRefuseIt) {
    cl_fast_image image;
    EXPECT_TRUE(image.IsNull());
    EXPECT_FALSE(image.make_high_color());
    EXPECT_FALSE(image.brightness_contrast(0, 0));
    EXPECT_FALSE(image.saturate(0, 1));
    EXPECT_FALSE(image.gamma(1.0f));
    int one = 1;
    EXPECT_FALSE(image.apply_kernel(&one, 1, 1, 0));
    EXPECT_FALSE(image.swap_grey_background());
    // rfind with position 0 can only match at the start, so this checks that the text begins with
    // the invalid-image prefix.
    EXPECT_EQ(image.debug_text().rfind("NOT VALID pbase: 0 pbuf: 0", 0), 0u) << image.debug_text();
}

TEST(FastImage, PixelsAreTopRowFirstInBottomUpMemory) {
    cl_fast_image image;
    fill_fast_image(image, 2, 3, {0x0000FF, 0x00FF00, 0xFF0000});
    // A negative pitch means rows are stored bottom-up, so stepping from GetBits by the pitch
    // moves down the picture.
    EXPECT_LT(image.GetPitch(), 0);
    // row 0 is the top row; its memory lies last
    const uint8_t* top = image.GetBits();
    EXPECT_EQ(top[2], 0xFF);  // red of pixel (0, 0), bytes blue green red
    // With three colours over 2-wide rows, indices 1 and 4 both take 0x00FF00, so (1,0) and (0,2)
    // share it.
    EXPECT_EQ(image.get_pixel(1, 0), 0x00FF00u);
    EXPECT_EQ(image.get_pixel(0, 2), 0x00FF00u);
    // RGBQUAD order swaps red and blue against COLORREF: red 0x0000FF reads back as 0xFF0000.
    EXPECT_EQ(image.get_pixel_rgbquad(0, 0), 0xFF0000u);
    image.set_pixel_rgbquad(1, 2, 0x000000FFu);  // blue as RGBQUAD
    EXPECT_EQ(image.get_pixel(1, 2), 0xFF0000u);
    EXPECT_NE(image.debug_text().find("BPP: 24 Size: 2,3"), std::string::npos);
}

TEST(FastImage, ReadOutsideShowsOneBoxPerOperationAndAnswersWhite) {
    cl_fast_image image;
    fill_fast_image(image, 2, 2, {0x123456});
    size_t before = boxes_saying("Error in GetPixel");
    EXPECT_EQ(image.get_pixel(-1, 0), 0xFFFFFFu);
    EXPECT_EQ(boxes_saying("Error in GetPixel"), before + 1);
    {
        // Inside the scope the 50 bad reads together add only one more box, as the count after the
        // block shows.
        pixel_error_scope scope;
        for (int i = 0; i < 50; ++i) image.get_pixel(2, i);
    }
    EXPECT_EQ(boxes_saying("Error in GetPixel"), before + 2);
    image.set_pixel(5, 5, 0);  // ignored, not a write past the memory
    image.set_alpha(0, 0, 7);  // 24 bits: nothing to write
    EXPECT_EQ(all_pixels(image), std::vector<COLORREF>(4, 0x123456));
}

TEST(FastImage, CopyFromKeepsDepthAndAlphaBytesButNotTheAlphaFlag) {
    cl_fast_image source, copy;
    // Three alphas over six pixels repeat, so pixel (1,0) at index 1 holds 20.
    fill_fast_image(source, 3, 2, {0x010203, 0x0A0B0C}, {10, 20, 30});
    ASSERT_TRUE(copy.copy_from(source));
    EXPECT_EQ(copy.GetBPP(), 32);
    EXPECT_FALSE(copy.has_alpha_channel());
    EXPECT_EQ(copy.get_alpha(1, 0), 20);
    EXPECT_EQ(all_pixels(copy), all_pixels(source));
    cl_fast_image empty;
    EXPECT_FALSE(copy.copy_from(empty));
}

TEST(FastImage, LoadRaisesEveryFileToTwentyFourOrThirtyTwoBits) {
    scratch_folder dir;
    // The layouts give a 1x1 palette PNG, an 8x1 one-bit grey PNG and a 1x1 RGBA PNG; expected
    // colours are COLORREF, so palette red 200 lands in the low byte as 0xC8 and all-zero grey
    // bits read as black.
    struct { const char* name; png_layout layout; int bpp; bool alpha; COLORREF color; } cases[] = {
        {"palette.png", {1, 1, 3, 8, {0}, {200, 100, 50}, {}}, 24, false, 0x3264C8},
        {"mono.png", {8, 1, 0, 1, {0x00}, {}, {}}, 24, false, 0},
        {"rgba.png", {1, 1, 6, 8, {1, 2, 3, 4}, {}, {}}, 32, true, 0x030201},
    };
    for (const auto& c : cases) {
        write_bytes(dir.path(c.name), make_png(c.layout));
        cl_fast_image image;
        ASSERT_EQ(image.Load(dir.path(c.name)), gfx::image_ok) << c.name;
        EXPECT_EQ(image.GetBPP(), c.bpp) << c.name;
        EXPECT_EQ(image.has_alpha_channel(), c.alpha) << c.name;
        EXPECT_EQ(image.get_pixel(0, 0), c.color) << c.name;
    }
    cl_fast_image image;
    write_bytes(dir.path("broken.png"), {0x89, 'P', 'N', 'G'});
    EXPECT_LT(image.Load(dir.path("broken.png")), 0);
    EXPECT_LT(image.Load(dir.path("missing.png")), 0);
    EXPECT_TRUE(image.IsNull());
}

TEST(FastImage, SavesByNameOrAsPng) {
    scratch_folder dir;
    cl_fast_image image;
    fill_fast_image(image, 2, 2, {0x0000FF, 0xFF0000});
    EXPECT_EQ(image.Save(dir.path("a.bmp")), gfx::image_ok);
    EXPECT_EQ(read_bytes(dir.path("a.bmp"))[0], 'B');
    EXPECT_LT(image.Save(dir.path("a.xyz")), 0);
    // An explicit format wins over the extension: a.jpg holds PNG, whose signature has 'P' at byte
    // 1.
    EXPECT_EQ(image.Save(dir.path("a.jpg"), gfx::image_format::png), gfx::image_ok);
    EXPECT_EQ(read_bytes(dir.path("a.jpg"))[1], 'P');
    cl_fast_image back;
    ASSERT_EQ(back.Load(dir.path("a.bmp")), gfx::image_ok);
    EXPECT_EQ(all_pixels(back), all_pixels(image));
}

TEST(FastImageTone, BrightnessContrastTable) {
    // Traced per channel: brightness 10 lifts 0xFA to 260, clamped to 0xFF; contrast 100 doubles
    // the distance from 128, so 0xA0 (160) becomes 192 and 0xC8 overflows to 0xFF; contrast -100
    // flattens to 0x80; contrast 50 turns 0x7F into 0x7E, the half step rounding down.
    struct { int b, c; COLORREF in, out; } cases[] = {
        {0, 0, 0x40C810, 0x40C810},    {0, -100, 0x40C810, 0x808080}, {10, 0, 0x40C8FA, 0x4AD2FF},
        {0, 100, 0x40C8A0, 0x00FFC0},  {-300, 0, 0xFFFFFF, 0x000000}, {0, 50, 0x7F8081, 0x7E8081},
    };
    for (const auto& c : cases) {
        cl_fast_image image;
        fill_fast_image(image, 1, 1, {c.in});
        ASSERT_TRUE(image.brightness_contrast(c.b, c.c));
        EXPECT_EQ(image.get_pixel(0, 0), c.out) << c.b << " " << c.c << " " << std::hex << c.in;
    }
}

TEST(FastImageTone, SaturationAndGammaTables) {
    cl_fast_image image;
    fill_fast_image(image, 2, 1, {0x0000FF, 0x20A040});
    ASSERT_TRUE(image.saturate(-255, 1));
    for (COLORREF c : all_pixels(image)) EXPECT_TRUE(gfx::red_of(c) == gfx::green_of(c) && gfx::green_of(c) == gfx::blue_of(c));
    fill_fast_image(image, 1, 1, {0x20A040});
    // Level 99 with mode 2 is accepted and mode 3 refused; after both calls the pixel is still
    // 0x20A040.
    EXPECT_TRUE(image.saturate(99, 2));
    EXPECT_FALSE(image.saturate(99, 3));
    EXPECT_EQ(image.get_pixel(0, 0), 0x20A040u);

    // Gamma 2 maps 0x40 (64) to 0x7F: 255 * sqrt(64/255) is about 127.8, truncated; gamma 0
    // blackens white, and gamma -1 drives every nonzero channel to 0xFF while 0 stays 0.
    struct { float g; COLORREF in, out; } cases[] = {
        {1.0f, 0x40C810, 0x40C810}, {2.0f, 0x000040, 0x00007F}, {0.0f, 0xFFFFFF, 0}, {-1.0f, 0x000180, 0x00FFFF},
    };
    for (const auto& c : cases) {
        fill_fast_image(image, 1, 1, {c.in}, {77});
        ASSERT_TRUE(image.gamma(c.g));
        EXPECT_EQ(image.get_pixel(0, 0), c.out) << c.g;
        EXPECT_EQ(image.get_alpha(0, 0), 77) << c.g;
        EXPECT_FALSE(image.has_alpha_channel());  // the working copy comes back without the flag
    }
}

TEST(FastImageTone, SwapGreyBackgroundChangesOnlyExactGrey) {
    cl_fast_image image;
    fill_fast_image(image, 3, 1, {0xC0C0C0, 0xC0C0C1, 0x102030});
    // The button face colour is set to a known value for the call and put back right after it; the
    // first pixel is compared against that known value.
    COLORREF face = ui::sys_color(ui::COLOR_BTNFACE);
    ui::set_sys_color(ui::COLOR_BTNFACE, 0xC8D0D4);
    ASSERT_TRUE(image.swap_grey_background());
    ui::set_sys_color(ui::COLOR_BTNFACE, face);
    std::vector<COLORREF> pixels = all_pixels(image);
    EXPECT_EQ(pixels[0], 0xC8D0D4u);
    EXPECT_EQ(pixels[1], 0xC0C0C1u);
    EXPECT_EQ(pixels[2], 0x102030u);
}

TEST(FastImageKernel, IdentityKernelLeavesTheImage) {
    cl_fast_image image;
    fill_fast_image(image, 4, 3, {0x010203, 0x405060, 0xA0B0C0, 0xFFEEDD, 0x123456});
    std::vector<COLORREF> before = all_pixels(image);
    int identity[9] = {0, 0, 0, 0, 1, 0, 0, 0, 0};
    ASSERT_TRUE(image.apply_kernel(identity, 3, 1, 0));
    EXPECT_EQ(all_pixels(image), before);
}

TEST(FastImageKernel, BorderNeighboursReadPixelZeroZero) {
    cl_fast_image image;
    // (0,0) is 10 everywhere, the rest 0: only pixels whose kernel reaches outside see 10s.
    fill_fast_image(image, 3, 3, {0x0A0A0A, 0, 0, 0, 0, 0, 0, 0, 0});
    int take_above[9] = {0, 1, 0, 0, 0, 0, 0, 0, 0};  // row 0 of the kernel lies above the pixel
    // Divisor 0 acts as 1 here, so the outside read gives 10 + 5 = 15; row 2 expects 5 and not 20
    // because each pixel reads the unfiltered row above, not row 1's new values.
    ASSERT_TRUE(image.apply_kernel(take_above, 3, 0, 5));
    std::vector<COLORREF> expected = {0x0F0F0F, 0x0F0F0F, 0x0F0F0F,  // above row 0: outside -> (0,0)
                                      0x0F0F0F, 0x050505, 0x050505,  // (0,1) reads (0,0)
                                      0x050505, 0x050505, 0x050505};
    EXPECT_EQ(all_pixels(image), expected);

    fill_fast_image(image, 1, 1, {0x646464});
    int blur[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    // On a 1x1 image every tap but the centre falls outside and reads (0,0), so all nine weights
    // see 100.
    ASSERT_TRUE(image.apply_kernel(blur, 3, -3, 400));  // negative divisor, clamped
    EXPECT_EQ(image.get_pixel(0, 0), 0x646464u);       // 900 / -3 + 400 = 100
}
