// PhotowellMode: its drop target, and files dropped on it turned into an add or an import.
#include "src/views/photowell/PhotowellMode.h"

#include "platform/core/Drives.h"
#include "platform/core/FileSystem.h"
#include "platform/core/PathNames.h"
#include "resources/ResourceIds.h"
#include "src/base/FileHelpers.h"
#include "src/document/CmdStack.h"
#include "src/document/LumivaultDoc.h"
#include "src/import/CmdItemAdd.h"
#include "src/import/FolderImport.h"
#include "src/import/ImportSessionInfo.h"
#include "src/import/MediaFileFilter.h"
#include "src/settings/CurrentUser.h"
#include "src/views/photowell/PhotowellModeDropTarget.h"

namespace {

void AddFilesBelow(const CString& folder, CStringArray& files)
{
    CFileFind find;
    BOOL more = find.FindFile(PathJoin(PathWithoutTrailingSeparator(folder), u"*.*"));
    while (more) {
        more = find.FindNextFile();
        if (find.IsDots())
            continue;
        if (!find.IsDirectory())
            files.Add(find.GetFilePath());
        else if (!find.MatchesMask(FILE_ATTRIBUTE_REPARSE_POINT))
            AddFilesBelow(find.GetFilePath(), files); // a linked folder could lead back up the tree
    }
}

// Files stay, folders give what lies below them when asked to, unreadable paths give nothing.
void ExpandPaths(const CStringArray& paths, BOOL recurse, CStringArray& files)
{
    for (const CString& path : paths) {
        const DWORD attributes = GetFileAttributes(path);
        if (attributes == INVALID_FILE_ATTRIBUTES)
            continue;
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            files.Add(path);
        else if (recurse)
            AddFilesBelow(path, files);
    }
}

} // namespace

void PhotowellMode::RegisterDropTarget()
{
    if (m_dropTarget || m_view == nullptr)
        return;
    auto target = std::make_unique<PhotowellModeDropTarget>(this);
    if (target->Register(m_view))
        m_dropTarget = std::move(target);
}

BOOL PhotowellMode::CanReorderByDrag()
{
    return m_sortKey == PhotowellModeSortAlbumTime ? TRUE : FALSE;
}

void PhotowellMode::AddDroppedFiles(const CStringArray& paths)
{
    const CurrentUser* user = g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetUser() : nullptr;
    AddFiles(paths, FALSE, user != nullptr ? user->GetAddDroppedFiles() : TRUE);
}

void PhotowellMode::AddFiles(const CStringArray& paths, BOOL askThumbnails, BOOL recurse)
{
    if (paths.IsEmpty())
        return;
    CStringArray folders;
    std::vector<StringArray> groups;
    GroupPathsByMountFolder(paths, folders, groups);
    for (std::size_t i = 0; i < groups.size(); ++i)
        AddFilesFromFolder(folders[static_cast<INT_PTR>(i)], groups[i], askThumbnails, recurse);
}

void PhotowellMode::AddFilesFromFolder(const CString& folder, const CStringArray& paths, BOOL askThumbnails,
                                       BOOL recurse)
{
    if (paths.IsEmpty())
        return;
    const UINT kind = GetPathDriveType(folder);
    CStringArray files;
    ExpandPaths(paths, recurse, files);
    if (kind == DRIVE_REMOVABLE) {
        TCHAR mountPoint[4096] = {};
        if (GetVolumePathName(folder, mountPoint, static_cast<DWORD>(std::size(mountPoint))))
            RunRemovableImport(CString(mountPoint), folder, files, CString());
        return;
    }
    if (kind == DRIVE_CDROM) {
        RunCDImport(files);
        return;
    }
    if (askThumbnails) {
        CStringArray ticked;
        if (RunThumbnailChoice(files, ticked))
            AddFilesFromFolder(folder, ticked, FALSE, recurse);
        return;
    }
    if (g_pAlbumDoc == nullptr)
        return;
    // The whole filter text, whose patterns list every extension a type reads: the add finds an
    // extension anywhere in it, so a dropped file of a rarely used kind is taken too.
    CString common, image, audio, video, raw;
    const CString filter = BuildMediaFileFilter(common, image, audio, video, raw, MediaExtensionsReadable);
    ImportSessionInfo info;
    info.SetSource(folder, ImportSourceCopied);
    // The command walks the folders itself, so it is given the dropped paths, not their files.
    if (Cmd* add = CreateAddCommand(paths, recurse, filter, info)) {
        ExecuteCommand(add, *g_pAlbumDoc->GetUndoStack(FALSE), *g_pAlbumDoc->GetUndoStack(TRUE));
        add->Release();
    }
}

Cmd* PhotowellMode::CreateAddCommand(const CStringArray& paths, BOOL recurse, const CString& filter,
                                     const ImportSessionInfo& info)
{
    auto* add = new CmdItemAdd(IDS_ALBUM_ITEMS, TRUE, paths, recurse, filter, FALSE, FALSE, TRUE, info, TRUE);
    add->AddRef();
    return add;
}
