// The installation's bump-map tool, started on an image and waited for. It needs the size
// of the image, which the trim methods record each time they save a trimmed image.
#pragma once

#include <string>

struct trimmed_size {
    int width = 0, height = 0;
};
// The size of the trimmed image saved last in this process; 0 x 0 until one is saved.
trimmed_size& last_trimmed_size();

// <install folder>/bumpmap/Reliefmaker.exe, run in the application folder.
std::string bump_map_tool();
// True when the tool ran to its end; its result is not read.
bool make_bump_map(const std::string& image, const std::string& bump_map);
bool make_bump_map(const std::string& image, const std::string& bump_map, const std::string& tool);
