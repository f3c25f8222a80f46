#pragma once
// The photo editor's project file fuzzers load a file of this process's own.
#include "platform/core/CString.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace PixelmereFuzz {

inline const CString& ScratchPath()
{
    static const CString path = [] {
        std::string name = "/tmp/fuzz_pixelmere_XXXXXX";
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

} // namespace PixelmereFuzz
