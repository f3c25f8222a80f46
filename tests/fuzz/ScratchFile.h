#pragma once
// A file of this process's own for the fuzzers whose readers take a name; it is removed when
// the process ends.
#include "platform/core/CString.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace FuzzScratch {

inline const CString& ScratchPath()
{
    static const CString path = [] {
        std::string name = "/tmp/lumivault_fuzz_XXXXXX";
        const int fd = mkstemp(name.data());
        if (fd < 0)
            std::abort();
        close(fd);
        static std::string removed = name;
        std::atexit([] { unlink(removed.c_str()); });
        return CString::FromUtf8(name);
    }();
    return path;
}

} // namespace FuzzScratch
