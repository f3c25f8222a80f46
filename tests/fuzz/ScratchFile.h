#pragma once
// A file and a folder of this process's own for the fuzzers whose readers take a name; they are
// removed when the process ends.
#include "platform/core/CString.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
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

// An empty folder made at the first call, removed with all it holds at the end.
inline const std::filesystem::path& ScratchFolder()
{
    static const std::filesystem::path folder = [] {
        std::string name = "/tmp/lumivault_fuzz_folder_XXXXXX";
        if (mkdtemp(name.data()) == nullptr)
            std::abort();
        static std::string removed = name;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(removed, ignored);
        });
        return std::filesystem::path(name);
    }();
    return folder;
}

// The user's home and settings folders become a folder inside the scratch folder, so that what
// the readers make and keep there is the process's own.
inline void UseScratchHome()
{
    const std::filesystem::path home = ScratchFolder() / "home";
    std::filesystem::create_directories(home);
    setenv("HOME", home.c_str(), 1);
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        unsetenv(name);
}

// Replaces what the file holds by the bytes.
inline void WriteBytes(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// The bytes as the file of that name in the scratch folder; its path.
inline CString WriteScratchFile(const char* name, const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path path = ScratchFolder() / name;
    WriteBytes(path, data, size);
    return CString::FromUtf8(path.string());
}

// The same for an input of at most largest bytes, a bound that keeps a slow reader from taking
// the run; false, and no file written, for a larger one.
inline bool WriteScratchInput(const char* name, const std::uint8_t* data, std::size_t size, std::size_t largest,
                              CString& path)
{
    if (size > largest)
        return false;
    path = WriteScratchFile(name, data, size);
    return true;
}

} // namespace FuzzScratch
