/*
 * Tests sys::download_to_file against a local_http_server that gives a fixed answer for each path,
 * writing into a temp_folder. A download either replaces the target with the whole body, or fails
 * with an error and leaves the old file and no other entry in the folder. Redirects are followed,
 * but a redirect to itself fails, and a fresh request carries "Cache-Control: no-cache". Size and
 * time limits come from LUMIVANE_DOWNLOAD_MAX_BYTES and LUMIVANE_DOWNLOAD_SECONDS, and an atomic
 * flag stops a running download; each test that sets these variables unsets them at its end.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "failing_file_calls.h"
#include "local_http_server.h"
#include "platform/sys/download.h"
#include "temp_folder.h"
#include "test_files.h"

namespace {

// Counts every entry in the folder, so a temporary file left beside the target would show up.
std::size_t entries_in(const std::string& folder) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
    return count;
}

}  // namespace

TEST(Download, SuccessRedirectAndFailures) {
    local_http_server server({
        {"/file.txt", {200, "the content", ""}},
        {"/moved", {302, "", "/file.txt"}},
        {"/loop", {302, "", "/loop"}},
        {"/broken", {500, "server error page", ""}},
    });
    temp_folder folder;
    std::string target = folder.file("out.txt");
    // /moved redirects to /file.txt and succeeds; /loop redirects to itself and fails, as do a 500
    // answer and a path the server does not know.
    struct { std::string path; bool ok; } cases[] = {
        {"/file.txt", true}, {"/moved", true}, {"/missing", false}, {"/broken", false}, {"/loop", false},
    };
    for (const auto& c : cases) {
        {
            // Each case starts from a target holding "old", so a failure can be seen to keep it.
            std::ofstream old(target);
            old << "old";
        }
        std::string error;
        EXPECT_EQ(sys::download_to_file(server.url(c.path), target, false, &error), c.ok) << c.path;
        // A failure leaves the old file untouched and no temporary file behind.
        EXPECT_EQ(read_file(target), c.ok ? "the content" : "old") << c.path;
        EXPECT_EQ(entries_in(folder.path()), 1u) << c.path;
        // The error text is set exactly when the download fails.
        EXPECT_EQ(error.empty(), c.ok) << c.path << ": " << error;
    }
}

TEST(Download, FreshAsksCachesForANewCopy) {
    local_http_server server({{"/a", {200, "x", ""}}});
    temp_folder folder;
    ASSERT_TRUE(sys::download_to_file(server.url("/a"), folder.file("a"), false));
    // The second call passes true for fresh, and only its request carries the no-cache header.
    ASSERT_TRUE(sys::download_to_file(server.url("/a"), folder.file("a"), true));
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].find("no-cache"), std::string::npos);
    EXPECT_NE(requests[1].find("Cache-Control: no-cache"), std::string::npos);
}

TEST(Download, FolderThatCannotBeWritten) {
    local_http_server server({{"/a", {200, "x", ""}}});
    temp_folder folder;
    std::string error;
    // A target in a folder that does not exist fails with an error.
    EXPECT_FALSE(sys::download_to_file(server.url("/a"), folder.file("no/such/folder/a"), false, &error));
    EXPECT_FALSE(error.empty());
    // Root can write into a read-only folder, so that check is skipped for root; the mode goes
    // back to 0700 so the folder can be removed.
    if (geteuid() != 0) {  // root writes anywhere
        chmod(folder.path().c_str(), 0500);
        EXPECT_FALSE(sys::download_to_file(server.url("/a"), folder.file("a"), false));
        chmod(folder.path().c_str(), 0700);
    }
    // A target ending in a slash names a folder, and port 1 on the local host takes no connection;
    // the folder must still be empty afterwards.
    EXPECT_FALSE(sys::download_to_file(server.url("/a"), folder.path() + "/", false));
    EXPECT_FALSE(sys::download_to_file("http://127.0.0.1:1/none", folder.file("b"), false));
    EXPECT_EQ(entries_in(folder.path()), 0u);
}

TEST(Download, LimitsAndAStopEndItLeavingNothing) {
    local_http_server server({
        {"/announced", {200, "", "", 5000, true, 0}},
        {"/unannounced", {200, "", "", 5000, false, 0}},
        {"/within", {200, "", "", 1000, false, 0}},
        {"/trickle", {200, "", "", 0, false, 100}},
    });
    temp_folder folder;
    const std::string target = folder.file("out.bin");
    std::atomic<bool> stop{false};
    struct limit_case {
        const char* path;
        const char* seconds;
        bool stopped;
        const char* error;  // empty: success
    };
    // With a limit of 1000 bytes, /within at exactly 1000 bytes passes, and the 5000-byte answers
    // fail whether or not their size is announced. /trickle breaks a 1-second limit, or with 600
    // seconds is stopped by the flag another thread sets after 300 ms.
    const limit_case cases[] = {
        {"/within", "600", false, ""},
        {"/announced", "600", false, "larger than the limit of 1000 bytes"},
        {"/unannounced", "600", false, "larger than the limit of 1000 bytes"},
        {"/trickle", "1", false, "longer than the limit of 1 seconds"},
        {"/trickle", "600", true, "stopped"},
    };
    setenv("LUMIVANE_DOWNLOAD_MAX_BYTES", "1000", 1);
    for (const limit_case& c : cases) {
        SCOPED_TRACE(c.path);
        std::filesystem::remove(target);
        setenv("LUMIVANE_DOWNLOAD_SECONDS", c.seconds, 1);
        stop = false;
        std::thread stopper;
        if (c.stopped)
            stopper = std::thread([&stop] {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                stop = true;
            });
        std::string error;
        const bool ok = sys::download_to_file(server.url(c.path), target, false, &error, &stop);
        if (stopper.joinable()) stopper.join();
        // An empty expected error means success; find of "" matches at 0, so on success the error
        // check always passes.
        EXPECT_EQ(ok, !*c.error);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // Success leaves only the target, and failure leaves nothing, not even a partial file.
        EXPECT_EQ(entries_in(folder.path()), ok ? 1u : 0u);
        if (ok) {
            EXPECT_EQ(std::filesystem::file_size(target), 1000u);
        }
    }
    unsetenv("LUMIVANE_DOWNLOAD_MAX_BYTES");
    unsetenv("LUMIVANE_DOWNLOAD_SECONDS");
}

TEST(Download, LimitsComeFromTheEnvironmentWithDefaults) {
    unsetenv("LUMIVANE_DOWNLOAD_SECONDS");
    // A negative byte limit is ignored in favour of the default of 512 MiB, and with no seconds
    // set the default is 600.
    setenv("LUMIVANE_DOWNLOAD_MAX_BYTES", "-5", 1);
    sys::download_limits limits = sys::current_download_limits();
    EXPECT_EQ(limits.seconds, 600u);
    EXPECT_EQ(limits.max_bytes, uint64_t{512} << 20);
    setenv("LUMIVANE_DOWNLOAD_SECONDS", "30", 1);
    setenv("LUMIVANE_DOWNLOAD_MAX_BYTES", "2048", 1);
    limits = sys::current_download_limits();
    EXPECT_EQ(limits.seconds, 30u);
    EXPECT_EQ(limits.max_bytes, 2048u);
    unsetenv("LUMIVANE_DOWNLOAD_SECONDS");
    unsetenv("LUMIVANE_DOWNLOAD_MAX_BYTES");
}

TEST(Download, EachFailedFileCallKeepsTheOldFile) {
    // A 100000-byte body; the helper gets the target, the expected content and a call that runs
    // the download and fills its error.
    std::string body(100000, 'd');
    local_http_server server({{"/big", {200, body, ""}}});
    temp_folder folder;
    std::string target = folder.file("big.bin");
    expect_each_failed_call_keeps_the_old_file(target, body, [&](std::string& error) {
        return sys::download_to_file(server.url("/big"), target, false, &error);
    });
}
