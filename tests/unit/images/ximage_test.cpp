/*
 * Checks the image class cl_ximage, and in places cl_fast_image, against small pictures written by
 * the ImageTestEnv fixture. It covers format numbers chosen by extension, loading and saving by
 * content and by name, bottom-up pixel addressing, rectangle fills, palette matching, the
 * swap_colors recolouring kinds, and the search for application images across code folders. Most
 * tests put a PNG into an application folder with put_application_image, then load it, or rewrite
 * its bytes to make an odd name or a file that cannot be decoded. Logged messages are checked
 * through debugger_holds and debugger_count, and real failures through errors. The last test shows
 * that writing to a copied image never changes its source.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>

#include "fast_image_fixtures.h"
#include "foundation/settings/bws_globals.h"
#include "image_fixtures.h"
#include "image_test_env.h"
#include "imaging/bws_fast_image.h"
#include "imaging/bws_ximage.h"
#include "platform/win/core/metrics.h"

using XImage = ImageTestEnv;

namespace {

// A 2 by 1 picture, red on the left and near-black on the right; the loading tests check its width
// of 2.
const gfx::raster red_dot = make_raster(2, 1, {gfx::rgb(255, 0, 0), gfx::rgb(0, 0, 9)});

}  // namespace

TEST(XImageFormats, ImageTypeFromExtension) {
    // Upper- and mixed-case extensions map like their lower-case forms, so the lookup ignores
    // case; an empty extension and "hdr" both give 0.
    struct { const char* ext; int number; } cases[] = {
        {"JPG", 3}, {"jpeg", 3}, {"wbmp", 9}, {"", 0},   {"bmp", 1},  {"Tiff", 6}, {"ras", 15},
        {"pnm", 14}, {"pgx", 13}, {"jpc", 12}, {"jp2", 11}, {"wmf", 10}, {"hdr", 0}, {"gif", 2},
    };
    for (const auto& c : cases) EXPECT_EQ(image_type_from_extension(c.ext), c.number) << c.ext;
}

TEST_F(XImage, LoadKeepsTheCaseOfThePathAndReportsUnknownNames) {
    std::string file = path("Photo.PNG");
    // The PNG's bytes are copied under a mixed-case name, so Load must open the path exactly as
    // given, not a lowered form of it.
    write_bytes(file, read_bytes(put_application_image("x", "a.png", red_dot)));
    cl_ximage image;
    ASSERT_TRUE(image.Load(file, 0));
    EXPECT_EQ(image.GetWidth(), 2);
    // a JPEG named .JPEG, a PNG named .dat: content decides, the odd name is reported
    write_bytes(path("Odd.DAT"), read_bytes(file));
    ASSERT_TRUE(image.Load(path("Odd.DAT"), 0));
    // The report names the path in lower case, so the expected text lowers every character of the
    // path the same way.
    std::string lowered = path("odd.dat");
    for (char& ch : lowered) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_TRUE(debugger_holds("ximage.unknown image file type: " + lowered));
    // A failed load leaves the object invalid, even after an earlier load succeeded.
    EXPECT_FALSE(image.Load(path("missing.png"), 0));
    EXPECT_FALSE(image.IsValid());
}

TEST_F(XImage, SaveFollowsTheExtension) {
    cl_ximage image;
    ASSERT_TRUE(image.Load(put_application_image("x", "a.png", red_dot), 0));
    // A TIFF file starts with the byte-order mark "II" or "MM", so a first byte of 'I' shows the
    // format was picked from the .tif extension.
    ASSERT_TRUE(image.Save(path("out.tif"), 0));
    EXPECT_EQ(read_bytes(path("out.tif"))[0], 'I');
    // With type 0 and no extension there is no format to pick, so Save fails.
    EXPECT_FALSE(image.Save(path("noext"), 0));
    // Type 1, the number the table above gives "bmp", overrides the unknown .xyz extension, and a
    // BMP file starts with "BM".
    ASSERT_TRUE(image.Save(path("forced.xyz"), 1));
    EXPECT_EQ(read_bytes(path("forced.xyz"))[0], 'B');
}

TEST_F(XImage, PixelsAreAddressedBottomUp) {
    cl_ximage image;
    // A 1 by 2 raster whose first pixel, (1,2,3), is the top row.
    ASSERT_TRUE(image.Load(put_application_image("x", "two.png", make_raster(1, 2, {gfx::rgb(1, 2, 3), gfx::rgb(7, 8, 9)})), 0));
    EXPECT_EQ(image.GetPixelColor(0, 0), make_rgbquad(7, 8, 9));  // the bottom row
    EXPECT_EQ(image.GetPixelColor(0, 1), make_rgbquad(1, 2, 3));
}

TEST_F(XImage, FillRectIsHalfOpenAndOrdersItsCorners) {
    cl_ximage image;
    ASSERT_TRUE(image.Create(13, 13, 24));
    // The corners come reversed, (12,12) to (0,0); they are put in order and the right and top
    // edges left out, so 12 by 12 = 144 of the 169 pixels turn red while column 12 and row 12 stay
    // black. The colour is a COLORREF with red in the low byte, which is why 0x0000FF reads back
    // as (255,0,0).
    image.fill_rect_color(12, 12, 0, 0, 0x0000FF);
    int filled = 0;
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 13; ++x) filled += image.GetPixelColor(x, y) == make_rgbquad(255, 0, 0);
    EXPECT_EQ(filled, 144);
    EXPECT_EQ(image.GetPixelColor(12, 0), 0u);
    EXPECT_EQ(image.GetPixelColor(0, 12), 0u);
    // Only 0 to 1 survives clipping on each axis, and the far edges are excluded, so only pixel
    // (0,0) changes.
    image.fill_rect_color(-5, -5, 1, 1, 0x00FF00);  // clipped to the bottom-left pixel
    EXPECT_EQ(image.GetPixelColor(0, 0), make_rgbquad(0, 255, 0));
    // x from 20 to 30 lies past the image's 13 columns, so the fill clips to nothing.
    image.fill_rect_color(20, 0, 30, 5, 0xFFFFFF);  // wholly outside: nothing
    EXPECT_EQ(image.GetPixelColor(12, 0), 0u);
}

TEST_F(XImage, PaletteImagesTakeTheNearestEntry) {
    cl_ximage image;
    ASSERT_TRUE(image.Create(2, 2, 8));
    // An 8-bit image gets a full 256-entry palette when it is created.
    EXPECT_EQ(image.GetNumColors(), 256);
    image.SetPaletteColor(7, make_rgbquad(250, 0, 0));
    image.fill_rect_color(0, 0, 2, 2, 0x0000F0);  // RGB(240, 0, 0)
    // The fill stores a palette index, not a colour: entry 7, set to (250,0,0), is the one the
    // test expects as nearest to (240,0,0), and reading the pixel gives that entry's colour back,
    // not the requested red.
    EXPECT_EQ(image.GetPixelIndex(1, 1), 7);
    EXPECT_EQ(image.GetPixelColor(1, 1), make_rgbquad(250, 0, 0));
}

TEST_F(XImage, SwapColorsTable) {
    // The alpha display colour is set to black and the button face to grey 0xC0C0C0; every row
    // below expects these values.
    global_variables().set_global_COLORREF("calpha_display_color", 0x000000);
    ui::set_sys_color(ui::COLOR_BTNFACE, 0xC0C0C0);
    // Each row gives kind, starting pixel, alpha to set (-1 none), expected pixel and expected
    // alpha (-1 unchecked). Kind 3 keeps white, turns black to 127 grey and keeps the face grey.
    // Kinds 1 and 2 replace only the exact face grey, so (192,192,193) is left alone. Kind 4
    // scales each channel by alpha/255, so 200*128/255 ≈ 100 and 255 gives 128; with alpha 0 the
    // pixel turns black and opaque.
    struct { int kind; uint32_t pixel; int alpha; uint32_t expected; int expected_alpha; } cases[] = {
        {3, make_rgbquad(255, 255, 255), -1, make_rgbquad(255, 255, 255), -1},
        {3, make_rgbquad(0, 0, 0), -1, make_rgbquad(127, 127, 127), -1},
        {3, make_rgbquad(40, 200, 100), -1, make_rgbquad(147, 147, 147), -1},
        {3, make_rgbquad(192, 192, 192), -1, make_rgbquad(192, 192, 192), -1},  // the button face
        {0, make_rgbquad(192, 192, 192), -1, make_rgbquad(192, 192, 192), -1},  // face is the grey: no change
        {1, make_rgbquad(192, 192, 192), -1, make_rgbquad(249, 199, 100), -1},
        {2, make_rgbquad(192, 192, 192), -1, make_rgbquad(248, 210, 150), -1},
        {1, make_rgbquad(192, 192, 193), -1, make_rgbquad(192, 192, 193), -1},
        {4, make_rgbquad(200, 100, 255), 128, make_rgbquad(100, 50, 128), 128},
        {4, make_rgbquad(200, 100, 255), 0, make_rgbquad(0, 0, 0), 255},
        {6, make_rgbquad(200, 100, 255), 127, make_rgbquad(0, 0, 0), 255},
        {5, make_rgbquad(200, 100, 255), 127, make_rgbquad(200, 100, 255), 127},
        {5, make_rgbquad(192, 192, 192), 200, make_rgbquad(0, 0, 0), 200},
        {-1, make_rgbquad(192, 192, 192), -1, make_rgbquad(212, 208, 200), -1},  // a face that differs
    };
    for (const auto& c : cases) {
        // The negative row moves the face to 0xC8D0D4 and then runs kind 0. A COLORREF keeps red
        // in the low byte, so grey 192 becomes (212,208,200). This is the last row, so the changed
        // face reaches no other row.
        if (c.kind < 0) ui::set_sys_color(ui::COLOR_BTNFACE, 0xC8D0D4);
        int kind = c.kind < 0 ? 0 : c.kind;
        // Each row gets a fresh 1 by 1 image, so no row sees another row's result.
        cl_ximage image;
        ASSERT_TRUE(image.Create(1, 1, 24));
        image.SetPixelColor(0, 0, c.pixel);
        if (c.alpha >= 0) {
            image.AlphaCreate();
            image.AlphaSet(0, 0, static_cast<uint8_t>(c.alpha));
        }
        image.swap_colors(kind);
        EXPECT_EQ(image.GetPixelColor(0, 0), c.expected) << "kind " << c.kind << " pixel " << std::hex << c.pixel;
        // Alpha is checked only where the row names a value; rows with -1 may have no alpha
        // channel at all.
        if (c.expected_alpha >= 0) {
            EXPECT_EQ(image.AlphaGet(0, 0), c.expected_alpha) << "kind " << c.kind;
        }
    }
}

TEST_F(XImage, SwapColorsOnAPaletteChangesEntries) {
    cl_ximage image;
    ASSERT_TRUE(image.Create(1, 1, 8));
    image.SetPaletteColor(3, make_rgbquad(192, 192, 192));
    image.SetPixelIndex(0, 0, 3);
    // On a paletted image the swap rewrites palette entries: the pixel keeps index 3 and shows the
    // new colour through it.
    image.swap_colors(1);
    EXPECT_EQ(image.GetPaletteColor(3), make_rgbquad(249, 199, 100));
    EXPECT_EQ(image.GetPixelIndex(0, 0), 3);
    image.swap_colors(3);
    // Entry 0 turns 127 grey, which is what kind 3 gives black in the table above, so entries that
    // no pixel uses are recoloured too.
    EXPECT_EQ(image.GetPaletteColor(0), make_rgbquad(127, 127, 127));
}

TEST_F(XImage, FolderSearchFallsBackToTheCommonCode) {
    put_application_image("comm", "shared.png", red_dot);
    put_application_image("mine", "own.png", make_raster(3, 1, {gfx::rgb(1, 1, 1)}));
    cl_ximage image;
    // The code's own folder is searched first, so own.png, 3 pixels wide, is the one loaded.
    ASSERT_TRUE(image.load_from_application("mine", "own.png"));
    EXPECT_EQ(image.GetWidth(), 3);
    // shared.png exists only in comm, so the search logs the miss in mine's folder, falls back to
    // comm and loads the 2-wide picture.
    ASSERT_TRUE(image.load_from_application("mine", "shared.png"));
    EXPECT_EQ(image.GetWidth(), 2);
    EXPECT_TRUE(debugger_holds("IMAGE DOES NOT EXIST (yet): " + application_folder + "/appl/mine/images/shared.png (mine)"));
    // A name found in neither folder is reported once, and neither the fallback nor the miss
    // counts as an error.
    EXPECT_FALSE(image.load_from_application("mine", "nowhere.png"));
    EXPECT_EQ(debugger_count("Image not found: mine: nowhere.png"), 1u);
    EXPECT_TRUE(errors.empty());
}

TEST_F(XImage, ImageNamesThatLeaveTheirFolderAreRefused) {
    using namespace std::string_literals;
    // Pictures that exist, so only the refusal keeps them from loading.
    const std::string shared = put_application_image("comm", "shared.png", red_dot);
    save("outside.png", red_dot);
    // Each case leaves the folder a different way: a relative name climbing out with "..", an
    // absolute path to an existing picture, a name cut by a NUL byte (reported with the NUL
    // written as \0), and a code that itself climbs out.
    const struct {
        std::string code, name, report;
    } cases[] = {
        {"mine", "../../comm/images/shared.png",
         "Image name refused, it leaves the application folder: ../../comm/images/shared.png (mine)"},
        {"mine", shared, "Image name refused, it leaves the application folder: " + shared + " (mine)"},
        {"mine", "shared.png\0.txt"s, "Image name refused, it holds a NUL byte: shared.png\\0.txt (mine)"},
        {"../comm", "shared.png", "Image name refused, it leaves the application folder: shared.png (../comm)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        cl_ximage image;
        EXPECT_FALSE(image.load_from_application(c.code, c.name));
        cl_fast_image fast;
        EXPECT_FALSE(fast.load_from_application(c.code, c.name, "", ""));
        // Each class reports the refusal once, giving two reports per case, so both classes refuse
        // the same names in the same words.
        EXPECT_EQ(debugger_count("REPORT: " + c.report), 2u);
    }
}

TEST_F(XImage, RoomwrightFallsBackThroughDeRuzor) {
    put_application_image("DeRuzor", "d.png", red_dot);
    cl_ximage image;
    // Roomwright has no image of its own here; the search reaches DeRuzor's folder and finds d.png
    // there.
    EXPECT_TRUE(image.load_from_application("Roomwright", "d.png"));
}

TEST_F(XImage, UndecodableFileIsReportedAndTheSearchGoesOn) {
    put_application_image("comm", "bad.png", red_dot);
    std::string bad = put_application_image("mine", "bad.png", red_dot);
    // The file keeps the first bytes of a PNG signature but is cut short, so it is found but
    // cannot be decoded.
    write_bytes(bad, {0x89, 'P', 'N', 'G', 0, 0});
    cl_ximage image;
    // The decoding failure is reported with the full path, and the search goes on to comm's good
    // copy.
    EXPECT_TRUE(image.load_from_application("mine", "bad.png"));
    EXPECT_TRUE(debugger_holds("Cannot load image from disk: " + bad));
}

TEST_F(XImage, ZplOnlyBlocksEveryCodeButTest) {
    put_application_image("comm", "c.png", red_dot);
    put_application_image("test", "t.png", red_dot);
    // With iobrn_use_zpl_only set, only the code "test" may load application images; comm's
    // existing picture is reported as not found.
    global_variables().set_global_int("iobrn_use_zpl_only", 1);
    cl_ximage image;
    EXPECT_FALSE(image.load_from_application("comm", "c.png"));
    EXPECT_TRUE(debugger_holds("Image not found: comm: c.png"));
    EXPECT_TRUE(image.load_from_application("test", "t.png"));
    cl_fast_image fast;
    EXPECT_FALSE(fast.load_from_application("comm", "c.png"));
    // cl_fast_image refuses too, but words its report as "appl: <code> image: <name>".
    EXPECT_TRUE(debugger_holds("Image not found: appl: comm image: c.png"));
}

TEST_F(XImage, FastImageFolderSearch) {
    put_application_image("comm", "shared.png", red_dot);
    std::string bad = put_application_image("mine", "shared.png", red_dot);
    // A file holding only the two letters of a BMP header cannot be decoded, so the fast image
    // falls back to comm's copy.
    write_bytes(bad, {'B', 'M'});
    cl_fast_image image;
    ASSERT_TRUE(image.load_from_application("mine", "shared.png"));
    // get_pixel answers a COLORREF with red in the low byte, so 0x0000FF is red_dot's left pixel.
    EXPECT_EQ(image.get_pixel(0, 0), 0x0000FFu);
    EXPECT_TRUE(debugger_holds("Cannot load image from disk: " + bad));
    // The two extra arguments do not appear in the not-found report, which names only the code and
    // the image.
    EXPECT_FALSE(image.load_from_application("mine", "none.png", "pkg", "x"));
    EXPECT_EQ(debugger_count("Image not found: appl: mine image: none.png"), 1u);
}

// Copies share their pixels: whatever writes to one copy leaves the other as it was.
TEST(XImageCopies, AWriteToOneCopyLeavesTheOtherAsItWas) {
    // Each case names a write, the depth to create, whether the original gets an alpha channel,
    // and the write applied only to the copy.
    struct {
        const char* name;
        int depth;
        bool alpha;
        std::function<void(cl_ximage&)> write;
    } cases[] = {
        {"SetPixelColor", 24, false, [](cl_ximage& i) { i.SetPixelColor(1, 0, make_rgbquad(1, 2, 3)); }},
        {"AlphaSet", 24, true, [](cl_ximage& i) { i.AlphaSet(1, 0, 7); }},
        {"AlphaCreate", 24, false, [](cl_ximage& i) { i.AlphaCreate(), i.AlphaSet(0, 0, 9); }},
        {"fill_rect_color", 24, true, [](cl_ximage& i) { i.fill_rect_color(0, 0, 2, 2, 0x123456); }},
        {"swap_colors 3", 24, true, [](cl_ximage& i) { i.swap_colors(3); }},
        {"swap_colors 6", 24, true, [](cl_ximage& i) { i.swap_colors(6); }},
        {"SetPixelIndex", 8, false, [](cl_ximage& i) { i.SetPixelIndex(1, 1, 200); }},
        {"Destroy", 24, true, [](cl_ximage& i) { i.Destroy(); }},
    };
    for (const auto& c : cases) {
        cl_ximage original;
        ASSERT_TRUE(original.Create(2, 2, c.depth));
        original.SetPixelColor(0, 0, make_rgbquad(192, 192, 192));
        original.SetPixelColor(1, 0, make_rgbquad(40, 50, 60));
        // The comma operator runs the calls in order: the alpha channel is created first, then set
        // for the two pixels.
        if (c.alpha) original.AlphaCreate(), original.AlphaSet(0, 0, 0), original.AlphaSet(1, 0, 100);
        const gfx::raster before = original.to_raster();
        cl_ximage copy = original;
        c.write(copy);
        // The original must keep its pixels and its alpha channel's presence, so AlphaCreate and
        // Destroy on the copy may neither add nor remove the original's alpha.
        EXPECT_EQ(original.to_raster().pixels, before.pixels) << c.name;
        EXPECT_EQ(original.AlphaIsValid(), c.alpha) << c.name;
        // After Destroy the copy is invalid and has nothing to compare; every other write must
        // change the copy, so a write that did nothing cannot pass.
        if (copy.IsValid()) {
            EXPECT_NE(copy.to_raster().pixels, before.pixels) << c.name;
        }
    }
}
