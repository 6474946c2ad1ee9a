/*
 * Checks the translation table: loading a CSV of numbered English and translated texts, from a
 * bare name below the application folder or from a full path; merging or replacing entries; the
 * size factor a file may set; writing a template and reading it back; and refusing names that
 * leave the application folder. language_handler() is shared, so SetUp and TearDown both reset it
 * to an empty handler. german is the table that the german.csv fixture must load into.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "files/scratch_folders.h"
#include "foundation/files/bws_files.h"
#include "foundation/settings/bws_globals.h"
#include "foundation/files/bws_language.h"

namespace {

class LanguageTest : public ScratchFolders {
protected:
    void SetUp() override {
        ScratchFolders::SetUp();
        language_handler() = cl_language_handler{};
        // 7 is a starting value that neither the fixture file (15) nor a file without a factor
        // line (0) gives, so any load visibly changes it.
        global_variables().set_global_int("icomm_translation_size_increase", 7);
    }
    void TearDown() override {
        language_handler() = cl_language_handler{};
        ScratchFolders::TearDown();
    }

    static int factor() { return global_variables().get_global_int("icomm_translation_size_increase", false); }

    const std::string windows_app = std::string(LUMIVANE_FIXTURES) + "/files/windows_app";
    // The keys include a delimiter, quotes, a line feed and a %APPVER% text macro. "Untranslated"
    // maps to an empty text.
    const std::map<std::string, std::string> german = {
        {"Cancel", "Abbrechen"},
        {"Open file", "Datei \xc3\xb6" "ffnen"},
        {"Save; then close", "Speichern; dann schlie\xc3\x9f" "en"},
        {"About %APPVER%", "\xc3\x9c" "ber %APPVER%"},
        {"Untranslated", ""},
        {"Say \"hi\"", "Sag \"hallo\""},
        {"Blank separated", "Mit Leerzeichen"},
        {"Two\nlines", "Zwei\nZeilen"},
    };
};

TEST_F(LanguageTest, BareNameLoadsFromTheApplicationFolder) {
    application_folder_override() = windows_app;
    ASSERT_TRUE(language_handler().load_language_file("german.csv", true));
    EXPECT_EQ(language_handler().entries(), german);
    // The fixture file sets the factor to 15.
    EXPECT_EQ(factor(), 15);
    EXPECT_TRUE(language_handler().is_loaded());
    // Even with a table loaded, translate returns the English text.
    EXPECT_EQ(translate("Cancel"), "Cancel") << "translation answers the text unchanged";
}

TEST_F(LanguageTest, ReplaceOrAccumulate) {
    application_folder_override() = windows_app;
    ASSERT_TRUE(language_handler().load_language_file("German.CSV", true));
    std::string second = root + "/second.csv";
    // Each line is "number: English;number: translated". The number 1 adds a key that the fixture
    // does not have.
    write_file(second, "1000: Cancel;1000: Zur\xc3\xbc" "ck\n1004: Untranslated;1004: Un\xc3\xbc" "bersetzt\n1: New;1: Neu\n");

    // False merges into the loaded table instead of replacing it.
    ASSERT_TRUE(language_handler().load_language_file(second, false));
    EXPECT_EQ(language_handler().entries().at("Cancel"), "Abbrechen") << "a translated key keeps its first text";
    EXPECT_EQ(language_handler().entries().at("Untranslated"), "Un\xc3\xbc" "bersetzt") << "an empty one is filled";
    EXPECT_EQ(language_handler().entries().size(), german.size() + 1);
    EXPECT_EQ(factor(), 0) << "a file without a factor line resets it";

    // True replaces the whole table with this file's three entries.
    ASSERT_TRUE(language_handler().load_language_file(second, true));
    EXPECT_EQ(language_handler().entries(), (std::map<std::string, std::string>{
                                                {"Cancel", "Zur\xc3\xbc" "ck"},
                                                {"Untranslated", "Un\xc3\xbc" "bersetzt"},
                                                {"New", "Neu"}}));
}

TEST_F(LanguageTest, MissingFileChangesNothingButTheGateAndTheFactor) {
    application_folder_override() = windows_app;
    ASSERT_TRUE(language_handler().load_language_file("german.csv", true));
    // Confirms that the factor global exists before the failed load resets it.
    ASSERT_TRUE(global_variables().lookup("icomm_translation_size_increase"));
    EXPECT_FALSE(language_handler().load_language_file("missing.csv", true));
    EXPECT_EQ(language_handler().entries(), german);
    EXPECT_EQ(factor(), 0);
    EXPECT_TRUE(trace_settings.show_traces_in_release);
    EXPECT_TRUE(debugger_holds("REPORT: Translation file not found: missing.csv"));

    write_file(root + "/header_only.csv", "English;Translated\n");
    // A file with only the header line loads successfully, and in replace mode it leaves an empty
    // table.
    EXPECT_TRUE(language_handler().load_language_file(root + "/header_only.csv", true));
    EXPECT_TRUE(language_handler().entries().empty());
}

TEST_F(LanguageTest, TemplateRoundTrip) {
    application_folder_override() = windows_app;
    ASSERT_TRUE(language_handler().load_language_file("german.csv", true));
    std::string template_path = root + "/template.csv";
    ASSERT_TRUE(language_handler().save_language_file(template_path));

    std::istringstream lines(read_file(template_path));
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line, "English;Translated");
    std::set<int> numbers;
    std::map<std::string, std::string> written;
    while (std::getline(lines, line)) {
        // Each line holds two fields, "1000: Cancel" and "1000: Abbrechen", and stoi reads the
        // leading number of each.
        std::string english = cl_input_file::read_field_csv(line, ';');
        std::string translated = cl_input_file::read_field_csv(line, ';');
        int number = std::stoi(english);
        EXPECT_EQ(std::stoi(translated), number);
        numbers.insert(number);
        // The English text starts two characters after the colon. The translation is taken from
        // one character after it, so it keeps its leading blank: "1000: Abbrechen" gives "
        // Abbrechen", while an empty translation written as "1004:" gives "".
        written[english.substr(english.find(':') + 2)] = translated.substr(translated.find(':') + 1);
    }
    std::map<std::string, std::string> expected = german;
    // The entry with the text macro is left out of the template.
    expected.erase("About %APPVER%");
    for (auto& [english, translated] : expected)
        if (!translated.empty()) translated = " " + translated;
    EXPECT_EQ(written, expected);
    // Numbers start at 1000 and there is one per written entry, so seven entries give 1000 to
    // 1006.
    EXPECT_EQ(numbers, (std::set<int>{1000, 1001, 1002, 1003, 1004, 1005, 1006}));

    // The template loads back to the same table, less the entry with a text macro.
    ASSERT_TRUE(language_handler().load_language_file(template_path, true));
    std::map<std::string, std::string> reloaded = german;
    reloaded.erase("About %APPVER%");
    EXPECT_EQ(language_handler().entries(), reloaded);
}

TEST_F(LanguageTest, BareNamesThatLeaveTheApplicationFolderAreRefused) {
    using namespace std::string_literals;
    application_folder_override() = windows_app;
    // Files that exist, so only the refusal keeps them from being read or written.
    write_file(root + "/outside.csv", "1000: Cancel;1000: Weg\n");
    // A path from the fixture folder up to root, made of ".." parts.
    const std::string above = std::filesystem::relative(root, windows_app).string();
    const struct {
        std::string name, report;
    } cases[] = {
        {above + "/outside.csv", "Translation file name refused, it leaves the application folder: " + above + "/outside.csv"},
        {"german.csv\0../x"s, "Translation file name refused, it holds a NUL byte: german.csv\\0../x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        errors.clear();
        EXPECT_FALSE(language_handler().load_language_file(c.name, true));
        EXPECT_FALSE(language_handler().save_language_file(c.name));
        EXPECT_TRUE(language_handler().entries().empty());
        // Load and save each report once, and neither fills the table nor touches the file.
        EXPECT_EQ(errors, (std::vector<std::string>{c.report, c.report}));
    }
    EXPECT_EQ(read_file(root + "/outside.csv"), "1000: Cancel;1000: Weg\n");
    // A full path is the plug-in's own choice and is used as it is.
    EXPECT_TRUE(language_handler().load_language_file(root + "/outside.csv", true));
}

TEST_F(LanguageTest, TemplateThatCannotBeCreatedIsReported) {
    // A template that cannot be created fails with a create error.
    EXPECT_FALSE(language_handler().save_language_file(root + "/no/such/folder/t.csv"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].starts_with("Cannot create file: ")) << errors[0];
}

}  // namespace
