#include "platform/sys/debug_output.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace sys {
namespace {

debug_sink& installed_sink() {
    static debug_sink sink;
    return sink;
}

void write_by_environment(const std::string& text) {
    const char* target = std::getenv("LUMIVANE_DEBUG_OUTPUT");
    if (!target || !*target) return;
    if (std::strcmp(target, "stderr") == 0) {
        std::fwrite(text.data(), 1, text.size(), stderr);
        return;
    }
    if (FILE* f = std::fopen(target, "a")) {
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
}

}  // namespace

void output_debug_string(const std::string& text) {
    if (installed_sink()) installed_sink()(text);
    else write_by_environment(text);
}

void set_debug_sink(debug_sink sink) { installed_sink() = std::move(sink); }

}  // namespace sys
