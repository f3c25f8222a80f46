#pragma once
// The process's resident memory as the benchmarks measure it, from /proc/self/status.
#include <fstream>
#include <string>

namespace BenchMemory {

// A value of /proc/self/status in kibibytes ("VmRSS", "VmHWM"); 0 when it is not there.
inline long StatusKiB(const std::string& name)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(name + ":", 0) == 0)
            return std::stol(line.substr(name.size() + 1));
    return 0;
}

// Starts the peak resident size ("VmHWM") again from the present one.
inline void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

} // namespace BenchMemory
