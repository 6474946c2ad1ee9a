// The MD5 digest (RFC 1321), as lower-case hexadecimal text. Used to name files after
// their key, as the freedesktop thumbnail cache does; not for anything secret.
#pragma once

#include <string>
#include <string_view>

namespace sys {

std::string md5_hex(std::string_view data);

}  // namespace sys
