/*
 * Tests sys::replace_file, which writes a file's new contents from a string or from a producer
 * callback and puts them in place of the old ones, keeping the old file when any step fails. The
 * helpers list folder names, leave half-written temporaries, and fork writers that are killed in
 * the middle of a write. Two classes swap entries of the shared table returned by
 * sys::file_calls_in_use: one makes unnamed-file opens fail, and the other records every call.
 * Each swap is undone by its holder's destructor, so a holder must not outlive the test that made
 * it. The tests cover file modes, removal of stale temporaries, the order of syncs around the
 * rename, and early writeback for large files.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "failing_file_calls.h"
#include "platform/sys/file_replace.h"
#include "platform/sys/ini_file.h"
#include "temp_folder.h"
#include "test_files.h"

namespace {

// Returns entry names rather than full paths, so results compare directly against literal sets.
// The listing does not descend into subfolders.
std::set<std::string> names_in(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

// A name counts as a temporary when ".lvtmp-" appears anywhere in it, whether or not the name is
// hidden. This lets a check also catch names that the scan must leave alone.
std::set<std::string> temporaries_in(const std::string& folder) {
    std::set<std::string> names;
    for (const std::string& name : names_in(folder))
        if (name.find(".lvtmp-") != std::string::npos) names.insert(name);
    return names;
}

// Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type
// bits. The stat result is not checked, so a missing file yields 0 from the zeroed struct.
mode_t mode_of(const std::string& path) {
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

// A temporary file as a writer leaves it, half written.
std::string leave_temporary(const temp_folder& folder, const std::string& name) {
    std::string path = folder.file(name);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the path is returned.
    std::ofstream(path) << "half";
    return path;
}

// The id of a process that has ended.
pid_t ended_process() {
    // The child exits at once and is reaped here, so the returned id belongs to a process that has
    // already ended. A temporary name built from it therefore names a writer that no longer runs.
    pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

// While it lives, the file system makes no unnamed files: opening one answers refusal.
class refused_unnamed_files {
public:
    // The replacement open is a lambda without captures, so it reads the refusal through the
    // static answer() rather than from the constructor argument.
    explicit refused_unnamed_files(int refusal) {
        answer() = refusal;
        sys::file_calls_in_use().open = [](const char* path, int flags, mode_t mode) {
            // On Linux the O_TMPFILE value includes the O_DIRECTORY bit. Comparing the masked
            // flags with the whole value makes only unnamed-file opens fail, while plain folder
            // opens still pass through.
            if ((flags & O_TMPFILE) == O_TMPFILE) {
                errno = answer();
                return -1;
            }
            return sys::system_file_calls().open(path, flags, mode);
        };
    }
    // This resets the whole table to the system calls rather than to the table that was in use
    // before. For that reason it must be the outermost table swap still alive when it is
    // destroyed.
    ~refused_unnamed_files() { sys::file_calls_in_use() = sys::system_file_calls(); }
    refused_unnamed_files(const refused_unnamed_files&) = delete;
    refused_unnamed_files& operator=(const refused_unnamed_files&) = delete;

private:
    static int& answer() {
        static int refusal = 0;
        return refusal;
    }
};

// Records, while it lives, every call through the file-call table in order: its name and,
// for calls on a path or an open file, what it names ("folder <path>" for a folder opened
// to be synced, "new file in <folder>" for a file without a name).
class recorded_file_calls {
public:
    // saved_ and beneath() both take the table as it stands, so recorded calls still pass through
    // an earlier swap such as refused unnamed opens. The statics outlive every instance, so they
    // are cleared here for each new recording.
    recorded_file_calls() : saved_(sys::file_calls_in_use()) {
        calls().clear();
        opened().clear();
        beneath() = saved_;
        sys::file_calls& table = sys::file_calls_in_use();
        table.open = [](const char* path, int flags, mode_t mode) {
            // O_TMPFILE is tested before O_DIRECTORY because its value contains the O_DIRECTORY
            // bit. In the other order, an unnamed file would be labelled as a folder.
            std::string what = (flags & O_TMPFILE) == O_TMPFILE ? std::string("new file in ") + path
                               : (flags & O_DIRECTORY)            ? std::string("folder ") + path
                                                                  : std::string(path);
            calls().push_back("open " + what);
            int fd = beneath().open(path, flags, mode);
            // Only descriptors that opened successfully get a name, so later fsync and close
            // entries say what was opened. A failed open is still recorded as an attempt.
            if (fd >= 0) opened()[fd] = what;
            return fd;
        };
        // For a descriptor that was never opened through the table, operator[] inserts an empty
        // name, and the entry reads "fsync " with nothing after it.
        table.fsync = [](int fd) { return note("fsync " + opened()[fd], beneath().fsync(fd)); };
        table.close = [](int fd) {
            // The name is read and erased before the real close. A later open that reuses the same
            // descriptor number then gets its own name.
            std::string what = opened()[fd];
            opened().erase(fd);
            return note("close " + what, beneath().close(fd));
        };
        table.rename = [](const char* a, const char* b) { return note(std::string("rename to ") + b, beneath().rename(a, b)); };
        table.unlink = [](const char* p) { return note(std::string("unlink ") + p, beneath().unlink(p)); };
        // Calls other than open, fsync and close are recorded by kind alone, without the file they
        // act on.
        table.write = [](int fd, const void* d, size_t n) { return note("write", beneath().write(fd, d, n)); };
        table.fchmod = [](int fd, mode_t m) { return note("fchmod", beneath().fchmod(fd, m)); };
        table.fstat = [](int fd, struct stat* st) { return note("fstat", beneath().fstat(fd, st)); };
        table.fcntl = [](int fd, int c, int a) { return note("fcntl", beneath().fcntl(fd, c, a)); };
        table.stat = [](const char* p, struct stat* st) { return note("stat", beneath().stat(p, st)); };
        table.lstat = [](const char* p, struct stat* st) { return note("lstat", beneath().lstat(p, st)); };
        table.pread = [](int fd, void* d, size_t n, off_t at) { return note("pread", beneath().pread(fd, d, n, at)); };
        table.flock = [](int fd, int op) { return note("flock", beneath().flock(fd, op)); };
        table.linkat = [](int fa, const char* a, int fb, const char* b, int f) {
            return note("linkat", beneath().linkat(fa, a, fb, b, f));
        };
        table.opendir = [](const char* p) { return note("opendir", beneath().opendir(p)); };
        table.readdir = [](DIR* d) { return note("readdir", beneath().readdir(d)); };
        table.closedir = [](DIR* d) { return note("closedir", beneath().closedir(d)); };
    }
    ~recorded_file_calls() { sys::file_calls_in_use() = saved_; }
    recorded_file_calls(const recorded_file_calls&) = delete;
    recorded_file_calls& operator=(const recorded_file_calls&) = delete;

    // The recording is static so that lambdas without captures can append to it. It keeps its
    // contents after the recorder is destroyed, until the next constructor clears it.
    static std::vector<std::string>& calls() {
        static std::vector<std::string> made;
        return made;
    }

private:
    sys::file_calls saved_;

    template <class T>
    static T note(const std::string& call, T result) {
        calls().push_back(call);
        return result;
    }
    static std::map<int, std::string>& opened() {
        static std::map<int, std::string> files;
        return files;
    }
    // Holds the system calls the first time it is used; each recorder's constructor then
    // overwrites it with the table that recorder saved.
    static sys::file_calls& beneath() {
        static sys::file_calls table = sys::system_file_calls();
        return table;
    }
};

// The errno values the tests give to a refused unnamed-file open. replace_file has to fall back to
// a named temporary for each of the three.
const int refusals[] = {EOPNOTSUPP, EISDIR, EINVAL};

// What the folder holds while the new contents are being written.
std::set<std::string> names_while_writing(const std::string& target) {
    // The listing is taken between the two writes, while the new contents are open but not yet in
    // place. EXPECT is used rather than ASSERT because gtest's fatal assertions work only in
    // functions that return void.
    std::string folder = std::filesystem::path(target).parent_path();
    std::set<std::string> seen;
    std::string error;
    EXPECT_TRUE(sys::replace_file(
        target,
        [&](sys::file_sink& out, std::string&) {
            out.write("first half, ");
            seen = names_in(folder);
            return out.write("second half");
        },
        error))
        << error;
    EXPECT_EQ(read_file(target), "first half, second half");
    return seen;
}

// Forks a writer that writes target in pieces without end, and kills it once it has written
// a piece: the kill always lands while the new contents are being written.
void kill_while_writing(const std::string& target) {
    // The pipe lets the parent wait until the child has written at least one piece, so the kill
    // never lands before writing has begun.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::string error;
        // The producer never returns true; it ends only when a write or the signal fails. _exit
        // skips atexit handlers and stdio flushing, so the child never runs the test process's
        // teardown.
        sys::replace_file(
            target,
            [&](sys::file_sink& out, std::string&) {
                std::string piece(4096, 'n');
                // told becomes true after the first pass, so the signal byte is sent once, right
                // after the first 4096-byte piece was accepted.
                for (bool told = false;; told = true) {
                    if (!out.write(piece)) return false;
                    if (!told && write(ready[1], "w", 1) != 1) return false;
                }
            },
            error);
        _exit(1);
    }
    char signal_byte = 0;
    // The read blocks until the byte arrives, so SIGKILL reaches the child while it is in the
    // write loop.
    ASSERT_EQ(read(ready[0], &signal_byte, 1), 1);
    kill(child, SIGKILL);
    // The child is reaped before returning, so it has fully ended before the next round or check
    // runs.
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
}

}  // namespace

TEST(FileReplace, EachFailedCallKeepsTheOldFile) {
    temp_folder folder;
    std::string target = folder.file("data.txt");
    expect_each_failed_call_keeps_the_old_file(target, "new contents", [&](std::string& error) {
        return sys::replace_file(target, std::string_view("new contents"), error);
    });
}

TEST(FileReplace, StreamedPiecesAndTheProducersOwnFailure) {
    temp_folder folder;
    std::string target = folder.file("pieces.txt");
    std::string error;
    // The expected size is 3890: ten one-digit numbers give 10 × 2 = 20 bytes, 90 two-digit
    // numbers give 90 × 3 = 270, and 900 three-digit numbers give 900 × 4 = 3600.
    ASSERT_TRUE(sys::replace_file(
        target,
        [](sys::file_sink& out, std::string&) {
            for (int i = 0; i < 1000; ++i)
                if (!out.write(std::to_string(i) + ",")) return false;
            return true;
        },
        error))
        << error;
    EXPECT_EQ(read_file(target).substr(0, 8), "0,1,2,3,");
    EXPECT_EQ(read_file(target).size(), 3890u);

    std::ofstream(target) << "old";
    // The producer writes part of the contents and then fails. Its own message must become the
    // error, the old contents must stay, and no temporary may be left beside pieces.txt.
    EXPECT_FALSE(sys::replace_file(
        target,
        [](sys::file_sink& out, std::string& why) {
            out.write("partial");
            why = "the source went away";
            return false;
        },
        error));
    EXPECT_EQ(error, "the source went away");
    EXPECT_EQ(read_file(target), "old");
    EXPECT_EQ(names_in(folder.path()), std::set<std::string>{"pieces.txt"});
}

TEST(FileReplace, KeepsTheOldModeAndGivesANewFileTheUmasksMode) {
    temp_folder folder;
    // An existing file keeps its mode whatever the umask is. A new file gets 0666 with the umask's
    // bits removed: 022 gives 0644, 027 gives 0640, and 0 gives 0666.
    struct { mode_t old_mode; mode_t umask_value; mode_t expected; } cases[] = {
        {0640, 022, 0640}, {0600, 0, 0600}, {0755, 077, 0755}, {0, 022, 0644}, {0, 027, 0640}, {0, 0, 0666},
    };
    for (const auto& c : cases) {
        std::string target = folder.file("moded");
        std::filesystem::remove(target);
        // An old_mode of 0 means no old file exists before the write.
        if (c.old_mode) {
            std::ofstream(target) << "old";
            chmod(target.c_str(), c.old_mode);
        }
        mode_t saved = umask(c.umask_value);
        std::string error;
        EXPECT_TRUE(sys::replace_file(target, std::string_view("x"), error)) << error;
        // umask returns the mask in effect, so getting back the value set before the call shows
        // that replace_file left the process umask as it found it.
        mode_t after = umask(saved);
        EXPECT_EQ(after, c.umask_value) << "the umask was changed";
        EXPECT_EQ(mode_of(target), c.expected) << std::oct << c.old_mode << " " << c.umask_value;
    }
}

TEST(FileReplace, RemovesTemporariesOfEndedWritersAnywhereInTheFolder) {
    temp_folder folder;
    std::string ended = std::to_string(ended_process());
    // The test process's parent lives as long as the test runs, so its id names a writer that is
    // still running.
    std::string running = std::to_string(getppid());
    // Going by the cases, a name is removed only when it is hidden and no lock is held on it, and
    // also, when it carries a process id after "lvtmp-", only when that process has ended. A held
    // lock keeps a file even when its writer has ended.
    struct { std::string name; bool locked; bool removed; } cases[] = {
        {".t.ini.lvtmp-" + ended + "-abcdefgh", false, true},
        {".u.ini.lvtmp-" + ended + "-abcdefgh", false, true},                // another file's, same folder
        {".t.ini.lvtmp-" + running + "-abcdefgh", false, false},             // its writer still runs
        {".t.ini.lvtmp-" + ended + "-held1234", true, false},                // a writer elsewhere holds it
        {".u.ini.lvtmp-deadbeef", false, true},                              // an earlier version's, unlocked
        {".u.ini.lvtmp-inuse123", true, false},                              // an earlier version's, in use
        {"u.ini.lvtmp-" + ended + "-abcdefgh", false, false},                // not hidden: not ours
        {".u.ini.lvtmp-" + ended, false, true},                              // no random part
    };
    std::vector<int> held;
    for (const auto& c : cases) {
        std::string path = leave_temporary(folder, c.name);
        if (!c.locked) continue;
        // Each lock is taken through its own open and held until the descriptors are closed at the
        // end, so the write below finds these files in use.
        held.push_back(open(path.c_str(), O_RDONLY));
        ASSERT_EQ(flock(held.back(), LOCK_EX), 0);
    }
    std::string error;
    // Writing t.ini scans the whole folder, so the temporaries named after u.ini are judged in the
    // same pass.
    ASSERT_TRUE(sys::replace_file(folder.file("t.ini"), std::string_view("x"), error)) << error;
    for (const auto& c : cases)
        EXPECT_EQ(std::filesystem::exists(folder.file(c.name)), !c.removed) << c.name;
    for (int fd : held) close(fd);
}

TEST(FileReplace, TheNewContentsHaveNoNameUntilTheyAreComplete) {
    temp_folder folder;
    std::string target = folder.file("t.ini");
    std::ofstream(target) << "old";
    // When unnamed files are available, the target is the only name in the folder while the new
    // contents are written.
    EXPECT_EQ(names_while_writing(target), std::set<std::string>{"t.ini"});
    EXPECT_EQ(names_in(folder.path()), std::set<std::string>{"t.ini"});
}

TEST(FileReplace, WhereTheFileSystemMakesNoUnnamedFilesANamedOneServes) {
    // Each refusal gets a fresh folder. The refusal's scope ends with the loop body, so the table
    // is reset before the next round.
    for (int refusal : refusals) {
        temp_folder folder;
        std::string target = folder.file("t.ini");
        std::ofstream(target) << "old";
        refused_unnamed_files refused(refusal);
        std::set<std::string> seen = names_while_writing(target);
        ASSERT_EQ(seen.size(), 2u) << strerror(refusal);
        // seen holds t.ini and the temporary; this picks whichever one starts with ".", so the
        // result does not depend on the set's order.
        std::string temporary = *std::next(seen.begin(), seen.begin()->starts_with(".") ? 0 : 1);
        EXPECT_TRUE(temporary.starts_with(".t.ini.lvtmp-" + std::to_string(getpid()) + "-")) << temporary;
        EXPECT_EQ(names_in(folder.path()), std::set<std::string>{"t.ini"});

        // The per-call failure checks run again, this time through the named-temporary path.
        expect_each_failed_call_keeps_the_old_file(target, "new contents", [&](std::string& error) {
            return sys::replace_file(target, std::string_view("new contents"), error);
        });
    }
}

TEST(FileReplace, AWriterKilledWhileWritingLeavesNothing) {
    temp_folder folder;
    std::string target = folder.file("t.ini");
    std::ofstream(target) << "old";
    // With unnamed files, a killed writer's contents never received a name, so twenty kills leave
    // only t.ini with its old contents.
    for (int kills = 0; kills < 20; ++kills) kill_while_writing(target);
    EXPECT_EQ(names_in(folder.path()), std::set<std::string>{"t.ini"});
    EXPECT_EQ(read_file(target), "old");
}

TEST(FileReplace, WithoutUnnamedFilesAKilledWritersFileGoesWithTheNextWriteInTheFolder) {
    temp_folder folder;
    std::string target = folder.file("t.ini");
    std::ofstream(target) << "old";
    // Here every killed writer leaves its named temporary behind. The next writer's scan removes
    // the earlier one, whose process has been reaped, while it makes its own.
    refused_unnamed_files refused(EOPNOTSUPP);
    for (int kills = 0; kills < 5; ++kills) {
        kill_while_writing(target);
        // Each writer removed the file of the one killed before it.
        EXPECT_EQ(temporaries_in(folder.path()).size(), 1u);
    }
    std::string error;
    // Writing a different file in the same folder removes the last killed writer's temporary.
    ASSERT_TRUE(sys::replace_file(folder.file("other.ini"), std::string_view("x"), error)) << error;
    EXPECT_EQ(names_in(folder.path()), (std::set<std::string>{"t.ini", "other.ini"}));
    EXPECT_EQ(read_file(target), "old");
}

TEST(FileReplace, FailuresSayWhy) {
    temp_folder folder;
    std::string error;
    // The three failures are a missing parent folder, a target that is a folder, and a path that
    // ends in "/" and so has no file name. None of them may leave a file behind.
    EXPECT_FALSE(sys::replace_file(folder.file("missing/x"), std::string_view("x"), error));
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
    std::filesystem::create_directory(folder.file("dir"));
    EXPECT_FALSE(sys::replace_file(folder.file("dir"), std::string_view("x"), error));
    EXPECT_NE(error.find("Not a regular file (a folder)"), std::string::npos) << error;
    EXPECT_FALSE(sys::replace_file(folder.path() + "/", std::string_view("x"), error));
    EXPECT_NE(error.find("no file name"), std::string::npos) << error;
    EXPECT_EQ(names_in(folder.path()), std::set<std::string>{"dir"});
}

TEST(FileReplace, WritersKilledAtAnyMomentLeaveNoTemporaryFile) {
    // A piece of a megabyte, written in pieces, so that kills land in every step.
    auto streamed = [](const std::string& target, int round) {
        std::string error;
        return sys::replace_file(
            target,
            [&](sys::file_sink& out, std::string&) {
                std::string piece(4096, static_cast<char>('b' + round % 25));
                for (int i = 0; i < 256; ++i)
                    if (!out.write(piece)) return false;
                return true;
            },
            error);
    };
    auto ini_value = [](const std::string& target, int round) {
        return sys::write_ini_value(target, "S", "k" + std::to_string(round % 50), std::string(2000, 'v'));
    };
    struct { const char* name; std::function<bool(const std::string&, int)> write; } writers[] = {
        {"streamed", streamed}, {"ini value", ini_value}};
    for (const auto& writer : writers) {
        temp_folder folder;
        std::string target = folder.file("killed.ini");
        unsigned seed = 12345;
        for (int kills = 0; kills < 100; ++kills) {
            pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                // The child writes round after round without end; only the kill ends it.
                for (int round = 0;; ++round) writer.write(target, round);
            }
            // rand_r with a local fixed seed makes the delays of 0 to 3999 microseconds the same
            // on every run and independent of other users of rand.
            usleep(static_cast<useconds_t>(rand_r(&seed) % 4000));
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
        // A kill between naming the new file and renaming it leaves its name: the next write
        // of any file in the folder removes it.
        ASSERT_TRUE(writer.write(folder.file("next.ini"), -1)) << writer.name;
        EXPECT_EQ(temporaries_in(folder.path()), std::set<std::string>{}) << writer.name;
    }
}

// A rename is on the disk only once its folder is: the folder is synced after it, with or
// without an unnamed file, and the new file was synced before it.
TEST(FileReplace, TheFolderIsSyncedAfterTheRename) {
    for (bool unnamed : {true, false}) {
        temp_folder folder;
        std::string target = folder.file("t.ini");
        std::ofstream(target) << "old";
        // The optional is declared before the recorder, so the recorder is destroyed first and
        // restores the refusing table. The refusal then resets the table to the system calls.
        std::optional<refused_unnamed_files> refused;
        if (!unnamed) refused.emplace(EOPNOTSUPP);
        std::vector<std::string> calls;
        {
            recorded_file_calls record;
            std::string error;
            ASSERT_TRUE(sys::replace_file(target, std::string_view("new"), error)) << error;
            calls = recorded_file_calls::calls();
        }
        auto rename = std::find(calls.begin(), calls.end(), "rename to " + target);
        ASSERT_NE(rename, calls.end()) << unnamed;
        // std::min keeps the slice inside calls. If fewer than three calls follow the rename, the
        // comparison fails instead of reading past the end.
        std::vector<std::string> after(rename + 1, std::min(rename + 4, calls.end()));
        EXPECT_EQ(after, (std::vector<std::string>{"open folder " + folder.path(), "fsync folder " + folder.path(),
                                                   "close folder " + folder.path()}))
            << unnamed;
        auto new_file_synced = std::find_if(calls.begin(), rename, [&](const std::string& call) {
            // The new file shows up either as the unnamed file opened in the folder or as a named
            // temporary whose path starts with ".t.ini.lvtmp-".
            return call == "fsync new file in " + folder.path() || call.starts_with("fsync " + folder.file(".t.ini.lvtmp-"));
        });
        EXPECT_NE(new_file_synced, rename) << unnamed;
        EXPECT_EQ(read_file(target), "new");
    }
}

// The scan for stale temporaries is best effort: whichever of its calls fails, the write
// succeeds, and what the scan could not remove goes with the next write in the folder.
TEST(FileReplace, AFailingScanForStaleTemporariesCostsTheWriteNothing) {
    temp_folder folder;
    std::string target = folder.file("t.ini");
    std::string stale = folder.file(".t.ini.lvtmp-" + std::to_string(ended_process()) + "-abcdefgh");
    // Both files are planted again before each round, so every failure is tried against the same
    // starting state.
    auto plant = [&] {
        std::ofstream(target) << "old";
        std::ofstream(stale) << "half";
    };
    plant();
    std::vector<std::string> calls;
    {
        recorded_file_calls record;
        std::string error;
        ASSERT_TRUE(sys::replace_file(target, std::string_view("new"), error)) << error;
        calls = recorded_file_calls::calls();
    }
    ASSERT_FALSE(std::filesystem::exists(stale));
    auto first = std::find(calls.begin(), calls.end(), "opendir");
    auto last = std::find(calls.begin(), calls.end(), "close " + stale);
    ASSERT_NE(first, calls.end());
    ASSERT_NE(last, calls.end());
    for (auto call = first; call <= last; ++call) {
        // n is the call's 1-based position in the sequence recorded by the first, unfailed write.
        const int n = static_cast<int>(call - calls.begin()) + 1;
        plant();
        std::string error;
        {
            failing_file_calls plan(n);
            EXPECT_TRUE(sys::replace_file(target, std::string_view("new"), error)) << *call << ": " << error;
        }
        EXPECT_EQ(read_file(target), "new") << *call;
        // A failed listing may or may not have named the stale file yet; every other call
        // either keeps it or, closing, has removed it.
        const std::string kind = call->substr(0, call->find(' '));
        if (kind != "readdir") {
            EXPECT_EQ(std::filesystem::exists(stale), kind != "closedir" && kind != "close") << *call;
        }
        // The following write must remove whatever the failed scan left, so the folder again holds
        // only t.ini.
        ASSERT_TRUE(sys::replace_file(target, std::string_view("next"), error)) << error;
        EXPECT_EQ(names_in(folder.path()), std::set<std::string>{"t.ini"}) << *call;
    }
}

// A large file starts for the disk as it is written, each range once and in order; a start
// that fails costs the write nothing, as the final sync writes everything.
TEST(FileReplace, ALargeFileStartsForTheDiskAsItIsWritten) {
    temp_folder folder;
    const std::string target = folder.file("large.bin");
    // The vector is static so the lambda without captures can reach it. Every start fails with
    // EIO, to show that such a failure does not fail the write.
    static std::vector<std::pair<off_t, off_t>> started;
    started.clear();
    const sys::file_calls saved = sys::file_calls_in_use();
    sys::file_calls_in_use().start_writeback = [](int, off_t offset, off_t count) {
        started.emplace_back(offset, count);
        errno = EIO;
        return -1;
    };
    const std::string piece(size_t{1} << 20, 'x');
    std::string error;
    const bool replaced = sys::replace_file(
        target,
        [&](sys::file_sink& out, std::string&) {
            for (int n = 0; n < 20; ++n)
                if (!out.write(piece)) return false;
            return true;
        },
        error);
    // The table is restored before any ASSERT, because a fatal assertion returns from the test and
    // would leave the failing writeback installed.
    sys::file_calls_in_use() = saved;
    ASSERT_TRUE(replaced) << error;
    // 20u << 20 is 20 MiB, that is 20,971,520 bytes.
    EXPECT_EQ(std::filesystem::file_size(target), 20u << 20);
    constexpr off_t step = off_t{8} << 20;
    // The 20 writes of 1 MiB each start [0, 8 MiB) once 8 MiB are written and [8 MiB, 16 MiB) once
    // 16 MiB are written. The last 4 MiB never fill a step, so they are not started early.
    EXPECT_EQ(started, (std::vector<std::pair<off_t, off_t>>{{0, step}, {step, step}}));
}
