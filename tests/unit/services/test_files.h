// Reading and writing the files a test's stand-in programs leave behind.
#pragma once

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

inline std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Waits (a few seconds at most) until a file has content: a started program writes it
// while the test goes on.
inline std::string wait_for_content(const std::string& path) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (read_file(path).empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return read_file(path);
}

// Writes a shell script that only its owner may run.
inline void write_program(const std::string& path, const std::string& script) {
    std::ofstream(path) << script;
    chmod(path.c_str(), 0700);
}
