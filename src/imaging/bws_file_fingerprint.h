// What a picture file holds, told apart cheaply: a picture made from it can be carried on
// from while the file still gives the same fingerprint.
#pragma once

#include <string>

// The file's device, inode, size, modification and change times; empty when the file cannot
// be read. A file changed within the last seconds could change again within one tick of its
// clock and keep its times, so its fingerprint adds a checksum of all its bytes. Any later
// change moves the change time past one that old, so a settled file is never read.
std::string file_fingerprint(const std::string& path);
