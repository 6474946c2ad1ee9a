// Tiny pictures made in the tests: files in a scratch folder, PNGs of any colour type
// written with libpng directly, and rasters built from a few colours.
#pragma once

#include <sched.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/raster.h"

// A scratch folder that is removed with everything in it when the object dies.
class scratch_folder {
public:
    scratch_folder();
    ~scratch_folder();
    scratch_folder(const scratch_folder&) = delete;
    scratch_folder& operator=(const scratch_folder&) = delete;
    std::string path(const std::string& name) const { return root_ + "/" + name; }
    const std::string& root() const { return root_; }

private:
    std::string root_;
};

// The process runs on its first processor only, or on all it may run on, until the object
// dies: the image work then runs on the calling thread alone, or side by side.
class processors_scope {
public:
    explicit processors_scope(bool only_one);
    ~processors_scope();
    processors_scope(const processors_scope&) = delete;
    processors_scope& operator=(const processors_scope&) = delete;

private:
    cpu_set_t all_;
};

struct png_layout {
    int width = 1;
    int height = 1;
    int color_type = 2;  // PNG colour type
    int bit_depth = 8;
    std::vector<uint8_t> samples;       // packed rows as the PNG stores them
    std::vector<uint8_t> palette_rgb;   // type 3: r, g, b per entry
    std::vector<uint8_t> trns;          // raw tRNS chunk data
    bool interlaced = false;            // rows stored in the seven passes
};
std::vector<uint8_t> make_png(const png_layout& layout);

// A raster whose pixels come row by row from colours (COLORREF) and optional alphas.
gfx::raster make_raster(int width, int height, const std::vector<gfx::Color>& colors,
                        const std::vector<uint8_t>& alphas = {});
gfx::Color color_at(const gfx::raster& image, int x, int y);

std::vector<uint8_t> read_bytes(const std::string& path);
void write_bytes(const std::string& path, const std::vector<uint8_t>& bytes);

// The picture of a file as each road of loading gives it, by name: the bytes decoded whole,
// the file into a raster, into a platform bitmap, and read a row at a time. A road that
// fails gives an empty raster and its reason in error.
struct loaded_picture {
    std::string road;
    gfx::raster image;
    std::string error;
};
std::vector<loaded_picture> load_by_every_road(const std::string& file);
