// The image type of the dialog controls: an imaging-kit picture (bottom row first) that
// loads and saves by the file name's format, recolours its grey background for display
// and fills rectangles; and the search for named pictures in the application's image
// folders.
#pragma once

#include <string>

#include "imaging/bws_color_space.h"
#include "platform/gfx/kit_image.h"

class cl_ximage : public gfx::kit_image {
public:
    cl_ximage() = default;
    explicit cl_ximage(const std::string& file_name);
    cl_ximage(const cl_ximage&) = default;
    cl_ximage& operator=(const cl_ximage&) = default;
    ~cl_ximage() override = default;

    // format 0 takes the number from the name's last four characters (without regard to
    // case); other names are reported and found from the content.
    bool Load(const std::string& path, int format);
    // format 0 takes the number from the name's extension.
    bool Save(const std::string& path, int format);

    // The half-open rectangle [x1, x2) x [y1, y2) in the kit's coordinates (row 0 at the
    // bottom); corners are ordered first, pixels outside are skipped.
    void fill_rect(int x1, int y1, int x2, int y2, RGBQUAD color);
    void fill_rect_color(int x1, int y1, int x2, int y2, COLORREF color);
    // Kinds: 0 normal, 1 and 2 highlights, 3 disabled, 4 to 6 alpha display modes.
    void swap_colors(int kind);

    // The model file's thumbnail from the thumbnail cache at the size that serves width x
    // height; true when the model file exists, whether or not a thumbnail was found.
    bool get_skp_thumbnail(const std::string& model, int width, int height);

    bool load_from_application(const std::string& application_code, const std::string& image_name,
                               const char* package_name = nullptr);
};

int image_type_from_extension(const std::string& extension);

// The model's thumbnail written to output in the format of its extension, when there is one.
void save_skp_thumbnail(const std::string& model, const std::string& output, int width, int height);
