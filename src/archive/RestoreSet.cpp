/*
 * Reads an archive set from its catalogue path and finds the files around it. Load builds on
 * LoadCatalog, then adds the disc number, the final info and the album file from the catalogue's
 * folder. IsUnfinished judges by what Load filled in, so a set from LoadCatalog alone is not
 * enough for it. The searches run through ListFolder, which reports links apart so that each
 * visitor can leave them out or refuse to enter them.
 */
#include "src/archive/RestoreSet.h"

#include "platform/core/Drives.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FileSystem.h"
#include "platform/core/PathNames.h"
#include "src/archive/ArchiveSetFiles.h"
#include "src/archive/PathHelpers.h"
#include "src/base/FileHelpers.h"

#include <algorithm>

namespace {

constexpr const char16_t* CatalogueName = u"archive.dat";
constexpr const char16_t* DiscInfoName = u"disc.dat";
constexpr const char16_t* FinalInfoName = u"final.dat";

// An entry of a folder listing: a folder that is a link counts as neither folder nor file.
struct Listed {
    CString path;
    BOOL folder = FALSE;
    BOOL link = FALSE;
};

template <class Visit>
void ListFolder(const CString& folder, Visit visit)
{
    CFileFind find;
    // FindNextFile loads the entry to be read and answers whether another follows, so the last
    // entry is visited after more has turned FALSE.
    BOOL more = find.FindFile(AddTrailingBackslash(folder) + u"*.*");
    while (more) {
        more = find.FindNextFile();
        if (find.IsDots())
            continue;
        visit(Listed{find.GetFilePath(), find.IsDirectory(), find.MatchesMask(FILE_ATTRIBUTE_REPARSE_POINT)}, find.GetFileName());
    }
}

} // namespace

std::unique_ptr<RestoreSet> RestoreSet::LoadCatalog(const CString& catalogPath)
{
    auto set = std::make_unique<RestoreSet>();
    try {
        ReadArchiveCatalogue(catalogPath, set->history, set->session);
    } catch (CException* error) {
        // MFC exceptions are caught as pointers and freed with Delete; the half-filled set goes
        // with its unique_ptr.
        error->Delete();
        return nullptr;
    }
    set->catalogPath = catalogPath;
    return set;
}

std::unique_ptr<RestoreSet> RestoreSet::Load(const CString& catalogPath, const CString& albumExtension)
{
    std::unique_ptr<RestoreSet> set = LoadCatalog(catalogPath);
    if (!set)
        return nullptr;
    const CString folder = set->GetFolder();
    set->onDiscDrive = GetPathDriveType(folder) == DRIVE_CDROM;
    const CString discInfo = FindFileNoCase(folder, DiscInfoName);
    if (!discInfo.IsEmpty() && !ArchiveInfoFile(discInfo, TRUE, set->discNumber))
        set->discNumber = 0;
    // Without the final info file the set is returned with isFinal FALSE and no album file, even
    // if one lies in the folder.
    const CString finalInfo = FindFileNoCase(folder, FinalInfoName);
    if (finalInfo.IsEmpty())
        return set;
    if (ArchiveInfoFile(finalInfo, TRUE, set->discCount))
        set->isFinal = TRUE;
    else
        set->discCount = 0;
    ListFolder(folder, [&](const Listed& entry, const CString& name) {
        const int dot = name.ReverseFind(u'.');
        if (set->albumFile.IsEmpty() && !entry.folder && !entry.link && dot > 0 &&
            name.Mid(dot).CompareNoCase(albumExtension) == 0)
            set->albumFile = entry.path;
    });
    return set;
}

CString RestoreSet::GetFolder() const
{
    return PathFolder(catalogPath);
}

CStringArray RestoreSet::FindUnfinished(const CString& location)
{
    const CString top = RemoveTrailingBackslash(location);
    CStringArray catalogues, found;
    FindFiles(top, 1, CatalogueName, catalogues);
    for (const CString& catalogue : catalogues) {
        // Depth 1 also lists the location's own catalogue, which does not belong to a folder
        // inside it.
        if (PathFolder(catalogue) == top)
            continue;
        if (std::unique_ptr<RestoreSet> set = Load(catalogue, CString()); set && set->IsUnfinished())
            found.Add(set->GetFolder());
    }
    std::sort(found.begin(), found.end());
    return found;
}

void RestoreSet::FindFiles(const CString& folder, int depth, const CString& name, CStringArray& out)
{
    // AddTrailingBackslash would turn an empty folder into /, and the search would list the root.
    if (folder.IsEmpty())
        return;
    CStringArray subFolders;
    ListFolder(folder, [&](const Listed& entry, const CString& entryName) {
        // A link can still match by name and be reported, but is never queued. Sub-folders wait
        // until this listing has ended, and depth falls by one for each level.
        if (depth > 0 && entry.folder && !entry.link)
            subFolders.Add(entry.path);
        if (name.IsEmpty() || entryName.CompareNoCase(name) == 0)
            out.Add(entry.path);
    });
    for (const CString& sub : subFolders)
        FindFiles(sub, depth - 1, name, out);
}

CString RestoreSet::FindFileNoCase(const CString& folder, const CString& name)
{
    CString found;
    ListFolder(folder, [&](const Listed& entry, const CString& entryName) {
        // The first match listed wins when several names differ only in case.
        if (found.IsEmpty() && !entry.folder && !entry.link && entryName.CompareNoCase(name) == 0)
            found = entry.path;
    });
    return found;
}

void RestoreSet::CollectFilesBelow(const CString& folder, CStringArray& out)
{
    CStringArray subFolders;
    ListFolder(folder, [&](const Listed& entry, const CString&) {
        // Skipping links keeps a link to a parent folder from making the recursion endless.
        if (entry.link)
            return;
        if (entry.folder)
            subFolders.Add(entry.path);
        else
            out.Add(entry.path);
    });
    for (const CString& sub : subFolders)
        CollectFilesBelow(sub, out);
}
