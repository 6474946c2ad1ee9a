/*
 * Sends debug text to a sink that a test installed, else to where LUMIVANE_DEBUG_OUTPUT points,
 * looked up afresh on every call; with neither, the text is dropped.
 */
#include "platform/sys/debug_output.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/sys/file_calls.h"
#include "platform/sys/regular_file.h"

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
    // Only a regular file: a FIFO without a reader or a device would stop every traced call.
    open_failure ignored;
    // The file is opened, appended to and closed on each call, through the swappable file calls,
    // so nothing stays open between lines.
    const int fd = open_regular_file(target, O_WRONLY | O_CREAT | O_APPEND, 0666, ignored);
    if (fd < 0) return;
    const file_calls& calls = file_calls_in_use();
    // Loops over partial writes and retries a write cut short by a signal; any other error or a
    // zero-byte write gives up, and the rest of the text is lost.
    for (size_t done = 0; done < text.size();) {
        ssize_t written = calls.write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) break;
        done += static_cast<size_t>(written);
    }
    calls.close(fd);
}

}  // namespace

void output_debug_string(const std::string& text) {
    if (installed_sink()) installed_sink()(text);
    else write_by_environment(text);
}

// An empty std::function tests false in output_debug_string, so moving one in falls back to the
// environment.
void set_debug_sink(debug_sink sink) { installed_sink() = std::move(sink); }

}  // namespace sys
