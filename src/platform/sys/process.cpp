/*
 * Starts programs with posix_spawnp and tracks each one as a child_process that owns its pid until
 * the child is reaped. A pid_ of 0 marks a reaped or moved-from object, and both wait paths set it
 * to 0 once waitpid has answered for the child or failed. The file also splits Windows-style
 * command lines into words and picks the program that opens files.
 */
#include "platform/sys/process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

extern char** environ;

namespace sys {
namespace {

int exit_code_of(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    // A child ended by a signal answers 128 plus the signal number; any other status answers -1.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

void sleep_ms(int ms) {
    timespec pause{ms / 1000, static_cast<long>(ms % 1000) * 1000000L};
    // nanosleep leaves the time still to go in pause, so after a signal only the rest is slept.
    while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {}
}

}  // namespace

std::optional<child_process> child_process::start(const std::vector<std::string>& argv, const std::string& folder,
                                                   std::string* errno_text, bool close_descriptors) {
    if (argv.empty() || argv[0].empty()) {
        if (errno_text) *errno_text = std::strerror(ENOENT);
        return std::nullopt;
    }
    std::vector<char*> args;
    // These pointers point into argv's strings, which outlive the posix_spawnp call.
    for (const auto& word : argv) args.push_back(const_cast<char*>(word.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    if (close_descriptors) posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t pid = 0;
    // posix_spawnp returns an error number instead of setting errno, so strerror is given that
    // number.
    int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        if (errno_text) *errno_text = std::strerror(error);
        return std::nullopt;
    }
    return child_process(pid);
}

child_process::child_process(child_process&& other) noexcept : pid_(other.pid_), exit_code_(other.exit_code_) {
    // Zeroing the moved-from pid keeps its destructor from starting a second waiter for the same
    // child.
    other.pid_ = 0;
}

child_process::~child_process() {
    if (pid_ == 0) return;
    // Let go while it still runs: a background waiter reaps it, so no zombie remains.
    std::thread([pid = pid_] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    }).detach();
}

void child_process::reaped(int status) {
    exit_code_ = exit_code_of(status);
    pid_ = 0;
}

bool child_process::wait_for(int timeout_ms) {
    int waited = 0;
    for (;;) {
        if (pid_ == 0) return true;
        int status = 0;
        pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            reaped(status);
            return true;
        }
        if (done < 0 && errno != EINTR) {  // reaped by someone else: it has ended
            pid_ = 0;
            exit_code_ = -1;
            return true;
        }
        if (waited >= timeout_ms) return false;
        // Polls in steps of at most 10 ms. A timeout of 25 sleeps 10, 10 and 5, then looks once
        // more before giving up.
        int step = std::min(10, timeout_ms - waited);
        sleep_ms(step);
        waited += step;
    }
}

int child_process::wait() {
    while (pid_ != 0) {
        int status = 0;
        pid_t done = waitpid(pid_, &status, 0);
        if (done == pid_) reaped(status);
        else if (done < 0 && errno != EINTR) {
            pid_ = 0;
            exit_code_ = -1;
        }
    }
    return exit_code_;
}

void child_process::kill() {
    if (pid_ == 0) return;
    ::kill(pid_, SIGKILL);
    // Waiting after SIGKILL reaps the child, so no zombie is left and pid_ becomes 0.
    wait();
}

std::vector<std::string> split_command_line(const std::string& command_line) {
    std::vector<std::string> words;
    std::string word;
    bool in_word = false, quoted = false;
    for (std::size_t i = 0; i < command_line.size(); ++i) {
        char c = command_line[i];
        if (c == '\\') {
            std::size_t run = 0;
            while (i < command_line.size() && command_line[i] == '\\') {
                ++run;
                ++i;
            }
            // In a run of backslashes before a quote, each pair gives one backslash and an odd one
            // left over escapes the quote. Three backslashes and a quote give a backslash and a
            // literal quote; with two, the quote then toggles quoting.
            if (i < command_line.size() && command_line[i] == '"') {
                word.append(run / 2, '\\');
                if (run % 2) word += '"';
                else --i;  // the quote is read again as a quote
            } else {
                word.append(run, '\\');
                // --i offsets the loop's ++i, so the character after the run is handled normally.
                --i;
            }
            in_word = true;
        } else if (c == '"') {
            // Inside quotes, two quotes in a row give one literal quote, and the quoting goes on.
            if (quoted && i + 1 < command_line.size() && command_line[i + 1] == '"') {
                word += '"';
                ++i;
            } else {
                quoted = !quoted;
            }
            // Setting in_word here lets a pair of quotes on its own yield an empty word.
            in_word = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (in_word) words.push_back(word);
            word.clear();
            in_word = false;
        } else {
            word += c;
            in_word = true;
        }
    }
    if (in_word) words.push_back(word);
    return words;
}

std::string opener_program() {
    const char* opener = std::getenv("LUMIVANE_OPENER");
    // An empty variable counts as unset.
    return opener && *opener ? std::string(opener) : std::string("xdg-open");
}

bool is_executable_file(const std::string& path) {
    struct stat st {};
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

}  // namespace sys
