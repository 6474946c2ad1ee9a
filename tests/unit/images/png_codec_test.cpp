/*
 * Tests the PNG codec through files and memory. Round trips keep colours and alpha, each colour
 * type loads by its own rule, and damaged, cut or oversized input fails with an error and an empty
 * picture. Failed saves leave no new file and keep the old one. Further tests fix the encoder's
 * output: the same bytes whether deflate pieces ran on one processor or many, from any thread, and
 * from rows that stay put or are copied, with the joined IDAT data checked against zlib itself.
 * Row-by-row reading through file_rows, and saving from a pixel_rows source that stops early, are
 * covered too.
 */
#include <gtest/gtest.h>
#include <sched.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "failing_file_calls.h"
#include "image_fixtures.h"
#include "platform/gfx/codecs/codec_set.h"
#include "platform/gfx/image_codec.h"

namespace {

// The file's IDAT chunks joined: its zlib stream.
std::vector<uint8_t> idat_stream(const std::vector<uint8_t>& file) {
    std::vector<uint8_t> stream;
    // Starts after the 8-byte signature. Each chunk is a 4-byte big-endian length, a 4-byte type,
    // the data and a 4-byte CRC, so the next chunk lies 12 + length bytes on. The loop stops once
    // fewer than 12 bytes remain.
    for (size_t at = 8; at + 12 <= file.size();) {
        const size_t length = static_cast<size_t>(file[at]) << 24 | static_cast<size_t>(file[at + 1]) << 16 |
                              static_cast<size_t>(file[at + 2]) << 8 | file[at + 3];
        if (std::string(file.begin() + static_cast<long>(at) + 4, file.begin() + static_cast<long>(at) + 8) == "IDAT")
            stream.insert(stream.end(), file.begin() + static_cast<long>(at) + 8, file.begin() + static_cast<long>(at + 8 + length));
        at += 12 + length;
    }
    return stream;
}

// The format is left unknown, so the codec is picked from the bytes. On failure the test is marked
// failed, but whatever raster the call left is still returned.
gfx::raster decode(const std::vector<uint8_t>& bytes) {
    gfx::raster out;
    std::string error;
    EXPECT_TRUE(gfx::decode_image(bytes.data(), bytes.size(), gfx::image_format::unknown, out, error)) << error;
    return out;
}

}  // namespace

TEST(PngCodec, RoundTripKeepsColoursAndAlpha) {
    scratch_folder dir;
    // Red and blue differ in every colour, so a swapped byte order cannot pass.
    for (bool alpha : {false, true}) {
        gfx::raster image = make_raster(3, 2, {gfx::rgb(200, 10, 30), gfx::rgb(1, 2, 250), gfx::rgb(90, 180, 7)},
                                        alpha ? std::vector<uint8_t>{0, 128, 255} : std::vector<uint8_t>{});
        ASSERT_TRUE(gfx::save_png(image, dir.path("a.png")));
        gfx::raster back;
        std::string error;
        ASSERT_TRUE(gfx::load_png(dir.path("a.png"), back, &error)) << error;
        // A picture saved without alpha must come back without it, and one saved with alpha must
        // keep it.
        EXPECT_EQ(back.has_alpha, alpha);
        EXPECT_EQ(back.pixels, image.pixels);
    }
}

TEST(PngCodec, LoadRulesPerColourType) {
    // A layout gives width, height, PNG colour type, bit depth, samples, palette and tRNS bytes.
    // Colour types 6, 4, 3, 0 and 2 are RGBA, grey with alpha, palette, grey and RGB.
    struct load_case {
        const char* name;
        png_layout layout;
        bool alpha;
        gfx::Color color;
        uint8_t alpha_value;
    } cases[] = {
        {"rgba", {1, 1, 6, 8, {10, 20, 30, 40}, {}, {}}, true, gfx::rgb(10, 20, 30), 40},
        {"grey+alpha", {1, 1, 4, 8, {77, 9}, {}, {}}, true, gfx::rgb(77, 77, 77), 9},
        {"palette", {1, 1, 3, 8, {1}, {0, 0, 0, 250, 5, 60}, {}}, false, gfx::rgb(250, 5, 60), 255},
        {"palette+tRNS", {1, 1, 3, 8, {1}, {0, 0, 0, 250, 5, 60}, {0, 0}}, false, gfx::rgb(250, 5, 60), 255},
        {"grey+tRNS", {2, 1, 0, 8, {5, 6}, {}, {0, 5}}, true, gfx::rgb(5, 5, 5), 0},
        {"rgb+tRNS", {1, 1, 2, 8, {1, 2, 3}, {}, {0, 1, 0, 2, 0, 3}}, true, gfx::rgb(1, 2, 3), 0},
        {"rgb16", {1, 1, 2, 16, {0xFF, 0xFF, 0x80, 0x00, 0x00, 0x00}, {}, {}}, false, gfx::rgb(255, 128, 0), 255},
        {"grey1", {8, 1, 0, 1, {0x80}, {}, {}}, false, gfx::rgb(255, 255, 255), 255},
    };
    for (const auto& c : cases) {
        gfx::raster image = decode(make_png(c.layout));
        ASSERT_EQ(image.width, c.layout.width) << c.name;
        EXPECT_EQ(image.has_alpha, c.alpha) << c.name;
        EXPECT_EQ(color_at(image, 0, 0), c.color) << c.name;
        EXPECT_EQ(image.at(0, 0)[3], c.alpha_value) << c.name;
    }
}

TEST(PngCodec, DamagedFilesFailCleanly) {
    std::vector<uint8_t> good = make_png({4, 4, 2, 8, std::vector<uint8_t>(48, 7), {}, {}});
    // The cuts are: nothing, part of the signature, the signature alone, inside the header, just
    // after the header, half the file, and all but the final 13 bytes.
    for (size_t cut : {size_t{0}, size_t{7}, size_t{8}, size_t{20}, size_t{33}, good.size() / 2, good.size() - 13}) {
        std::vector<uint8_t> bytes(good.begin(), good.begin() + static_cast<long>(cut));
        gfx::raster out;
        std::string error;
        EXPECT_FALSE(gfx::decode_image(bytes.data(), bytes.size(), gfx::image_format::png, out, error)) << cut;
        // Every failure must explain itself and leave the output picture empty.
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(out.empty());
    }
    std::vector<uint8_t> flipped = good;
    flipped[40] ^= 0x55;  // inside the image data: the CRC no longer matches
    gfx::raster out;
    std::string error;
    EXPECT_FALSE(gfx::decode_image(flipped.data(), flipped.size(), gfx::image_format::png, out, error));
}

TEST(PngCodec, PixelLimitIsCheckedBeforeAllocating) {
    std::vector<uint8_t> bytes = make_png({4, 4, 2, 8, std::vector<uint8_t>(48, 7), {}, {}});
    // The limit is read from the environment. 15 is one below this picture's 4 x 4 = 16 pixels, so
    // decoding must refuse with a message naming the limit, while 16 lets it through.
    setenv("LUMIVANE_MAX_IMAGE_PIXELS", "15", 1);
    gfx::raster out;
    std::string error;
    EXPECT_FALSE(gfx::decode_image(bytes.data(), bytes.size(), gfx::image_format::png, out, error));
    EXPECT_NE(error.find("limit"), std::string::npos) << error;
    setenv("LUMIVANE_MAX_IMAGE_PIXELS", "16", 1);
    EXPECT_TRUE(gfx::decode_image(bytes.data(), bytes.size(), gfx::image_format::png, out, error));
    // Unset so that later tests decode without any limit.
    unsetenv("LUMIVANE_MAX_IMAGE_PIXELS");
}

TEST(PngCodec, FailedSaveLeavesNoFileAndKeepsTheOldOne) {
    scratch_folder dir;
    gfx::raster image = make_raster(2, 2, {gfx::rgb(1, 2, 3)});
    std::string error;
    // The parent folder does not exist, so the save must fail with an error.
    EXPECT_FALSE(gfx::save_png(image, dir.path("missing/a.png"), &error));
    EXPECT_FALSE(error.empty());
    write_bytes(dir.path("old.png"), {1, 2, 3});
    // An empty picture cannot be saved. The existing file must keep its three bytes, and the
    // folder must hold only that file, so no temporary file is left behind.
    EXPECT_FALSE(gfx::save_png(gfx::raster(), dir.path("old.png"), &error));
    EXPECT_EQ(read_bytes(dir.path("old.png")), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.root()), {}), 1);
}

TEST(PngCodec, ChunkClaimingMoreThanTheFileIsRefusedAtOnce) {
    // A 57-byte file: a one-pixel picture's signature and header, then an ancillary chunk
    // that claims nearly 2 GiB and holds 16 bytes.
    std::vector<uint8_t> header = make_png({1, 1, 2, 8, {1, 2, 3}, {}, {}});
    // 33 bytes keep the 8-byte signature and the 25-byte header chunk. The four length bytes then
    // claim 2147483392 bytes, and the error must quote that count along with the chunk type.
    header.resize(33);
    for (const char* type : {"tEXt", "zTXt", "iTXt", "pCAL", "sCAL", "sPLT"}) {
        std::vector<uint8_t> bytes = header;
        bytes.insert(bytes.end(), {0x7F, 0xFF, 0xFF, 0x00});
        bytes.insert(bytes.end(), type, type + 4);
        // Padding to 57 bytes leaves only 16 bytes of data, far short of the claim.
        bytes.resize(57, 'x');
        gfx::raster out;
        std::string error;
        EXPECT_FALSE(gfx::decode_image(bytes.data(), bytes.size(), gfx::image_format::png, out, error)) << type;
        EXPECT_NE(error.find(std::string(type) + " claims 2147483392 bytes"), std::string::npos) << error;
    }
}

TEST(PngCodec, EachFailedFileCallKeepsTheOldPicture) {
    scratch_folder dir;
    gfx::raster image = make_raster(2, 2, {gfx::rgb(1, 2, 3)});
    std::vector<uint8_t> encoded;
    std::string error;
    ASSERT_TRUE(gfx::encode_image(image, gfx::image_format::png, encoded, error)) << error;
    std::string target = dir.path("picture.png");
    // The helper is given the bytes a good save produces and a call that performs one save through
    // save_image, with the error written into why.
    expect_each_failed_call_keeps_the_old_file(target, std::string(encoded.begin(), encoded.end()),
                                               [&](std::string& why) {
                                                   return gfx::save_image(image, target, gfx::image_format::png, why);
                                               });
}

// A picture whose rows make several pieces of deflate: the file is the same whether the
// pieces were deflated on one processor or on many, and its pixel data is one zlib stream
// whose checksum holds.
TEST(PngCodec, PiecesDeflatedSideBySideMakeOneStreamAndTheSameFile) {
    gfx::raster image(900, 700, true);
    uint32_t seed = 3;
    for (size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = static_cast<uint8_t>(i % 4 == 3 ? 255 - i / 3600 : (seed = seed * 1103515245u + 12345u) >> 29);
    cpu_set_t all, one;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    CPU_ZERO(&one);
    // Picks the lowest-numbered processor this thread may run on. sched_setaffinity with pid 0
    // binds the calling thread.
    for (int cpu = 0; cpu < CPU_SETSIZE && !CPU_COUNT(&one); ++cpu)
        if (CPU_ISSET(cpu, &all)) CPU_SET(cpu, &one);
    std::vector<uint8_t> files[2];
    std::string error;
    for (int i = 0; i < 2; ++i) {
        // The first encode runs pinned to that one processor and the second with the full set
        // again, which also restores the thread's affinity for later tests.
        ASSERT_EQ(sched_setaffinity(0, sizeof one, i == 0 ? &one : &all), 0);
        ASSERT_TRUE(gfx::encode_image(image, gfx::image_format::png, files[i], error)) << error;
    }
    EXPECT_EQ(files[0], files[1]);
    // The IDAT chunks joined, inflated by zlib alone.
    const std::vector<uint8_t> stream = idat_stream(files[1]);
    // Each filtered row is one filter-type byte plus 4 bytes a pixel: 700 * (1 + 3600) = 2,520,700
    // bytes, and inflating must fill exactly that.
    std::vector<uint8_t> filtered(static_cast<size_t>(image.height) * (1 + static_cast<size_t>(image.width) * 4));
    uLongf size = filtered.size();
    ASSERT_EQ(uncompress(filtered.data(), &size, stream.data(), stream.size()), Z_OK);
    EXPECT_EQ(size, filtered.size());
    gfx::raster back;
    ASSERT_TRUE(gfx::decode_image(files[1].data(), files[1].size(), gfx::image_format::unknown, back, error)) << error;
    EXPECT_EQ(back.pixels, image.pixels);
}

// Saved from threads started one after another and side by side, a picture is always the
// same file: a deflate whose choices hung on the thread that ran it would fail here.
TEST(PngCodec, ThePictureIsTheSameFileFromEveryThread) {
    std::vector<gfx::raster> pictures;
    // Three sizes: 9 by 1 flat at 42, then 2 by 3, then 300 by 200 with alpha; the last two are
    // patterned by i * i % 251.
    for (const auto& [width, height] : {std::pair{9, 1}, std::pair{2, 3}, std::pair{300, 200}}) {
        gfx::raster image(width, height, width == 300);
        for (size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<uint8_t>(width == 9 ? 42 : i * i % 251);
        pictures.push_back(std::move(image));
    }
    std::vector<std::vector<uint8_t>> first(pictures.size());
    std::string error;
    // The reference files are encoded on this thread before any worker starts.
    for (size_t i = 0; i < pictures.size(); ++i)
        ASSERT_TRUE(gfx::encode_image(pictures[i], gfx::image_format::png, first[i], error)) << error;
    std::atomic<int> differing{0};
    std::vector<std::thread> threads;
    // 8 threads each encode all three pictures 20 times, 480 encodes in all, side by side. Any
    // failure, or any file that differs from its reference, is counted atomically.
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int round = 0; round < 20; ++round)
                for (size_t i = 0; i < pictures.size(); ++i) {
                    std::vector<uint8_t> file;
                    std::string why;
                    if (!gfx::encode_image(pictures[i], gfx::image_format::png, file, why) || file != first[i]) ++differing;
                }
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(differing.load(), 0);
}

// The file against zlib's level 2 deflating the same filtered rows in one stream: a
// photo-like picture comes out smaller, a flat one no larger than its seams cost.
TEST(PngCodec, FilesAreNoLargerThanZlibsFastLevelMakesThem) {
    struct picture {
        const char* name;
        bool photo_like;
    };
    // Three opaque 1200 by 900 pictures. The first is a diagonal ramp per channel with grain from
    // -8 to 7. The second is a horizontal gradient shifted by row per channel. The third is a
    // field of 250 with a disc of radius 300 centred at (600, 450).
    for (const picture kind : {picture{"grainy", true}, picture{"gradient", false}, picture{"flat with a disc", false}}) {
        gfx::raster image(1200, 900, true);
        uint32_t seed = 11;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                uint8_t* pixel = image.row(y) + x * 4;
                const bool inside = (x - 600) * (x - 600) + (y - 450) * (y - 450) < 300 * 300;
                for (int c = 0; c < 3; ++c) {
                    const int grain = static_cast<int>((seed = seed * 1103515245u + 12345u) >> 28) - 8;
                    pixel[c] = kind.photo_like ? static_cast<uint8_t>(std::clamp((x + y) / 9 + c * 40 + grain, 0, 255))
                               : std::string(kind.name) == "gradient" ? static_cast<uint8_t>((x * 255 / 1199 + c * y / 10) & 255)
                                                                       : static_cast<uint8_t>(inside ? 40 * c : 250);
                }
                pixel[3] = 255;
            }
        std::vector<uint8_t> file;
        std::string error;
        ASSERT_TRUE(gfx::encode_image(image, gfx::image_format::png, file, error)) << error;
        const std::vector<uint8_t> stream = idat_stream(file);
        std::vector<uint8_t> filtered(static_cast<size_t>(image.height) * (1 + static_cast<size_t>(image.width) * 4));
        uLongf size = filtered.size();
        // The codec's own filtered rows are recovered by inflating its joined IDAT data, so zlib
        // is given exactly the same input.
        ASSERT_EQ(uncompress(filtered.data(), &size, stream.data(), stream.size()), Z_OK) << kind.name;
        z_stream z{};
        // zlib level 2 with a 32 KiB window, memory level 8 and the filtered strategy.
        // deflateBound sizes the output so a single Z_FINISH call can end the stream.
        ASSERT_EQ(deflateInit2(&z, 2, Z_DEFLATED, 15, 8, Z_FILTERED), Z_OK);
        std::vector<uint8_t> zlib_made(deflateBound(&z, filtered.size()));
        z.next_in = filtered.data(), z.avail_in = static_cast<uInt>(filtered.size());
        z.next_out = zlib_made.data(), z.avail_out = static_cast<uInt>(zlib_made.size());
        ASSERT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
        // A ratio below 1 means the codec's data is smaller than zlib's. The photo-like picture
        // must beat zlib by 3%, while the others may exceed it by at most 0.5%.
        const double ratio = static_cast<double>(stream.size()) / static_cast<double>(z.total_out);
        deflateEnd(&z);
        if (kind.photo_like)
            EXPECT_LT(ratio, 0.97) << kind.name;
        else
            EXPECT_LE(ratio, 1.005) << kind.name;
    }
}

TEST(PngCodec, LargePicturesStreamThroughTheFileWhole) {
    // Noise compresses badly, so the file is larger than any buffer the reader or the
    // writer keeps: every path must cross buffer boundaries.
    scratch_folder dir;
    gfx::raster image(700, 500, true);
    uint32_t seed = 7;
    // Each byte is the top byte of a generator step, so the 1,400,000 pixel bytes barely compress
    // and the file must exceed 1 MiB.
    for (uint8_t& byte : image.pixels) byte = static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 24);
    std::string file = dir.path("noise.png");
    std::string error;
    ASSERT_TRUE(gfx::save_png(image, file, &error)) << error;
    std::vector<uint8_t> bytes = read_bytes(file);
    ASSERT_GT(bytes.size(), size_t{1} << 20);
    std::vector<uint8_t> encoded;
    ASSERT_TRUE(gfx::encode_image(image, gfx::image_format::png, encoded, error)) << error;
    // Saving to a file and encoding to memory must give the same bytes.
    EXPECT_EQ(bytes, encoded);

    gfx::raster back;
    ASSERT_TRUE(gfx::load_png(file, back, &error)) << error;
    EXPECT_EQ(back.pixels, image.pixels);
    ASSERT_TRUE(gfx::load_image(file, gfx::image_format::unknown, back, error)) << error;
    EXPECT_EQ(back.pixels, image.pixels);

    gfx::file_rows rows;
    ASSERT_TRUE(rows.open(file, error)) << error;
    ASSERT_EQ(rows.width(), image.width);
    EXPECT_TRUE(rows.has_alpha());
    // One row's worth of space is handed to next on every call.
    std::vector<uint8_t> space(rows.shape().row_bytes());
    for (int y = 0; y < rows.height(); ++y) {
        const uint8_t* row = rows.next(space.data());
        ASSERT_TRUE(row) << rows.error();
        ASSERT_TRUE(std::equal(row, row + image.width * 4, image.row(y))) << y;
    }
    EXPECT_EQ(rows.next(space.data()), nullptr);  // no row past the last
    // Asking past the end also leaves an error message.
    EXPECT_FALSE(rows.error().empty());

    // The last checksum of the pixel data is wrong: the last row fails, as a whole load does.
    std::vector<uint8_t> damaged = bytes;
    damaged[damaged.size() - 13] ^= 1;
    write_bytes(file, damaged);
    EXPECT_FALSE(gfx::load_png(file, back, &error));
    ASSERT_TRUE(rows.open(file, error)) << error;
    // All rows but the last must still arrive, and the last must fail with an error naming the
    // CRC.
    for (int y = 0; y + 1 < rows.height(); ++y) ASSERT_TRUE(rows.next(space.data())) << rows.error();
    EXPECT_EQ(rows.next(space.data()), nullptr);
    EXPECT_NE(rows.error().find("CRC"), std::string::npos) << rows.error();

    // The cuts are: the signature only, 300 KiB, half, and all but the last 13 bytes. Each whole
    // load must fail, leave the picture empty, and name the file in its error.
    for (size_t cut : {size_t{8}, size_t{300} << 10, bytes.size() / 2, bytes.size() - 13}) {
        write_bytes(file, std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(cut)));
        EXPECT_FALSE(gfx::load_png(file, back, &error)) << cut;
        EXPECT_TRUE(back.empty()) << cut;
        EXPECT_FALSE(gfx::load_image(file, gfx::image_format::unknown, back, error)) << cut;
        EXPECT_NE(error.find(file), std::string::npos) << error;
        // Opened, a cut file fails at the first row it does not hold.
        gfx::file_rows cut_rows;
        // A cut too short to open is skipped. Otherwise reading must stop before the last row,
        // with an error that mentions PNG.
        if (!cut_rows.open(file, error)) continue;
        int y = 0;
        while (y < cut_rows.height() && cut_rows.next(space.data())) ++y;
        EXPECT_LT(y, cut_rows.height()) << cut;
        EXPECT_NE(cut_rows.error().find("PNG"), std::string::npos) << cut_rows.error();
    }
}

// Rows come whole and right, into the caller's space or where the reader holds them,
// whether the file is decoded a row at a time or whole (interlaced), and as 3 bytes a pixel
// when asked for them, the alpha dropped.
TEST(PngCodec, FileRowsComeWholeAndRightInEitherLayout) {
    scratch_folder dir;
    const int width = 5, height = 6;
    // 5 by 6 RGBA samples from the generator, written once plain and once interlaced.
    std::vector<uint8_t> samples(static_cast<size_t>(width * height * 4));
    uint32_t seed = 11;
    for (uint8_t& byte : samples) byte = static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 24);
    for (bool interlaced : {false, true})
        for (int bytes : {4, 3}) {
            SCOPED_TRACE(std::string(interlaced ? "interlaced" : "plain") + ", " + std::to_string(bytes) + " bytes");
            const std::string file = dir.path("rows.png");
            write_bytes(file, make_png({width, height, 6, 8, samples, {}, {}, interlaced}));
            gfx::raster whole;
            std::string error;
            ASSERT_TRUE(gfx::load_image(file, gfx::image_format::unknown, whole, error)) << error;
            gfx::file_rows rows;
            ASSERT_TRUE(rows.open(file, error)) << error;
            // Asking for 3 bytes a pixel drops alpha, so only the first three bytes of each whole
            // pixel are compared.
            rows.use_pixel_bytes(bytes);
            // The space starts filled with 0xA5, so when a row comes back in it, a byte the reader
            // failed to write shows as a mismatch.
            std::vector<uint8_t> space(rows.shape().row_bytes(), 0xA5);
            for (int y = 0; y < height; ++y) {
                // The row may lie in the caller's space or in the reader's own storage; only the
                // returned pointer is read.
                const uint8_t* got = rows.next(space.data());
                ASSERT_NE(got, nullptr) << rows.error();
                for (int x = 0; x < width; ++x)
                    ASSERT_TRUE(std::equal(got + x * bytes, got + x * bytes + bytes, whole.at(x, y))) << x << "," << y;
            }
        }
}

TEST(PngCodec, RowsThatCannotBeMadeFailTheSaveAndLeaveNoFile) {
    scratch_folder dir;
    // The first row comes, the second does not.
    class failing_rows final : public gfx::pixel_rows {
    public:
        failing_rows() : pixel_rows({3, 2, 4, false}) {}
        // Each call writes 12 bytes of 9 and returns the space only the first time, so a save gets
        // one row and then nothing.
        const uint8_t* next(uint8_t* space) override {
            std::fill(space, space + 12, 9);
            return made_++ == 0 ? space : nullptr;
        }

    private:
        int made_ = 0;
    };
    for (auto [name, format] : {std::pair{"a.png", gfx::image_format::png}, {"a.bmp", gfx::image_format::bmp},
                                {"a.jpg", gfx::image_format::jpeg}, {"a.tif", gfx::image_format::tiff}}) {
        failing_rows rows;
        std::string error;
        // Each of the four formats must fail with a message about the rows.
        EXPECT_FALSE(gfx::save_image(rows, dir.path(name), format, error)) << name;
        EXPECT_NE(error.find("rows could not be read"), std::string::npos) << error;
    }
    // After all four attempts the folder must be empty: no partial or temporary file remains.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.root()), {}), 0);
}

namespace {

// The rows of a picture in memory, each copied into the reader's space: rows that do not
// stay put.
class copied_rows final : public gfx::pixel_rows {
public:
    // Keeps a reference to the wrapped rows and copies their shape, so the wrapped reader must
    // outlive this one.
    explicit copied_rows(gfx::pixel_rows& rows) : pixel_rows(rows.shape()), rows_(rows) {}
    // Each row is copied into the caller's space through next_into and returned from there. A
    // failed copy ends the rows with nullptr.
    const uint8_t* next(uint8_t* space) override { return gfx::next_into(rows_, space) ? space : nullptr; }

private:
    gfx::pixel_rows& rows_;
};

}  // namespace

// Rows that stay where they lie are filtered from there; copied rows give the same file,
// in each layout, across many pieces.
TEST(PngCodec, RowsThatStayPutAndCopiedRowsMakeTheSameFile) {
    for (int pixel_bytes : {3, 4})
        for (bool alpha : {false, true}) {
            // Three bytes a pixel cannot carry alpha, so that pairing is skipped and three cases
            // run.
            if (alpha && pixel_bytes == 3) continue;
            gfx::pixel_buffer pixels;
            std::string error;
            ASSERT_TRUE(pixels.allocate(700, 500, pixel_bytes, error)) << error;
            for (int y = 0; y < pixels.height(); ++y)
                for (size_t i = 0; i < static_cast<size_t>(700 * pixel_bytes); ++i)
                    pixels.top_row(y)[i] = static_cast<uint8_t>((i * 7 + static_cast<size_t>(y) * 13) % 251);
            std::vector<uint8_t> staying, copied;
            // There are two views of the same buffer, one for each encode, because an encode takes
            // a reader's rows in order.
            gfx::view_rows view(pixels, alpha), view_again(pixels, alpha);
            ASSERT_TRUE(view.rows_stay_put());
            copied_rows copies(view_again);
            ASSERT_TRUE(gfx::codecs::encode_png(view, gfx::append_to(staying), error)) << error;
            ASSERT_TRUE(gfx::codecs::encode_png(copies, gfx::append_to(copied), error)) << error;
            // Rows read where they lie and rows copied out must give byte-identical files.
            EXPECT_EQ(staying, copied) << pixel_bytes << " " << alpha;
            gfx::raster back;
            ASSERT_TRUE(gfx::decode_image(staying.data(), staying.size(), gfx::image_format::png, back, error)) << error;
            // Decodes the file and checks the first byte of the last pixel of the last row against
            // the buffer.
            EXPECT_EQ(back.at(699, 499)[0], pixels.top_row(499)[699 * pixel_bytes]);
        }
}
