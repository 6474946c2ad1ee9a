// New random UUIDs as text.
#pragma once

#include <string>

namespace sys {

// 36 characters: lower-case hexadecimal digits in groups of 8, 4, 4, 4 and 12 with hyphens.
std::string new_uuid_text();

}  // namespace sys
