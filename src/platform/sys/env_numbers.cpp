/*
 * Reads a positive decimal number from the environment, with a fallback for anything else.
 */
#include "platform/sys/env_numbers.h"

#include <cstdlib>
#include <string_view>

namespace sys {

uint64_t positive_env_number(const char* name, uint64_t fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    char* end = nullptr;
    unsigned long long value = std::strtoull(text, &end, 10);
    // strtoull accepts a sign and negates, so "-1" would give the largest value; trailing text, as
    // in "12kb", also falls back.
    if (*end != '\0' || value == 0 || std::string_view(text).find('-') != std::string_view::npos) return fallback;
    return value;
}

}  // namespace sys
