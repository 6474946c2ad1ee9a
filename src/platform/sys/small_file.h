// Reading a whole small file that a user names (a script, a settings file): only a regular
// file of at most a given size is read, so a device (/dev/zero), a FIFO without a writer or
// a folder is refused at once instead of filling the memory, blocking or reading as empty.
#pragma once

#include <cstddef>
#include <string>

namespace sys {

// The file's bytes in text; false when it is refused or cannot be read, with why as a
// phrase that follows the file's name: "cannot be read (<the system's reason>)", "is not a
// regular file (a FIFO)", "is larger than <limit> bytes (<size> bytes)".
bool read_small_file(const std::string& path, size_t limit, std::string& text, std::string& why);

}  // namespace sys
