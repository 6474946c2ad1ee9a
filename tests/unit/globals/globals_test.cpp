/*
 * Tests the global variable table from global_variables(). A name's first letter picks its type,
 * and typed getters and setters check prefixes, convert values and create missing variables.
 * preset_global_* sets defaults and may take a stored value from Profile.ini or the product-named
 * legacy file. GlobalsTest empties the table and gives each test a scratch config folder, so
 * profile writes land in profile_path().
 */
#include "foundation/settings/bws_profile.h"
#include "foundation/settings/bws_ruby_location.h"
#include "globals_fixture.h"

namespace {

cl_global_variable_array& table() { return global_variables(); }

}  // namespace

TEST_F(GlobalsTest, ClassByFirstLetter) {
    struct { const char* name; int data_type; } cases[] = {
        {"bflag", DATA_TYPE_int}, {"icount", DATA_TYPE_int}, {"ccolor", DATA_TYPE_COLORREF},
        {"ppos", DATA_TYPE_fpt}, {"sname", DATA_TYPE_String}, {"rscale", DATA_TYPE_double},
        {"Bflag", DATA_TYPE_double}, {"", DATA_TYPE_double}, {"xother", DATA_TYPE_double},
    };
    // The type follows the lower-case first letter: b and i give int, c COLORREF, p fpt, s String
    // and r double. Anything else, including upper case or an empty name, gives double.
    for (const auto& c : cases)
        EXPECT_EQ(table().find_global(c.name, SAVE_GLOBAL, false)->data_type(), c.data_type) << c.name;
}

// A wrong prefix logs an *** ERROR warning on every call. The int calls then return 0 and store
// nothing, and an empty name is not stored either, but the bool and double getters still make
// their variable. No dialog appears.
TEST_F(GlobalsTest, NameChecksWarnAndOnlyIntRefuses) {
    struct { std::function<void()> call; const char* warning; } cases[] = {
        {[] { EXPECT_EQ(table().get_global_int("sfoo"), 0); }, "Integer globals should start with 'i': 'sfoo'"},
        {[] { table().set_global_int("sfoo", 3); }, "Integer globals should start with 'i': 'sfoo'"},
        {[] { table().preset_global_int("sfoo", SAVE_GLOBAL, 3, false, false, 0); },
         "Integer globals should start with 'i': 'sfoo'"},
        {[] { table().get_global_bool("ifoo"); }, "bool globals should start with 'b': 'ifoo'"},
        {[] { table().get_global_double("sdbl"); }, "Double globals should start with 'r': sdbl"},
        {[] { table().get_global_String("iname"); }, "CString globals should start with 's': iname"},
        {[] { EXPECT_EQ(table().get_global_String(""), ""); }, "CString globals should start with 's': "},
        {[] { table().set_global_COLORREF("rcol", 1); }, "COLORREF globals should start with 'c': rcol"},
    };
    for (const auto& c : cases) {
        lines.clear();
        c.call();
        EXPECT_EQ(lines_with(std::string("*** ERROR: ") + c.warning), 1) << c.warning;
    }
    EXPECT_EQ(table().lookup("sfoo"), nullptr);
    EXPECT_EQ(table().lookup(""), nullptr);
    EXPECT_NE(table().lookup("ifoo"), nullptr);
    EXPECT_NE(table().lookup("sdbl"), nullptr);
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(GlobalsTest, GetterMakesAMissingVariableAndReports) {
    // A getter of a missing variable makes it with SAVE_UNDEFINED, returns 0 and logs a report.
    // The rplain form, given true and a save type, logs nothing.
    EXPECT_EQ(table().get_global_double("rnew"), 0.0);
    EXPECT_EQ(lines_with("REPORT: Global not preset properly: rnew"), 1);
    EXPECT_EQ(table().get_global_save_type("rnew"), SAVE_UNDEFINED);
    table().get_global_double("rplain", true, SAVE_GLOBAL);
    EXPECT_EQ(lines_with("rplain"), 0);
}

TEST_F(GlobalsTest, SettersConvertAndMarkChanged) {
    table().set_global_int("icount", 5);
    // 2.9 is truncated to 2. The COLORREF setter with an i name then leaves it at 2, while a bool
    // true is kept as int 1.
    table().set_global_double("icount", 2.9);
    EXPECT_EQ(table().get_global_int("icount"), 2);
    table().set_global_COLORREF("icount", 0xFF);
    EXPECT_EQ(table().get_global_int("icount"), 2);
    EXPECT_TRUE(table().lookup("icount")->changed());
    table().set_global_bool("bon", true);
    EXPECT_EQ(table().lookup("bon")->get_int_value(), 1);
}

TEST_F(GlobalsTest, ProfileVariablesAreWrittenAtEveryWriteAndNeverByARead) {
    table().preset_global_String("sname", SAVE_PROFILE, "x", false, false, 0);
    table().preset_global_double("rname", SAVE_PROFILE, 1.5, false, false, 0);
    table().preset_global_COLORREF("cname", SAVE_PROFILE, 0xFF, false, false, 0);
    table().get_global_int("sname");  // refused name: nothing read, nothing written
    EXPECT_EQ(table().get_global_String("sname"), "x");
    EXPECT_EQ(table().get_global_double("rname"), 1.5);
    EXPECT_EQ(table().get_global_COLORREF("cname"), 0xFFu);
    // Presets with nothing stored keep their defaults and create no file.
    EXPECT_FALSE(std::filesystem::exists(profile_path()));
    write_file(profile_path(), "[Globals]\nsname=edited\n");
    // Reads do not go back to disk, so the edit made after the preset is ignored and left
    // untouched.
    EXPECT_EQ(table().get_global_String("sname"), "x");
    EXPECT_EQ(read_file(profile_path()), "[Globals]\nsname=edited\n");
    // The setter rewrites only its own key, so rname and cname, never set, are not added.
    table().set_global_String("sname", "y");
    EXPECT_EQ(read_file(profile_path()), "[Globals]\nsname=y\n");
}

TEST_F(GlobalsTest, PresetOfANewProfileVariableReadsTheStoredValue) {
    struct {
        const char* stored;         // Profile.ini text, or nullptr
        const char* legacy;         // the legacy file named after the product, or nullptr
        int32_t expected;
    } cases[] = {
        {nullptr, nullptr, 7},
        {"[Globals]\nihits=12\n", nullptr, 12},
        {"[Globals]\nihits=-99999\n", nullptr, 7},
        {"[Globals]\nihits=-99999\n", "[Globals]\nihits=31\n", 31},
        {"[Globals]\nihits=XX9999\n", "[Globals]\nihits=ZZZ\n", 7},
        {nullptr, "[globals]\n IHITS = 4 \n", 4},
    };
    for (const auto& c : cases) {
        // Each case starts from no files and an empty table, so the preset sees a new variable.
        std::filesystem::remove_all(company_folder());
        if (c.stored) write_file(profile_path(), c.stored);
        if (c.legacy) write_file(company_folder() + "/Lumivane", c.legacy);
        table().remove_all_globals();
        // Profile.ini wins when it holds a usable value. A stored -99999 counts as no value, so
        // the legacy file is tried, and there section and key match regardless of case and
        // spacing. When neither file gives a value, as with XX9999 and ZZZ, the default 7 stays.
        table().preset_global_int("ihits", SAVE_PROFILE, 7, false, false, 0);
        cl_variable_base* v = table().lookup("ihits");
        EXPECT_EQ(v->get_int_value(), c.expected) << (c.stored ? c.stored : "-") << (c.legacy ? c.legacy : "-");
        EXPECT_EQ(static_cast<cl_variable_int*>(v)->default_value(), 7);
        // Taking a stored value keeps default_value at 7 and does not mark the variable changed.
        EXPECT_FALSE(v->changed());
    }
}

TEST_F(GlobalsTest, PresetSentinelsOfEveryKind) {
    write_file(profile_path(), "[Globals]\nsname=ZZZ\nccol=xxx\nrscale=0.25\nbon=1\n");
    write_file(company_folder() + "/Lumivane", "[Globals]\nsname=legacy\nccol=#010203\n");
    // ZZZ in Profile.ini counts as no String value, so the legacy file's text is taken.
    table().preset_global_String("sname", SAVE_PROFILE, "d", false, false, 0);
    // An OPTION_NON_DATABASE_GLOBAL reads the files too. xxx is skipped, and the legacy #010203
    // loads with its bytes reversed, as 0x030201.
    table().preset_global_COLORREF("ccol", OPTION_NON_DATABASE_GLOBAL, 0xFF, false, false, 0);
    // With nothing stored, the colour default keeps only its low 24 bits, so 0xAA0000FF reads back
    // as 0xFF.
    table().preset_global_COLORREF("cnone", SAVE_PROFILE, 0xAA0000FF, false, false, 0);
    table().preset_global_double("rscale", SAVE_PROFILE, 9, false, false, 0);
    table().preset_global_double("rnone", SAVE_PROFILE, 9, false, false, 0);
    table().preset_global_bool("bon", SAVE_PROFILE, false, false, false, 0);
    table().preset_global_String("smem", SAVE_GLOBAL, "mem", false, false, 0);
    EXPECT_EQ(table().lookup("sname")->get_string_value(), "legacy");
    EXPECT_EQ(table().lookup("ccol")->get_COLORREF_value(), 0x030201u);
    EXPECT_EQ(table().lookup("cnone")->get_int_value(), 0xFF);
    EXPECT_EQ(table().lookup("rscale")->get_double_value(), 0.25);
    EXPECT_EQ(table().lookup("rnone")->get_double_value(), 9);
    EXPECT_TRUE(table().get_global_bool("bon"));
    EXPECT_EQ(table().lookup("smem")->get_string_value(), "mem");
}

TEST_F(GlobalsTest, PresetOfAnExistingVariableKeepsItsValue) {
    table().preset_global_int("icount", SAVE_DATABASE, 3, false, false, 0);
    table().set_global_int("icount", 8);
    // Presetting an existing variable keeps its value and save type but takes the new default,
    // unless the fourth argument is true, which leaves the default at 4.
    table().preset_global_int("icount", SAVE_GLOBAL, 4, false, false, 0);
    auto* v = static_cast<cl_variable_int*>(table().lookup("icount"));
    EXPECT_EQ(v->get_int_value(), 8);
    EXPECT_EQ(v->default_value(), 4);
    EXPECT_EQ(v->save_type(), SAVE_DATABASE);
    table().preset_global_int("icount", SAVE_DATABASE, 5, true, false, 0);
    EXPECT_EQ(v->default_value(), 4);
}

TEST_F(GlobalsTest, PresetToProfileTakesTheStoredValueOfAMemoryVariable) {
    write_file(profile_path(), "[Globals]\niwidth=640\nsseen=stored text\n");
    // A dialog or a read made the variables before the plug-in declared them.
    table().set_global_int("iwidth", 100);
    table().get_global_String("sseen");
    table().set_global_int("inew", 55);
    // Presetting a memory variable to SAVE_PROFILE replaces its value with the stored one when
    // Profile.ini has the key, so 100 becomes 640. Otherwise it keeps the memory value, so inew
    // stays 55, and the file's text is unchanged.
    table().preset_global_int("iwidth", SAVE_PROFILE, 1, false, false, 0);
    table().preset_global_String("sseen", SAVE_PROFILE, "d", false, false, 0);
    table().preset_global_int("inew", SAVE_PROFILE, 1, false, false, 0);
    EXPECT_EQ(table().get_global_int("iwidth"), 640);
    EXPECT_EQ(table().get_global_String("sseen"), "stored text");
    EXPECT_EQ(table().get_global_int("inew"), 55);
    EXPECT_EQ(read_file(profile_path()), "[Globals]\niwidth=640\nsseen=stored text\n");
}

TEST_F(GlobalsTest, SetModeOneIsTheSetter) {
    // A final argument of 1 makes the preset act as a setter: the value is marked changed and
    // written to Profile.ini at once.
    table().preset_global_int("ival", SAVE_PROFILE, 9, false, false, 1);
    EXPECT_EQ(table().get_global_int("ival"), 9);
    EXPECT_TRUE(table().lookup("ival")->changed());
    EXPECT_EQ(read_file(profile_path()), "[Globals]\nival=9\n");
}

TEST_F(GlobalsTest, FindGlobalReportsMismatchedOptionTypes) {
    table().find_global("iopt", SAVE_PROFILE, false);
    // find_global with true reports an existing save type that differs from a requested
    // OPTION_GLOBAL or OPTION_NON_DATABASE_GLOBAL without changing it. It also reports a name it
    // had to create.
    table().find_global("iopt", OPTION_GLOBAL, true);
    EXPECT_EQ(lines_with("OPTION_GLOBAL NOT SET PROPERLY: iopt"), 1);
    table().find_global("iopt", OPTION_NON_DATABASE_GLOBAL, true);
    EXPECT_EQ(lines_with("OPTION_NON_DATABASE_GLOBAL NOT SET PROPERLY: iopt"), 1);
    EXPECT_EQ(table().get_global_save_type("iopt"), SAVE_PROFILE);
    table().find_global("inew", SAVE_DATABASE, true);
    EXPECT_EQ(lines_with("REPORT: Global not defined: inew"), 1);
}

TEST_F(GlobalsTest, SaveAllGlobalsWritesNothing) {
    table().set_global_int("idb", 1, SAVE_DATABASE);
    table().set_global_int("iopt", 1, OPTION_GLOBAL);
    table().set_global_String("smem", "x", SAVE_UNDEFINED);
    table().save_all_globals();
    EXPECT_FALSE(std::filesystem::exists(profile_path()));
}

TEST_F(GlobalsTest, ResetTouchesOnlyDatabaseTypes) {
    table().preset_global_int("idb", SAVE_DATABASE, 1, false, false, 0);
    table().preset_global_int("iopt", OPTION_GLOBAL, 2, false, false, 0);
    table().preset_global_int("iplain", SAVE_GLOBAL, 3, false, false, 0);
    for (const char* name : {"idb", "iopt", "iplain"}) table().set_global_int(name, 50);
    // Database and OPTION_GLOBAL variables return to their defaults, while the SAVE_GLOBAL value
    // of 50 survives.
    table().reset_database_globals();
    EXPECT_EQ(table().get_global_int("idb"), 1);
    EXPECT_EQ(table().get_global_int("iopt"), 2);
    EXPECT_EQ(table().get_global_int("iplain"), 50);
}

TEST_F(GlobalsTest, SortedNamesInByteOrder) {
    for (const char* name : {"alpha", "Zeta", "beta", "_x"}) table().find_global(name, SAVE_GLOBAL, false);
    std::vector<std::string> names;
    get_sorted_global_names(names);
    // Names sort by byte value, so upper case comes before the underscore, which comes before
    // lower case.
    EXPECT_EQ(names, (std::vector<std::string>{"Zeta", "_x", "alpha", "beta"}));
}

TEST_F(GlobalsTest, LocalTablesAreSeparate) {
    // A local table has the same setters but its own storage, and get_variable_by_name searches
    // only the table it is given.
    cl_local_variable_array local;
    local.set_global_int("ilocal", 4);
    EXPECT_EQ(get_variable_by_name(local, "ilocal")->get_int_value(), 4);
    EXPECT_EQ(get_variable_by_name(global_variables(), "ilocal"), nullptr);
}

TEST_F(GlobalsTest, EditionContactFollowsTheEditionSwitch) {
    const std::string message = "write to support@brightwold.com";
    EXPECT_EQ(with_edition_contact(message), message);
    // with_edition_contact follows the global bool brmwrt_is_plinthly_5d. Asking for its save type
    // creates it as SAVE_UNDEFINED, and setting it true switches the contact.
    EXPECT_EQ(table().get_global_save_type("brmwrt_is_plinthly_5d"), SAVE_UNDEFINED);
    EXPECT_NE(table().lookup("brmwrt_is_plinthly_5d"), nullptr);
    table().set_global_bool("brmwrt_is_plinthly_5d", true);
    EXPECT_EQ(with_edition_contact(message), "write to support@plinthly5d.com");
}
