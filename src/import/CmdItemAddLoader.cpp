/*
 * Turns the paths of one import into album items on a background thread, sorting the files into
 * loaded, failed, refused and duplicate. The run walks the folders, drops repeated paths, claims
 * the rest and loads the claimed work list, either on this thread or split over core threads. The
 * cores call back into the loader's LoadFile and ReportProgress, so the lists they fill are
 * guarded by one lock, and all threads watch one stop event. SetParameters comes before Start, and
 * the getters yield nothing until the run has accounted for all its candidates.
 */
#include "src/import/CmdItemAddLoader.h"

#include "platform/core/FileSystem.h"
#include "platform/core/PathNames.h"
#include "resources/ResourceIds.h"
#include "src/controls/ProgressThreadBar.h"
#include "src/document/Cmd.h"
#include "src/document/AlbumLoadItems.h"
#include "src/document/LumivaultDoc.h"
#include "src/imaging/ProcessorInfo.h"
#include "src/import/CmdItemAdd.h"
#include "src/items/AlbumItem.h"
#include "src/items/ItemFiles.h"
#include "src/metadata/MetaDataCollection.h"
#include "src/settings/LocalMachine.h"

#include <algorithm>
#include <numeric>

namespace {

// Progress is offered after every file; these periods keep the bar from being redrawn that often.
constexpr DWORD BitmapAndTextThrottleMs = 150;
constexpr DWORD PositionThrottleMs = 500;
// How long the loader waits on its cores before it looks at the stop event again, so a cancel is
// noticed within about a tenth of a second.
constexpr DWORD CorePollMs = 100;

// The zero wait reads the state without blocking, and the manual-reset events used here stay
// signalled afterwards. A null handle counts as not set.
BOOL IsSet(HANDLE event)
{
    return event && WaitForSingleObject(event, 0) == WAIT_OBJECT_0 ? TRUE : FALSE;
}

// The text after the last separator, the whole text when there is none.
CString LastPart(const CString& path)
{
    return PathFileName(PathWithoutTrailingSeparator(path));
}

} // namespace

// --- the core threads ---

CmdItemAddLoaderCore::CmdItemAddLoaderCore() : m_doneEvent(std::make_unique<CEvent>(FALSE, TRUE))
{
    // The object must outlive its thread, because Stop and the loader still wait on m_hThread;
    // with auto-delete MFC would destroy it when the thread ends.
    m_bAutoDelete = FALSE;
}

CmdItemAddLoaderCore::~CmdItemAddLoaderCore()
{
    Stop();
}

// Runs on the loader's thread, so the priority copied to the core is the below-normal one set by
// CmdItemAddLoader::Start. When a non-empty range gets no thread, its files stay unsorted and the
// load ends as incomplete.
HANDLE CmdItemAddLoaderCore::Start(int first, int count, HANDLE stopEvent, CmdItemAddLoader* owner)
{
    Stop();
    m_first = first;
    m_count = count;
    m_stopEvent = stopEvent;
    m_owner = owner;
    if (!CreateThread()) {
        // No thread: report this range as done so the loader never waits for it.
        m_doneEvent->SetEvent();
        return *m_doneEvent;
    }
    if (CWinThread* current = AfxGetThread())
        SetThreadPriority(current->GetThreadPriority());
    return *m_doneEvent;
}

void CmdItemAddLoaderCore::Stop()
{
    // The stop event is shared with the loader and the other cores, so setting it halts the whole
    // run and resetting it clears it for all of them. Neither happens when this thread has already
    // ended.
    if (IsWorkerRunning(this)) {
        if (m_stopEvent)
            ::SetEvent(m_stopEvent);
        WaitForSingleObject(m_hThread, INFINITE);
        if (m_stopEvent)
            ::ResetEvent(m_stopEvent);
    }
    // The manual-reset done event stays signalled after a run; cleared here, the handle returned
    // by the next Start does not look finished too early.
    m_doneEvent->ResetEvent();
    m_owner = nullptr;
    m_stopEvent = nullptr;
    m_first = m_count = 0;
}

// Does the core's whole job and returns FALSE, so MFC ends the thread without entering a message
// loop. The done event is set after a stopped loop too.
BOOL CmdItemAddLoaderCore::InitInstance()
{
    for (int i = 0; i < m_count && !IsSet(m_stopEvent); ++i) {
        AlbumItem* item = m_owner->LoadFile(m_first + i);
        m_owner->ReportProgress(item);
        Sleep(0);
    }
    m_doneEvent->SetEvent();
    return FALSE;
}

// --- the loader ---

CmdItemAddLoader::CmdItemAddLoader(CmdItemAdd* owner)
    : m_stopEvent(std::make_unique<CEvent>(FALSE, TRUE)), m_owner(owner)
{
    m_bAutoDelete = FALSE;
    if (m_owner)
        m_owner->AddRef();
    if (LumivaultDoc* doc = g_pAlbumDoc) {
        m_loadItems = doc->GetLoadItems();
        if (LocalMachine* machine = doc->GetMachine())
            m_coreLimit = machine->GetMaxImportCores();
        // Items without a poster frame or without a checksum are left out. The list is built
        // before the worker starts and the loader does not change it later, so the cores share it
        // without the lock.
        for (int i = 0; i < doc->GetItemCount(); ++i)
            if (const AlbumItemPosterFrame* frame = doc->GetItemAt(i)->GetPosterFrame())
                if (frame->GetCRC() != DuplicateNoCrc)
                    m_albumCrcs.Add(frame->GetCRC());
        std::sort(m_albumCrcs.begin(), m_albumCrcs.end());
    }
}

CmdItemAddLoader::~CmdItemAddLoader()
{
    // The worker must have ended first: it and its cores append to the lists emptied below.
    Stop();
    HideBar();
    ReleaseClaims();
    m_metaData.RemoveAll();
    // Each item here carries the one reference LoadFile took for it; items that became duplicates
    // gave theirs back at once.
    for (CPtrArray* list : {&m_loaded, &m_failed, &m_refused}) {
        for (void* item : *list)
            static_cast<AlbumItem*>(item)->Release();
        list->RemoveAll();
    }
    m_duplicates.RemoveAll();
    if (m_owner)
        m_owner->Release();
}

// Blocks until the worker has ended, so the worker itself must not call it. The event is cleared
// only after the wait, since a running load could otherwise miss it. Without a thread there is no
// wait, which lets Start call this first.
void CmdItemAddLoader::Stop()
{
    m_stopEvent->SetEvent();
    if (m_hThread)
        WaitForSingleObject(m_hThread, INFINITE);
    m_stopEvent->ResetEvent();
}

// Signals and returns at once. The event stays set until Stop clears it, so every later check in
// the run still sees the cancel.
void CmdItemAddLoader::Cancel()
{
    m_stopEvent->SetEvent();
}

BOOL CmdItemAddLoader::IsCancelled()
{
    return IsSet(GetCancelEvent());
}

HANDLE CmdItemAddLoader::GetCancelEvent()
{
    return m_stopEvent ? static_cast<HANDLE>(*m_stopEvent) : nullptr;
}

ProgressThreadBar* CmdItemAddLoader::CreateBar()
{
    return new CommonProgressThreadBar(this);
}

BOOL CmdItemAddLoader::Start()
{
    Stop();
    if (!CreateThread())
        return FALSE;
    SetThreadPriority(THREAD_PRIORITY_BELOW_NORMAL);
    return TRUE;
}

void CmdItemAddLoader::SetParameters(const CString& discLabel, const CStringArray& paths, BOOL allowRemovable,
                                     BOOL allowBackups, BOOL includeSubFolders, const CString& filter)
{
    m_discLabel = discLabel;
    m_inputPaths.Copy(paths);
    m_allowRemovable = allowRemovable;
    m_allowBackups = allowBackups;
    m_includeSubFolders = includeSubFolders;
    m_filter = filter;
}

BOOL CmdItemAddLoader::InitInstance()
{
    ShowBar(TRUE);
    CollectFiles();
    ClaimCandidates();
    SetRange(0, static_cast<int>(m_workList.GetSize()));
    LoadWorkList();
    PutLoadedInWorkListOrder();
    // Throttled updates may have skipped the last files, so the bar is brought to its end here.
    SetPos(static_cast<int>(m_workList.GetSize()));
    HideBar();
    // Giving back the claims can empty the work list, so this follows the last use of its size.
    ReleaseClaims();
    // Each candidate must have landed in one list: 7 loaded, 1 failed, 0 refused and 2 duplicates
    // account for 10 candidates. A cancel after 4 of the 10 leaves the sum short, and the getters
    // then return FALSE.
    const INT_PTR sorted = m_loaded.GetSize() + m_failed.GetSize() + m_refused.GetSize() + m_duplicates.GetSize();
    m_complete = sorted == m_candidates.GetSize() ? TRUE : FALSE;
    return FALSE;
}

// Input order is kept, with a folder's files standing in the folder's place. A backup named
// directly bypasses the filter, and a path that does not exist is dropped without a record unless
// it is an accepted backup name.
void CmdItemAddLoader::CollectFiles()
{
    for (INT_PTR i = 0; i < m_inputPaths.GetSize() && !IsCancelled(); ++i) {
        const CString& path = m_inputPaths[i];
        DWORD attributes = 0;
        const BOOL exists = GetFileTimeInfo(path, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                            &attributes);
        if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            ScanFolder(path, m_includeSubFolders, m_filter, m_candidates);
        else if (exists && IsBackupFileName(path)) {
            if (m_allowBackups)
                m_candidates.Add(path);
        } else if (exists) {
            if (MatchesFilter(path, m_filter))
                m_candidates.Add(path);
        } else if (IsBackupFileName(path) && m_acceptMissingBackupNames) {
            m_candidates.Add(path);
        }
    }
    MakePathsUnique();
    // A partial walk is dropped whole, so a cancel up to here leaves nothing to claim or load.
    if (IsCancelled())
        m_candidates.RemoveAll();
}

void CmdItemAddLoader::ScanFolder(const CString& folder, BOOL recurse, const CString& filter,
                                  CStringArray& candidates)
{
    ShowScanning(folder);
    const CString root = PathWithoutTrailingSeparator(folder);
    CFileFind find;
    BOOL more = find.FindFile(PathJoin(root, u"*.*"));
    // CFileFind has an entry to read only after FindNextFile, which already returns FALSE for the
    // last one. The body therefore still handles that entry before the loop ends.
    while (more && !IsCancelled()) {
        more = find.FindNextFile();
        if (find.IsDots())
            continue;
        if (find.IsDirectory()) {
            // A linked folder is not walked: a link back up the tree would never end.
            if (recurse && !find.MatchesMask(FILE_ATTRIBUTE_REPARSE_POINT))
                ScanFolder(find.GetFilePath(), recurse, filter, candidates);
            continue;
        }
        // Backups met inside a folder are skipped even when m_allowBackups is set.
        const CString path = find.GetFilePath();
        if ((filter.IsEmpty() || MatchesFilter(path, filter)) && !IsBackupFileName(path))
            candidates.Add(path);
    }
}

// With the filter *.jpg;*.png, Photo.JPG gives .jpg, which is found at position 1, so the file
// matches.
BOOL CmdItemAddLoader::MatchesFilter(const CString& path, const CString& filter)
{
    if (filter.IsEmpty())
        return TRUE;
    const CString extension = ExtensionPart(path);
    if (extension.IsEmpty())
        return FALSE;
    CString needle = CString(u".") + extension;
    needle.MakeLower();
    CString haystack = filter;
    haystack.MakeLower();
    return haystack.Find(needle) >= 0 ? TRUE : FALSE;
}

void CmdItemAddLoader::MakePathsUnique()
{
    // Indices in path order (stable, so the first of equal paths comes first); the later ones go.
    std::vector<int> order(static_cast<std::size_t>(m_candidates.GetSize()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return m_candidates[a].Compare(m_candidates[b]) < 0; });
    // For the paths b, a, b the sorted order is 1, 0, 2. Index 2 equals its neighbour 0 and is
    // marked, which leaves b, a in their first positions.
    std::vector<bool> repeated(order.size(), false);
    for (std::size_t i = 1; i < order.size(); ++i)
        if (m_candidates[order[i]] == m_candidates[order[i - 1]])
            repeated[static_cast<std::size_t>(order[i])] = true;
    CStringArray unique;
    for (INT_PTR i = 0; i < m_candidates.GetSize(); ++i)
        if (!repeated[static_cast<std::size_t>(i)])
            unique.Add(m_candidates[i]);
    m_candidates.Copy(unique);
}

void CmdItemAddLoader::ClaimCandidates()
{
    m_workList.RemoveAll();
    CStringArray busy;
    if (m_loadItems)
        m_loadItems->ClaimPaths(m_candidates, busy, m_workList);
    else
        m_workList.Copy(m_candidates);
    // A busy path is recorded as a duplicate with an empty item, so it still counts towards the
    // sum that makes the load complete.
    for (const CString& path : busy) {
        AlbumItem* item = CreateItem();
        item->AddRef();
        AddDuplicate(item, path, DuplicateNoCrc, TRUE);
        item->Release();
    }
}

void CmdItemAddLoader::LoadWorkList()
{
    const int count = static_cast<int>(m_workList.GetSize());
    const int cores = CountCores(ProcessorInfo::Instance().GetProcessorCount(), m_coreLimit);
    // Without core threads the files are loaded one after another on the loader's own thread.
    if (cores == 0) {
        for (int i = 0; i < count && !IsCancelled(); ++i) {
            AlbumItem* item = LoadFile(i);
            ReportProgress(item);
            Sleep(0);
        }
        return;
    }
    if (count == 0)
        return;
    std::vector<std::unique_ptr<CmdItemAddLoaderCore>> threads;
    std::vector<HANDLE> done;
    for (const auto& [first, length] : SplitRanges(count, cores)) {
        threads.push_back(std::make_unique<CmdItemAddLoaderCore>());
        done.push_back(threads.back()->Start(first, length, *m_stopEvent, this));
    }
    // On a cancel the cores see the same event and leave their loops. A done event is set shortly
    // before its thread ends, so the thread handles are waited for as well.
    while (!IsCancelled()) {
        if (WaitForMultipleObjects(static_cast<DWORD>(done.size()), done.data(), TRUE, CorePollMs) == WAIT_OBJECT_0)
            break;
        Sleep(0);
    }
    // Every core has ended before any is deleted, so no core's stop touches the shared event.
    for (auto& thread : threads)
        if (thread->m_hThread)
            WaitForSingleObject(thread->m_hThread, INFINITE);
}

// The ranges are contiguous and cover every file: 10 files over 3 cores give (0,3), (3,3) and
// (6,4). With fewer files than cores the share is 0, so 3 files over 8 cores give seven empty
// ranges and then (0,3).
std::vector<std::pair<int, int>> CmdItemAddLoader::SplitRanges(int fileCount, int coreCount)
{
    std::vector<std::pair<int, int>> ranges;
    if (coreCount <= 0)
        return ranges;
    const int share = fileCount / coreCount;
    int first = 0;
    for (int i = 0; i < coreCount; ++i) {
        const int length = i == coreCount - 1 ? fileCount - first : share;
        ranges.emplace_back(first, length);
        first += length;
    }
    return ranges;
}

// Eight processors give 8 with a limit of 10 and 4 with a limit of 4; a zero or negative limit
// gives 0, which means loading without core threads.
int CmdItemAddLoader::CountCores(int processors, int limit)
{
    if (processors < 2)
        return 0;
    return std::max(0, std::min(processors, limit));
}

// The loaded items, their metadata and their indices are parallel arrays, so one order rearranges
// all three: indices 2, 0, 1 give the order 1, 2, 0 and end as 0, 1, 2. Only pointers move, so no
// reference count changes. The cores have ended by now, hence no lock.
void CmdItemAddLoader::PutLoadedInWorkListOrder()
{
    std::vector<INT_PTR> order(static_cast<std::size_t>(m_loaded.GetSize()));
    std::iota(order.begin(), order.end(), INT_PTR{0});
    std::sort(order.begin(), order.end(), [this](INT_PTR a, INT_PTR b) { return m_loadedIndices[a] < m_loadedIndices[b]; });
    CPtrArray items;
    ItemMetaDataArray metaData;
    CArray<int> indices;
    for (INT_PTR from : order) {
        items.Add(m_loaded[from]);
        metaData.Add(m_metaData[from]);
        indices.Add(m_loadedIndices[from]);
    }
    m_loaded.Copy(items);
    m_metaData.Copy(metaData);
    m_loadedIndices.Copy(indices);
}

// Both lists are emptied afterwards, so the destructor can call this again after a normal run
// without giving back a claim twice.
void CmdItemAddLoader::ReleaseClaims()
{
    if (!m_loadItems)
        return;
    m_loadItems->ReleasePaths(m_workList);
    m_loadItems->ReleaseKeys(m_registeredCrcs);
    m_workList.RemoveAll();
    m_registeredCrcs.RemoveAll();
}

AlbumItem* CmdItemAddLoader::CreateItem()
{
    return new AlbumItem;
}

void CmdItemAddLoader::AddDuplicate(AlbumItem* item, const CString& path, DWORD crc, BOOL byPath)
{
    DuplicateItemAdd record;
    record.Set(item, path, crc, byPath);
    CSingleLock lock(&m_lock, TRUE);
    m_duplicates.Add(record);
}

BOOL CmdItemAddLoader::IsInAlbum(const CString& path)
{
    return m_snapshot.ContainsPath(path);
}

// Several cores call this at once, each with its own index, so the slow work runs outside the
// lock. The item's one reference passes to the loaded, failed or refused list, while a duplicate
// gives it back and yields null. Failed and refused items are returned too.
AlbumItem* CmdItemAddLoader::LoadFile(int index)
{
    CString path;
    {
        CSingleLock lock(&m_lock, TRUE);
        if (index < 0 || index >= m_workList.GetSize())
            return nullptr;
        path = m_workList[index];
        ++m_processed;
    }
    AlbumItem* item = CreateItem();
    item->AddRef();
    // Tested first, so a path already in the album costs no SetFile call.
    if (IsInAlbum(path)) {
        AddDuplicate(item, path, DuplicateNoCrc, TRUE);
        item->Release();
        return nullptr;
    }
    DWORD crc = DuplicateNoCrc;
    const int result = item->SetFile(path, m_allowRemovable, m_allowBackups, GetCancelEvent(), &m_albumCrcs, &crc);
    BOOL duplicate = result == AlbumItem::SetFileDuplicate;
    if (result == AlbumItem::SetFileDone) {
        const AlbumItemPosterFrame* frame = item->GetPosterFrame();
        crc = frame ? frame->GetCRC() : DuplicateNoCrc;
        const DWORD kind = item->GetStatus() ? item->GetStatus()->GetKind() : 0;
        BOOL registered = FALSE;
        // A video's key is the checksum of its first frame, which different clips share (a fade
        // from black): only a photo's picture makes it the same photo.
        if ((kind & AlbumItemKind::Photo) && crc != DuplicateNoCrc) {
            // A photo whose checksum cannot be claimed becomes a duplicate, which also covers
            // pictures the album list, made before the run, does not hold. Without m_loadItems
            // every key counts as free.
            registered = m_loadItems ? m_loadItems->ClaimKey(crc) : TRUE;
            duplicate = !registered;
        }
        if (!duplicate) {
            // Metadata is read only for files that are kept, and before the lock is taken, so the
            // other cores are not held up.
            ImageMetaData::MetaDataCollection metaData;
            metaData.Create(path);
            if (item->GetStatus())
                item->GetStatus()->SetCDLabel(m_discLabel);
            // The item, its index and its metadata are appended under one lock, so the same
            // position in all three arrays means the same file. The claimed key is noted for
            // ReleaseClaims.
            CSingleLock lock(&m_lock, TRUE);
            if (registered && m_loadItems)
                m_registeredCrcs.Add(crc);
            m_loaded.Add(item);
            m_loadedIndices.Add(index);
            m_metaData.Add(metaData);
            return item;
        }
    } else if (result == AlbumItem::SetFileNoFile || result == AlbumItem::SetFileRefused) {
        CSingleLock lock(&m_lock, TRUE);
        (result == AlbumItem::SetFileNoFile ? m_failed : m_refused).Add(item);
        return item;
    }
    AddDuplicate(item, path, crc, FALSE);
    item->Release();
    return nullptr;
}

// The lock keeps cores from updating the bar at the same time. A duplicate arrives as null and
// sets an empty bitmap when one is due.
void CmdItemAddLoader::ReportProgress(AlbumItem* item)
{
    CSingleLock lock(&m_lock, TRUE);
    if (IsBitmapUpdateDue(BitmapAndTextThrottleMs))
        SetBitmap(item ? GetItemThumbnail(item) : Kernel::CPtr<Kernel::CBaseBitmap>());
    if (IsTextUpdateDue(BitmapAndTextThrottleMs)) {
        CString text;
        text.Format(IDS_LOADING_PHOTO, static_cast<long>(m_processed), static_cast<long>(m_workList.GetSize()));
        SetText(text);
    }
    if (IsPosUpdateDue(PositionThrottleMs))
        SetPos(m_processed);
}

void CmdItemAddLoader::ShowScanning(const CString& folder)
{
    CString text;
    text.Format(IDS_SCANNING_DIRECTORY, static_cast<LPCTSTR>(LastPart(folder)));
    SetText(text);
}

// The pointers stay owned by the loader, whose destructor releases them; a caller that keeps an
// item longer needs its own reference.
BOOL CmdItemAddLoader::GetResults(CPtrArray& items, ItemMetaDataArray& metaData) const
{
    items.RemoveAll();
    metaData.RemoveAll();
    if (!m_complete)
        return FALSE;
    items.Copy(m_loaded);
    metaData.Copy(m_metaData);
    return TRUE;
}

BOOL CmdItemAddLoader::GetDuplicates(DuplicateItemAddArray& duplicates) const
{
    duplicates.RemoveAll();
    if (!m_complete)
        return FALSE;
    duplicates.Copy(m_duplicates);
    return TRUE;
}

BOOL CmdItemAddLoader::GetFailed(CPtrArray& items) const
{
    items.RemoveAll();
    if (!m_complete)
        return FALSE;
    items.Copy(m_failed);
    return TRUE;
}

BOOL CmdItemAddLoader::GetRefused(CPtrArray& items) const
{
    items.RemoveAll();
    if (!m_complete)
        return FALSE;
    items.Copy(m_refused);
    return TRUE;
}
