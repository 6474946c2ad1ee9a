// Stand-in for the debugger output stream. Lines are discarded unless
// LUMIVANE_DEBUG_OUTPUT names "stderr" or a regular file to append to; tests install a sink.
#pragma once

#include <functional>
#include <string>

namespace sys {

using debug_sink = std::function<void(const std::string& line)>;

void output_debug_string(const std::string& text);
// Replaces the sink chosen from the environment; an empty sink restores that choice.
void set_debug_sink(debug_sink sink);

}  // namespace sys
