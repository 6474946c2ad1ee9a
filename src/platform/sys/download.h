// Downloading a URL into a file with libcurl: TLS certificates are verified, redirects are
// followed up to a limit, and the file appears only when the whole download succeeded.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace sys {

constexpr long max_download_redirects = 10;

// How long a whole download may take and how large its file may grow:
// $LUMIVANE_DOWNLOAD_SECONDS (default 600) and $LUMIVANE_DOWNLOAD_MAX_BYTES (default
// 536870912, 512 MiB), read at every download.
struct download_limits {
    uint64_t seconds;
    uint64_t max_bytes;
};
download_limits current_download_limits();

// Downloads url into path, streamed into the temporary file of replace_file
// (file_replace.h) that takes path's place on success. An HTTP error status, a download beyond its limits, and a stop are
// failures. fresh asks every cache on the way for a new copy. stop, when given, may be set
// from another thread; the transfer then ends within about a second. On failure the
// target is untouched, no temporary file is left, and error says why.
bool download_to_file(const std::string& url, const std::string& path, bool fresh, std::string* error = nullptr,
                      const std::atomic<bool>* stop = nullptr);

}  // namespace sys
