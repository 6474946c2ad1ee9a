/*
 * Tests profile_write_batch and profile_writes_through, guards whose lifetimes decide when profile
 * writes reach disk. While the outermost batch lives, writes are gathered: the profile read
 * functions already see them, but a fresh parse of the file does not. When that batch ends, each
 * touched file is replaced once, which counted_replacements counts per path. A
 * profile_writes_through guard first writes what was gathered and then puts each write on disk
 * before it returns. A forked child re-parses the files to confirm what another process would
 * find.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "counted_replacements.h"
#include "failing_file_calls.h"
#include "foundation/settings/bws_profile.h"
#include "foundation/settings/bws_profile_batch.h"
#include "globals_fixture.h"
#include "platform/sys/ini_file.h"

namespace {

// What a process that starts afresh finds in a file: parsed from its bytes, no cache.
std::string read_afresh(const std::string& path, const std::string& section, const std::string& key) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    // An absent key comes back as "<missing>", so a check can tell a lost entry from one stored
    // empty.
    return sys::ini_document::parse(text.str()).get(section, key).value_or("<missing>");
}

// Runs check in a child process; its failures fail the test.
void in_another_process(const std::function<int()>& check) {
    // The child gets a copy of the parent, runs check and ends with its result as exit status, so
    // any nonzero count of misses fails the test in the parent.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // _exit ends the child at once, without atexit handlers or the rest of the test body running a
    // second time in the copy.
    if (child == 0) _exit(check());
    int status = 0;
    waitpid(child, &status, 0);
    // WIFEXITED is false when the child was ended by a signal, and then its exit status means
    // nothing.
    EXPECT_TRUE(WIFEXITED(status)) << "the reader died";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "entries the other process did not find";
}

}  // namespace

// Writes 300 ints, a quoted value, one key under two spellings, a key in a second file and a
// nested batch. It checks that in-process reads see all of it at once, that the file on disk shows
// none of it while the batch lives, and that each file is replaced exactly once when the batch
// ends.
TEST_F(GlobalsTest, ABatchReplacesEachFileOnceAndItsReadsSeeWhatItGathered) {
    std::string other_path = company_folder() + "/Other.ini";
    // Written before the batch and before counting starts, so the later read of "before" shows
    // that keys the batch never touched survive its rewrite.
    write_profile_string("Globals", "skept", "before");
    counted_replacements replaced;
    {
        profile_write_batch batch;
        for (int i = 0; i < 300; ++i) write_profile_int("Globals", "i" + std::to_string(i), i);
        write_profile_string("Globals", "squoted", "\"  kept  \"");
        write_profile_string("Globals", "stwice", "first");
        write_profile_string("GLOBALS", "STWICE", "second");
        // The value goes to Other.ini, so the end of the batch has two files to replace, each
        // counted once below.
        write_profile_int_to("Globals", "iother", 7, "Other");
        {
            profile_write_batch nested;
            write_profile_int("Globals", "inested", 1);
        }
        // A count of 0 after the nested guard has ended shows that only the outermost batch
        // writes.
        EXPECT_EQ(replaced.of(profile_path()), 0) << "a nested batch wrote before the outer one ended";
        EXPECT_EQ(get_profile_int("Globals", "i299", -1, "Profile"), 299);
        // The surrounding double quotes are stripped on read and the blanks inside them are kept.
        EXPECT_EQ(get_profile_string("Globals", "squoted", "", "Profile"), "  kept  ");
        // Section and key names match without regard to case, and the later write under
        // "GLOBALS"/"STWICE" wins.
        EXPECT_EQ(get_profile_string("globals", "stwice", "", "Profile"), "second");
        EXPECT_EQ(get_profile_string("Globals", "skept", "", "Profile"), "before");
        // A fresh parse of the file finds nothing of the batch yet, while the reads above already
        // see it.
        EXPECT_EQ(read_afresh(profile_path(), "Globals", "i0"), "<missing>");
    }
    EXPECT_EQ(replaced.of(profile_path()), 1);
    EXPECT_EQ(replaced.of(other_path), 1);
    // Runs after the batch has ended: the child counts every entry, in both files, that a parse
    // from disk does not find with its expected value.
    in_another_process([&] {
        int missing = 0;
        for (int i = 0; i < 300; ++i)
            missing += read_afresh(profile_path(), "Globals", "i" + std::to_string(i)) != std::to_string(i);
        missing += read_afresh(profile_path(), "Globals", "stwice") != "second";
        missing += read_afresh(profile_path(), "Globals", "skept") != "before";
        missing += read_afresh(other_path, "Globals", "iother") != "7";
        return missing;
    });
    // The key's line keeps the spelling of its last write, not the first one.
    EXPECT_NE(read_file(profile_path()).find("STWICE=second\n"), std::string::npos) << "the last spelling of a key";
}

// Counts the replacements of the profile file: salone, the write of gathered sgathered when the
// through guard starts, sthrough, and the end of the inner batch make 4. slater stays gathered,
// because the outer batch is still alive when the count is taken.
TEST_F(GlobalsTest, OutsideABatchOrWritingThroughEachWriteIsOnDiskWhenItReturns) {
    counted_replacements replaced;
    write_profile_string("Globals", "salone", "1");
    EXPECT_EQ(read_afresh(profile_path(), "Globals", "salone"), "1");
    profile_write_batch batch;
    write_profile_string("Globals", "sgathered", "2");
    {
        // Ruby code runs here: what was gathered is written first, and a call from the code
        // finds its value on disk when it returns.
        profile_writes_through through;
        EXPECT_EQ(read_afresh(profile_path(), "Globals", "sgathered"), "2");
        write_profile_string("Globals", "sthrough", "3");
        EXPECT_EQ(read_afresh(profile_path(), "Globals", "sthrough"), "3");
        {
            profile_write_batch inner;
            write_profile_string("Globals", "sinner", "4");
        }
        EXPECT_EQ(read_afresh(profile_path(), "Globals", "sinner"), "4") << "a batch inside the code writes at its end";
    }
    write_profile_string("Globals", "slater", "5");
    // Once the through guard ends, the batch that is still alive gathers writes again instead of
    // putting them on disk.
    EXPECT_EQ(read_afresh(profile_path(), "Globals", "slater"), "<missing>") << "the outer batch gathers again";
    EXPECT_EQ(replaced.of(profile_path()), 4);
}

// The batch's destructor runs while the exception unwinds the block, and the gathered value still
// reaches the file.
TEST_F(GlobalsTest, ABatchEndedByAnExceptionStillWrites) {
    EXPECT_THROW(
        {
            profile_write_batch batch;
            write_profile_string("Globals", "sbefore", "kept");
            throw std::runtime_error("the work failed");
        },
        std::runtime_error);
    EXPECT_EQ(read_afresh(profile_path(), "Globals", "sbefore"), "kept");
}

// A batch applies the same checks as a single write. A value equal to the stored one is dropped,
// and a value with a line break is refused when it is set. A write that fails at the end of the
// batch leaves the old file and logs the reason.
TEST_F(GlobalsTest, ABatchKeepsTheRulesOfASingleWrite) {
    write_profile_string("Globals", "sstored", "same");
    counted_replacements replaced;
    {
        profile_write_batch batch;
        write_profile_string("Globals", "sstored", "same");
        write_profile_string("Globals", "sbroken", "two\nlines");
    }
    // Of the two writes, one matched the stored value and the other was refused, so the end of the
    // batch had nothing to write.
    EXPECT_EQ(replaced.of(profile_path()), 0) << "values already stored cost no write";
    EXPECT_EQ(read_afresh(profile_path(), "Globals", "sbroken"), "<missing>");
    // The refusal is logged once, by the call that set the value, and not again when the batch
    // ends.
    EXPECT_EQ(lines_with("Cannot write [Globals] sbroken"), 1) << "a refused value is reported when it is set";

    {
        failing_file_calls plan(1);  // the first call of the write at the batch's end
        profile_write_batch batch;
        write_profile_string("Globals", "slost", "x");
    }
    // sstored still reads "same", so the replacement that failed did not cut or empty the file.
    EXPECT_EQ(read_afresh(profile_path(), "Globals", "sstored"), "same") << "a failed write keeps the old file";
    EXPECT_EQ(lines_with("Cannot write profile file: " + profile_path() + " - cannot open " + profile_path() +
                         ": No space left on device"),
              1)
        << "a failed write at the batch's end says why";
}
