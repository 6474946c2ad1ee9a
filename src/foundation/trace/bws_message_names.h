// Names (of files, paths, ini files) as messages show them, so that a report stays
// readable whatever a caller passes.
#pragma once

#include <string>
#include <string_view>

// A NUL byte shows as "\0" instead of ending the text; a name longer than 80 bytes is cut to
// its first 64 (fewer where a UTF-8 character would be split) followed by "... (<n> bytes)".
std::string name_for_message(std::string_view name);
