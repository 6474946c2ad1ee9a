// Names that hold no regular file, made in a scratch folder: a FIFO that nobody writes or
// reads, a device (a link to /dev/zero) and a folder. Opening the FIFO the usual way waits
// for ever, reading the device never ends and a folder reads as empty, so every road that
// opens a file by a name it is given must refuse each one at once.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

struct name_of_no_file {
    std::string path;
    std::string kind;  // as the refusals name it: "a FIFO", "a character device", "a folder"
};

inline std::vector<name_of_no_file> make_names_of_no_files(const std::string& folder, const std::string& suffix = "") {
    const std::string fifo = folder + "/fifo" + suffix, device = folder + "/device" + suffix,
                      inner = folder + "/folder" + suffix;
    mkfifo(fifo.c_str(), 0600);
    std::filesystem::create_symlink("/dev/zero", device);
    std::filesystem::create_directory(inner);
    return {{fifo, "a FIFO"}, {device, "a character device"}, {inner, "a folder"}};
}

// The descriptors the process holds open, to show that a refusal leaves none behind.
inline int open_descriptors() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
    return count;
}
