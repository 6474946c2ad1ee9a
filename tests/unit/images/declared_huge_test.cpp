#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "declared_huge_pictures.h"
#include "image_fixtures.h"
#include "image_test_env.h"
#include "imaging/bws_image_methods.h"
#include "peak_memory.h"

namespace {

class DeclaredHuge : public ImageTestEnv {};

constexpr long added_limit_kib = 64 * 1024;

}  // namespace

// Files that end after three rows are refused at the cost of those rows, by the size and
// the trim alike: each read path meets the end of the data before it takes the picture.
TEST_F(DeclaredHuge, PicturesThatEndEarlyAreRefusedAtTheCostOfTheirRows) {
    const struct {
        const char* name;
        std::function<void(const std::string&)> write;
    } files[] = {
        {"interlaced.png", [](const std::string& p) { declared_huge::write_png(p, true); }},
        {"plain.gif", [](const std::string& p) { declared_huge::write_gif(p, false); }},
        {"interlaced.gif", [](const std::string& p) { declared_huge::write_gif(p, true); }},
        {"runs.tga", declared_huge::write_tga},
        {"tiles.jp2", declared_huge::write_jp2},
    };
    for (const auto& f : files) {
        const std::string file = path(f.name);
        f.write(file);
        EXPECT_LT(std::filesystem::file_size(file), 1100u) << f.name;
        reset_peak_memory();
        const long before = peak_memory_kib();
        EXPECT_FALSE(get_image_size(file).has_value()) << f.name;
        EXPECT_FALSE(trim_image(file, path("trimmed.png"))) << f.name;
        EXPECT_LT(peak_memory_kib() - before, added_limit_kib) << f.name;
        EXPECT_TRUE(error_says("Could not load image: " + file)) << f.name;
    }
}

// A run-length bitmap whose codes end the picture after three rows is sound: the rows it
// leaves out have its first colour. It is measured and trimmed as any picture is, at the
// cost of a few rows.
TEST_F(DeclaredHuge, RunLengthBitmapEndingEarlyIsMeasuredRowByRow) {
    const std::string file = path("runs.bmp");
    declared_huge::write_bmp(file);
    reset_peak_memory();
    const long before = peak_memory_kib();
    std::optional<image_extent> extent = get_image_size(file);
    ASSERT_TRUE(extent.has_value());
    EXPECT_EQ(extent->width, 11000);
    EXPECT_EQ(extent->height, 11000);
    EXPECT_EQ(extent->xmin, 0);
    EXPECT_EQ(extent->xmax, 10999);
    EXPECT_EQ(extent->ymin, 10997);  // the bitmap is stored bottom row first
    EXPECT_EQ(extent->ymax, 10999);
    ASSERT_TRUE(trim_image(file, path("trimmed.bmp")));
    EXPECT_LT(peak_memory_kib() - before, added_limit_kib);
    gfx::raster trimmed = load("trimmed.bmp");
    EXPECT_EQ(trimmed.width, 11000);
    EXPECT_EQ(trimmed.height, 3);
    EXPECT_EQ(color_at(trimmed, 5000, 1), gfx::rgb(0, 0, 0));
}
