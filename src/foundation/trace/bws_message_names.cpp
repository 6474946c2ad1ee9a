/*
 * Escapes each NUL as \0 in the kept prefix; for a name over 80 bytes, moves the 64-byte cut back
 * past UTF-8 continuation bytes (10xxxxxx) before adding the size note.
 */
#include "foundation/trace/bws_message_names.h"

std::string name_for_message(std::string_view name) {
    const size_t shown = 64;
    size_t cut = name.size();
    if (name.size() > shown + 16) {
        cut = shown;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    }
    std::string text;
    for (char c : name.substr(0, cut)) text += c == '\0' ? std::string("\\0") : std::string(1, c);
    if (cut < name.size()) text += "... (" + std::to_string(name.size()) + " bytes)";
    return text;
}
