// Whole-file reads and writes for the codecs: decoders work on bytes in memory, and an
// encoded picture replaces its file only once it is complete.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gfx {

// The file's bytes; false with a reason when it cannot be read or exceeds the file limit.
bool read_image_file(const std::string& path, std::vector<uint8_t>& bytes, std::string& error);

// Writes bytes to a temporary file beside path and renames it over path, so a failed write
// leaves any earlier file untouched and no partial file behind.
bool write_image_file(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);

}  // namespace gfx
