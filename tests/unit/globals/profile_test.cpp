/*
 * Tests sys::ini_document and the profile and registry functions built on it. The IniFile tests
 * drive parse, get, set, set_all and text directly, including a seeded random walk that compares a
 * document edited step by step with a fresh parse of its own text. The GlobalsTest cases work
 * through the fixture's company folder, its captured debug lines and dialog messages,
 * counted_replacements and failing_file_calls. Registry values are stored with the helpers below.
 * Some tests fork writers, lower the file-size limit or change files behind a read, and then check
 * what the disk and the readers show.
 */
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <functional>

#include "counted_replacements.h"
#include "failing_file_calls.h"
#include "foundation/settings/bws_profile.h"
#include "foundation/settings/bws_profile_batch.h"
#include "globals_fixture.h"
#include "names_of_no_files.h"
#include "platform/sys/ini_file.h"
#include "platform/sys/registry_store.h"

using namespace std::string_literals;

namespace {

void put_string(const std::string& key, const std::string& name, const std::string& text) {
    // The text goes in as REG_SZ data with its terminating NUL byte appended.
    ASSERT_TRUE(sys::registry_set_value(key, name, {REG_SZ, text + std::string(1, '\0')}));
}

// Stores n as REG_DWORD data: its four bytes copied in host byte order.
void put_dword(const std::string& key, const std::string& name, uint32_t n) {
    std::string bytes(4, '\0');
    std::memcpy(bytes.data(), &n, 4);
    ASSERT_TRUE(sys::registry_set_value(key, name, {REG_DWORD, bytes}));
}

// Stores the eight raw bytes of the double as REG_BINARY data; RegistryFallback reads such a value
// back as 2.5 through get_profile_double_or_registry.
void put_double(const std::string& key, const std::string& name, double x) {
    std::string bytes(8, '\0');
    std::memcpy(bytes.data(), &x, 8);
    ASSERT_TRUE(sys::registry_set_value(key, name, {REG_BINARY, bytes}));
}

// The key for the Globals section that RegistryFallback fills, and where the string, int and
// double readers look when the ini file has no usable value.
const char globals_key[] = "HKEY_CURRENT_USER\\Software\\Brightwold Systems\\Profile\\Globals";

}  // namespace

// Parsing rules on one text. Blanks around headers, names and values are trimmed, and one layer of
// double or single quotes is stripped, but a lone opening quote is kept. A line without '=' gives
// no key. The first line of a key wins over a later one, and a later section with the same name,
// here [GLOBALS], is hidden. Lookups ignore case.
TEST(IniFile, ReadingRules) {
    auto doc = sys::ini_document::parse(
        "; comment=1\r\n"
        "  [ Globals ]  \r\n"
        "  Name  =  spaced value  \n"
        "quoted=\"  kept  \"\n"
        "single='x'\n"
        "half=\"open\n"
        "novalue=\n"
        "justtext\n"
        "name=second\n"
        "[Other]\n"
        "key=other\n"
        "[GLOBALS]\n"
        "late=never\n");
    struct { const char* section; const char* key; const char* expected; } cases[] = {
        {"globals", "NAME", "spaced value"}, {"Globals", "quoted", "  kept  "}, {"Globals", "single", "x"},
        {"Globals", "half", "\"open"},       {"Globals", "novalue", ""},        {"other", "KEY", "other"},
    };
    for (const auto& c : cases) EXPECT_EQ(doc.get(c.section, c.key).value_or("<missing>"), c.expected) << c.key;
    // Neither the comment line before the first header nor its "; comment" text gives a key, and
    // "late" sits in the hidden second section.
    for (const char* key : {"justtext", "late", "comment", "; comment"}) EXPECT_FALSE(doc.get("Globals", key)) << key;
    EXPECT_FALSE(doc.get("Nothing", "name"));
}

// LF, CR LF and a lone CR each end a line, and "\r\n" counts as one ending, not two. After a set,
// every case prints the same LF text with its blank line kept and a final newline added where the
// source had none.
TEST(IniFile, CrLfAndLoneCrEndLines) {
    struct { const char* name; const char* text; } cases[] = {
        {"LF", "[section1]\nname1=val1\n\nname2=val2\n"},
        {"CR LF", "[section1]\r\nname1=val1\r\n\r\nname2=val2\r\n"},
        {"CR", "[section1]\rname1=val1\r\rname2=val2\r"},
        {"mixed, no end", "[section1]\rname1=val1\r\n\nname2=val2"},
    };
    for (const auto& c : cases) {
        auto doc = sys::ini_document::parse(c.text);
        EXPECT_EQ(doc.get("section1", "name1").value_or("<missing>"), "val1") << c.name;
        EXPECT_EQ(doc.get("section1", "name2").value_or("<missing>"), "val2") << c.name;
        doc.set("section1", "name3", "val3");
        EXPECT_EQ(doc.text(), "[section1]\nname1=val1\n\nname2=val2\nname3=val3\n") << c.name;
    }
}

// Setting "a"/"X" rewrites the existing x line under the new spelling. The new z goes after the
// section's last key line, ahead of the blank line, and the unknown section C is appended at the
// end.
TEST(IniFile, WritingKeepsEverythingElse) {
    auto doc = sys::ini_document::parse("; head\n[A]\nx=1\n\n[B]\ny=2\n");
    doc.set("a", "X", "10");
    doc.set("A", "z", "3");
    doc.set("C", "w", "4");
    EXPECT_EQ(doc.text(), "; head\n[A]\nX=10\nz=3\n\n[B]\ny=2\n[C]\nw=4\n");
}

// Many entries set in one pass give the file that setting them one by one gives.
TEST(IniFile, SettingManyAtOnceActsAsOneByOne) {
    using entries = std::vector<sys::ini_entry>;
    // Each row holds a name, a starting text, the entries to set and the expected text. For
    // example, in the first row p and r go straight after x=1, ahead of the two blank lines, and q
    // lands after y=2.
    struct { const char* name; const char* text; entries set; const char* expected; } cases[] = {
        {"new keys go after the section's last line, in order", "[A]\nx=1\n\n\n[B]\ny=2\n",
         entries{{"A", "p", "1"}, {"B", "q", "2"}, {"A", "r", "3"}}, "[A]\nx=1\np=1\nr=3\n\n\n[B]\ny=2\nq=2\n"},
        {"a key set twice keeps one line with the last value and spelling", "[A]\nx=1\n",
         entries{{"a", "X", "2"}, {"A", "new", "1"}, {"A", "NEW", "2"}}, "[A]\nX=2\nNEW=2\n"},
        {"only the first section of a name and the first line of a key change",
         "[A]\nk=1\nk=2\n[B]\n[a]\nk=3\n", entries{{"A", "k", "9"}, {"A", "m", "8"}},
         "[A]\nk=9\nk=2\nm=8\n[B]\n[a]\nk=3\n"},
        {"new sections go to the end in the order first named", "; only a comment\n",
         entries{{"S", "a", "1"}, {"T", "b", "2"}, {"s", "c", "3"}, {"S", "a", "4"}},
         "; only a comment\n[S]\na=4\nc=3\n[T]\nb=2\n"},
        {"a section header with no lines yet", "[E]\n[F]\nf=1\n", entries{{"E", "e", "1"}, {"F", "g", "2"}},
         "[E]\ne=1\n[F]\nf=1\ng=2\n"},
        {"an empty file", "", entries{{"", "k", "v"}}, "[]\nk=v\n"},
        {"nothing to set", "[A]\nx=1\n", entries{}, "[A]\nx=1\n"},
    };
    for (const auto& c : cases) {
        auto at_once = sys::ini_document::parse(c.text);
        at_once.set_all(c.set);
        EXPECT_EQ(at_once.text(), c.expected) << c.name;
        // Every entry that was set can also be read back from the document afterwards.
        for (const auto& e : c.set)
            EXPECT_TRUE(at_once.get(e.section, e.key).has_value()) << c.name << ": " << e.section << " " << e.key;
    }
}

// A document changed step by step answers as the same text read afresh and changed: the
// index it moves on over its edits, where new lines push the later ones down, is the one a
// fresh read builds. Names are drawn from a small set that also holds names a line reads
// otherwise (outer blanks, a comment, a section).
TEST(IniFile, ChangedStepByStepActsAsReadAfresh) {
    // Next to plain names, the sets hold names that a line would read differently: leading blanks,
    // an empty name, a leading '[' and a leading ';'.
    const char* sections[] = {"A", "b", "B", " c", "", "[d"};
    const char* keys[] = {"x", "X", "y", " z", ";w", "[v", "", "k1"};
    const std::string start = "; head\nfree=1\n[A]\nx=1\n\n[B]\ny=2\n;note\n[a]\nx=3\n\n";
    auto changed = sys::ini_document::parse(start);
    // rand_r with a fixed seed makes all 400 steps the same on every run, so a failing step number
    // can be replayed.
    unsigned seed = 7;
    for (int step = 0; step < 400; ++step) {
        std::vector<sys::ini_entry> entries;
        // Each step sets one to three entries whose value is the step number, so every step
        // changes at least one line.
        for (int n = 1 + rand_r(&seed) % 3; n > 0; --n)
            entries.push_back({sections[rand_r(&seed) % std::size(sections)], keys[rand_r(&seed) % std::size(keys)],
                               std::to_string(step)});
        // afresh is parsed from the text as it stands before this step's edits, and both documents
        // then take the same entries.
        auto afresh = sys::ini_document::parse(changed.text());
        changed.set_all(entries);
        afresh.set_all(entries);
        ASSERT_EQ(changed.text(), afresh.text()) << "step " << step;
        // Each pair of names must answer as a parse of the printed text answers, including an
        // empty optional for names that cannot be read back.
        const auto reread = sys::ini_document::parse(changed.text());
        for (const char* section : sections)
            for (const char* key : keys)
                ASSERT_EQ(changed.get(section, key), reread.get(section, key))
                    << "step " << step << ": [" << section << "] " << key;
    }
}

// Lines ending in carriage returns ("\r\r\n") must read the same after any rewrite: a
// section "[\r" losing its return became "[]" and hid the key set in the real "[]".
TEST(IniFile, RewritesOfStrayCarriageReturnsLoseNothing) {
    // Found by fuzzing: a rewrite must read back as the file it replaced, so a key just set
    // in the empty section is never hidden behind a section line that a return made.
    auto doc = sys::ini_document::parse("[\r\r\nv=1\r\r\r\n[S]\r\nk=x\r\r\n");
    // Sets a key in the section with the empty name, which the stray "[\r" line could otherwise
    // shadow.
    doc.set("", "key", "set");
    const std::string first = doc.text();
    // Three rounds of printing and parsing must keep both keys and give exactly the first printed
    // text.
    for (int rewrite = 0; rewrite < 3; ++rewrite) {
        doc = sys::ini_document::parse(doc.text());
        EXPECT_EQ(doc.get("", "key").value_or("<missing>"), "set") << rewrite;
        EXPECT_EQ(doc.get("S", "k").value_or("<missing>"), "x") << rewrite;
        EXPECT_EQ(doc.text(), first) << rewrite;
    }
}

// Checks the exact file text, including the short forms 0.1 and 1e-10 for doubles. Then it checks
// the int and string defaults, long values, and which file an empty ini name selects.
TEST_F(GlobalsTest, ProfileStringsIntsAndDefaults) {
    write_profile_double("Globals", "r1", 0.1);
    write_profile_double("Globals", "r2", 1e-10);
    write_profile_int("Globals", "i1", -12);
    write_profile_string("Globals", "s1", "text");
    EXPECT_EQ(read_file(profile_path()), "[Globals]\nr1=0.1\nr2=1e-10\ni1=-12\ns1=text\n");
    EXPECT_EQ(get_profile_int("Globals", "i1", 5, "Profile"), -12);
    // A stored value that is not a number reads as 0, not as the default 5, because the key
    // exists.
    EXPECT_EQ(get_profile_int("Globals", "s1", 5, "Profile"), 0);
    EXPECT_EQ(get_profile_int("Globals", "missing", 5, "Profile"), 5);
    // The trailing blanks of the default are dropped, as they are for stored values.
    EXPECT_EQ(get_profile_string("Globals", "missing", "dflt  ", "Profile"), "dflt");
    // Long values are read whole, also from files written before.
    write_profile_string("Globals", "long", std::string(5000, 'x'));
    EXPECT_EQ(get_profile_string("Globals", "long", "", "Profile"), std::string(5000, 'x'));
    // A 70000-character line in a file this test did not write through the profile functions still
    // reads whole.
    write_file(company_folder() + "/Older.ini", "[S]\nlong=" + std::string(70000, 'y') + "\n");
    EXPECT_EQ(get_profile_string("S", "long", "", "Older"), std::string(70000, 'y'));
    // An empty ini name is the application's file, else Profile.
    write_profile_int_to("S", "k", 1, "");
    EXPECT_TRUE(std::filesystem::exists(company_folder() + "/Profile.ini"));
    current_application().application_name = "Lumivane";
    write_profile_int_to("S", "k", 2, "");
    EXPECT_EQ(read_file(company_folder() + "/Lumivane.ini"), "[S]\nk=2\n");
}

// The legacy functions add no ".ini". An empty name writes the file named after application_name
// but reads the one named after product_name, and section and key lookups still ignore case.
TEST_F(GlobalsTest, LegacyFilesDefaultToProductAndApplicationNames) {
    current_application().product_name = "Product";
    current_application().application_name = "Appl";
    write_legacy_profile_string("S", "k", "written", "");
    EXPECT_EQ(read_file(company_folder() + "/Appl"), "[S]\nk=written\n");
    write_file(company_folder() + "/Product", "[S]\nk=read\n");
    EXPECT_EQ(get_legacy_profile_string("S", "k", "d", ""), "read");
    write_legacy_profile_string("S", "k", "v", "named.ini");
    EXPECT_EQ(get_legacy_profile_string("s", "K", "d", "named.ini"), "v");
}

TEST_F(GlobalsTest, UnsafeNamesAndValuesAreRefused) {
    write_profile_string("Globals", "keep", "old");
    const std::string before = read_file(profile_path());
    // Each of the four calls is refused with one dialog: a line break that would add a line, '='
    // in a key, ']' in a section and a carriage return in a key.
    write_profile_string("Globals", "keep", "new\nother=injected");
    write_profile_string("Globals", "a=b", "x");
    write_profile_string("Glo]bals", "k", "x");
    write_profile_string("Globals", "k\r", "x");
    EXPECT_EQ(read_file(profile_path()), before);
    EXPECT_EQ(dialogs.size(), 4u);

    dialogs.clear();
    // Each name that leaves the folder or is not a plain file name is refused by all three calls,
    // one dialog per call: 4 names × 3 calls give 12. The read answers its default.
    for (const char* name : {"../escape", "/tmp/abs", "sub\\file", ".."}) {
        write_legacy_profile_string("S", "k", "v", name);
        EXPECT_EQ(get_legacy_profile_string("S", "k", "dflt", name), "dflt") << name;
        write_profile_int_to("S", "k", 1, name);
    }
    EXPECT_EQ(dialogs.size(), 12u);
    EXPECT_FALSE(std::filesystem::exists(root + "/config/escape"));
    EXPECT_FALSE(std::filesystem::exists(root + "/config/escape.ini"));
}

TEST_F(GlobalsTest, TextsWithANulByteAreRefusedNotCut) {
    // The explicit length 12 keeps the NUL byte and "after" in the string.
    const std::string with_nul("before\0after", 12);
    global_variables().preset_global_String("sp_text", SAVE_PROFILE, "old", false, false, 0);
    write_legacy_profile_string("S", "k", "old", "plugin.ini");
    // Each road writes a text holding a NUL byte. The read afterwards must not find "before",
    // which shows the text was refused rather than cut at the NUL, and exactly one dialog must
    // contain the expected report.
    struct { const char* road; std::function<void()> write; std::function<std::string()> read; const char* report; } roads[] = {
        {"profile variable", [&] { global_variables().set_global_String("sp_text", with_nul); },
         [] { return global_variables().get_global_String("sp_text"); }, "Cannot set sp_text - the text holds a NUL byte"},
        {"memory variable", [&] { global_variables().set_global_String("sm_text", with_nul); },
         [] { return global_variables().get_global_String("sm_text", false); }, "Cannot set sm_text"},
        {"ini value", [&] { write_legacy_profile_string("S", "k", with_nul, "plugin.ini"); },
         [] { return get_legacy_profile_string("S", "k", "dflt", "plugin.ini"); }, "Cannot write [S] k"},
        {"ini key", [&] { write_legacy_profile_string("S", with_nul, "x", "plugin.ini"); },
         [] { return get_legacy_profile_string("S", "before", "old", "plugin.ini"); }, "Cannot write [S] before"},
    };
    for (const auto& road : roads) {
        dialogs.clear();
        road.write();
        EXPECT_EQ(road.read().find("before"), std::string::npos) << road.road;
        ASSERT_EQ(dialogs.size(), 1u) << road.road;
        EXPECT_NE(dialogs[0].find(road.report), std::string::npos) << road.road << ": " << dialogs[0];
    }
    // After all four roads, the file holds only the value written before them.
    EXPECT_EQ(read_file(company_folder() + "/plugin.ini"), "[S]\nk=old\n");
}

// A FIFO nobody writes, a device and a folder in an ini file's place are refused at once by
// the read and the write, as names that leave the folder are; nothing is written.
TEST_F(GlobalsTest, IniNamesThatAreNoFilesAreRefusedOnBothRoads) {
    std::filesystem::create_directories(company_folder());
    // For each name, the legacy write, the legacy read and write_profile_int_to all give the same
    // refusal, which names the kind of non-file. The ".ini" is cut for the last call because
    // write_profile_int_to takes the name without it.
    for (const name_of_no_file& name : make_names_of_no_files(company_folder(), ".ini")) {
        const std::string file = std::filesystem::path(name.path).filename().string();
        dialogs.clear();
        write_legacy_profile_string("S", "k", "v", file);
        EXPECT_EQ(get_legacy_profile_string("S", "k", "dflt", file), "dflt");
        write_profile_int_to("S", "k", 1, file.substr(0, file.size() - 4));
        const std::string refusal = "Ini file name refused - it is not a regular file (" + name.kind + "): " + file;
        EXPECT_EQ(dialogs, (std::vector<std::string>(3, refusal)));
    }
    // Afterwards the FIFO and the link still stand, so no call replaced them with a file.
    EXPECT_TRUE(std::filesystem::is_fifo(company_folder() + "/fifo.ini"));
    EXPECT_TRUE(std::filesystem::is_symlink(company_folder() + "/device.ini"));
}

// A stored value holding a NUL byte (a hand-edited or damaged file) is read as the text
// before it, told once in the debug output, and never written back: a read writes nothing.
TEST_F(GlobalsTest, AStoredValueWithANulByteIsReadWithoutAWrite) {
    // The s suffix keeps the NUL bytes inside the literal; without it the string would end at the
    // first one.
    const std::string stored = "[Globals]\nsnul=before\0after\nsmet=one\0two\n"s;
    write_file(profile_path(), stored);
    counted_replacements replaced;
    global_variables().preset_global_String("snul", SAVE_PROFILE, "d", false, false, 0);
    // smet is preset under two kinds and snul under one; each must be reported once in the log and
    // read as its text before the NUL.
    global_variables().preset_global_String("smet", SAVE_GLOBAL, "d", false, false, 0);
    global_variables().preset_global_String("smet", SAVE_PROFILE, "d", false, false, 0);
    // Three rounds of reads must give the same answers, while the checks after the loop still
    // count one log line per name and no replacement.
    for (int read = 0; read < 3; ++read) {
        EXPECT_EQ(global_variables().get_global_String("snul"), "before");
        EXPECT_EQ(global_variables().get_global_String("smet"), "one");
        // The stored text before the NUL is not a number, so the double read gives 0.
        EXPECT_EQ(global_variables().get_global_double("snul"), 0);
    }
    EXPECT_TRUE(dialogs.empty()) << dialogs.front();
    EXPECT_EQ(replaced.of(profile_path()), 0);
    EXPECT_EQ(read_file(profile_path()), stored);
    EXPECT_EQ(lines_with("Stored value of snul holds a NUL byte - only the text before it is kept"), 1);
    EXPECT_EQ(lines_with("Stored value of smet holds a NUL byte"), 1);
}

TEST_F(GlobalsTest, AWriteThatFailsHalfWayLeavesTheOldProfile) {
    write_profile_string("Globals", "skeep", "precious");
    const std::string before = read_file(profile_path());
    // The file-size limit makes the write of the new file stop part-way, as a full disk does.
    rlimit old_limit{};
    getrlimit(RLIMIT_FSIZE, &old_limit);
    auto old_handler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = old_limit;
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    write_profile_string("Globals", "sbig", std::string(20000, 'y'));
    setrlimit(RLIMIT_FSIZE, &old_limit);
    signal(SIGXFSZ, old_handler);

    EXPECT_EQ(read_file(profile_path()), before);
    EXPECT_EQ(lines_with("Cannot write profile file: " + profile_path() + " - cannot write " + profile_path() +
                         ": File too large"),
              1);
    // Only Profile.ini may remain in the folder after the failure.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(company_folder())) ++files;
    EXPECT_EQ(files, 1) << "the temporary file was left behind";
}

TEST_F(GlobalsTest, EachFailedFileCallKeepsTheOldIniFile) {
    std::filesystem::create_directories(company_folder());
    std::string target = company_folder() + "/Engine.ini";
    // The helper gets the target, its old contents and a call that writes one value and hands back
    // the failure text through error.
    expect_each_failed_call_keeps_the_old_file(target, "the old contents\n[S]\nk=v\n", [&](std::string& error) {
        return sys::write_ini_value(target, "S", "k", "v", &error);
    });
    // The profile store reports the reason with the file.
    failing_file_calls plan(1);
    write_profile_string("Globals", "skey", "x");
    EXPECT_EQ(lines_with("Cannot write profile file: " + profile_path() + " - cannot open " +
                         profile_path() + ": No space left on device"),
              1);
}

// A read that fails at any of its calls answers no document: never an empty one, nor the
// one the cache held before the file changed.
TEST_F(GlobalsTest, EachFailedReadCallAnswersNoDocumentOrTheCurrentOne) {
    std::filesystem::create_directories(company_folder());
    const std::string path = company_folder() + "/Read.ini";
    // Round n fails the n-th file call of a read. The file is rewritten with k=n every round, so
    // an answer cached from an earlier round would show an old number. When n exceeds the calls
    // the read made, nothing failed: the read must succeed, and n > 1 shows that at least one call
    // went through the injected ones. With three calls, for example, rounds 1 to 3 each fail one
    // call and round 4 ends the loop.
    for (int n = 1;; ++n) {
        write_file(path, "[S]\nk=" + std::to_string(n) + "\n");
        std::shared_ptr<const sys::ini_document> document;
        int made = 0;
        {
            failing_file_calls plan(n);
            document = sys::ini_document::read(path);
            made = plan.calls_made();
        }
        if (document) {
            EXPECT_EQ(document->get("S", "k").value_or("<missing>"), std::to_string(n)) << "call " << n;
        }
        if (n > made) {
            EXPECT_TRUE(document);
            EXPECT_GT(n, 1) << "the read does not go through sys::file_calls_in_use()";
            break;
        }
    }
}

// A folder standing in the profile file's place is read as no document, unlike a missing file,
// which reads as a document. The next write is refused with one dialog and leaves the folder in
// place.
TEST_F(GlobalsTest, UnreadableProfileIsNeverReplaced) {
    write_profile_string("Globals", "skeep", "precious");
    std::filesystem::remove(profile_path());
    std::filesystem::create_directory(profile_path());  // exists, but cannot be read as a file
    EXPECT_FALSE(sys::ini_document::read(profile_path()));
    EXPECT_TRUE(sys::ini_document::read(company_folder() + "/missing.ini"));
    write_profile_string("Globals", "snew", "x");
    EXPECT_TRUE(std::filesystem::is_directory(profile_path()));
    EXPECT_EQ(dialogs, std::vector<std::string>{"Ini file name refused - it is not a regular file (a folder): Profile.ini"});
}

TEST_F(GlobalsTest, RegistryFallback) {
    put_string(globals_key, "sreg", "from registry");
    put_dword(globals_key, "ireg", 42);
    put_double(globals_key, "rreg", 2.5);
    // The ini holds "XX9999" for smarked and ireg, and the readers treat that value as absent and
    // fall back to the registry value.
    write_file(profile_path(), "[Globals]\nsini=from ini\nsmarked=XX9999\nireg=XX9999\n");
    put_string(globals_key, "smarked", "marked falls back");
    struct { const char* key; const char* expected; } strings[] = {
        {"sini", "from ini"}, {"sreg", "from registry"}, {"smarked", "marked falls back"}, {"snone", "dflt"},
    };
    for (const auto& c : strings) EXPECT_EQ(get_profile_string_or_registry("Globals", c.key, "dflt", true), c.expected);
    EXPECT_EQ(get_profile_int_or_registry("Globals", "ireg", 0, true), 42);
    EXPECT_EQ(get_profile_double_or_registry("Globals", "rreg", 0, true), 2.5);
    // An int read of a string registry value answers the default 7.
    EXPECT_EQ(get_profile_int_or_registry("Globals", "sreg", 7, true), 7);

    lines.clear();
    // With true, a key found in neither place gives the default and logs nothing. With false, it
    // logs one REPORT line naming the full registry path.
    EXPECT_EQ(get_profile_string_or_registry("Other", "nothing", "d", true), "d");
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(get_profile_string_or_registry("Other", "nothing", "d", false), "d");
    EXPECT_EQ(lines_with("REPORT: Cannot locate registry entry: HKEY_CURRENT_USER\\Software\\Brightwold Systems\\Profile\\Other\\nothing"), 1);
}

TEST_F(GlobalsTest, ReadRegistryEntryRounds) {
    put_string("HKEY_LOCAL_MACHINE\\SOFTWARE\\WOW6432Node\\Vendor", "Only32", "thirty-two");
    put_dword("HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor", "Number", 7);
    put_string("hkey_current_user\\software\\MIXED\\case", "VALUE", "found");
    // A value stored only under WOW6432Node is found through the path spelled "SOFTWARE" but not
    // through "Software". Key and value names otherwise match without regard to case. Paths
    // without a value name or with an unknown root answer the default "".
    struct { const char* path; const char* expected; } cases[] = {
        {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\Only32", "thirty-two"},
        {"HKEY_LOCAL_MACHINE\\Software\\Vendor\\Only32", ""},
        {"HKEY_CURRENT_USER\\Software\\Mixed\\Case\\value", "found"},
        {"HKEY_CLASSES_ROOT\\x\\y", ""},
        {"HKEY_CURRENT_USER", ""},
        {"\\x\\y", ""},
        {"HKEY_CURRENT_USER\\x", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(get_string_from_registry(c.path, "", true), c.expected) << c.path;
    // The unknown root is logged once, and none of the cases above opens a dialog.
    EXPECT_EQ(lines_with("REPORT: Registry key must start with HKEY: HKEY_CLASSES_ROOT\\x\\y"), 1);
    EXPECT_TRUE(dialogs.empty());
    // Reading a REG_DWORD as a string answers the default and opens one dialog; reading it as an
    // int answers 7.
    EXPECT_EQ(get_string_from_registry("HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\Number", "d", true), "d");
    EXPECT_EQ(dialogs.size(), 1u);
    EXPECT_NE(dialogs[0].find("Value is not a CString"), std::string::npos);
    EXPECT_EQ(get_int_from_registry("HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\Number", 0, true), 7);
    // The number readers look in one place only.
    put_dword("HKEY_LOCAL_MACHINE\\SOFTWARE\\WOW6432Node\\Vendor", "N32", 9);
    // The int reader finds N32 only under WOW6432Node and so answers its default, -1.
    EXPECT_EQ(get_int_from_registry("HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\N32", -1, true), -1);
}

TEST_F(GlobalsTest, RegistryBothReadsTheCommonSectionFirst) {
    // The same [Common] section is filled in two ini files and a third value is put in the machine
    // registry. Each lookup must find its value in whichever store holds it, or answer the
    // default.
    write_file(profile_path(), "[Common]\nEmail=me@example.com\n");
    write_file(company_folder() + "/Lumivane.ini", "[Common]\nFolder=/data\n");
    put_string("HKEY_LOCAL_MACHINE\\SOFTWARE\\Brightwold Systems\\Lumivane", "Other", "machine");
    struct { const char* path; const char* expected; } cases[] = {
        {"SOFTWARE\\Brightwold Systems\\Lumivane\\Email", "me@example.com"},
        {"SOFTWARE\\Brightwold Systems\\Lumivane\\Folder", "/data"},
        {"SOFTWARE\\Brightwold Systems\\Lumivane\\Other", "machine"},
        {"SOFTWARE\\Brightwold Systems\\Lumivane\\None", "dflt"},
    };
    for (const auto& c : cases) EXPECT_EQ(get_from_registry_both(c.path, "dflt"), c.expected) << c.path;
}

TEST_F(GlobalsTest, CompanyAndComputerNames) {
    // The name comes from the scomm_company variable first, then the registered organization in
    // the registry, and is empty when neither is set.
    EXPECT_EQ(get_company_name(), "");
    put_string("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", "RegisteredOrganization", "Org");
    EXPECT_EQ(get_company_name(), "Org");
    global_variables().set_global_String("scomm_company", "Variable Ltd");
    EXPECT_EQ(get_company_name(), "Variable Ltd");

    char host[256] = "";
    // The buffer is zeroed and only size - 1 bytes are passed, so the name stays NUL-terminated
    // even if gethostname cuts it.
    ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
    std::string upper_host = host;
    for (char& c : upper_host) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The computer name is always upper-cased, both the host's own name and a stored
    // "workstation".
    EXPECT_EQ(get_computer_name(), upper_host) << "the running system's name when the store holds none";
    put_string("HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\ComputerName\\ActiveComputerName",
               "ComputerName", "workstation");
    EXPECT_EQ(get_computer_name(), "WORKSTATION");
}

TEST_F(GlobalsTest, RewritesKeepPermissionsAndSkipUnchangedValues) {
    namespace fs = std::filesystem;
    write_profile_string("Globals", "s1", "a");
    // Sets the file to 0640 (owner read/write, group read) so the rewrite below must carry over a
    // mode that differs from the default.
    fs::permissions(profile_path(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    write_profile_string("Globals", "s1", "b");
    EXPECT_EQ(fs::status(profile_path()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    auto written = fs::last_write_time(profile_path());
    // The timestamp is moved back an hour; writing the same value again must leave it there, which
    // shows the file was not rewritten.
    fs::last_write_time(profile_path(), written - std::chrono::hours(1));
    write_profile_string("Globals", "s1", "b");
    EXPECT_EQ(fs::last_write_time(profile_path()), written - std::chrono::hours(1));
}

TEST_F(GlobalsTest, WritersInSeveralProcessesLoseNoKey) {
    const int keys_each = 40;
    // Each key alone, or keys gathered in batches that write once each.
    for (auto [writers, keys_a_batch] : {std::pair{2, 1}, {4, 1}, {4, 8}}) {
        std::filesystem::remove(profile_path());
        std::vector<pid_t> children;
        for (int w = 0; w < writers; ++w) {
            pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                for (int k = 0; k < keys_each; k += keys_a_batch) {
                    profile_write_batch batch;
                    for (int b = k; b < k + keys_a_batch; ++b)
                        write_profile_string("Globals", "s" + std::to_string(w) + "_" + std::to_string(b),
                                             "v" + std::to_string(b));
                }
                _exit(0);
            }
            children.push_back(child);
        }
        for (pid_t child : children) {
            int status = 0;
            waitpid(child, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        int lost = 0;
        for (int w = 0; w < writers; ++w)
            for (int k = 0; k < keys_each; ++k)
                if (get_profile_string("Globals", "s" + std::to_string(w) + "_" + std::to_string(k), "lost", "Profile") !=
                    "v" + std::to_string(k))
                    ++lost;
        EXPECT_EQ(lost, 0) << writers << " writers, batches of " << keys_a_batch;
        int files = 0;
        // Only the profile file may be left in the folder once all writers have ended.
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(company_folder())) ++files;
        EXPECT_EQ(files, 1) << writers << " writers, batches of " << keys_a_batch;
    }
}

TEST_F(GlobalsTest, ReadsSeeEveryChangeOfTheFile) {
    // Each change comes right after a read, within one step of the clock that stamps files.
    // The long file spans several of the pieces in which a read compares the file with the
    // text it knows.
    static const std::string small = "[S]\nk=1\n";
    // The contents are static because change is a plain function pointer: the lambdas cannot
    // capture, yet must still reach filler and long_file.
    static const std::string filler = [] {
        std::string lines = "[S]\n";
        for (int i = 0; i < 20000; ++i) lines += "filler_" + std::to_string(i) + "=x\n";
        return lines;
    }();
    static const std::string long_file = filler + "k=1\n";
    struct {
        const char* name;
        const std::string& before;
        void (*change)(const std::string& path);
        const char* key;
        const char* read_before;
        const char* read_after;
    } cases[] = {
        {"rewritten in place, same size", small, [](const std::string& path) { write_file(path, "[S]\nk=2\n"); }, "k",
         "1", "2"},
        {"rewritten in place, longer", small, [](const std::string& path) { write_file(path, "[S]\nk=10\n"); }, "k",
         "1", "10"},
        {"replaced by another file", small,
         [](const std::string& path) {
             std::ofstream(path + ".new", std::ios::binary) << "[S]\nk=3\n";
             std::filesystem::rename(path + ".new", path);
         },
         "k", "1", "3"},
        {"removed", small, [](const std::string& path) { std::filesystem::remove(path); }, "k", "1", "dflt"},
        {"long, changed at its end, same size", long_file,
         [](const std::string& path) { write_file(path, filler + "k=2\n"); }, "k", "1", "2"},
        {"long, cut short", long_file, [](const std::string& path) { write_file(path, filler); }, "k", "1", "dflt"},
        {"long, grown at its end", long_file, [](const std::string& path) { write_file(path, long_file + "g=7\n"); },
         "g", "dflt", "7"},
        {"long, emptied", long_file, [](const std::string& path) { write_file(path, ""); }, "k", "1", "dflt"},
    };
    // Each case writes its starting text, reads it once so a read has seen it, changes the file,
    // and must then read the new answer. The "same size" cases change neither the length nor,
    // within one clock step, the timestamp.
    for (const auto& c : cases) {
        write_file(profile_path(), c.before);
        ASSERT_EQ(get_profile_string("S", c.key, "dflt", "Profile"), c.read_before) << c.name;
        c.change(profile_path());
        EXPECT_EQ(get_profile_string("S", c.key, "dflt", "Profile"), c.read_after) << c.name;
    }
    // A settled file read many times is still seen when it changes.
    write_file(profile_path(), "[S]\nk=1\n");
    // The timestamp is set an hour back, so the file looks settled and is read three times before
    // it changes.
    std::filesystem::last_write_time(profile_path(),
                                     std::filesystem::last_write_time(profile_path()) - std::chrono::hours(1));
    for (int n = 0; n < 3; ++n) ASSERT_EQ(get_profile_string("S", "k", "dflt", "Profile"), "1");
    write_profile_string("S", "k", "4");
    EXPECT_EQ(get_profile_string("S", "k", "dflt", "Profile"), "4");
    // A change made outside the profile functions, right after their own write, must also be seen.
    write_file(profile_path(), "[S]\nk=5\n");
    EXPECT_EQ(get_profile_string("S", "k", "dflt", "Profile"), "5");
}
