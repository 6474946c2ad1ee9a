#include <gtest/gtest.h>

#include <climits>

#include "image_fixtures.h"
#include "jpeg2000_files.h"
#include "platform/gfx/byte_source.h"
#include "platform/gfx/codecs/jpeg2000_rows.h"

namespace {

using jpeg2000_files::layout;

// Every row of the file as B, G, R, A, decoded in bands at least least_band_rows high;
// empty when it does not decode, the reason in error.
std::vector<std::vector<uint8_t>> decode_rows(const std::vector<uint8_t>& file, bool codestream, int least_band_rows,
                                              std::string& error) {
    gfx::memory_source source(file.data(), file.size());
    auto decoder = gfx::codecs::make_jpeg2000_row_decoder(codestream, least_band_rows);
    std::vector<std::vector<uint8_t>> rows;
    if (!decoder->start(source, error) || !decoder->begin(4, error)) return rows;
    for (int y = 0; y < decoder->height(); ++y) {
        rows.emplace_back(static_cast<size_t>(decoder->width()) * 4);
        if (!decoder->read_row(rows.back().data(), error)) return {};
    }
    return rows;
}

}  // namespace

// Decoded a tile row at a time, each layout gives the pixels of one decode of the whole
// picture: bands must meet subsampled components, odd tile heights and an origin away
// from the grid's corner at the same rows.
TEST(Jpeg2000Rows, BandsGiveThePixelsOfOneWholeDecode) {
    const struct {
        const char* name;
        layout file;
    } cases[] = {
        {"RGB in tiles", {.width = 37, .height = 29, .tile_width = 16, .tile_height = 8}},
        {"RGB lossy in tiles", {.width = 37, .height = 29, .tile_width = 16, .tile_height = 8, .lossy = true}},
        {"RGBA in odd tiles", {.width = 40, .height = 33, .components = 4, .tile_width = 13, .tile_height = 7}},
        {"grey in tile rows", {.width = 31, .height = 45, .components = 1, .tile_width = 31, .tile_height = 4}},
        {"grey and alpha of 4 bits", {.width = 23, .height = 30, .components = 2, .precision = 4, .tile_width = 8, .tile_height = 8}},
        {"signed 12-bit grey", {.width = 19, .height = 26, .components = 1, .precision = 12, .is_signed = true, .tile_width = 19, .tile_height = 5}},
        {"RGB with halved colours in odd tile rows", {.width = 35, .height = 41, .step = 2, .tile_width = 16, .tile_height = 5}},
        {"RGB with halved colours off the corner",
         {.width = 35, .height = 41, .step = 2, .tile_width = 16, .tile_height = 5, .left = 3, .top = 3}},
        {"codestream in tiles", {.width = 30, .height = 20, .tile_width = 10, .tile_height = 6, .codestream = true}},
        {"RGB in one tile", {.width = 37, .height = 29}},
    };
    scratch_folder folder;
    for (const auto& c : cases) {
        const std::vector<uint8_t> file = jpeg2000_files::make(c.file, folder.path("made"));
        ASSERT_FALSE(file.empty()) << c.name;
        std::string error;
        const auto whole = decode_rows(file, c.file.codestream, INT_MAX, error);
        ASSERT_EQ(whole.size(), static_cast<size_t>(c.file.height)) << c.name << ": " << error;
        EXPECT_TRUE(decode_rows(file, c.file.codestream, 1, error) == whole) << c.name << ": " << error;
    }
}

// A lossless 8-bit picture comes back as it was made, band after band.
TEST(Jpeg2000Rows, LosslessBandsKeepTheSamples) {
    const layout made{.width = 21, .height = 17, .components = 4, .tile_width = 9, .tile_height = 4};
    scratch_folder folder;
    std::string error;
    const std::vector<uint8_t> file = jpeg2000_files::make(made, folder.path("made.jp2"));
    ASSERT_FALSE(file.empty());
    const auto rows = decode_rows(file, false, 1, error);
    ASSERT_EQ(rows.size(), 17u) << error;
    for (int y = 0; y < made.height; ++y)
        for (int x = 0; x < made.width; ++x)
            for (int c = 0; c < 4; ++c)
                ASSERT_EQ(rows[y][4 * x + (c < 3 ? 2 - c : 3)], jpeg2000_files::sample_value(made, c, x, y))
                    << x << "," << y << " component " << c;
}
