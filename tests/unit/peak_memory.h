// The process's peak resident memory as the kernel counts it, for tests that bound what an
// operation adds: reset the peak, read it, run the operation, read it again.
#pragma once

#include <fstream>
#include <string>

// Peak resident memory of this process in KiB since the last reset_peak_memory().
inline long peak_memory_kib() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

inline void reset_peak_memory() { std::ofstream("/proc/self/clear_refs") << "5"; }
