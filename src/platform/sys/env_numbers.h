// Limits that the environment may set, so a host can tighten them without a rebuild.
#pragma once

#include <cstdint>

namespace sys {

// The whole positive number in the environment variable `name`; fallback when it is
// unset, empty, zero, negative or not a plain number.
uint64_t positive_env_number(const char* name, uint64_t fallback);

}  // namespace sys
