/*
 * Tests MD5 digests and save_skp_thumbnail, which finds a cached PNG thumbnail for a model file
 * and writes it to an output path. The SkpThumbnail fixture makes a model whose name holds a space
 * and a '#', pins its modification time, and builds its percent-encoded file URI. put_thumbnail
 * stores a one-colour PNG under cache/thumbnails/<folder>/<md5 of the URI>.png, with tEXt chunks
 * added before IEND. The tests check that the requested size picks the folder, that the output's
 * extension picks its format, and that a thumbnail only counts when its URI and MTime texts fit
 * the model.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>

#include "image_fixtures.h"
#include "image_test_env.h"
#include "imaging/bws_ximage.h"
#include "platform/sys/md5.h"

namespace {

namespace fs = std::filesystem;

// Most significant byte first, the order PNG stores chunk lengths and CRCs in; 13 becomes 00 00 00
// 0D.
void put_big_endian(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// The PNG with tEXt chunks put in before its last chunk (IEND), as thumbnailers write them.
std::vector<uint8_t> with_texts(std::vector<uint8_t> png, const std::vector<std::pair<std::string, std::string>>& texts) {
    // Each entry becomes one tEXt chunk: a data length, the type, the key, a NUL, the value, then
    // a CRC. body starts with the four type bytes, so body.size() - 4 is the data length and the
    // CRC over body covers type and data together, as PNG requires.
    std::vector<uint8_t> chunks;
    for (const auto& [key, value] : texts) {
        std::vector<uint8_t> body = {'t', 'E', 'X', 't'};
        body.insert(body.end(), key.begin(), key.end());
        body.push_back(0);
        body.insert(body.end(), value.begin(), value.end());
        put_big_endian(chunks, static_cast<uint32_t>(body.size() - 4));
        chunks.insert(chunks.end(), body.begin(), body.end());
        put_big_endian(chunks, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
    }
    // An empty IEND chunk takes exactly 12 bytes at the end, so end() - 12 is where it starts; the
    // input must end with IEND for the texts to land before it.
    png.insert(png.end() - 12, chunks.begin(), chunks.end());
    return png;
}

class SkpThumbnail : public ImageTestEnv {
protected:
    // The space and '#' in the model's name force the URI to be percent-encoded (%20 and %23), and
    // the thumbnail's file name is the MD5 of that exact URI, so any difference in encoding
    // changes the cache file looked up.
    void SetUp() override {
        ImageTestEnv::SetUp();
        fs::create_directories(path("models"));
        model = path("models/my house#1.skp");
        std::ofstream(model) << "model";
        struct timespec times[2] = {{1700000000, 0}, {1700000000, 0}};
        // Both access and modification time are set to the same seconds value that the valid cases
        // write as Thumb::MTime, so the model's stat time and the thumbnail's text agree.
        utimensat(AT_FDCWD, model.c_str(), times, 0);
        uri = "file://" + root + "/models/my%20house%231.skp";
    }
    // A w x h thumbnail of one colour in the cache's folder for the model.
    void put_thumbnail(const std::string& folder, int size, gfx::Color color,
                       const std::vector<std::pair<std::string, std::string>>& texts) {
        // The cache key is the hex MD5 of the URI string, not of the path on disk.
        const std::string file = path("cache/thumbnails/" + folder + "/" + sys::md5_hex(uri) + ".png");
        fs::create_directories(fs::path(file).parent_path());
        // A plain PNG is saved first and read back, so with_texts always gets a complete file
        // ending in IEND.
        const std::string plain = save("plain.png", make_raster(size, size, {color}));
        std::vector<uint8_t> bytes = with_texts(read_bytes(plain), texts);
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::string model, uri;
};

}  // namespace

TEST(Md5, KnownDigests) {
    EXPECT_EQ(sys::md5_hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(sys::md5_hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(sys::md5_hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
    // 56 bytes: the length no longer fits into the first block.
    EXPECT_EQ(sys::md5_hex(std::string(56, 'a')), "3b0c8ac703f828b04c6c197006d17218");
}

// A request of 100 or 128 picks the 4-pixel thumbnail from "normal" and 256 picks the 8-pixel one
// from "large". The first byte tells the written format: 0x89 opens a PNG signature, 'B' opens a
// BMP.
TEST_F(SkpThumbnail, CachedThumbnailIsWrittenInTheFormatOfTheOutputsName) {
    const std::vector<std::pair<std::string, std::string>> valid = {{"Thumb::URI", uri}, {"Thumb::MTime", "1700000000"}};
    put_thumbnail("normal", 4, gfx::rgb(200, 10, 30), valid);
    put_thumbnail("large", 8, gfx::rgb(20, 110, 30), valid);
    struct {
        std::string output;
        int request;
        int size;
        gfx::Color color;
        char first_byte;
    } cases[] = {
        {"small.png", 128, 4, gfx::rgb(200, 10, 30), '\x89'},
        {"small.bmp", 100, 4, gfx::rgb(200, 10, 30), 'B'},
        {"big.png", 256, 8, gfx::rgb(20, 110, 30), '\x89'},
    };
    for (const auto& c : cases) {
        save_skp_thumbnail(model, path(c.output), c.request, c.request);
        ASSERT_TRUE(fs::exists(path(c.output))) << c.output;
        EXPECT_EQ(static_cast<char>(read_bytes(path(c.output))[0]), c.first_byte) << c.output;
        gfx::raster written = load(c.output);
        EXPECT_EQ(written.width, c.size) << c.output;
        EXPECT_EQ(color_at(written, 0, 0), c.color) << c.output;
    }
    // The model's file name and its folder are logged as separate fields.
    EXPECT_TRUE(debugger_holds("get_skp_thumbnail sfile: my house#1.skp spath: " + root + "/models"));
}

// A thumbnail in the other size's folder still counts, and one with no Thumb::URI but a matching
// time counts too. A different time, a missing time or a different URI leads to no output.
TEST_F(SkpThumbnail, OnlyAThumbnailOfTheModelAsItIsNowCounts) {
    struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> texts;
        const char* folder;
        bool written;
    } cases[] = {
        {"in the other size's folder", {{"Thumb::URI", uri}, {"Thumb::MTime", "1700000000"}}, "large", true},
        {"other time", {{"Thumb::URI", uri}, {"Thumb::MTime", "1700000001"}}, "normal", false},
        {"no time", {{"Thumb::URI", uri}}, "normal", false},
        {"other file", {{"Thumb::URI", "file:///elsewhere.skp"}, {"Thumb::MTime", "1700000000"}}, "normal", false},
        {"time without a name", {{"Thumb::MTime", "1700000000"}}, "normal", true},
    };
    for (const auto& c : cases) {
        // The cache and the output are cleared before each case, so a thumbnail or output left by
        // an earlier case cannot make this one pass.
        fs::remove_all(path("cache"));
        fs::remove(path("out.png"));
        put_thumbnail(c.folder, 4, gfx::rgb(1, 2, 3), c.texts);
        save_skp_thumbnail(model, path("out.png"), 64, 64);
        EXPECT_EQ(fs::exists(path("out.png")), c.written) << c.what;
    }
    // A model that does not exist gives no output and, by the check below, logs no error.
    save_skp_thumbnail(path("models/missing.skp"), path("none.png"), 64, 64);
    EXPECT_FALSE(fs::exists(path("none.png")));
    EXPECT_TRUE(errors.empty());
}
