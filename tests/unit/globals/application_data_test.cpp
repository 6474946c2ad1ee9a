/*
 * Tests the product table and the current application record. fill_table loads numbered rows, and
 * select_application_by_name and get_application_data copy one into current_application(). A
 * record also expands text macros and reads its build code. GlobalsTest supplies the captured
 * dialog and debugger lines checked here.
 */
#include "foundation/settings/bws_profile.h"
#include "globals_fixture.h"
#include "platform/sys/registry_store.h"

TEST_F(GlobalsTest, ProductRowsSpotChecked) {
    cl_application_table table;
    // Row 1 is the default record, so it expects an empty product, an appl_number of 0 and no
    // version, yet it still has a vendor and release.
    table.fill_table();
    struct { int row; const char* product, *application, *code, *vendor, *release, *tabs; } cases[] = {
        {3, "Vistrel_Qor", "Vistrel", "VS", "Brightwold Systems", "11", "vistrel_setup_tabs"},
        {11, "DeRuzor", "DeRuzor", "wvm", "Brightwold Systems", "10", "vistrel_setup_tabs"},
        {18, "Mirlo", "Mirlo", "gq", "Tarnwick", "10", ""},
        {22, "Plinthly 5D", "Plinthly_5D", "pn5", "Plinthly Limited", "11", ""},
        {24, "Quennet", "Quennet", "hnr", "Tarnwick", "11", "quennet_setup_tabs"},
        {31, "ZWCAD Render", "ZWCAD_QorRender", "hnz", "Brightwold Systems", "11", "vistrel_setup_tabs"},
        {32, "Kestrine Renderer", "Kestrine", "KS", "Brightwold Systems", "11", "vistrel_setup_tabs"},
        {1, "", "", "", "Brightwold Systems", "11", ""},
    };
    for (const auto& c : cases) {
        const cl_application_data& r = table.row(c.row);
        SCOPED_TRACE(c.row);
        // A named row carries its own index as appl_number.
        EXPECT_EQ(r.appl_number, c.product[0] ? c.row : 0);
        EXPECT_EQ(r.product_name, c.product);
        EXPECT_EQ(r.application_name, c.application);
        EXPECT_EQ(r.product_code, c.code);
        EXPECT_EQ(r.vendor, c.vendor);
        EXPECT_EQ(r.release_code, c.release);
        EXPECT_EQ(r.setup_tabs_dialog, c.tabs);
        EXPECT_EQ(r.extension, "");
        EXPECT_EQ(r.version, c.product[0] ? "QJ06w" : "");
    }
    EXPECT_EQ(table.row(32).logo, "KestrineRender_logo_187.png");
    EXPECT_EQ(table.row(12).relative_application_folder, "..\\BWS_Support\\");
}

TEST_F(GlobalsTest, SelectionByName) {
    cl_application_table table;
    // host_version is set first to show that selecting a row leaves it untouched, as it does the
    // cached application_folder later on.
    current_application().host_version = "17.0";
    EXPECT_TRUE(table.select_application_by_name("Draftmoor", true));
    EXPECT_EQ(current_application().appl_number, 23);
    EXPECT_EQ(current_application().application_name, "Vistrel");
    EXPECT_EQ(current_application().product_code, "VS");
    EXPECT_EQ(current_application().host_version, "17.0");
    current_application().application_folder = "cached";
    EXPECT_TRUE(table.select_application_by_name("Draftmoor", true));
    EXPECT_EQ(current_application().application_folder, "cached");

    // An unknown name returns false and keeps the earlier selection, and the dialog appears only
    // when the second argument is true.
    EXPECT_FALSE(table.select_application_by_name("No Such Product", true));
    EXPECT_EQ(current_application().appl_number, 23);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0], "Cannot find application_data for: No Such Product");
    EXPECT_FALSE(table.select_application_by_name("No Such Product", false));
    EXPECT_EQ(dialogs.size(), 1u);

    // Row 1 is a default record: no number, no name.
    EXPECT_TRUE(table.select_application_by_name("", true));
    EXPECT_EQ(current_application().appl_number, 0);
    EXPECT_EQ(current_application().product_name, "");
    EXPECT_EQ(current_application().application_name, "");

    // Both indexes fall outside the table, and the logged out-of-range error is checked for -1.
    EXPECT_FALSE(table.get_application_data(34));
    EXPECT_FALSE(table.get_application_data(-1));
    EXPECT_EQ(lines_with("*** ERROR: appl_number out of range: -1"), 1);
}

TEST_F(GlobalsTest, TextMacrosInOrder) {
    cl_application_table table;
    // Row 3 becomes current, and each case expands its macros from that record.
    table.get_application_data(3);
    cl_application_data& app = current_application();
    struct { const char* text; std::string expected; } cases[] = {
        {"no macro at all", "no macro at all"},
        {"%APP% / %APPNAME%", "Vistrel_Qor / Vistrel_Qor"},
        {"About %APPVER%", "About Vistrel_Qor V: QJ06w"},
        {"Version %VER%", "Version QJ06w"},
        {"[%EXT%][%BUILD%][%LOGO%]", "[][QJ06w][bw_logo.png]"},
        {"%VENDOR% at %URL%", "Brightwold Software at www.brightwold.com"},
        {"%VERDATE%", "Friday, October 06, 2017"},
        {"%APPINFO%", "Vistrel_Qor V: QJ06w\r\nDeveloped by: Brightwold Software\r\nCopyright (c) 2003-2017 Brightwold Software"},
        {"%APPINFO2%", "Developed by:\r\nBrightwold Software\r\n Copyright (c) 2003-2017 Brightwold Software"},
        // %APP% runs first, so a product name that looks like a macro is expanded later.
        {"%COPYRIGHT% %unknown%", "%COPYRIGHT% %unknown%"},
        {"%LIGHTS_URL%", "https://www.brightwold.com/wp2/wk/Using_Fewer_Light_Sources_to_Reduce_Rendering_Time.htm"},
        {"%COMPUTER%", "BOX"},
    };
    // The computer name comes from the registry store and is upper-cased, so it is stored before
    // the cases run.
    sys::registry_set_value("HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\ComputerName\\ActiveComputerName",
                            "ComputerName", {REG_SZ, "box"});
    for (const auto& c : cases) EXPECT_EQ(app.expand_text_macros(c.text), c.expected) << c.text;
    // A product name of %VER% is expanded again when %APP% inserts it, but %APPNAME% inserts it
    // literally.
    app.product_name = "%VER%";
    EXPECT_EQ(app.expand_text_macros("%APP%"), "QJ06w");
    EXPECT_EQ(app.expand_text_macros("%APPNAME%"), "%VER%");
    // %PATH% is only checked to contain a slash.
    EXPECT_NE(app.expand_text_macros("%PATH%").find('/'), std::string::npos);
}

TEST(ApplicationData, MacroDetectionAndBuildIdentity) {
    // has_text_macro accepts only known upper-case names between percent signs, so a lone %, lower
    // case or an unknown name fails.
    for (const char* text : {" %APP% ", "x%COPYRIGHT%", "%PATH%", "%LIGHTS_URL%"}) EXPECT_TRUE(has_text_macro(text)) << text;
    for (const char* text : {"", "100%", "%app%", "%UNKNOWN%"}) EXPECT_FALSE(has_text_macro(text)) << text;
    EXPECT_EQ(get_build_code(), "QJ06w");
    EXPECT_EQ(get_version_string(), "QJ06w");
    EXPECT_EQ(get_product_name(), "Lumivane");
    // The build time is read in local time, and only its year and hour fields are checked.
    std::time_t built = get_build_time();
    std::tm local{};
    localtime_r(&built, &local);
    EXPECT_EQ(local.tm_year, 117);
    EXPECT_EQ(local.tm_hour, 1);
}

TEST(ApplicationData, MalformedBuildCodeThrows) {
    cl_application_data record;
    record.build = "QZ01w";
    // Unreadable four- or five-character codes throw std::invalid_argument, while a two-character
    // code gives an empty date.
    EXPECT_THROW(record.get_version_date(), std::invalid_argument);
    record.build = "QA32";
    EXPECT_THROW(record.get_version_date(), std::invalid_argument);
    record.build = "QA";
    EXPECT_EQ(record.get_version_date(), "");
}
