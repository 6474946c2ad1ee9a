// Downloading a URL into a file with libcurl: TLS certificates are verified, redirects are
// followed up to a limit, and the file appears only when the whole download succeeded.
#pragma once

#include <string>

namespace sys {

constexpr long max_download_redirects = 10;

// Downloads url into path through a temporary file in path's folder that is renamed over
// path on success. An HTTP error status is a failure. fresh asks every cache on the way
// for a new copy. On failure the target is untouched and error says why.
bool download_to_file(const std::string& url, const std::string& path, bool fresh, std::string* error = nullptr);

}  // namespace sys
