/*
 * Tests get_support_information. The test puts a registered owner into the registry store and
 * overrides the product name and host version on current_application. It then splits the block
 * into lines ending in CR LF and checks for fifteen lines, each "     #Key: '...'", in a fixed key
 * order.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "foundation/settings/bws_application_data.h"
#include "foundation/services/bws_helpers.h"
#include "platform/sys/registry_store.h"
#include "ui_fixture.h"

using SupportInformationTest = ui_test;

TEST_F(SupportInformationTest, FifteenQuotedLinesInOrder) {
    ASSERT_TRUE(sys::registry_set_value("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion",
                                        "RegisteredOwner", {1, "Ann Owner"}));
    cl_application_data saved = current_application();
    current_application().product_name = "Vistrel";
    current_application().host_version = "23.1";
    std::string block = get_support_information();
    current_application() = saved;  // the host version is not copied back by assignment
    current_application().host_version = saved.host_version;

    const char* keys[] = {"#Date", "#Computer", "#Product", "#Version", "#Build", "#Base", "#Company", "#Phone",
                          "#User", "#Email", "#Owner", "#TC", "#VC", "#Windows", "#SU Version"};
    std::vector<std::string> lines;
    // Every line, the last included, must end in CR LF, or the ASSERT stops the test.
    for (std::size_t start = 0; start < block.size();) {
        std::size_t end = block.find("\r\n", start);
        ASSERT_NE(end, std::string::npos) << "every line ends with CR LF";
        lines.push_back(block.substr(start, end - start));
        start = end + 2;
    }
    ASSERT_EQ(lines.size(), std::size(keys));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // rfind at position 0 is a prefix check for five blanks, the key, a colon, a blank and a
        // quote.
        EXPECT_EQ(lines[i].rfind(std::string("     ") + keys[i] + ": '", 0), 0u) << lines[i];
        EXPECT_EQ(lines[i].back(), '\'') << lines[i];
    }
    EXPECT_EQ(lines[2], "     #Product: 'Vistrel'");
    EXPECT_EQ(lines[5], "     #Base: 'Lumivane'");
    EXPECT_EQ(lines[8], "     #User: 'Ann Owner'");  // no user name: the registered owner
    EXPECT_EQ(lines[10], "     #Owner: 'Ann Owner'");
    // The Windows line must match what get_windows_version returns.
    EXPECT_EQ(lines[13], "     #Windows: '" + get_windows_version() + "'");
    EXPECT_EQ(lines[14], "     #SU Version: '23.1'");
}
