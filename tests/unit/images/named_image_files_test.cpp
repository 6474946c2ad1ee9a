#include <fcntl.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <variant>

#include "failing_file_calls.h"
#include "image_fixtures.h"
#include "image_test_env.h"
#include "imaging/bws_image_methods.h"
#include "names_of_no_files.h"
#include "platform/gfx/image_codec.h"
#include "platform/gfx/image_file_io.h"

namespace {

using NamedImageFiles = ImageTestEnv;

// A FIFO nobody writes, a device and a folder given as a picture to read or as an output are
// refused at once by every image method, with its message; the names stay what they were.
TEST_F(NamedImageFiles, NamesThatAreNoFilesAreRefusedAtOnce) {
    const std::string picture = save("in.png", make_raster(4, 4, {gfx::rgb(255, 0, 0)}));
    const std::string out = path("out.png");
    for (const name_of_no_file& name : make_names_of_no_files(root)) {
        const std::string& p = name.path;
        const struct {
            const char* method;
            std::function<bool()> run;
            std::string message;
        } roads[] = {
            {"get_image_size", [&] { return get_image_size(p).has_value(); }, "Could not load image: " + p},
            {"trim_image", [&] { return trim_image(p, out); }, "Could not load image: " + p},
            {"make_alpha", [&] { return make_alpha(p, out, false, 0); }, "Could not create load image : " + p},
            {"trim_alpha", [&] { return trim_alpha(p, out); }, "Could not create load image : " + p},
            {"merge_alpha_image", [&] { return merge_alpha_image(p, picture, out); }, "Could not load image1: " + p},
            {"get_image_data",
             [&] { return !std::holds_alternative<std::monostate>(get_image_data(p, "width")); },
             "Image not found: " + p},
            {"make_tileable", [&] { return make_tileable(p, out, "r"); }, "Could not load image: " + p},
            {"adjust_illumination", [&] { return adjust_illumination(p, out); }, "Could not create load image : " + p},
            {"make_alpha's output", [&] { return make_alpha(picture, p, false, 0); }, "Cannot save Alpha Image: " + p},
            {"trim_image's output", [&] { return trim_image(picture, p); }, "Could not save image: " + p},
        };
        for (const auto& road : roads) {
            errors.clear();
            EXPECT_FALSE(road.run()) << road.method << " " << p;
            ASSERT_FALSE(errors.empty()) << road.method << " " << p;
            EXPECT_EQ(errors.front(), road.message) << road.method;
        }
        EXPECT_FALSE(gfx::may_load_later(p));
        gfx::image_file file;
        std::string error;
        EXPECT_FALSE(file.open(p, error));
        EXPECT_EQ(error, "not a readable file: " + p);
    }
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_TRUE(std::filesystem::is_fifo(path("fifo")));
    EXPECT_TRUE(std::filesystem::is_symlink(path("device")));
}

// A very long output name is cut in the message, as every message cuts names.
TEST_F(NamedImageFiles, AVeryLongOutputNameIsCutInTheMessage) {
    const std::string picture = save("in.png", make_raster(4, 4, {gfx::rgb(255, 0, 0)}));
    const std::string output = root + "/" + std::string(65536, 'n') + ".png";
    EXPECT_FALSE(make_alpha(picture, output, false, 0));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Cannot save Alpha Image: " + output.substr(0, 64) + "... (" + std::to_string(output.size()) +
                             " bytes)");
}

// Each call that opening and reading a picture file makes goes through the file-call table:
// a failure of any one fails the read with a reason, and no descriptor is left open.
TEST_F(NamedImageFiles, EachFailedCallFailsTheReadAndLeavesNoDescriptor) {
    const std::string picture = save("in.png", make_raster(4, 4, {gfx::rgb(255, 0, 0)}));
    for (int n = 1;; ++n) {
        const int before = open_descriptors();
        bool read = false;
        std::string error;
        int made = 0;
        {
            failing_file_calls plan(n);
            gfx::raster image;
            read = gfx::load_png(picture, image, &error) && image.width == 4;
            made = plan.calls_made();
        }
        EXPECT_EQ(open_descriptors(), before) << "call " << n;
        if (n > made) {
            EXPECT_TRUE(read) << error;
            EXPECT_GT(n, 4) << "picture files are not read through sys::file_calls_in_use()";
            return;
        }
        EXPECT_TRUE(read || !error.empty()) << "call " << n;
    }
}

}  // namespace
