// The installation's bump-map tool, started on an image and waited for. It needs the size
// of the image, which the trim methods record each time they save a trimmed image
// (last_trimmed_size, bws_image_methods.h).
#pragma once

#include <string>

// <install folder>/bumpmap/Reliefmaker.exe, run in the application folder.
std::string bump_map_tool();
// True when the tool ran to its end; its result is not read.
bool make_bump_map(const std::string& image, const std::string& bump_map);
bool make_bump_map(const std::string& image, const std::string& bump_map, const std::string& tool);
