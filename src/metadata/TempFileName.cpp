#include "src/metadata/TempFileName.h"

#include <cstdio>
#include <mutex>
#include <random>
#include <string>

#include "platform/core/FileHandle.h"
#include "platform/core/PrivateFolder.h"
#include "platform/core/ShellFolders.h"
#include "platform/core/Sync.h"

namespace ImageMetaData {

namespace {

const char16_t FolderName[] = u"{4108AC7F-0ED4-4835-AC70-01A11F669377}";

// The library's own folder inside the user's private temporary folder, usable only by the user;
// empty when there is none.
CString PrivateFolder()
{
    TCHAR base[MAX_PATH];
    if (::GetTempPath(MAX_PATH, base) == 0)
        return {};
    const CString folder = CString(base) + FolderName;
    return CreatePrivateFolder(folder) ? folder : CString();
}

} // namespace

CString TempFileName::MakeTempFileName(const CString& extension)
{
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    const CString folder = PrivateFolder();
    if (folder.IsEmpty() || extension.Find(u'/') >= 0)
        return {};
    static std::mt19937 numbers{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        CString name;
        name.Format(u"%s/%s%X.%s", static_cast<LPCTSTR>(folder), static_cast<LPCTSTR>(extension.Left(3)),
                    static_cast<unsigned>(numbers() & 0xFFFF), static_cast<LPCTSTR>(extension));
        // Made new or not at all: a name that exists, a link among them, is never taken over.
        const HANDLE file = ::CreateFile(name, GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            ::CloseHandle(file);
            return name;
        }
        if (::GetLastError() != ERROR_ALREADY_EXISTS && ::GetLastError() != ERROR_FILE_EXISTS)
            return {};
    }
    return {};
}

} // namespace ImageMetaData
