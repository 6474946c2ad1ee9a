// LZW strips and tiles of 8-bit samples are decoded by our own reader; every piece, sound
// or damaged, must still read as libtiff reads it: the same bytes, or libtiff's verdict.
#include <gtest/gtest.h>

#include <tiffio.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "image_fixtures.h"
#include "platform/gfx/byte_source.h"
#include "platform/gfx/codecs/tiff_lzw.h"
#include "platform/gfx/image_codec.h"

namespace {

using bytes = std::vector<uint8_t>;

// Noise gives bytes that compress poorly and so fill the code table; flat repeats one value for
// each sample and so gives long strings; gradient changes steadily with position.
enum class content { noise, flat, gradient };

// The defaults describe one 1x1 grey pixel in a strip of one row with no predictor; a nonzero tile
// chooses square tiles over strips.
struct lzw_layout {
    uint32_t width = 1, height = 1;
    uint16_t samples = 1;
    uint16_t predictor = PREDICTOR_NONE;
    uint32_t strip_rows = 1;  // rows a strip, where tile is 0
    uint32_t tile = 0;        // the side of square tiles
    content fill = content::noise;
};

// Noise ignores the position and steps the caller's seed, so the same file comes out only when
// pieces and samples are visited in the same order. Gradient wraps through the cast: x=2, y=1, s=1
// gives 6+5+40=51.
uint8_t sample_of(const lzw_layout& l, uint32_t x, uint32_t y, uint16_t s, uint32_t& seed) {
    switch (l.fill) {
    case content::noise: return static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 24);
    case content::flat: return static_cast<uint8_t>(90 + s);
    case content::gradient: return static_cast<uint8_t>(x * 3 + y * 5 + s * 40);
    }
    // Reached only if fill holds a value outside the three enumerators.
    return 0;
}

// Both writers call this, so generated files and hand-made raw strips carry the same tags.
void set_tags(TIFF* tif, const lzw_layout& l) {
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, l.width);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, l.height);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, l.samples);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, l.samples >= 3 ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK);
    // Samples past the colour or grey channel are marked as unassociated alpha: 5 samples give 2
    // extras, 2 give 1, and 1 or 3 give none, so the tag is left unset.
    const std::vector<uint16_t> extra(l.samples >= 3 ? l.samples - 3u : l.samples - 1u, EXTRASAMPLE_UNASSALPHA);
    if (!extra.empty()) TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, static_cast<uint16_t>(extra.size()), extra.data());
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(tif, TIFFTAG_PREDICTOR, l.predictor);
    if (l.tile) {
        TIFFSetField(tif, TIFFTAG_TILEWIDTH, l.tile);
        TIFFSetField(tif, TIFFTAG_TILELENGTH, l.tile);
    } else {
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, l.strip_rows);
    }
}

// A TIFF whose strips or tiles libtiff compressed itself.
bytes write_lzw_tiff(const std::string& path, const lzw_layout& l) {
    TIFF* tif = TIFFOpen(path.c_str(), "w");
    set_tags(tif, l);
    // One seed runs across every piece, so no two pieces of noise repeat.
    uint32_t seed = 7;
    // A strip spans the whole width, while a tile is tile wide even where it passes the right
    // edge.
    const uint32_t piece_width = l.tile ? l.tile : l.width, piece_height = l.tile ? l.tile : l.strip_rows;
    uint32_t index = 0;
    for (uint32_t top = 0; top < l.height; top += piece_height)
        for (uint32_t left = 0; left < l.width; left += piece_width, ++index) {
            // Tiles always hold tile rows, but the last strip is trimmed: height 30 with 7 rows a
            // strip ends with a strip at top 28 of min(7, 2) = 2 rows.
            const uint32_t rows = l.tile ? l.tile : std::min(piece_height, l.height - top);
            bytes piece(static_cast<size_t>(rows) * piece_width * l.samples, 0);
            // Bounds are clipped to the image, so the parts of edge tiles past the width or height
            // stay 0.
            for (uint32_t j = 0; j < rows && top + j < l.height; ++j)
                for (uint32_t i = 0; i < piece_width && left + i < l.width; ++i)
                    for (uint16_t s = 0; s < l.samples; ++s)
                        piece[(static_cast<size_t>(j) * piece_width + i) * l.samples + s] = sample_of(l, left + i, top + j, s, seed);
            const auto size = static_cast<tmsize_t>(piece.size());
            if (l.tile) EXPECT_EQ(TIFFWriteEncodedTile(tif, index, piece.data(), size), size);
            else EXPECT_EQ(TIFFWriteEncodedStrip(tif, index, piece.data(), size), size);
        }
    TIFFClose(tif);
    return read_bytes(path);
}

// A TIFF of one strip (or of several) whose compressed bytes are given as they are.
bytes write_raw_tiff(const std::string& path, const lzw_layout& l, const std::vector<bytes>& strips) {
    TIFF* tif = TIFFOpen(path.c_str(), "w");
    set_tags(tif, l);
    for (size_t i = 0; i < strips.size(); ++i) {
        // The copy gives TIFFWriteRawStrip the non-const buffer it takes; the strip index follows
        // the vector's order.
        bytes raw = strips[i];
        TIFFWriteRawStrip(tif, static_cast<uint32_t>(i), raw.data(), static_cast<tmsize_t>(raw.size()));
    }
    TIFFClose(tif);
    return read_bytes(path);
}

// The compressed bytes of every strip of a file.
std::vector<bytes> raw_strips(const std::string& path) {
    TIFF* tif = TIFFOpen(path.c_str(), "r");
    std::vector<bytes> strips;
    for (uint32_t i = 0; i < TIFFNumberOfStrips(tif); ++i) {
        // Each buffer is sized from the strip's byte count, so it gets the compressed bytes
        // exactly as stored.
        bytes raw(TIFFGetStrileByteCount(tif, i));
        TIFFReadRawStrip(tif, i, raw.data(), static_cast<tmsize_t>(raw.size()));
        strips.push_back(raw);
    }
    TIFFClose(tif);
    return strips;
}

// Each strip or tile of the file decoded by our reader and by libtiff: where ours takes a
// piece, libtiff must read it too, to the same bytes. Answers how many pieces ours took of
// how many.
std::pair<uint32_t, uint32_t> read_pieces_alike(const std::string& path, const lzw_layout& l, const char* name) {
    const bytes file = read_bytes(path);
    // Our reader sees the whole file in memory and finds each piece through the offset and byte
    // count that libtiff reports.
    gfx::memory_source input(file.data(), file.size());
    TIFF* tif = TIFFOpen(path.c_str(), "r");
    const bool tiled = TIFFIsTiled(tif) != 0;
    const uint32_t pieces = tiled ? TIFFNumberOfTiles(tif) : TIFFNumberOfStrips(tif);
    // The full size of one piece; for strips this is strip_rows rows even where the last strip is
    // shorter.
    const size_t room = static_cast<size_t>(tiled ? TIFFTileSize(tif) : TIFFStripSize(tif));
    // Row bytes are the tile or image width times the samples; the last argument asks the reader
    // to undo the horizontal predictor.
    gfx::codecs::tiff_lzw_reader reader(input, (tiled ? l.tile : l.width) * size_t{l.samples}, l.samples,
                                        l.predictor == PREDICTOR_HORIZONTAL);
    uint32_t ours_took = 0;
    for (uint32_t i = 0; i < pieces; ++i) {
        // For a short last strip, only its real rows are wanted: 33 wide, 4 samples, 7 rows a
        // strip and 30 high, strip 4 has 2 rows, so 264 of the 924 bytes.
        const size_t wanted = tiled ? room
                                    : static_cast<size_t>(TIFFVStripSize(tif, std::min(l.strip_rows, l.height - i * l.strip_rows)));
        bytes theirs(room), ours(room);
        const tmsize_t got = tiled ? TIFFReadEncodedTile(tif, i, theirs.data(), static_cast<tmsize_t>(room))
                                   : TIFFReadEncodedStrip(tif, i, theirs.data(), static_cast<tmsize_t>(room));
        // Where ours refuses a piece, nothing is checked here; whether the image as a whole loads
        // is judged by expect_libtiffs_answer.
        if (!reader.decode({TIFFGetStrileOffset(tif, i), TIFFGetStrileByteCount(tif, i)}, ours.data(), wanted, room))
            continue;
        ++ours_took;
        // Only the wanted bytes are compared, since the rest of a short strip's room holds nothing
        // meaningful.
        EXPECT_EQ(got, static_cast<tmsize_t>(wanted)) << name << ", piece " << i;
        EXPECT_TRUE(std::equal(ours.begin(), ours.begin() + static_cast<long>(wanted), theirs.begin()))
            << name << ", piece " << i;
    }
    TIFFClose(tif);
    return {ours_took, pieces};
}

// The whole picture as libtiff reads its strips, in the rows of B, G, R, A that loading
// gives: false when a strip cannot be read.
bool libtiff_picture(const std::string& path, const lzw_layout& l, gfx::raster& out) {
    TIFF* tif = TIFFOpen(path.c_str(), "r");
    // The buffer has one spare strip of room, because a full-size read of the last, short strip at
    // i * strip runs past width * height * samples.
    const size_t strip = static_cast<size_t>(TIFFStripSize(tif));
    bytes samples(static_cast<size_t>(l.width) * l.height * l.samples + strip);
    bool ok = true;
    // Reading stops at the first strip libtiff rejects, and the picture is then only used to
    // report failure.
    for (uint32_t i = 0; i < TIFFNumberOfStrips(tif) && ok; ++i)
        ok = TIFFReadEncodedStrip(tif, i, samples.data() + i * strip, static_cast<tmsize_t>(strip)) >= 0;
    TIFFClose(tif);
    // Alpha is kept only for grey with alpha (2 samples) or RGBA (4); no other sample counts are
    // mapped here.
    out = gfx::raster(static_cast<int>(l.width), static_cast<int>(l.height), l.samples == 2 || l.samples == 4);
    for (size_t p = 0; p < static_cast<size_t>(l.width) * l.height; ++p) {
        const uint8_t* from = samples.data() + p * l.samples;
        uint8_t* to = out.pixels.data() + p * 4;
        const bool colour = l.samples >= 3;
        // Colour samples are swapped from R, G, B into B, G, R; grey repeats sample 0 in all
        // three.
        to[0] = from[colour ? 2 : 0], to[1] = from[colour ? 1 : 0], to[2] = from[0];
        to[3] = out.has_alpha ? from[colour ? 3 : 1] : 255;
    }
    return ok;
}

// Loading gives libtiff's picture, or fails where libtiff fails, on one processor and many.
void expect_libtiffs_answer(const std::string& path, const lzw_layout& l, const char* name) {
    gfx::raster expected;
    const bool readable = libtiff_picture(path, l, expected);
    const bytes file = read_bytes(path);
    // Each file is loaded twice, under processors_scope set to false and then true, and both
    // results must match libtiff's.
    for (bool only_one : {false, true}) {
        processors_scope processors(only_one);
        gfx::raster image;
        std::string error;
        const bool loaded = gfx::decode_image(file.data(), file.size(), gfx::image_format::tiff, image, error);
        EXPECT_EQ(loaded, readable) << name << (only_one ? ", one processor: " : ", all processors: ") << error;
        // Pixels are compared only when both sides read the file.
        if (loaded && readable) {
            EXPECT_EQ(image.pixels, expected.pixels) << name << (only_one ? ", one processor" : "");
        }
    }
}

// Codes of 9 to 12 bits, most significant bit first, widened as the decoder's table grows.
bytes lzw_stream(const std::vector<uint32_t>& codes) {
    // Bits build up in 64 bits and leave as whole bytes, most significant first; at most 19 bits
    // remain pending, since 7 are left over at most and a code is at most 12.
    bytes out;
    uint64_t bits = 0;
    unsigned count = 0, width = 9;
    uint32_t next = 258;
    bool after_clear = true;
    for (uint32_t code : codes) {
        bits = bits << width | code, count += width;
        for (; count >= 8; count -= 8) out.push_back(static_cast<uint8_t>(bits >> (count - 8)));
        // A clear code restarts the table at 258 and the width at 9, after being written at the
        // width in force before it.
        if (code == 256) {
            width = 9, next = 258, after_clear = true;
            continue;
        }
        if (code == 257) continue;
        // The first code after a clear adds no entry, and each later code adds one. Once next
        // reaches 2^width - 1 the width grows: 253 codes after that first one bring next from 258
        // to 511, and the next code is written in 10 bits. Growth stops at 12.
        if (!after_clear && ++next == (1u << width) - 1 && width < 12) ++width;
        after_clear = false;
    }
    // The last bits are padded with zero bits on the right to fill a byte.
    if (count > 0) out.push_back(static_cast<uint8_t>(bits << (8 - count)));
    return out;
}

}  // namespace

TEST(TiffLzw, OurReaderGivesLibtiffsBytesForEveryLayout) {
    scratch_folder dir;
    struct { const char* name; lzw_layout layout; } cases[] = {
        {"RGB noise, strips of one row", {40, 9, 3, PREDICTOR_NONE, 1, 0, content::noise}},
        {"RGBA noise, predictor, a last short strip", {33, 30, 4, PREDICTOR_HORIZONTAL, 7, 0, content::noise}},
        {"RGB flat, predictor: long strings", {300, 40, 3, PREDICTOR_HORIZONTAL, 16, 0, content::flat}},
        {"RGBA flat, no predictor: long strings", {257, 20, 4, PREDICTOR_NONE, 20, 0, content::flat}},
        {"RGBA noise tiles, predictor, edge tiles", {70, 50, 4, PREDICTOR_HORIZONTAL, 0, 32, content::noise}},
        {"RGB gradient tiles, edge tiles", {50, 40, 3, PREDICTOR_NONE, 0, 16, content::gradient}},
        // Noise strips of tens of kilobytes fill the 12-bit table and clear it many times.
        {"RGBA noise, table cleared often", {1021, 24, 4, PREDICTOR_HORIZONTAL, 12, 0, content::noise}},
        {"grey noise, table cleared often", {4099, 10, 1, PREDICTOR_NONE, 5, 0, content::noise}},
        {"grey and alpha gradient, predictor", {61, 13, 2, PREDICTOR_HORIZONTAL, 4, 0, content::gradient}},
        {"RGB and two extra samples, predictor", {29, 11, 5, PREDICTOR_HORIZONTAL, 3, 0, content::noise}},
    };
    for (const auto& c : cases) {
        // Each case overwrites the same path.
        const std::string path = dir.path("lzw.tif");
        write_lzw_tiff(path, c.layout);
        const auto [took, pieces] = read_pieces_alike(path, c.layout, c.name);
        // A sound file is decoded by our reader throughout.
        EXPECT_EQ(took, pieces) << c.name;
        // The whole-image check is limited to strips of at most four samples, because
        // libtiff_picture reads only strips and maps only 1 to 4 samples.
        if (c.layout.samples <= 4 && !c.layout.tile) expect_libtiffs_answer(path, c.layout, c.name);
    }
}

TEST(TiffLzw, DamagedStripsGetLibtiffsAnswer) {
    scratch_folder dir;
    const std::string path = dir.path("damaged.tif");
    // 16 rows with 4 rows a strip give four strips; damage is applied only to strip 1, so the
    // other strips stay sound.
    const lzw_layout noise{64, 16, 1, PREDICTOR_NONE, 4, 0, content::noise};
    write_lzw_tiff(path, noise);
    const std::vector<bytes> sound = raw_strips(path);
    auto damaged = [&](const std::function<void(bytes&)>& damage) {
        std::vector<bytes> strips = sound;
        damage(strips[1]);
        return strips;
    };
    uint32_t seed = 3;
    // This uses the same generator as noise fill, but with its own seed.
    auto random_byte = [&] { return static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 24); };
    // One strip of eight grey pixels, in codes of our own choosing.
    const lzw_layout eight{8, 1, 1, PREDICTOR_NONE, 1, 0, content::noise};
    // One clear code, then 4096 literals below 251 with no further clear: the table passes 4095
    // entries long before the end code.
    std::vector<uint32_t> four_thousand_bytes = {256};
    for (uint32_t i = 0; i < 4096; ++i) four_thousand_bytes.push_back(i % 251);
    four_thousand_bytes.push_back(257);
    const lzw_layout long_row{4096, 1, 1, PREDICTOR_NONE, 1, 0, content::noise};
    struct { const char* name; lzw_layout layout; std::vector<bytes> strips; } cases[] = {
        {"a strip cut in half", noise, damaged([](bytes& b) { b.resize(b.size() / 2); })},
        {"a strip a byte short", noise, damaged([](bytes& b) { b.pop_back(); })},
        {"bytes after the end code", noise, damaged([](bytes& b) { b.insert(b.end(), 40, 0xFF); })},
        {"a bit flipped early", noise, damaged([](bytes& b) { b[3] ^= 0x10; })},
        {"a bit flipped late", noise, damaged([](bytes& b) { b[b.size() - 4] ^= 0x01; })},
        {"garbage after a clear code", noise, damaged([&](bytes& b) { for (size_t i = 2; i < b.size(); ++i) b[i] = random_byte(); })},
        {"old-style codes", noise, damaged([](bytes& b) { b[0] = 0, b[1] = 1; })},
        {"a code past the table", eight, {lzw_stream({256, 65, 300, 257})}},
        {"two clear codes in a row", eight, {lzw_stream({256, 256, 65, 66, 67, 68, 69, 70, 71, 72, 257})}},
        {"no clear code first", eight, {lzw_stream({65, 66, 67, 68, 69, 70, 71, 72, 257})}},
        {"the end code early", eight, {lzw_stream({256, 65, 66, 257})}},
        {"no end code", eight, {lzw_stream({256, 65, 66, 67, 68, 69, 70, 71, 72})}},
        {"strings past the strip", eight, {lzw_stream({256, 65, 258, 259, 260, 257})}},
        {"a string of its own first bytes", eight, {lzw_stream({256, 65, 258, 259, 66, 66, 257})}},
        {"a full table not cleared", long_row, {lzw_stream(four_thousand_bytes)}},
    };
    for (const auto& c : cases) {
        // The counts returned are ignored here, because damaged strips may fairly be refused. Only
        // pieces our reader takes must match, and loading must agree with libtiff's verdict.
        write_raw_tiff(path, c.layout, c.strips);
        read_pieces_alike(path, c.layout, c.name);
        expect_libtiffs_answer(path, c.layout, c.name);
    }
}
