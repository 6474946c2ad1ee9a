/*
 * Checks that pressing OK on a dialog of 300 profile-bound edit boxes rewrites the profile file
 * only a few times and leaves every value readable by another process. many_values supplies names,
 * labels, typed text and expected stored text. The test builds a DCL file and a matching user
 * script from them, presets each global as saved to the profile, and runs the modal dialog while
 * counted_replacements counts replacements. A forked child then parses the profile file and exits
 * with the number of values it did not find.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "counted_replacements.h"
#include "dialog_fixture.h"
#include "foundation/settings/bws_profile.h"
#include "platform/sys/ini_file.h"

namespace {

using dialog_profile = dialog_test;

// Holds the global's name, the edit box label the script types into, the typed text, and the text
// the profile must hold afterwards.
struct stored_value {
    std::string name, label, typed, stored;
};

// Values of the three typed kinds an edit box holds: text, whole number, number.
std::vector<stored_value> many_values(int count) {
    std::vector<stored_value> values;
    for (int i = 0; i < count; ++i) {
        std::string n = std::to_string(i);
        // The kind rotates with i % 3, and the name prefix s, i or r later picks the preset call.
        // For example, i = 4 gives iab_v4, label "Count 4:" and text "28".
        switch (i % 3) {
        case 0: values.push_back({"sab_v" + n, "Text " + n + ":", "text " + n, "text " + n}); break;
        case 1: values.push_back({"iab_v" + n, "Count " + n + ":", std::to_string(i * 7), std::to_string(i * 7)}); break;
        default: values.push_back({"rab_v" + n, "Scale " + n + ":", n + ".25", n + ".25"}); break;
        }
    }
    return values;
}

std::string read_whole(const std::string& path) {
    // Binary mode hands the parser the file's bytes unchanged.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A user types into 300 edit boxes bound to profile variables and presses OK: the profile
// is replaced once for the values shown and once for the values taken back (not once or
// twice per value), and another process finds every value.
TEST_F(dialog_profile, ok_on_many_profile_values_replaces_the_profile_once) {
    const auto values = many_values(300);
    std::string dcl = "ab_many : dialog { label = \"Many\";\n";
    std::string script;
    for (size_t i = 0; i < values.size(); ++i) {
        // Each group of 30 boxes starts a new column inside one row, giving 10 columns for 300
        // values.
        if (i % 30 == 0) dcl += i == 0 ? "row { column {\n" : "} column {\n";
        dcl += "edit_box { label = \"" + values[i].label + "\"; global = \"" + values[i].name + "\"; characters = 8; }\n";
        script += "type \"" + values[i].label + "\" \"" + values[i].typed + "\"\n";
    }
    dcl += "} }\ncomm_ok_cancel;\n}\n";
    std::ofstream(home_.file("appl/ab/dcl/ab_many.dcl")) << dcl;
    for (const auto& v : values) {
        cl_global_variable_array& table = global_variables();
        // The first character of the name picks the type the global is preset with.
        if (v.name[0] == 's') table.preset_global_String(v.name, SAVE_PROFILE, "", false, false, 0);
        if (v.name[0] == 'i') table.preset_global_int(v.name, SAVE_PROFILE, 0, false, false, 0);
        if (v.name[0] == 'r') table.preset_global_double(v.name, SAVE_PROFILE, 0, false, false, 0);
    }
    const std::string profile = profile_file_path("Profile");
    auto agent = ui::install_user_script(script + "click OK\n");
    {
        // Replacements are counted only while this scope lives.
        counted_replacements replaced;
        EXPECT_EQ(dlg_load_dialog("ab_many", 0).kind, cl_dialog_load_result::ok);
        EXPECT_TRUE(agent->errors().empty()) << agent->errors().front();
        EXPECT_TRUE(agent->finished());
        EXPECT_GE(replaced.of(profile), 1);
        // Between 1 and 3 replacements pass, so a rewrite per value fails the test.
        EXPECT_LE(replaced.of(profile), 3) << "replaced per value, not per dialog";
    }
    // The child parses the file on its own, so only what reached the file counts, not anything
    // held in this process.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto stored = sys::ini_document::parse(read_whole(profile));
        int missing = 0;
        for (const auto& v : values) missing += stored.get("Globals", v.name).value_or("<missing>") != v.stored;
        // The count is capped at 255 because an exit status keeps only its low byte; 0 means every
        // value was found.
        _exit(missing > 255 ? 255 : missing);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "values another process does not find";
}

}  // namespace
