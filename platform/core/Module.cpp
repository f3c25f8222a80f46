/*
 * Loads shared libraries through dlopen in the Win32 shape. LoadLibraryW takes absolute paths only
 * and hands them to LoadChecked, which resolves links, tests the permissions of the folder and the
 * file, and then loads. The result is the dlopen handle itself, so GetProcAddress and FreeLibrary
 * pass it straight to dlsym and dlclose.
 */
#include "platform/core/Module.h"

#include "platform/core/CString.h"
#include "platform/core/LastError.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Mode 0755 passes and 0775 does not; the owner's write bit is not considered.
bool NoOneElseMayWrite(const struct stat& status)
{
    return (status.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The file is opened first and checked through its descriptor, and that same file is what
// gets loaded, so it cannot be swapped between the check and the load.
HMODULE LoadChecked(const std::string& path)
{
    char* real = realpath(path.c_str(), nullptr);
    if (!real) {
        SetLastError(errno == ENOENT || errno == ENOTDIR ? ERROR_MOD_NOT_FOUND : ERROR_ACCESS_DENIED);
        return nullptr;
    }
    std::string resolved = real;
    free(real);
    // "/opt/a.so" gives "/opt". The minimum of 1 keeps the "/" for a library in the root folder,
    // where rfind gives 0 and the name would come out empty.
    const std::string folder = resolved.substr(0, std::max<std::size_t>(resolved.rfind('/'), 1));
    struct stat folderStatus {};
    if (stat(folder.c_str(), &folderStatus) != 0 || !S_ISDIR(folderStatus.st_mode) ||
        !NoOneElseMayWrite(folderStatus)) {
        SetLastError(ERROR_BAD_EXE_FORMAT);
        return nullptr;
    }
    // realpath leaves no links in the path, so a link found at its last step was put there since,
    // and the open fails.
    const int fd = open(resolved.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    struct stat fileStatus {};
    void* handle = nullptr;
    if (fstat(fd, &fileStatus) == 0 && S_ISREG(fileStatus.st_mode) && NoOneElseMayWrite(fileStatus))
        handle = dlopen(("/proc/self/fd/" + std::to_string(fd)).c_str(), RTLD_NOW | RTLD_LOCAL);
    close(fd);
    if (!handle)
        SetLastError(ERROR_BAD_EXE_FORMAT);
    return static_cast<HMODULE>(handle);
}

} // namespace

HMODULE LoadLibraryW(LPCWSTR lpLibFileName)
{
    if (!lpLibFileName || !*lpLibFileName || lpLibFileName[0] != u'/') {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    return LoadChecked(CString(lpLibFileName).ToUtf8());
}

FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName)
{
    // A null handle must not reach dlsym: glibc takes it as RTLD_DEFAULT and would search the
    // program's global symbols.
    if (!hModule || !lpProcName) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    void* symbol = dlsym(hModule, lpProcName);
    if (!symbol)
        SetLastError(ERROR_PROC_NOT_FOUND);
    return reinterpret_cast<FARPROC>(symbol);
}

BOOL FreeLibrary(HMODULE hLibModule)
{
    return hLibModule && dlclose(hLibModule) == 0 ? TRUE : FALSE;
}
