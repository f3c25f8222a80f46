#include "platform/imaging/Processor.h"

#include <cstring>
#include <turbojpeg.h>
#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace Imaging {

bool IsIntelProcessor()
{
#if defined(__x86_64__) || defined(__i386__)
    unsigned int level = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(0, &level, &ebx, &ecx, &edx))
        return false;
    char vendor[13] = {};
    std::memcpy(vendor, &ebx, 4);
    std::memcpy(vendor + 4, &edx, 4);
    std::memcpy(vendor + 8, &ecx, 4);
    return std::strcmp(vendor, "GenuineIntel") == 0;
#else
    return false;
#endif
}

int InitialiseFastJpeg()
{
    tjhandle handle = tjInitDecompress();
    if (!handle)
        return -1;
    tjDestroy(handle);
    return 0;
}

} // namespace Imaging
