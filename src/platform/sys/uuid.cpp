/*
 * Makes a random UUID with libuuid and formats it as lower-case text.
 */
#include "platform/sys/uuid.h"

#include <uuid/uuid.h>

namespace sys {

std::string new_uuid_text() {
    uuid_t id;
    uuid_generate(id);
    char text[37];
    uuid_unparse_lower(id, text);
    return text;
}

}  // namespace sys
