// Whole-file reads for the codecs: decoders work on bytes in memory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gfx {

// The file's bytes; false with a reason when it cannot be read or exceeds the file limit.
bool read_image_file(const std::string& path, std::vector<uint8_t>& bytes, std::string& error);

}  // namespace gfx
