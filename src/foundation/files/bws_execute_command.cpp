/*
 * Runs a command line as a child process, without a shell, and answers its exit code. A separate
 * pair of functions writes a support batch file holding a command into the private temporary
 * folder. The batch-file name joins that folder directly to the product name, relying on
 * get_temporary_directory ending in "/".
 */
#include "foundation/files/bws_execute_command.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "foundation/settings/bws_application_data.h"
#include "foundation/files/bws_folders.h"
#include "foundation/trace/bws_trace.h"
#include "platform/sys/process.h"

std::string support_batch_file_name() {
    std::string folder = get_temporary_directory();
    if (folder.empty()) return {};
    return folder + current_application().product_name + "_debug.bat";
}

bool write_support_batch_file(const std::string& command) {
    std::string name = support_batch_file_name();
    if (name.empty()) return false;
    // Removing any old file first lets the exclusive create below succeed; a file that is already
    // missing (ENOENT) is not a failure.
    if (unlink(name.c_str()) != 0 && errno != ENOENT) return false;
    // With O_EXCL and O_NOFOLLOW the open fails rather than reusing anything that appeared at the
    // name after the unlink; mode 0600 limits the file to the user.
    int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    std::string text = "rem - run this batch file if requested by customer support\n" + command + "\n";
    // A short write counts as a failure, and so does a failing close, which is still done either
    // way.
    bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    written = close(fd) == 0 && written;
    if (written) BWS_TRACE("SEXT_calls::dll_call_execute_command", TRACE_KIND_REPORT)("BATCH FILE: '%s'", name);
    return written;
}

int execute_command(const std::string& folder, const std::string& command, int a, int b) {
    BWS_TRACE("execute_command", TRACE_KIND_REPORT)("execute_command: %s %s %d %d", folder, command, a, b);
    BWS_TRACE("execute_command")("COMMAND: %s", command);
    if (command.size() > max_command_line) {
        BWS_TRACE("execute_command", TRACE_KIND_ERROR)(
            "Executable command failure. The command line is too long: %d characters, at most %d.",
            static_cast<int>(command.size()), static_cast<int>(max_command_line));
        return -1;
    }
    BWS_TRACE("execute_command")("EXEC: %s", command);
    std::string reason;
    // The command is split into program and arguments and started in folder; reason receives the
    // platform's text when the start fails.
    auto child = sys::child_process::start(sys::split_command_line(command), folder, &reason);
    if (!child) {
        BWS_TRACE("execute_command", TRACE_KIND_ERROR)(
            "Executable command failure. Process could not be started.\nCould not convert IDTF file:\nCMD_LINE: %s\n(%s)",
            command, reason);
        return -1;
    }
    return child->wait();
}
