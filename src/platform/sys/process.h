// Child processes started from an argument vector (never through a shell) and always
// reaped: a child that is let go before it ends is reaped in the background.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace sys {

class child_process {
public:
    // Starts argv[0] (searched in PATH when it holds no "/") in folder (empty: ours).
    // Nothing when it could not be started; errno_text then says why. With
    // close_descriptors the child inherits only standard input, output and error.
    static std::optional<child_process> start(const std::vector<std::string>& argv, const std::string& folder,
                                              std::string* errno_text = nullptr, bool close_descriptors = false);

    child_process(child_process&& other) noexcept;
    child_process& operator=(child_process&&) = delete;
    child_process(const child_process&) = delete;
    ~child_process();

    // True when the process has ended within timeout_ms (0: just look).
    bool wait_for(int timeout_ms);
    // Waits until the process has ended; answers its exit code (128 + signal when killed).
    int wait();
    // Kills the process and reaps it.
    void kill();
    bool ended() const { return pid_ == 0; }
    pid_t pid() const { return pid_; }

private:
    explicit child_process(pid_t pid) : pid_(pid) {}
    void reaped(int status);

    pid_t pid_;
    int exit_code_ = 0;
};

// The words of a Windows command line, split by the C runtime's rules: blanks separate,
// double quotes group, backslashes escape only before a double quote.
std::vector<std::string> split_command_line(const std::string& command_line);

// The program that opens files and addresses with the user's application:
// $LUMIVANE_OPENER when set, else xdg-open.
std::string opener_program();

// What counts as a launchable program: an executable regular file.
bool is_executable_file(const std::string& path);

}  // namespace sys
