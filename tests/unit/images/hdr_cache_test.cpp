/*
 * Tests convert_hdr_to_image, which runs an external converter on an .hdr file, keeps the
 * converted picture and a preview under the application data folder, and loads the preview into a
 * cl_ximage or a cl_fast_image. The fixture's converter script appends its arguments to calls.txt,
 * one line per run, and copies converted.png to its fourth argument. Counting the lines in
 * calls.txt therefore counts the conversions. A wait-dialog hook records every title and text and
 * counts how often its closer runs. The cases cover a first request and its reuse, which file
 * times and marker make a preview stale, same-named sources, column padding in the fast form, and
 * converter failures.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <fstream>

#include "foundation/files/bws_folders.h"
#include "foundation/settings/bws_application_data.h"
#include "foundation/settings/bws_globals.h"
#include "foundation/ui/bws_launch.h"
#include "image_fixtures.h"
#include "image_test_env.h"
#include "imaging/bws_fast_image.h"
#include "imaging/bws_hdr_cache.h"
#include "imaging/bws_ximage.h"

namespace {

namespace fs = std::filesystem;

// Both the access and the modification time become `when` with zero nanoseconds. The ASSERT ends
// only this helper, not the calling test.
void set_modified(const std::string& path, std::time_t when) {
    struct timespec times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

class HdrCache : public ImageTestEnv {
protected:
    void SetUp() override {
        ImageTestEnv::SetUp();
        // The cache root: preview() and converted() build their paths under it.
        cache = get_bws_app_data_folder();
        calls = path("calls.txt");
        // The stand-in batch program: records its arguments, one call a line, and writes
        // the picture it was given after "TO:".
        converter = write_program("convert.sh", "printf '%s|' \"$@\" >> '" + calls + "'\necho >> '" + calls +
                                                    "'\ncp '" + path("converted.png") + "' \"$4\"\n");
        // The default converted picture is 6 x 2, so its 2h x h preview is 4 x 2 and needs no
        // padding.
        use_converted(6, 2);
        // The hook returns the closer that the code under test calls. closed_waits counts those
        // calls, so a test can check that each dialog shown was closed, including on failure.
        launch_hooks().show_wait_dialog = [this](const std::string& title, const std::string& text) {
            waits.push_back(title + ": " + text);
            return [this] { ++closed_waits; };
        };
        // The source holds only a header line. Its time is set an hour back so that a preview made
        // during the test is newer than it.
        source = path("photos/sky.hdr");
        fs::create_directories(path("photos"));
        std::ofstream(source) << "#?RADIANCE";
        set_modified(source, std::time(nullptr) - 3600);
    }
    void TearDown() override {
        // Empty hooks are put back because the installed lambdas capture this fixture.
        launch_hooks() = cl_launch_hooks{};
        ImageTestEnv::TearDown();
    }

    // The converted picture: pixel (x, y) has red 10 x + 1 and green 10 y + 1.
    void use_converted(int width, int height) {
        gfx::raster picture(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                uint8_t* p = picture.at(x, y);
                // Bytes are stored blue, green, red. For example, pixel (3, 1) becomes rgb(31, 11,
                // 7), which the first test checks.
                p[2] = static_cast<uint8_t>(10 * x + 1), p[1] = static_cast<uint8_t>(10 * y + 1), p[0] = 7;
            }
        save("converted.png", picture);
    }
    // The script writes one newline per run, so the number of newlines is the number of
    // conversions.
    int conversions() const {
        const std::string text = read_text(calls);
        return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    }
    // Both cache paths use only the source's file name. Two sources called sky.hdr in different
    // folders therefore share the same preview and converted paths.
    std::string preview() const { return cache + "/HDRI Thumbnails/sky.png"; }
    std::string converted() const { return cache + "/HDRI Images/sky.png"; }

    std::string cache, calls, converter, source;
    std::vector<std::string> waits;
    int closed_waits = 0;
};

}  // namespace

TEST_F(HdrCache, FirstRequestConvertsOnceAndLaterOnesLoadThePreview) {
    cl_ximage image;
    ASSERT_TRUE(convert_hdr_to_image(source, image, converter));
    // Arguments are joined with '|', and the converted picture is written to converted(), not next
    // to the source.
    EXPECT_EQ(read_text(calls), "CONVERT_HDR:|" + source + "|TO:|" + converted() + "|\n");
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_EQ(waits[0], "HDRi Image: Creating HDRi Thumbnail image.\nThis may take a minute the first time.\nPlease wait...");
    EXPECT_EQ(closed_waits, 1);
    EXPECT_TRUE(debugger_holds("Iray CONVERT_HDR PROCESS STARTED"));
    // 2h x h: the left-most four columns of the 6 x 2 picture
    gfx::raster shown = load_file(preview());
    EXPECT_EQ(shown.width, 4);
    EXPECT_EQ(shown.height, 2);
    EXPECT_FALSE(shown.has_alpha);
    // Column 3, row 1 of the 6 x 2 picture: red 10 x 3 + 1 = 31, green 10 x 1 + 1 = 11.
    EXPECT_EQ(color_at(shown, 3, 1), gfx::rgb(31, 11, 7));
    EXPECT_EQ(image.GetWidth(), 4);
    EXPECT_EQ(image.to_raster().pixels, shown.pixels);

    cl_ximage again;
    // With a fresh preview on disk, the second request loads it and the count of conversions stays
    // at one.
    ASSERT_TRUE(convert_hdr_to_image(source, again, converter));
    EXPECT_EQ(conversions(), 1);
    EXPECT_EQ(again.to_raster().pixels, shown.pixels);
    // A file name ending in ".hdr" loads through the cache.
    cl_ximage loaded;
    ASSERT_TRUE(loaded.Load(source, 0));
    EXPECT_EQ(loaded.to_raster().pixels, shown.pixels);
    EXPECT_EQ(conversions(), 1);
}

TEST_F(HdrCache, StalePreviewsAreMadeAgain) {
    // Cases are timed relative to now and to the build time, since the rows show that a preview
    // dated too close to the build is remade.
    const std::time_t now = std::time(nullptr), built = get_build_time();
    // kit_converts and fast_converts say whether the second request, through cl_ximage or through
    // cl_fast_image, runs the converter again. marker says whether the remake marker file is
    // present.
    struct {
        const char* what;
        std::time_t preview_time, source_time;
        bool marker;
        bool kit_converts, fast_converts;
    } cases[] = {
        {"preview an hour newer", now, now - 3600, false, false, false},
        {"marker file", now, now - 3600, true, true, false},
        {"source 59 s newer", now - 59, now, false, false, true},
        {"source a minute newer", now - 60, now, false, true, true},
        {"preview 59 s newer", now, now - 59, false, false, true},
        {"preview within a minute of the build", built + 59, built - 3600, false, true, true},
        {"preview a minute after the build", built + 60, built - 3600, false, false, false},
    };
    // The rows show how the two forms differ. Only the kit form obeys the marker. The kit form
    // remakes when the source is at least 60 s newer than the preview. The fast form remakes
    // unless the preview is newer than the source. Both remake a preview dated less than a minute
    // after the build.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool kit : {true, false}) {
            // Every round starts with no cache and no recorded calls, so the first request is
            // always conversion number one.
            fs::remove_all(cache);
            fs::remove(calls);
            // The source is set two hours back before the first request, so the preview it makes
            // starts out fresh. The case times are applied afterwards.
            set_modified(source, now - 7200);
            cl_ximage first;
            ASSERT_TRUE(convert_hdr_to_image(source, first, converter));
            set_modified(preview(), c.preview_time);
            set_modified(source, c.source_time);
            if (c.marker) std::ofstream(get_temporary_directory() + "BWS_REMAKE_THUMBNAILS");
            cl_ximage kit_image;
            cl_fast_image fast_image;
            ASSERT_TRUE(kit ? convert_hdr_to_image(source, kit_image, converter)
                            : convert_hdr_to_image(source, fast_image, converter));
            // The expected count adds the bool to one: 1 when the preview is reused, 2 when it is
            // remade.
            EXPECT_EQ(conversions(), 1 + (kit ? c.kit_converts : c.fast_converts)) << (kit ? "kit" : "fast");
            EXPECT_EQ(kit ? kit_image.GetWidth() : fast_image.GetWidth(), 4);
            // The marker is removed so that it does not carry into the next round.
            fs::remove(get_temporary_directory() + "BWS_REMAKE_THUMBNAILS");
        }
    }
}

TEST_F(HdrCache, SourcesOfOneNameInTwoFoldersKeepTheirOwnPreview) {
    const std::string other = path("elsewhere/sky.hdr");
    fs::create_directories(path("elsewhere"));
    std::ofstream(other) << "#?RADIANCE";
    set_modified(other, std::time(nullptr) - 3600);
    cl_ximage image;
    ASSERT_TRUE(convert_hdr_to_image(source, image, converter));
    // The first request for `other` must convert again even though converted() is the same path.
    // The second request for it reuses the preview, so calls.txt holds exactly two lines.
    ASSERT_TRUE(convert_hdr_to_image(other, image, converter));
    ASSERT_TRUE(convert_hdr_to_image(other, image, converter));
    EXPECT_EQ(read_text(calls), "CONVERT_HDR:|" + source + "|TO:|" + converted() + "|\n" + "CONVERT_HDR:|" + other +
                                    "|TO:|" + converted() + "|\n");
}

TEST_F(HdrCache, FastFormFillsThePictureUprightAndNarrowPicturesRepeatTheirLastColumn) {
    // A 3 x 2 picture is narrower than the 4 x 2 preview, so one column has to be filled in.
    use_converted(3, 2);
    cl_fast_image image;
    ASSERT_TRUE(convert_hdr_to_image(source, image, converter));
    ASSERT_EQ(image.GetWidth(), 4);
    ASSERT_EQ(image.GetHeight(), 2);
    EXPECT_EQ(image.GetBPP(), 24);
    // Column 3 repeats column 2 (red 21), and row 0 stays on top.
    const COLORREF expected[2][4] = {{gfx::rgb(1, 1, 7), gfx::rgb(11, 1, 7), gfx::rgb(21, 1, 7), gfx::rgb(21, 1, 7)},
                                     {gfx::rgb(1, 11, 7), gfx::rgb(11, 11, 7), gfx::rgb(21, 11, 7), gfx::rgb(21, 11, 7)}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(image.get_pixel(x, y), expected[y][x]) << x << "," << y;
    // The preview file holds the padded 4 x 2 picture, at four bytes per pixel in the loaded
    // raster.
    EXPECT_EQ(load_file(preview()).pixels.size(), 4u * 2u * 4u);
}

TEST_F(HdrCache, ConverterFailuresAreReportedAndLeaveNoPreview) {
    const std::string silent = write_program("silent.sh", "exit 0\n");
    // This script writes a partial file and then sleeps far past the one-second limit set below,
    // so the code under test must stop it.
    const std::string hung = write_program("hung.sh", "printf partial > \"$4\"\nexec sleep 30\n");
    global_variables().set_global_int("icomm_external_program_wait_seconds", 1);
    struct {
        std::string program, message;
    } cases[] = {
        {path("missing.sh"), "Unable to start Kestrine CONVERT_HDR: " + path("missing.sh") + " CONVERT_HDR: " + source +
                                 " TO: " + converted()},
        {silent, "Unable to load image Kestrine HDR image:\n " + converted()},
        {hung, "Kestrine CONVERT_HDR did not finish within 1 seconds and was stopped: " + hung + " CONVERT_HDR: " +
                   source + " TO: " + converted()},
    };
    for (const auto& c : cases) {
        // A converted picture left from an earlier run does not pass for this one's.
        fs::create_directories(cache + "/HDRI Images");
        fs::copy_file(path("converted.png"), converted(), fs::copy_options::overwrite_existing);
        closed_waits = 0;
        cl_ximage image;
        // Every failure returns false, leaves the image invalid, deletes the old converted file,
        // writes no preview and still closes the wait dialog exactly once.
        EXPECT_FALSE(convert_hdr_to_image(source, image, c.program)) << c.message;
        EXPECT_TRUE(error_says(c.message)) << c.message;
        EXPECT_FALSE(image.IsValid());
        EXPECT_FALSE(fs::exists(preview()));
        EXPECT_FALSE(fs::exists(converted()));
        EXPECT_EQ(closed_waits, 1);
    }
}
