// The keyed scrambler for short stored texts: "#EN1#" followed by the shifted bytes.
// It hides a text from a casual look; it is not encryption.
#pragma once

#include <string>

// The key: $LUMIVANE_SCRAMBLER_KEY when set and not empty, else the key the library has
// always used, so texts scrambled before still restore.
std::string scrambler_key();

std::string encrypt_string(const std::string& text, const std::string& key);
std::string decrypt_string(const std::string& text, const std::string& key);

// Scrambles a plain text (marker added) or restores a text that begins with the marker.
std::string scramble_or_restore(const std::string& text, const std::string& key);
