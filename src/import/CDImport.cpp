/*
 * Turns a list of disc files into one CmdItemAdd, either with the files' own paths or with the
 * paths of copies made first. For copies, CDImportTargets works out and checks one destination at
 * a time, and a refused file is left out while the rest go on.
 */
#include "src/import/CDImport.h"

#include "platform/core/Drives.h"
#include "platform/core/FileSystem.h"
#include "platform/core/PathNames.h"
#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"
#include "src/base/FileHelpers.h"
#include "src/document/CmdStack.h"
#include "src/document/LumivaultDoc.h"
#include "src/import/CmdItemAdd.h"
#include "src/import/ImportSessionInfo.h"

namespace {

// TRUE means the command was handed over, not that the items have arrived, as CmdItemAdd::Do only
// starts a loader for paths.
BOOL AddAsOneStep(const CStringArray& paths, const ImportSessionInfo& info)
{
    CmdStack* undo = g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetUndoStack(FALSE) : nullptr;
    CmdStack* redo = g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetUndoStack(TRUE) : nullptr;
    if (undo == nullptr || redo == nullptr)
        return FALSE;
    auto* add = new CmdItemAdd(IDS_ALBUM_ITEMS, TRUE, paths, FALSE, CString(), FALSE, FALSE, TRUE, info, TRUE);
    // This reference keeps the command alive until ExecuteCommand has returned.
    add->AddRef();
    ExecuteCommand(add, *undo, *redo);
    add->Release();
    return TRUE;
}

} // namespace

CString CDImportTargets::Add(const CString& source, const CString& discRoot)
{
    const CString folder = PathWithoutTrailingSeparator(m_options.folder);
    if (folder.IsEmpty() || !IsInsideFolder(discRoot, source))
        return CString();
    CString target = folder;
    if (!m_options.label.IsEmpty()) {
        if (!IsOnePathComponent(m_options.label))
            return CString();
        target = PathJoin(target, m_options.label);
    }
    // With the root x/disc and the source x/disc/a/b.jpg this leaves a/b.jpg, whose folder a is
    // what keepFolders preserves.
    const CString below = source.Mid(PathWithTrailingSeparator(discRoot).GetLength());
    const CString keptFolders = PathFolder(below);
    if (m_options.keepFolders && !keptFolders.IsEmpty())
        target = PathJoin(target, keptFolders);
    CString fileName = PathFileName(source);
    if (m_options.rename) {
        const CString base = IsOnePathComponent(m_options.name) ? m_options.name : LoadResString(IDS_PHOTO);
        // Folders this import made count too, as they are sub-folders by now.
        fileName = NumberedFileName(base, m_accepted + CountSubFolders(folder)) + PathExtension(source);
    }
    target = PathJoin(target, fileName);
    // The order matters: no folder is made before the target is known to lie inside the chosen
    // one, and the overwrite question comes last. A refusal leaves m_accepted as it was.
    if (!IsInsideFolder(folder, target) || !EnsureFolderOfFile(target) || !m_answers.MayWrite(target))
        return CString();
    ++m_accepted;
    return target;
}

CString DiscRootOf(const CString& path)
{
    Drives::Mount mount;
    // A mount at "/" does not count as a disc; otherwise a kept path would repeat every folder
    // from the system root.
    if (Drives::FindMount(FileSystem::NativePath(path), mount) && mount.mountPoint != "/")
        return FileSystem::FromNative(mount.mountPoint);
    return PathFolder(path);
}

BOOL ImportDiscInPlace(const CStringArray& files, const CString& label)
{
    ImportSessionInfo info;
    // This source kind makes CmdItemAdd::Do pass the label to the loader; for ImportSourceCopied
    // it passes an empty one.
    info.SetSource(PathWithoutTrailingSeparator(label), ImportSourceDiscInPlace);
    return AddAsOneStep(files, info);
}

BOOL ImportDiscCopies(const CStringArray& files, const CDImportOptions& options)
{
    CDImportTargets targets(options);
    CStringArray sources, destinations;
    for (const CString& file : files) {
        const CString target = targets.Add(file, DiscRootOf(file));
        if (target.IsEmpty())
            continue;
        // Both arrays grow together, so equal indexes pair a source with its copy.
        sources.Add(file);
        destinations.Add(target);
    }
    if (destinations.IsEmpty() || !CopyFilesReplacing(sources, destinations))
        return FALSE;
    ImportSessionInfo info;
    info.SetSource(PathWithoutTrailingSeparator(options.folder), ImportSourceCopied);
    return AddAsOneStep(destinations, info);
}
