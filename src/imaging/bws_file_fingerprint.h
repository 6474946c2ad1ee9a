// What a picture file holds, told apart cheaply: a picture made from it can be carried on
// from while the file still gives the same fingerprint.
#pragma once

#include <string>

// The file's size, modification time and a checksum of all its bytes; empty when the file
// cannot be read.
std::string file_fingerprint(const std::string& path);
