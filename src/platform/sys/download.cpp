/*
 * Downloads a URL with libcurl into the temporary file that replace_file hands over, so a failed
 * transfer leaves the target as it was. transfer sets up one easy handle per call, streams the
 * body through write_to_file, which counts bytes against the size limit, and checks a stop flag in
 * the progress callback. download_to_file checks the path, runs transfer inside replace_file and
 * passes the failure's text on.
 */
#include "platform/sys/download.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

#include "platform/sys/env_numbers.h"
#include "platform/sys/file_replace.h"

namespace sys {
namespace {

// Where the body goes, and what ends the transfer early.
struct transfer_state {
    file_sink& file;
    uint64_t written = 0;
    uint64_t max_bytes;
    bool too_large = false;
    const std::atomic<bool>* stop;
};

std::size_t write_to_file(char* data, std::size_t size, std::size_t count, void* state_pointer) {
    auto& state = *static_cast<transfer_state*>(state_pointer);
    const std::size_t bytes = size * count;
    // written never passes max_bytes, so the subtraction cannot wrap; a chunk that would pass it
    // (limit 100, written 90, chunk 20) sets too_large and returns 0, which libcurl takes as a
    // write error that ends the transfer.
    if (bytes > state.max_bytes - state.written) {
        state.too_large = true;
        return 0;
    }
    state.written += bytes;
    // A failed write to the file also returns 0 and ends the transfer, with too_large left false.
    return state.file.write(data, bytes) ? bytes : 0;
}

// Called at least once a second, also while nothing arrives.
int stop_requested(void* state_pointer, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const std::atomic<bool>* stop = static_cast<transfer_state*>(state_pointer)->stop;
    // A nonzero return makes libcurl abort the transfer with CURLE_ABORTED_BY_CALLBACK.
    return stop && stop->load() ? 1 : 0;
}

void set_error(std::string* error, const std::string& text) {
    if (error) *error = text;
}

bool transfer(const std::string& url, file_sink& file, bool fresh, std::string* error,
              const std::atomic<bool>* stop) {
    const download_limits limits = current_download_limits();
    transfer_state state{file, 0, limits.max_bytes, false, stop};
    static std::once_flag curl_ready;
    // libcurl's global setup runs once per process, even when downloads start on several threads.
    std::call_once(curl_ready, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CURL* curl = curl_easy_init();
    if (!curl) {
        set_error(error, "cannot start libcurl");
        return false;
    }
    char message[CURL_ERROR_SIZE] = "";
    curl_slist* headers = nullptr;
    // The no-cache headers ask caches on the way for a new copy, and a new connection keeps an
    // open one from being reused.
    if (fresh) {
        headers = curl_slist_append(headers, "Cache-Control: no-cache");
        headers = curl_slist_append(headers, "Pragma: no-cache");
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(curl, CURLOPT_FRESH_CONNECT, 1L);
    }
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, write_to_file);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &state);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, stop_requested);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &state);
    // The progress callback, and with it the stop check, only runs with NOPROGRESS off.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    // Capped at a year, so the time in milliseconds stays a bounded number.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(std::min<uint64_t>(limits.seconds, 86400 * 365) * 1000));
    // Lets libcurl refuse a body whose announced size is already over the limit, before a byte is
    // written.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.max_bytes));
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, max_download_redirects);
    // Redirects may only lead to http or https URLs.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // An HTTP status of 400 or above fails the transfer instead of saving the error page.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
    // A stalled transfer (under 1 byte a second for a minute) ends instead of hanging the host.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
    CURLcode result = curl_easy_perform(curl);
    // too_large is tested first because the write callback's refusal comes back from libcurl as a
    // write error, not as the size error.
    if (state.too_large || result == CURLE_FILESIZE_EXCEEDED)
        set_error(error, "the file is larger than the limit of " + std::to_string(limits.max_bytes) + " bytes");
    else if (result == CURLE_OPERATION_TIMEDOUT)
        set_error(error, "the download took longer than the limit of " + std::to_string(limits.seconds) + " seconds");
    else if (result == CURLE_ABORTED_BY_CALLBACK)
        set_error(error, "the download was stopped");
    else if (result != CURLE_OK)
        set_error(error, *message ? message : curl_easy_strerror(result));
    // Freeing runs on every path after the handle was made; a null header list is freed as an
    // empty one.
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return result == CURLE_OK;
}

}  // namespace

// Read anew at each call; a variable that is unset or not a positive whole number gives the
// default.
download_limits current_download_limits() {
    return {positive_env_number("LUMIVANE_DOWNLOAD_SECONDS", 600),
            positive_env_number("LUMIVANE_DOWNLOAD_MAX_BYTES", uint64_t{512} << 20)};
}

bool download_to_file(const std::string& url, const std::string& path, bool fresh, std::string* error,
                      const std::atomic<bool>* stop) {
    // A path that is empty or ends in a separator names no file, so nothing is fetched.
    if (path.empty() || path.back() == '/') {
        set_error(error, "no file name");
        return false;
    }
    std::string reason;
    // transfer writes its error text into the string that replace_file hands the lambda;
    // replace_file's own reason comes back in reason.
    bool ok = replace_file(
        path,
        [&](file_sink& out, std::string& transfer_error) { return transfer(url, out, fresh, &transfer_error, stop); },
        reason);
    if (!ok) set_error(error, reason);
    return ok;
}

}  // namespace sys
