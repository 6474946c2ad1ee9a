// Small pictures written into a scratch folder, and the colour a loaded one shows.
#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "imaging/bws_color_space.h"
#include "imaging/bws_ximage.h"

inline void save_picture(cl_ximage& image, const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(image.Save(path, 0)) << path;
}

// An 8 x 8 picture of one colour.
inline void write_flat_picture(const std::string& path, COLORREF color) {
    cl_ximage image;
    ASSERT_TRUE(image.Create(8, 8, 24));
    image.fill_rect_color(0, 0, 8, 8, color);
    save_picture(image, path);
}

// The colour of the picture's middle pixel (the same swap turns an RGBQUAD into a COLORREF).
inline COLORREF middle_color(const cl_ximage& image) {
    return colorref_to_rgbquad(image.GetPixelColor(image.GetWidth() / 2, image.GetHeight() / 2));
}
