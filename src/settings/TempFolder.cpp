#include "src/settings/TempFolder.h"

#include "platform/core/FileSystem.h"
#include "platform/core/PathNames.h"
#include "platform/core/ShellFolders.h"
#include "src/base/PathParts.h"
#include "src/settings/TempFileInfo.h"

#include <climits>

namespace {


BOOL Exists(const CString& path)
{
    return GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES ? TRUE : FALSE;
}

BOOL IsRealFolder(const CString& path)
{
    const DWORD attributes = GetFileAttributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)
                   && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)
               ? TRUE
               : FALSE;
}

CString CurrentTemporaryDirectory()
{
    TCHAR buffer[MAX_PATH] = {};
    if (GetTempPathW(MAX_PATH, buffer) == 0)
        return CString();
    return CString(buffer);
}

} // namespace

TempFolder& TempFolder::Instance()
{
    static TempFolder instance(CurrentTemporaryDirectory());
    return instance;
}

TempFolder::TempFolder(const CString& temporaryDirectory)
    : m_temporaryDirectory(temporaryDirectory), m_folderName(FolderName)
{
    CSingleLock lock(this, TRUE);
    if (m_temporaryDirectory.IsEmpty())
        return;
    m_temporaryDirectory = PathWithTrailingSeparator(m_temporaryDirectory);
    const CString folder = PathWithTrailingSeparator(m_temporaryDirectory + m_folderName);
    // A copy that ends while this one starts may remove the folder under our lease: try again.
    for (int attempt = 0; attempt < 3 && m_folder.IsEmpty(); ++attempt) {
        BOOL alone = FALSE;
        if (!CreatePrivateFolder(folder) || !m_lease.Acquire(folder, alone))
            return;
        if (!IsRealFolder(folder)) {
            m_lease.Release();
            continue;
        }
        if (alone) {
            // Left-overs of a run that did not exit cleanly; no running copy uses them.
            DeleteContents(folder);
            m_lease.Share();
        }
        m_folder = folder;
    }
}

TempFolder::~TempFolder()
{
    // Another running copy still uses the folder: it removes it when it leaves.
    if (!m_folder.IsEmpty() && m_lease.IsLastHolder())
        DeleteFolder(m_folder);
    m_lease.Release();
}

CString TempFolder::CreateSubFolder(BOOL create)
{
    CSingleLock lock(this, TRUE);
    if (m_folder.IsEmpty())
        return CString();
    for (long n = 0; n < LONG_MAX; ++n) {
        CString candidate;
        candidate.Format(u"%s%li/", m_folder.GetString(), n);
        if (Exists(candidate))
            continue;
        if (create)
            CreatePrivateFolder(candidate);
        return candidate;
    }
    return CString();
}

BOOL TempFolder::GetTempFileName(CString& path, const TempFileInfo& request)
{
    CSingleLock lock(this, TRUE);
    const CString folder = request.m_hasFolder ? request.m_folder : m_folder;
    TCHAR buffer[MAX_PATH] = {};
    if (GetTempFileNameW(folder, u"TMP", 0, buffer) == 0) {
        // Nothing could be made there: the caller gets an empty path, never a shared name.
        path.Empty();
        return TRUE;
    }
    path = buffer;
    if (!request.m_hasName && !request.m_hasExtension)
        return TRUE;
    const PathParts generated(path);
    DeleteFile(path);
    path = generated.folder + (request.m_hasName ? request.m_name : generated.name)
        + (request.m_hasExtension ? request.m_extension : generated.extension);
    if (request.m_hasName) {
        path = GetFreeFileName(path, FALSE);
        return TRUE;
    }
    // The generated number is free again once its .tmp file is gone, and the caller makes the file
    // only later: a generated name is handed out once a run, so that workers asking side by side
    // never share one.
    path = FirstFreeName(path, [this](const CString& candidate) { return m_handedOut.count(candidate) != 0; });
    m_handedOut.insert(path);
    return TRUE;
}

CString TempFolder::GetFreeFileName(const CString& path, BOOL lock)
{
    CSingleLock guard(this, lock);
    return FirstFreeName(path, [](const CString&) { return false; });
}

CString TempFolder::FirstFreeName(const CString& path, const std::function<bool(const CString&)>& taken) const
{
    if (!Exists(path) && !taken(path))
        return path;
    const PathParts split(path);
    for (long n = 0; n < LONG_MAX; ++n) {
        CString candidate;
        candidate.Format(u"%s%s (%li)%s", split.folder.GetString(), split.name.GetString(), n,
                         split.extension.GetString());
        if (!Exists(candidate) && !taken(candidate))
            return candidate;
    }
    return path;
}

void TempFolder::DeleteFolder(const CString& path)
{
    if (path.IsEmpty())
        return;
    const CString folder = PathWithoutTrailingSeparator(path);
    if (!IsRealFolder(folder))
        return;
    DeleteContents(PathWithTrailingSeparator(folder));
    RemoveDirectory(folder);
}

CString TempFolder::RenewSubFolder(const CString& root, const CString& name)
{
    if (root.IsEmpty() || name.IsEmpty() || name == u"." || name == u".." || name.FindOneOf(u"/\\") >= 0)
        return CString();
    const CString folder = PathWithTrailingSeparator(root) + name;
    DeleteFolder(folder);
    DeleteFile(folder); // a file or a link standing there, the link itself
    return CreatePrivateFolder(folder) ? folder : CString();
}

void TempFolder::DeleteContents(const CString& folder)
{
    CFileFind find;
    BOOL more = find.FindFile(folder + u"*");
    while (more) {
        more = find.FindNextFile();
        if (find.IsDots())
            continue;
        if (find.IsDirectory() && !find.MatchesMask(FILE_ATTRIBUTE_REPARSE_POINT))
            DeleteFolder(find.GetFilePath());
        else
            DeleteFile(find.GetFilePath()); // a file, or a link removed as itself
    }
}
