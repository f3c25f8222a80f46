// Trash info files and mount tables are read from disk; neither may crash the reader.
#include "platform/core/Drives.h"
#include "platform/core/Trash.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string path;
    SYSTEMTIME deleted{};
    Trash::ParseInfo(text, path, deleted);
    Drives::Mount mount;
    Drives::FindMountIn(text, "/media/disc/DCIM", mount);
    return 0;
}
