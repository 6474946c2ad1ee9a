// libFuzzer target over the user-agent script reader: the input is a script; it either
// parses into steps or is refused with an error naming its line.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/win/agent/user_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        ui::scripted_agent agent(text, "fuzz.script");
        while (agent.peek_step()) agent.take_step();
    } catch (const ui::script_error& error) {
        if (!std::string(error.what()).starts_with("fuzz.script line ")) {
            std::fprintf(stderr, "A script error without its line: %s\n", error.what());
            std::abort();
        }
    }
    return 0;
}
