/*
 * Checks that make_bump_map refuses to run until a trimmed image size has been recorded. Once a
 * size exists, it passes that width and height, with the input and output paths, to an external
 * tool, and it reports tools that cannot start or do not finish in time. last_trimmed_size is
 * state shared between the trimming saves, which set it, and make_bump_map, which reads it, so the
 * fixture clears it around every test. The fixture's script appends its working folder and its
 * arguments to a call log, letting the tests see exactly how the tool was run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "foundation/files/bws_folders.h"
#include "foundation/settings/bws_globals.h"
#include "image_fixtures.h"
#include "image_test_env.h"
#include "imaging/bws_bump_map.h"
#include "imaging/bws_image_methods.h"

namespace {

namespace fs = std::filesystem;

class BumpMap : public ImageTestEnv {
protected:
    void SetUp() override {
        ImageTestEnv::SetUp();
        // Clearing the recorded size here and in TearDown stops one test's trim from letting
        // another test's make_bump_map run.
        last_trimmed_size() = {};
        calls = path("tool_calls.txt");
        // The stand-in tool records its folder and its arguments.
        tool = write_program("Reliefmaker.sh", "pwd >> '" + calls + "'\nprintf '%s|' \"$@\" >> '" + calls + "'\n");
    }
    void TearDown() override {
        last_trimmed_size() = {};
        ImageTestEnv::TearDown();
    }
    std::string recorded() const { return read_text(calls); }
    std::string calls, tool;
};

}  // namespace

// With no size recorded the tool is never started, so the call log is not even created.
TEST_F(BumpMap, NeedsTheSizeOfATrimmedImageFirst) {
    EXPECT_FALSE(make_bump_map(path("in.png"), path("bump.png"), tool));
    EXPECT_TRUE(error_says("ImageSize not set, save Trimmed Image first."));
    EXPECT_FALSE(fs::exists(calls));
}

TEST_F(BumpMap, EveryTrimmingSaveRecordsTheSizeTheToolGets) {
    // White around a 3 x 2 block (trim_image) or a key colour around it (the alpha forms).
    gfx::raster white = make_raster(6, 5, {gfx::rgb(255, 255, 255)});
    gfx::raster keyed = make_raster(6, 5, {gfx::rgb(0, 0, 255)});
    // Both pictures get the same 3 x 2 block of value 40 at columns 2 to 4 and rows 1 to 2, so
    // every trimming save should record width 3 and height 2.
    for (gfx::raster* picture : {&white, &keyed})
        for (int y = 1; y < 3; ++y)
            for (int x = 2; x < 5; ++x) std::fill_n(picture->at(x, y), 3, static_cast<uint8_t>(40));
    const std::string in_white = save("white.png", white), in_keyed = save("keyed.png", keyed);
    const std::string out = path("trimmed.png");
    struct {
        const char* what;
        std::function<bool()> trim;
    } cases[] = {
        {"trim_image", [&] { return trim_image(in_white, out); }},
        {"make_alpha", [&] { return make_alpha(in_keyed, out, true, gfx::rgb(0, 0, 255)); }},
        {"make_alpha2", [&] { return make_alpha2(in_keyed, in_keyed, out, true, gfx::rgb(0, 0, 255)); }},
        {"trim_alpha", [&] {
             // The first make_alpha does not trim, and the comma expression clears the size
             // anyway, so only trim_alpha's save can set it here.
             return make_alpha(in_keyed, path("alpha.png"), false, gfx::rgb(0, 0, 255)) &&
                    (last_trimmed_size() = {}, trim_alpha(path("alpha.png"), out));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        last_trimmed_size() = {};
        fs::remove(calls);
        ASSERT_TRUE(c.trim());
        // The input name contains a space and must reach the tool as one argument. The log shows
        // the tool runs in application_folder, and the debugger line shows each path argument
        // quoted while width and height are not.
        ASSERT_TRUE(make_bump_map(path("in put.png"), path("bump.png"), tool));
        EXPECT_EQ(recorded(), application_folder + "\ninput:" + path("in put.png") + "|bmfile:" + path("bump.png") +
                                  "|width:3|height:2|");
        EXPECT_TRUE(debugger_holds("EXEC: \"" + tool + "\" \"input:" + path("in put.png") + "\" \"bmfile:" +
                                   path("bump.png") + "\" width:3 height:2"));
    }
    // An untrimmed alpha image records nothing.
    last_trimmed_size() = {};
    ASSERT_TRUE(make_alpha(in_keyed, out, false, gfx::rgb(0, 0, 255)));
    EXPECT_EQ(last_trimmed_size().width, 0);
}

TEST_F(BumpMap, ToolFailuresAreReported) {
    // The size is set by hand so both cases pass the size check. The one-second wait limit lets
    // the sleeping script be stopped quickly.
    last_trimmed_size() = {8, 4};
    global_variables().set_global_int("icomm_external_program_wait_seconds", 1);
    const std::string hung = write_program("hung.sh", "exec sleep 30\n");
    const std::string line = "\"%s\" \"input:" + path("a.png") + "\" \"bmfile:" + path("b.png") + "\" width:8 height:4";
    auto with_tool = [&](const std::string& program) {
        std::string text = line;
        text.replace(text.find("%s"), 2, program);
        return text;
    };
    struct {
        std::string program, message;
    } cases[] = {
        {path("none.sh"), "File Conversion failure. Process could not be started.\nCould not convert SKP file:\n\nSEXEC: " +
                              path("none.sh") + "\nCMD_LINE: " + with_tool(path("none.sh"))},
        {hung, "The bump-map tool did not finish within 1 seconds and was stopped: " + with_tool(hung)},
    };
    // A missing program fails at start with a message naming the program and the full command
    // line. A program that outlives the wait is stopped and reported with the wait in seconds.
    for (const auto& c : cases) {
        EXPECT_FALSE(make_bump_map(path("a.png"), path("b.png"), c.program));
        EXPECT_TRUE(error_says(c.message)) << c.message;
    }
    // With no program given, the tool path is Reliefmaker.exe in the install folder's bumpmap
    // directory.
    EXPECT_EQ(bump_map_tool(), get_install_folder() + "/bumpmap/Reliefmaker.exe");
}
