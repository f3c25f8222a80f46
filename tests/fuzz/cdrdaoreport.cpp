// Reads arbitrary bytes as cdrdao's report of a write, a line at a time as the writer hears it
// (lines end at a new line or a carriage return). The percentage stays within 0 to 99, and the
// reason kept is the first error's.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "outside/burn/CueImageWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    OrvelBurnAS::CWriteProgress progress;
    std::string line;
    CString firstError;
    for (size_t i = 0; i <= size; ++i) {
        const char c = i < size ? static_cast<char>(data[i]) : '\n';
        if (c != '\n' && c != '\r') {
            line.push_back(c);
            continue;
        }
        const bool error = line.rfind("ERROR: ", 0) == 0;
        OrvelBurnAS::CueImageWriter::ReadLine(line, progress);
        if (progress.percent < 0 || progress.percent > 99)
            std::abort();
        if (error && firstError.IsEmpty())
            firstError = progress.detail;
        if (!firstError.IsEmpty() && progress.detail != firstError)
            std::abort();
        line.clear();
    }
    return 0;
}
