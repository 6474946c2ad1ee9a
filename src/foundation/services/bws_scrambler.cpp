#include "foundation/services/bws_scrambler.h"

#include <cstdlib>

namespace {

constexpr const char* marker = "#EN1#";
constexpr const char* default_key = "BwLuMv205";

// The key index never moves past 0, so every byte is shifted by the key's first character.
// The shift is taken modulo 88 so that a key character below 40 cannot push bytes out of range.
int key_shift(const std::string& key) {
    int k = key.empty() ? 0 : static_cast<unsigned char>(key[0]);
    return ((k - 40) % 88 + 88) % 88;
}

}  // namespace

std::string scrambler_key() {
    const char* key = std::getenv("LUMIVANE_SCRAMBLER_KEY");
    return key && *key ? std::string(key) : std::string(default_key);
}

std::string encrypt_string(const std::string& text, const std::string& key) {
    std::string out = text;
    int shift = key_shift(key);
    for (char& byte : out) {
        int c = static_cast<unsigned char>(byte);
        if (c >= 40 && c <= 126) byte = static_cast<char>(40 + (c - 40 + shift) % 88);
    }
    return out;
}

std::string decrypt_string(const std::string& text, const std::string& key) {
    std::string out = text;
    int shift = key_shift(key);
    for (char& byte : out) {
        int c = static_cast<unsigned char>(byte);
        if (c >= 40 && c <= 127) byte = static_cast<char>(40 + (c - 40 - shift + 88) % 88);
    }
    return out;
}

std::string scramble_or_restore(const std::string& text, const std::string& key) {
    if (text.compare(0, 5, marker) != 0) return marker + encrypt_string(text, key);
    return decrypt_string(text.substr(5), key);
}
