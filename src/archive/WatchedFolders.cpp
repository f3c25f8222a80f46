/*
 * Joins the folder threads to the user interface. A report from a folder starts a timer, whose
 * ticks try CollectChanges until no folder is still collecting; the paths new to the album then go
 * to the sink. m_lock guards the folder list, while each folder guards its own pending names. Code
 * that writes files brackets the work with SuspendFor and ResumeFor on the same paths. Loading
 * builds the list anew and starts each folder's watch again.
 */
#include "src/archive/WatchedFolders.h"

#include "outside/common/SerializeSchema.h"
#include "platform/core/PathNames.h"
#include "src/archive/PathHelpers.h"
#include "src/archive/WatchedFoldersNotifyWnd.h"
#include "src/archive/WatchedFoldersSink.h"
#include "src/base/AppHelpers.h"
#include "src/base/FileHelpers.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/tags/RecordCount.h"

#include <algorithm>

IMPLEMENT_SERIAL(WatchedFolders, CObject, VERSIONABLE_SCHEMA | 1)

namespace {

constexpr UINT FoldersSchema = 1;

// One pointer for all lists, stored but not owned, so the sink must outlive its use here or be
// replaced through SetSink.
WatchedFoldersSink* g_sink = nullptr;

// Drops the paths the album holds already, compared as exact texts: two Linux names that differ
// in case are two files. The album is far larger than a collection, so each of its paths is
// looked up among the sorted new ones rather than the album being sorted.
void DropAlbumPaths(std::vector<CString>& paths)
{
    if (g_pAlbumDoc == nullptr || paths.empty())
        return;
    std::sort(paths.begin(), paths.end());
    // One mark for each sorted path, so the sort has to come first. Marking instead of erasing
    // keeps the order and the indexes valid for the searches still to come.
    std::vector<char> held(paths.size(), 0);
    const int count = g_pAlbumDoc->GetItemCount();
    AlbumItem* const* items = g_pAlbumDoc->GetItemData();
    for (int i = 0; i < count; ++i) {
        const AlbumItemStatus* status = items[i]->GetStatus();
        if (status == nullptr)
            continue;
        const CString path = NormaliseLongPath(status->GetFileName(FALSE));
        const auto found = std::lower_bound(paths.begin(), paths.end(), path);
        if (found != paths.end() && *found == path)
            held[static_cast<std::size_t>(found - paths.begin())] = 1;
    }
    // Closes the gaps in place: of a, b, c with b marked, c moves to index 1 and the list shrinks
    // to 2.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (held[i])
            continue;
        // Skips moving a string onto itself, which could lose its text.
        if (kept != i)
            paths[kept] = std::move(paths[i]);
        ++kept;
    }
    paths.resize(kept);
}

} // namespace

WatchedFolders::WatchedFolders() : m_notifyWnd(std::make_unique<WatchedFoldersNotifyWnd>(this))
{
}

WatchedFolders::~WatchedFolders()
{
    {
        CSingleLock hold(&m_lock, TRUE);
        // The folders go before the window, because their threads post to its handle.
        m_folders.RemoveAll();
    }
    m_notifyWnd.reset();
}

void WatchedFolders::SetSink(WatchedFoldersSink* sink)
{
    g_sink = sink;
}

WatchFolder* WatchedFolders::MakeFolder(const CString& path, BOOL includeSubFolders)
{
    auto* folder = new WatchFolder;
    // The result is not needed: a folder that cannot be watched now still comes back with its path
    // set, and the list can keep it.
    folder->Start(m_notifyWnd->GetSafeHwnd(), path, includeSubFolders);
    return folder;
}

void WatchedFolders::SetFolders(int mode, BOOL includeSubFolders, const CStringArray& paths)
{
    CSingleLock hold(&m_lock, TRUE);
    // The old paths are copied out before RemoveAll, since GetPath returns a reference into a
    // folder that may go with the list.
    std::vector<CString> listed;
    for (INT_PTR i = 0; i < m_folders.GetSize(); ++i)
        listed.push_back(m_folders[i]->GetPath(0));
    m_folders.RemoveAll();
    m_mode = mode;
    std::vector<CString> wanted(paths.begin(), paths.end());
    RemoveBackupNames(wanted);
    for (const CString& path : wanted) {
        DWORD inTempFolder = 0;
        // Built the same way as Start builds m_path, so that a folder listed before compares
        // equal. An empty form names no folder and does not count as known.
        const CString form = RemoveTrailingBackslash(GetLongPathForm(path));
        const BOOL known = std::find(listed.begin(), listed.end(), form) != listed.end();
        if (IsWatchableFolder(path, inTempFolder) || (known && !form.IsEmpty()))
            m_folders.Add(MakeFolder(path, includeSubFolders));
    }
}

void WatchedFolders::GetSettings(int& mode, BOOL& includeSubFolders, std::vector<WatchedFolderEntry>& entries)
{
    CSingleLock hold(&m_lock, TRUE);
    mode = m_mode;
    includeSubFolders = m_folders.IsEmpty() ? FALSE : m_folders[0]->GetIncludeSubFolders();
    entries.clear();
    for (INT_PTR i = 0; i < m_folders.GetSize(); ++i)
        entries.push_back({m_folders[i]->GetPath(0), m_folders[i]->GetPath(1)});
}

int WatchedFolders::GetFolderCount()
{
    CSingleLock hold(&m_lock, TRUE);
    return static_cast<int>(m_folders.GetSize());
}

WatchFolder* WatchedFolders::GetFolderAt(int index)
{
    CSingleLock hold(&m_lock, TRUE);
    // No reference is added here and the lock ends with the return, so a later SetFolders or load
    // can take the folder away from the caller.
    return index >= 0 && index < m_folders.GetSize() ? m_folders[index] : nullptr;
}

BOOL WatchedFolders::IsWatched(const CString& path)
{
    CSingleLock hold(&m_lock, TRUE);
    for (INT_PTR i = 0; i < m_folders.GetSize(); ++i)
        if (m_folders[i]->Covers(path))
            return TRUE;
    return FALSE;
}

BOOL WatchedFolders::IsWatchedFolderOfFile(const CString& filePath)
{
    // Without sub-folders Covers accepts only the folder itself, so the file's own folder is asked
    // about: "/pics" for "/pics/a.jpg".
    return IsWatched(PathFolder(NormaliseLongPath(filePath)));
}

std::vector<WatchedFolders::CoveredPath> WatchedFolders::FoldersCovering(const CStringArray& paths)
{
    // Each path's own folder decides, not a prefix the paths share: two targets in different
    // folders are held in both folders' watches.
    std::vector<CoveredPath> covered;
    for (const CString& path : paths) {
        // The watches know their folders with links resolved; a file still to be written has
        // only its folder to resolve.
        const CString normal = NormaliseLongPath(path);
        const CString folderForm = GetLongPathForm(PathFolder(normal));
        const CString form = folderForm.IsEmpty() ? normal : folderForm + u"/" + PathFileName(normal);
        for (INT_PTR i = 0; i < m_folders.GetSize(); ++i) {
            WatchFolder* folder = m_folders[i];
            // The second test catches a file directly in a folder watched without sub-folders:
            // "/pics/a.jpg" is not covered there, but "/pics" is.
            if (!folder->Covers(form) && !folder->Covers(folderForm))
                continue;
            const CString& root = folder->GetPath(0);
            // With root "/pics", "/pics/a.jpg" gives "a.jpg". The root itself is no longer than
            // the root, so it gives the empty name, which holds the whole folder.
            covered.push_back({folder, form.GetLength() > root.GetLength() ? form.Mid(root.GetLength() + 1) : CString()});
        }
    }
    return covered;
}

void WatchedFolders::SuspendFor(const CStringArray& paths)
{
    CSingleLock hold(&m_lock, TRUE);
    for (const CoveredPath& covered : FoldersCovering(paths))
        covered.folder->Suspend(covered.name);
}

void WatchedFolders::ResumeFor(const CStringArray& paths)
{
    CSingleLock hold(&m_lock, TRUE);
    // The folders are worked out afresh, so the paths must be those given to SuspendFor. A folder
    // listed since then has no such hold, and its Resume does nothing.
    for (const CoveredPath& covered : FoldersCovering(paths))
        covered.folder->Resume(covered.name);
}

void WatchedFolders::OnChangesReported()
{
    // One running timer serves all folders, so a further report does not start it again.
    if (!m_notifyWnd->IsTimerRunning(WatchedFoldersNotifyWnd::CollectTimerKey))
        m_notifyWnd->StartTimer(TimerInterval, WatchedFoldersNotifyWnd::CollectTimerKey);
}

void WatchedFolders::OnTimer(UINT key)
{
    if (key != WatchedFoldersNotifyWnd::CollectTimerKey || (m_mode != 0 && m_mode != 1))
        return;
    if (CollectChanges(m_mode))
        m_notifyWnd->StopTimer(WatchedFoldersNotifyWnd::CollectTimerKey);
}

BOOL WatchedFolders::CollectChanges(int mode)
{
    // Leaves before any names are taken, so they stay pending in their folders for the next tick.
    if (g_sink != nullptr ? g_sink->IsUserInterfaceBusy() : IsMainFrameDisabled())
        return FALSE;
    BOOL done = TRUE;
    std::vector<CString> paths;
    {
        // The lock ends with this block, so the sink is called without it.
        CSingleLock hold(&m_lock, TRUE);
        for (INT_PTR i = 0; i < m_folders.GetSize(); ++i) {
            WatchFolder* folder = m_folders[i];
            // A folder still collecting keeps its names, while settled ones are handed over now;
            // the FALSE result brings the timer back for the rest.
            if (folder->IsCollecting()) {
                done = FALSE;
                continue;
            }
            std::vector<CString> names;
            folder->TakeChanges(names);
            for (const CString& name : names)
                paths.push_back(folder->GetPath(0) + u"/" + name);
        }
    }
    SortUniqueNoCase(paths);
    RemoveBackupNames(paths);
    DropAlbumPaths(paths);
    if (!paths.empty() && g_sink != nullptr) {
        CStringArray list;
        for (const CString& path : paths)
            list.Add(path);
        g_sink->AddNewFiles(list, mode);
    }
    return done;
}

void WatchedFolders::Serialize(CArchive& ar)
{
    OCFF::SerializeSchema(ar, FoldersSchema);
    CSingleLock hold(&m_lock, TRUE);
    if (ar.IsStoring()) {
        // The load below must read in this order: mode, count, then a path and a DWORD flag for
        // each folder. The display form is not stored, as Start works it out from the path.
        ar << m_mode << static_cast<int>(m_folders.GetSize());
        for (INT_PTR i = 0; i < m_folders.GetSize(); ++i)
            ar << m_folders[i]->GetPath(0) << DWORD(m_folders[i]->GetIncludeSubFolders());
        return;
    }
    LoadOrDrop(
        [&] {
            m_folders.RemoveAll();
            ar >> m_mode;
            const int count = ReadRecordCount(ar, 5);
            for (int i = 0; i < count; ++i) {
                CString path;
                DWORD includeSubFolders = 0;
                ar >> path >> includeSubFolders;
                m_folders.Add(MakeFolder(path, includeSubFolders != 0));
            }
        },
        [&] { m_folders.RemoveAll(); });
}
