// The shell's path helpers the dialog code relies on. Both "\" and "/" separate folders.
#pragma once

#include <string>

namespace ui {

// PathFindExtension: the extension with its dot ("" when the last component has none).
std::string path_find_extension(const std::string& path);
// PathCompactPathEx: a path that fits max_chars characters counting the terminating zero.
// The file name is kept and folders in front of it give way to "..." (c:\a\...\name.txt);
// a file name too long even alone keeps its beginning and ends in "...".
std::string path_compact_path_ex(const std::string& path, int max_chars);

}  // namespace ui
