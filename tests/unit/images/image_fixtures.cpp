/*
 * Implements the picture helpers shared by the image tests. They limit which processors the
 * process may use, make self-removing scratch folders under TMPDIR, and write PNGs through libpng
 * into memory. They also build rasters from cycling colours, read colours back, read and write
 * whole files, and load one file by four different routes so the results can be compared.
 */
#include "image_fixtures.h"

#include <png.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/gfx/dib_image.h"
#include "platform/gfx/image_codec.h"

processors_scope::processors_scope(bool only_one) {
    // The current affinity is saved so that the destructor can put it back.
    sched_getaffinity(0, sizeof all_, &all_);
    cpu_set_t chosen = all_;
    if (only_one) {
        CPU_ZERO(&chosen);
        // The loop stops once one allowed processor is chosen, because CPU_COUNT is then nonzero.
        for (int cpu = 0; cpu < CPU_SETSIZE && !CPU_COUNT(&chosen); ++cpu)
            if (CPU_ISSET(cpu, &all_)) CPU_SET(cpu, &chosen);
    }
    sched_setaffinity(0, sizeof chosen, &chosen);
}

processors_scope::~processors_scope() { sched_setaffinity(0, sizeof all_, &all_); }

scratch_folder::scratch_folder() {
    const char* base = std::getenv("TMPDIR");
    // TMPDIR is used unless it is unset or empty. mkdtemp replaces the XXXXXX in place, which is
    // why the string's own buffer is passed.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/lumivane-images-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
    root_ = pattern;
}

scratch_folder::~scratch_folder() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(root_, ignored);
}

std::vector<uint8_t> make_png(const png_layout& layout) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // The write callback appends every chunk libpng produces to `out`. No flush function is needed
    // for a vector.
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            auto* v = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
            v->insert(v->end(), data, data + n);
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(layout.width), static_cast<png_uint_32>(layout.height),
                 layout.bit_depth, layout.color_type, layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                 PNG_FILTER_TYPE_BASE);
    std::vector<png_color> palette;
    // Palette bytes are taken in whole triples, and any trailing one or two bytes are ignored.
    for (size_t i = 0; i + 2 < layout.palette_rgb.size(); i += 3)
        palette.push_back({layout.palette_rgb[i], layout.palette_rgb[i + 1], layout.palette_rgb[i + 2]});
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    png_color_16 trns_value{};
    if (!layout.trns.empty()) {
        // A palette tRNS is one alpha per entry. For other types, trns holds big-endian 16-bit
        // values: grey from bytes 0-1, or red, green and blue from 0-1, 2-3 and 4-5.
        if (layout.color_type == PNG_COLOR_TYPE_PALETTE) {
            png_set_tRNS(png, info, layout.trns.data(), static_cast<int>(layout.trns.size()), nullptr);
        } else {
            auto word = [&](size_t i) { return static_cast<png_uint_16>(layout.trns[i] << 8 | layout.trns[i + 1]); };
            if (layout.color_type == PNG_COLOR_TYPE_GRAY) {
                trns_value.gray = word(0);
            } else {
                trns_value.red = word(0);
                trns_value.green = word(2);
                trns_value.blue = word(4);
            }
            png_set_tRNS(png, info, nullptr, 0, &trns_value);
        }
    }
    png_write_info(png, info);
    // samples must hold whole rows, since the row length is the total size divided by the height.
    size_t row_bytes = layout.samples.size() / static_cast<size_t>(layout.height);
    // For Adam7, png_set_interlace_handling returns 7. Each pass is handed every full row, and
    // libpng takes that pass's pixels from them.
    for (int pass = png_set_interlace_handling(png); pass > 0; --pass)
        for (int y = 0; y < layout.height; ++y)
            png_write_row(png, layout.samples.data() + row_bytes * static_cast<size_t>(y));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

gfx::raster make_raster(int width, int height, const std::vector<gfx::Color>& colors,
                        const std::vector<uint8_t>& alphas) {
    // The picture has an alpha channel only when alphas are given. Otherwise the fourth byte is
    // just set to 255.
    gfx::raster image(width, height, !alphas.empty());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            size_t i = static_cast<size_t>(y * width + x);
            // Colours and alphas cycle by pixel index. For example, {a, b} on a 3 x 3 picture puts
            // b at (1, 0) and at (0, 1), index 3.
            gfx::Color c = colors[i % colors.size()];
            uint8_t* p = image.at(x, y);
            p[0] = gfx::blue_of(c);
            p[1] = gfx::green_of(c);
            p[2] = gfx::red_of(c);
            p[3] = alphas.empty() ? 255 : alphas[i % alphas.size()];
        }
    return image;
}

gfx::Color color_at(const gfx::raster& image, int x, int y) {
    const uint8_t* p = image.at(x, y);
    return gfx::rgb(p[2], p[1], p[0]);
}

std::vector<uint8_t> read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_bytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<loaded_picture> load_by_every_road(const std::string& file) {
    std::vector<loaded_picture> out;
    // Each returned reference is used before the next add, because a later emplace_back may move
    // the earlier entries.
    auto add = [&](const char* road) -> loaded_picture& { return out.emplace_back(loaded_picture{road, {}, {}}); };

    loaded_picture& bytes = add("bytes");
    std::vector<uint8_t> data = read_bytes(file);
    gfx::decode_image(data.data(), data.size(), gfx::image_format::unknown, bytes.image, bytes.error);

    loaded_picture& raster = add("file into a raster");
    gfx::load_image(file, gfx::image_format::unknown, raster.image, raster.error);

    loaded_picture& bitmap = add("file into a bitmap");
    gfx::dib_image dib;
    if (dib.Load(file) == gfx::image_ok) {
        gfx::view_rows rows(dib.view());
        gfx::read_all(rows, bitmap.image);
    }
    // The bitmap route's error comes from the bitmap object whether or not its load succeeded.
    bitmap.error = dib.last_error();

    loaded_picture& rows = add("file rows");
    gfx::file_rows source;
    if (source.open(file, rows.error)) {
        gfx::raster image;
        // The row route keeps the picture only if every row was read, and its error then comes
        // from the row source.
        if (gfx::read_all(source, image)) rows.image = std::move(image);
        rows.error = source.error();
    }
    return out;
}
