#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "local_http_server.h"
#include "platform/sys/download.h"
#include "temp_folder.h"
#include "test_files.h"

namespace {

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
    struct { std::string path; bool ok; } cases[] = {
        {"/file.txt", true}, {"/moved", true}, {"/missing", false}, {"/broken", false}, {"/loop", false},
    };
    for (const auto& c : cases) {
        {
            std::ofstream old(target);
            old << "old";
        }
        std::string error;
        EXPECT_EQ(sys::download_to_file(server.url(c.path), target, false, &error), c.ok) << c.path;
        // A failure leaves the old file untouched and no temporary file behind.
        EXPECT_EQ(read_file(target), c.ok ? "the content" : "old") << c.path;
        EXPECT_EQ(entries_in(folder.path()), 1u) << c.path;
        EXPECT_EQ(error.empty(), c.ok) << c.path << ": " << error;
    }
}

TEST(Download, FreshAsksCachesForANewCopy) {
    local_http_server server({{"/a", {200, "x", ""}}});
    temp_folder folder;
    ASSERT_TRUE(sys::download_to_file(server.url("/a"), folder.file("a"), false));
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
    EXPECT_FALSE(sys::download_to_file(server.url("/a"), folder.file("no/such/folder/a"), false, &error));
    EXPECT_FALSE(error.empty());
    if (geteuid() != 0) {  // root writes anywhere
        chmod(folder.path().c_str(), 0500);
        EXPECT_FALSE(sys::download_to_file(server.url("/a"), folder.file("a"), false));
        chmod(folder.path().c_str(), 0700);
    }
    EXPECT_FALSE(sys::download_to_file(server.url("/a"), folder.path() + "/", false));
    EXPECT_FALSE(sys::download_to_file("http://127.0.0.1:1/none", folder.file("b"), false));
    EXPECT_EQ(entries_in(folder.path()), 0u);
}
